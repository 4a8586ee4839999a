#pragma once
// The player object: puts it on a path, restarts the road, starts and stops
// following, plays the crowd's animations, keeps the count label, reports the
// crowd's death (count 0) and the end of the track's last module. Main
// thread only.

#include <cstdint>
#include <optional>

#include "framework/sound/SoundController.h"
#include "framework/sound/SoundData.h"
#include "game/campaign/LevelCompleteInfo.h"
#include "game/character/CharacterAnimType.h"
#include "game/character/CharacterManager.h"
#include "game/character/CharacterUIManager.h"
#include "game/track/PathFollower.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/spline/SplineComputer.h"  // before the follower, which holds a reference to it
#include "platform/spline/SplineFollower.h"

class PlayerController : public platform::Behaviour {
public:
    platform::Ref<CharacterSystem::CharacterManager> characterManager;
    platform::Ref<PlayerSystem::PathFollower> pathFollower;
    platform::Ref<CharacterSystem::CharacterUIManager> characterUI;
    Morvane::SoundSystem::SoundData soundRunning;
    // The running loop while it plays.
    std::optional<Morvane::SoundSystem::SoundController> soundPlaying;
    // The follower on the same object, taken at start.
    platform::Ref<platform::SplineFollower> splineFollower;

    void Fields(platform::FieldVisitor& v) override;
    // Takes the follower and subscribes to the crowd's count and the follower's end.
    void Start() override;
    void OnDestroy() override;

    void SetPath(platform::SplineComputer* spline);
    // Offset back to the path, a fresh starting crowd, steering on, the label
    // back at ground height, the start of the path, idle.
    void RestartRoad();
    void SetFollowing(bool flag);
    // Every member not in a jump plays the animation.
    void SetAnim(CharacterSystem::CharacterAnimType animType);
    void SetEnableUI(bool flag);
    // Raises the label by offset in world y.
    void SetOffsetUI(float offset);
    // The label at world height 0, x and z kept.
    void ResetOffsetUI();

    void OnCharacterNumberChange(const DataSystem::IntChangeData& data);
    // Reports the road completed when the end reached is the track's last module's.
    void OnReachedEnd(double percent);

private:
    bool m_subscribed = false;
    std::uint64_t m_countListener = 0;
    std::uint64_t m_endListener = 0;
};
