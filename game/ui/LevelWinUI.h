#pragma once
// The level result screen, after a won or a lost battle: it shows the coins
// earned, moves a bonus arrow over a bar of multipliers, offers the coins
// times the multiplier under the arrow through a rewarded ad, offers the plain
// coins after a delay (no thanks), flies the coins into its counter, credits
// them and asks the level flow for the next level. It lives on a view that
// the screen controller opens before calling SetResult and SetCoinEarned.
// Main thread only.

#include <memory>
#include <vector>

#include "ads/formats/rewarded/RewardedTypes.h"
#include "framework/sound/SoundData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "reactive/WaitToken.h"

namespace Morvane::ViewAnimSystem {
class ViewAnim;
}

namespace UI {

class LevelWinUI : public platform::Behaviour {
public:
    using ShowRewardedResult = Morvane::AdsSystem::ShowRewardedResult;
    using ShowToken = std::shared_ptr<Morvane::RxSystem::WaitToken<ShowRewardedResult>>;

    // --- engine data ---
    platform::Ref<platform::SceneObject> titleWhenLose;
    platform::Ref<platform::SceneObject> titleWhenWin;
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    platform::Ref<platform::Button> buttonClaim;
    // Seconds of real time before the no-thanks label starts to fade in.
    float timeShowNoThanksButton = 2;
    // Its child text label is the part that fades.
    platform::Ref<platform::Button> buttonNoThanks;
    platform::Ref<platform::TextLabel> textTitle;
    platform::Ref<platform::SceneObject> lightVfx;
    platform::Ref<platform::TextLabel> textCoinEarned;
    platform::Ref<platform::TextLabel> textCoinAds;
    // Only its local x moves.
    platform::Ref<platform::RectTransform> arrow;
    // Local units per second of scaled time.
    float arrowSpeed = 600;
    platform::Vector2 arrowDirection{1, 0};
    // Ascending local x positions bounding the bonus intervals (at least two).
    std::vector<float> listMilestones;
    // The multiplier of interval i, between milestone i and i + 1.
    std::vector<float> listBonus;
    // The highlight of interval i: only the one under the arrow is active.
    std::vector<platform::Ref<platform::Image>> listBonusHighlight;
    std::vector<platform::Ref<platform::RectTransform>> listCoinBonusImage;
    platform::Ref<platform::RectTransform> coinBar;
    platform::Ref<platform::TextLabel> textCoin;
    Morvane::SoundSystem::SoundData soundCollectCoinAds;
    Morvane::SoundSystem::SoundData soundCollectCoinNoAds;
    // Carries the medium-rectangle auto-show: active while the MRec should show.
    platform::Ref<platform::SceneObject> autoShowMRec;

    // --- run time ---
    std::vector<platform::Vector2> listCoinOriginalLocalPos;
    bool isSpining = false;
    bool coinFlyFinish = false;
    float currentBonus = 0;
    float coinEarned = 0;
    float coinEarnedAfterBonus = 0;
    platform::Tween buttonNoThanksFade;
    bool adsFailed = false;
    bool isWinning = false;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    // Moves the arrow while it spins.
    void Update() override;

    // Shows the title and light of the outcome.
    void SetResult(bool win);
    // The base coins; starts the arrow and the open timeline. The arrow keeps
    // the position where it stopped last time.
    void SetCoinEarned(float coin);
    // Starts the arrow; nothing in the game calls it.
    void StartSpin();
    void ButtonClaim_OnClick();
    void ButtonNoThanks_OnClick();
    // Asks the level flow for the next level, then closes the view at once.
    void MoveToNextLevel();
    // The multiplier of the interval holding x; x at the last milestone is in
    // the last interval. Beyond the milestones, or without enough of them,
    // nothing changes.
    void UpdateBonus(float x);

private:
    platform::Routine OpenTimeline();
    platform::Routine ClaimTimeline();
    platform::Routine NoThanksTimeline();
    platform::Routine CoinFly(bool withBonus);
    // Waits for the claim's rewarded ad and hands its result on, or the
    // refused result once it has not answered for the bounded real time.
    void WaitClaimAd(ShowToken token);
    void OnClaimAdResult(ShowRewardedResult result);
    void StartClaimTimeline();
    void StartCoinFly(bool withBonus);
    void OnCoinMoved(platform::RectTransform* coin);
    platform::TextLabel* NoThanksLabel() const;
    void ShowNoThanks(bool show);

    platform::RoutineHandle m_openTimeline;
    std::size_t m_nextCoinPosition = 0;
};

}  // namespace UI
