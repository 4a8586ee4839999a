/*
 * Plays a coin reward as one timed routine. MakeCoinFly writes the old balance and starts the
 * routine, which pops the coins, launches them one after another and starts the count-up, while
 * each coin's own tween callback pulses the bar and sends the coin home. The recorded home
 * positions share their index with the coin list, so the two lists must stay the same length.
 * Nothing here changes the balance itself: both amounts come from the caller.
 */
#include "game/ui/CoinFlyUI.h"

#include "game/ui/ButtonCoinUI.h"
#include "game/ui/UIButtonPlaySfxOnClick.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace UI {

namespace {

constexpr float kPopDuration = 0.1f;
constexpr float kPauseBeforeFlight = 0.1f;
constexpr float kShrinkDuration = 0.7f;
constexpr float kFlightDuration = 0.5f;
constexpr float kBarPulseDuration = 0.3f;
constexpr float kFlightStagger = 0.03f;
constexpr float kCountUpDuration = 0.5f;

}  // namespace

void CoinFlyUI::Fields(platform::FieldVisitor& v) {
    v("listCoinFly", listCoinFly);
    v("coinBar", coinBar);
    v("textCoinBar", textCoinBar);
    v("soundCollectCoin", soundCollectCoin);
}

void CoinFlyUI::Start() {
    RecordPositions();
}

void CoinFlyUI::RecordPositions() {
    listCoinOriginalLocalPos.clear();
    for (const auto& ref : listCoinFly) {
        platform::RectTransform* coin = ref.Lock();
        // A missing coin still gets an entry, which keeps index i the same in both lists.
        listCoinOriginalLocalPos.push_back(coin ? coin->localPosition() : platform::Vector3(0));
    }
}

void CoinFlyUI::MakeCoinFly(float coinBefore, float coinEnd, std::function<void()> callback) {
    // A fly asked for before the start callback still returns its coins to their places.
    if (listCoinOriginalLocalPos.size() != listCoinFly.size()) RecordPositions();
    if (platform::TextLabel* text = textCoinBar.Lock()) text->set_text(AbbreviatedCoins(coinBefore));
    StartRoutine(CoinFlyTimeline(coinBefore, coinEnd, std::move(callback)));
}

platform::Routine CoinFlyUI::CoinFlyTimeline(float coinBefore, float coinEnd,
                                             std::function<void()> callback) {
    float total = 0;
    for (const auto& ref : listCoinFly) {
        if (platform::RectTransform* coin = ref.Lock()) {
            // The scale is zeroed before the coin is activated, so it does not flash at full size
            // before the pop.
            coin->set_localScale(platform::Vector3(0));
            coin->gameObject()->SetActive(true);
            platform::Tweens::Scale(coin, 1.0f, kPopDuration)
                .SetEase(platform::Ease::InBounce)
                .SetUpdate(true);
        }
        // The total grows by each nominal wait and later sets the delay before the callback. Ten
        // coins give 10 * 0.1 + 0.1 + 10 * 0.03 = 1.4 seconds.
        total += kPopDuration;
        co_yield platform::WaitForRealSeconds{kPopDuration};
    }
    total += kPauseBeforeFlight;
    co_yield platform::WaitForRealSeconds{kPauseBeforeFlight};
    for (std::size_t i = 0; i < listCoinFly.size(); ++i) {
        platform::RectTransform* coin = listCoinFly[i].Lock();
        platform::Transform* bar = coinBar.Lock();
        if (coin && bar) {
            // The shrink outlasts the 0.5 second flight, so a coin has not yet vanished when it
            // reaches the bar.
            platform::Tweens::Scale(coin, 0.0f, kShrinkDuration).SetUpdate(true);
            const platform::Vector3 home = listCoinOriginalLocalPos[i];
            // The callback holds references and a copy of the home position, because the coin or
            // the bar may be destroyed during the flight.
            platform::Tweens::Move(coin, bar->position(), kFlightDuration)
                .SetUpdate(true)
                .OnComplete([coinRef = listCoinFly[i], barRef = coinBar, home] {
                    if (platform::Transform* b = barRef.Lock())
                        platform::Tweens::NewSequence()
                            .Append(platform::Tweens::Scale(b, 1.1f, kBarPulseDuration))
                            .Append(platform::Tweens::Scale(b, 1.0f, kBarPulseDuration))
                            .SetUpdate(true);
                    if (platform::RectTransform* c = coinRef.Lock()) {
                        // Hidden first, so the jump back to its home position is not seen.
                        c->gameObject()->SetActive(false);
                        c->set_localPosition(home);
                    }
                });
        }
        total += kFlightStagger;
        co_yield platform::WaitForRealSeconds{kFlightStagger};
    }
    // Starts 0.03 seconds after the last launch, so the number climbs while the last coins are
    // still in the air.
    platform::Tweens::Float(coinBefore, coinEnd, kCountUpDuration, [text = textCoinBar](float value) {
        if (platform::TextLabel* label = text.Lock()) label->set_text(AbbreviatedCoins(value));
    }).SetUpdate(true);
    if (IsSet(soundCollectCoin)) soundCollectCoin.Play();
    // Waits the accumulated time once more; with ten coins the callback comes about 2.8 seconds
    // after the first pop.
    co_yield platform::WaitForRealSeconds{total};
    if (callback) callback();
}

}  // namespace UI
