#pragma once
// The camera: follows the player in each fixed step at an offset in the
// player's frame (smoothed twice), turns to look at the merge board when the
// run ends, rises or sinks with a height change, and goes back behind the
// player on reset. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

class CameraFollow : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> player;
    platform::Vector3 offsetPlayer{0};
    platform::Vector3 angleOffsetPlayer{0};
    float followSpeed = 0;
    platform::Vector3 offsetBattleBoard{0};
    platform::Vector3 angleOffsetBattleBoard{0};
    float lookAtBoardDuration = 0;
    bool notMovingWithPlayer = false;
    platform::Vector2 originalOffset{0};
    platform::Vector3 cameraSmooth{0};

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override { TracePlayerPosition(); }

    // One follow step (nothing while the board view holds the camera).
    void TracePlayerPosition();
    void SetMoveWithPlayer();
    void LookAtBattleBoard(platform::Transform* board);
    // Raises (or lowers) the offset by jumpHeight over jumpDuration; jumpPower is not used.
    void DoJump(float jumpHeight, float jumpPower, float jumpDuration);
    void ResetPosition();
    // The follower's position at its current percent.
    platform::Vector3 GetPlayerPosition() const;

private:
    platform::Vector3 Target(const platform::Transform* p) const;
    platform::Tween m_jump;
};
