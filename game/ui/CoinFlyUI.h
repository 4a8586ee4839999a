#pragma once
// The coin-fly overlay: coin images pop up one by one, fly into the coin bar
// (which pulses at each arrival), the bar's text counts up to the new
// balance, and the callback runs once the coins have landed. Every wait and
// tween runs in real time. Main thread.

#include <functional>
#include <vector>

#include "framework/sound/SoundData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace platform {
class RectTransform;
class TextLabel;
class Transform;
}  // namespace platform

namespace UI {

class CoinFlyUI : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::RectTransform>> listCoinFly;
    platform::Ref<platform::Transform> coinBar;
    platform::Ref<platform::TextLabel> textCoinBar;
    Morvane::SoundSystem::SoundData soundCollectCoin;
    // Each coin's local position, recorded at start.
    std::vector<platform::Vector3> listCoinOriginalLocalPos;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;

    // Shows `coinBefore` in the bar and flies the coins; `callback` (when set)
    // runs after twice the time the coins took to pop up and leave.
    void MakeCoinFly(float coinBefore, float coinEnd, std::function<void()> callback);

private:
    void RecordPositions();
    platform::Routine CoinFlyTimeline(float coinBefore, float coinEnd, std::function<void()> callback);
};

}  // namespace UI
