/*
 * Runs the level result screen, where a sweeping arrow picks the bonus and the player either
 * claims it through a rewarded ad or takes the plain coins. SetResult sets the titles and
 * SetCoinEarned starts a round: Update moves the arrow and UpdateBonus keeps the offered amount in
 * step until a button stops it. Both choices end in CoinFly, which credits the wallet and then
 * sets coinFlyFinish, the flag their routines wait on before leaving for the next level. The flag
 * isSpining also records that neither button has been pressed yet.
 */
#include "game/ui/LevelWinUI.h"

#include <cmath>
#include <string>

#include "ads/core/AdsManager.h"
#include "framework/text/BigIntegerExtension.h"
#include "framework/ui/view/ViewAnim.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/cheat/CheatDI.h"
#include "game/config/GameConfigLibrary.h"
#include "game/level/AdShowWait.h"
#include "game/money/MoneyDI.h"
#include "game/ui/UIController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/values/BigInteger.h"
#include "platform/values/Decimal.h"

namespace UI {

namespace {

constexpr const char* kClaimWhere = "level_finished";
constexpr float kNoThanksFadeSeconds = 0.5f;
constexpr float kCountSeconds = 0.5f;
constexpr float kCoinPopSeconds = 0.1f;
constexpr float kCoinShrinkSeconds = 0.7f;
constexpr float kCoinMoveSeconds = 0.5f;
constexpr float kCoinGapSeconds = 0.03f;
constexpr float kCoinBarPulseSeconds = 0.3f;

// A float amount as money text: the fraction dropped, the default abbreviation.
std::string MoneyText(float amount) {
    // NaN and infinity cannot become a BigInteger, so they are shown as 0.
    if (!std::isfinite(amount)) return "0";
    return BigIntegerExtension::Abbreviated(platform::BigInteger(static_cast<double>(amount)));
}

void SetText(const platform::Ref<platform::TextLabel>& label, float amount) {
    if (platform::TextLabel* l = label.Lock()) l->set_text(MoneyText(amount));
}

void SetInteractable(const platform::Ref<platform::Button>& button, bool flag) {
    if (platform::Button* b = button.Lock()) b->set_interactable(flag);
}

void SetActive(const platform::Ref<platform::SceneObject>& object, bool flag) {
    if (platform::SceneObject* o = object.Lock()) o->SetActive(flag);
}

// The real seconds left until `elapsed` seconds after `start`: the fly's waits
// are counted from its start, so a frame's rounding does not add up over them.
float RealSecondsUntil(double start, float elapsed) {
    // The subtraction is done in double and only the small difference is narrowed to float, which
    // keeps precision when the game has been running for long. The result is zero or negative if
    // the moment has already passed.
    return static_cast<float>(start + elapsed - platform::Time::realtimeSinceStartupAsDouble());
}

void PlayIfSet(const Morvane::SoundSystem::SoundData& sound) {
    // A sound counts as set when it has either a name or a live clip.
    if (!sound.soundBankData.soundName.empty() || sound.soundBankData.audioClip.IsAlive()) sound.Play();
}

}  // namespace

void LevelWinUI::Fields(platform::FieldVisitor& v) {
    v("titleWhenLose", titleWhenLose);
    v("titleWhenWin", titleWhenWin);
    v("viewAnim", viewAnim);
    v("buttonClaim", buttonClaim);
    v("timeShowNoThanksButton", timeShowNoThanksButton);
    v("buttonNoThanks", buttonNoThanks);
    v("textTitle", textTitle);
    v("lightVfx", lightVfx);
    v("textCoinEarned", textCoinEarned);
    v("textCoinAds", textCoinAds);
    v("arrow", arrow);
    v("arrowSpeed", arrowSpeed);
    v("arrowDirection", arrowDirection);
    v("listMilestones", listMilestones);
    v("listBonus", listBonus);
    v("listBonusHighlight", listBonusHighlight);
    v("listCoinBonusImage", listCoinBonusImage);
    v("coinBar", coinBar);
    v("textCoin", textCoin);
    v("soundCollectCoinAds", soundCollectCoinAds);
    v("soundCollectCoinNoAds", soundCollectCoinNoAds);
    v("autoShowMRec", autoShowMRec);
}

void LevelWinUI::Start() {
    // The button handlers keep a reference and test it, since a click may arrive after the screen
    // is destroyed.
    const platform::Ref<LevelWinUI> self(this);
    if (platform::Button* b = buttonClaim.Lock())
        b->onClick.AddListener([self] {
            if (LevelWinUI* p = self.Lock()) p->ButtonClaim_OnClick();
        });
    if (platform::Button* b = buttonNoThanks.Lock())
        b->onClick.AddListener([self] {
            if (LevelWinUI* p = self.Lock()) p->ButtonNoThanks_OnClick();
        });
    // Only x and y are kept, and OnCoinMoved puts each coin back with z at 0.
    listCoinOriginalLocalPos.clear();
    for (const auto& coin : listCoinBonusImage) {
        const platform::RectTransform* c = coin.Lock();
        const platform::Vector3 p = c ? c->localPosition() : platform::Vector3{0};
        listCoinOriginalLocalPos.emplace_back(p.x, p.y);
    }
    // Intervals lie between neighbouring milestones, so four milestones need three bonuses. The
    // check only logs; Update and UpdateBonus guard themselves against short lists.
    if (listMilestones.size() < 2 || listBonus.size() + 1 < listMilestones.size())
        platform::Log::Warning("LevelWinUI needs two milestones or more and one bonus per interval", this);
}

void LevelWinUI::Update() {
    if (!isSpining || listMilestones.size() < 2) return;
    platform::RectTransform* a = arrow.Lock();
    if (!a) return;
    const float step = arrowSpeed * platform::Time::deltaTime();
    const platform::Vector2 offset = arrowDirection - platform::Vector2{1, 0};
    // Tests whether the direction equals (1, 0) by squared distance, with a small tolerance for
    // float error. Any other direction moves the arrow left.
    const bool forward = offset.x * offset.x + offset.y * offset.y < 1e-10f;
    platform::Vector3 position = a->localPosition();
    float x = forward ? position.x + step : position.x - step;
    const float first = listMilestones.front();
    const float last = listMilestones.back();
    // Turns around on reaching either end, and the clamp below then keeps the arrow on the track.
    // With milestones from 0 to 300, an arrow at 295 with a step of 10 reaches 305, flips its
    // direction and is placed at 300.
    if (x <= first || x >= last) arrowDirection = -arrowDirection;
    x = std::fmin(std::fmax(x, first), last);
    position.x = x;
    a->set_localPosition(position);
    UpdateBonus(x);
}

// Finds the interval under the arrow. With milestones 0, 100, 200 and bonuses 2, 3, x = 50 gives
// 2, x = 100 already gives 3 because the upper bound is exclusive, and x = 200 gives 3 through the
// closing rule.
void LevelWinUI::UpdateBonus(float x) {
    const std::size_t milestones = listMilestones.size();
    if (milestones < 2) return;
    // The milestone count serves as "not found", since a real interval index is at most the count
    // minus two.
    std::size_t interval = milestones;
    for (std::size_t i = 0; i + 1 < milestones; ++i) {
        if (x < listMilestones[i + 1]) {
            interval = i;
            break;
        }
    }
    // The last interval is closed: the arrow at the last milestone, where it
    // turns back, stands on the last bonus rather than keeping the one before.
    if (interval == milestones && x == listMilestones.back()) interval = milestones - 2;
    // Without a matching interval or a bonus for it, the previous bonus, amount and highlight stay
    // as they were.
    if (interval == milestones || interval >= listBonus.size()) return;
    currentBonus = listBonus[interval];
    // This is the amount a claim pays: 200 coins under a bonus of 3 make 600.
    coinEarnedAfterBonus = currentBonus * coinEarned;
    SetText(textCoinAds, coinEarnedAfterBonus);
    for (std::size_t i = 0; i < listBonusHighlight.size(); ++i)
        if (platform::Image* image = listBonusHighlight[i].Lock())
            image->gameObject()->SetActive(i == interval);
}

void LevelWinUI::SetResult(bool win) {
    isWinning = win;
    SetActive(titleWhenWin, win);
    SetActive(lightVfx, win);
    SetActive(titleWhenLose, !win);
}

// Begins a new round. The offered amount follows the new coins at the next Update, when
// UpdateBonus multiplies them by the bonus under the arrow.
void LevelWinUI::SetCoinEarned(float coin) {
    adsFailed = false;
    coinEarned = coin;
    SetText(textCoinEarned, coin);
    isSpining = true;
    arrowDirection = platform::Vector2{1, 0};
    // A timeline left from an earlier opening would otherwise start its own fade in the middle of
    // this round.
    StopRoutine(m_openTimeline);
    m_openTimeline = StartRoutine(OpenTimeline());
}

// Restarts only the arrow; the coins, the buttons and the opening timeline stay as they are.
void LevelWinUI::StartSpin() {
    isSpining = true;
    arrowDirection = platform::Vector2{1, 0};
}

platform::TextLabel* LevelWinUI::NoThanksLabel() const {
    const platform::Button* b = buttonNoThanks.Lock();
    return b ? b->gameObject()->GetComponentInChildren<platform::TextLabel>(true) : nullptr;
}

// Visibility and interactability change together, so a shown button can be pressed at once.
void LevelWinUI::ShowNoThanks(bool show) {
    if (platform::Button* b = buttonNoThanks.Lock()) {
        b->gameObject()->SetActive(show);
        b->set_interactable(show);
    }
}

platform::Routine LevelWinUI::OpenTimeline() {
    SetActive(autoShowMRec, GameConfigLibrary::enableMRecAds());
    // Still true from an earlier round, this flag would end the wait in the claim or no-thanks
    // routine before the coins have flown.
    coinFlyFinish = false;
    SetInteractable(buttonClaim, true);
    SetInteractable(buttonNoThanks, false);
    // Ends a fade still running from before, whose completion could show the button too early in
    // this round.
    buttonNoThanksFade.Kill();
    if (platform::TextLabel* label = NoThanksLabel()) label->color.a = 0;

    co_yield platform::WaitForRealSeconds{timeShowNoThanksButton};

    // Looked up again because the label may have gone during the wait.
    platform::TextLabel* label = NoThanksLabel();
    if (!label) co_return;
    const platform::Ref<LevelWinUI> self(this);
    // The fade handle is kept in a member so that a failed ad or a new opening can kill it.
    buttonNoThanksFade = platform::Tweens::Fade(label, 1, kNoThanksFadeSeconds);
    buttonNoThanksFade.SetUpdate(true).OnComplete([self] {
        LevelWinUI* p = self.Lock();
        // An ad that failed has shown the button already; otherwise it appears
        // only while the player has pressed neither button.
        if (p && !p->adsFailed) p->ShowNoThanks(p->isSpining);
    });
}

void LevelWinUI::ButtonClaim_OnClick() {
    SetInteractable(buttonClaim, false);
    // Hidden at once, so the plain coins cannot be taken while the ad for the bonus is pending.
    if (platform::Button* b = buttonNoThanks.Lock()) b->gameObject()->SetActive(false);
    // Stopping the arrow freezes currentBonus and coinEarnedAfterBonus at what the player saw when
    // pressing.
    isSpining = false;
    // With ads disabled by the cheat, the bonus is paid without an ad and without the analytics
    // event sent for a finished one.
    if (CheatSystem::CheatDI::DisableAdsStatus()) {
        StartClaimTimeline();
        return;
    }
    if (!Morvane::AdsSystem::AdsManager::Instance()) {
        // Without the ads facade there is no ad to watch: the plain coins are left.
        platform::Log::Warning("LevelWinUI cannot show a rewarded ad: AdsManager Instance not exist", this);
        OnClaimAdResult(ShowRewardedResult::NoAdsServiceReady);
        return;
    }
    WaitClaimAd(Morvane::AdsSystem::AdsManager::Rewarded().Show(
        kClaimWhere, isWinning ? "claim_bonus_win" : "claim_bonus_lose"));
}

void LevelWinUI::WaitClaimAd(ShowToken token) {
    // Bounded: an ad that never answers must not leave the player without a
    // button; it counts as refused, which leaves the plain coins.
    const platform::Ref<LevelWinUI> self(this);
    LevelSystem::AdShowWait::Wait<ShowRewardedResult>(
        *this, std::move(token), ShowRewardedResult::Failed,
        [self](ShowRewardedResult result) {
            if (LevelWinUI* p = self.Lock()) p->OnClaimAdResult(result);
        },
        "the level result's bonus claim");
}

// Only Finished pays the bonus. Every other result, including the timeout's Failed, leaves the
// claim button disabled and offers the plain coins.
void LevelWinUI::OnClaimAdResult(ShowRewardedResult result) {
    if (result == ShowRewardedResult::Finished) {
        AnalyticsLogEventLibrary::RewardFinishLevel(isWinning);
        StartClaimTimeline();
        return;
    }
    // Killing the fade is not enough, because the ad may fail before the opening wait is over. The
    // fade then starts later, and its completion would hide the button again, as the arrow has
    // stopped; this flag prevents that.
    adsFailed = true;
    buttonNoThanksFade.Kill();
    ShowNoThanks(true);
}

void LevelWinUI::StartClaimTimeline() {
    StartRoutine(ClaimTimeline());
}

// Chains three stages: the earned text counts up to the bonus amount, its completion starts the
// coin fly, and the end of the fly lets this routine go on to the next level.
platform::Routine LevelWinUI::ClaimTimeline() {
    const platform::Ref<LevelWinUI> self(this);
    platform::Tween count =
        platform::Tweens::Float(coinEarned, coinEarnedAfterBonus, kCountSeconds, [self](float value) {
            if (LevelWinUI* p = self.Lock()) SetText(p->textCoinEarned, value);
        });
    count.SetUpdate(true).OnComplete([self] {
        if (LevelWinUI* p = self.Lock()) p->StartCoinFly(true);
    });
    platform::WaitUntil flown{[self] {
        // A destroyed screen ends the wait too, since its flag could no longer change.
        const LevelWinUI* p = self.Lock();
        return !p || p->coinFlyFinish;
    }};
    co_yield flown;
    MoveToNextLevel();
}

void LevelWinUI::ButtonNoThanks_OnClick() {
    isSpining = false;
    // Both buttons are disabled before the fly starts, so the coins of this round are paid once.
    SetInteractable(buttonClaim, false);
    SetInteractable(buttonNoThanks, false);
    PlayIfSet(soundCollectCoinNoAds);
    StartRoutine(NoThanksTimeline());
}

platform::Routine LevelWinUI::NoThanksTimeline() {
    // No count-up comes first here, because the earned text already shows the amount to be paid.
    StartCoinFly(false);
    const platform::Ref<LevelWinUI> self(this);
    platform::WaitUntil flown{[self] {
        const LevelWinUI* p = self.Lock();
        return !p || p->coinFlyFinish;
    }};
    co_yield flown;
    MoveToNextLevel();
}

void LevelWinUI::StartCoinFly(bool withBonus) {
    StartRoutine(CoinFly(withBonus));
}

// Animates the coins and pays them. Waits are measured against the start time: with ten coins the
// pops end at 1.0 seconds, the launches begin at 1.1 and the wallet is credited at about 1.4.
platform::Routine LevelWinUI::CoinFly(bool withBonus) {
    const double start = platform::Time::realtimeSinceStartupAsDouble();
    float total = 0;
    // Each fly hands out the home positions from the first one again.
    m_nextCoinPosition = 0;
    for (const auto& coinRef : listCoinBonusImage) {
        if (platform::RectTransform* coin = coinRef.Lock()) {
            // Zeroed before activation, so the coin grows from nothing instead of appearing at
            // full size.
            coin->set_localScale(platform::Vector3{0});
            coin->gameObject()->SetActive(true);
            platform::Tweens::Scale(coin, 1, kCoinPopSeconds)
                .SetEase(platform::Ease::InBounce)
                .SetUpdate(true);
        }
        total += kCoinPopSeconds;
        co_yield platform::WaitForRealSeconds{RealSecondsUntil(start, total)};
    }
    total += kCoinPopSeconds;
    co_yield platform::WaitForRealSeconds{RealSecondsUntil(start, total)};

    const platform::Ref<LevelWinUI> self(this);
    for (const auto& coinRef : listCoinBonusImage) {
        platform::RectTransform* coin = coinRef.Lock();
        const platform::RectTransform* bar = coinBar.Lock();
        if (coin && bar) {
            platform::Tweens::Scale(coin, 0, kCoinShrinkSeconds).SetUpdate(true);
            // The callback keeps references to the coin and the screen, as either may be gone when
            // the move completes.
            const platform::Ref<platform::RectTransform> moved(coin);
            platform::Tweens::Move(coin, bar->position(), kCoinMoveSeconds)
                .SetUpdate(true)
                .OnComplete([self, moved] {
                    LevelWinUI* p = self.Lock();
                    if (p) p->OnCoinMoved(moved.Lock());
                });
        }
        total += kCoinGapSeconds;
        co_yield platform::WaitForRealSeconds{RealSecondsUntil(start, total)};
    }

    auto& wallet = DataSystem::Money::MoneyDI::Coin();
    // Read before Plus, so the counter starts from the old balance. With 1000 coins in the wallet,
    // 200 earned and a bonus of 3, it runs from 1000 to 1600 with the bonus and to 1200 without.
    const float balance = wallet.Amount().ToFloat();
    const float amount = withBonus ? coinEarnedAfterBonus : coinEarned;
    total += kCountSeconds;
    // The whole amount is credited in one step, and the tween after it only changes the label.
    // Other listeners to the money stream can therefore show the new balance before this counter
    // reaches it.
    wallet.Plus(platform::Decimal::FromFloat(amount), "in_game", "watch_ads_rewards");
    platform::Tweens::Float(balance, balance + amount, kCountSeconds, [self](float value) {
        if (LevelWinUI* p = self.Lock()) SetText(p->textCoin, value);
    }).SetUpdate(true);
    PlayIfSet(soundCollectCoinAds);

    // As long again as the whole fly so far, plus the count: the counter has
    // settled before the next level is asked for.
    const double credited = platform::Time::realtimeSinceStartupAsDouble();
    // With ten coins the total is now 1.4 + 0.5 = 1.9 seconds, which covers both the count and the
    // last coin's 0.5 second flight.
    co_yield platform::WaitForRealSeconds{RealSecondsUntil(credited, total)};
    // Releases the claim or no-thanks routine waiting on this flag, so it must stay the last step.
    coinFlyFinish = true;
}

void LevelWinUI::OnCoinMoved(platform::RectTransform* coin) {
    // The bar pulses even when the coin itself no longer exists.
    if (platform::RectTransform* bar = coinBar.Lock()) {
        platform::Sequence pulse = platform::Tweens::NewSequence();
        pulse.Append(platform::Tweens::Scale(bar, 1.1f, kCoinBarPulseSeconds))
            .Append(platform::Tweens::Scale(bar, 1, kCoinBarPulseSeconds));
        pulse.SetUpdate(true);
    }
    if (!coin) return;
    // Hidden before it is moved, so the player does not see it jump back from the bar.
    coin->gameObject()->SetActive(false);
    // The positions go out in the order the moves complete, which is list order.
    if (m_nextCoinPosition < listCoinOriginalLocalPos.size()) {
        const platform::Vector2 p = listCoinOriginalLocalPos[m_nextCoinPosition];
        coin->set_localPosition(platform::Vector3{p.x, p.y, 0});
    }
    ++m_nextCoinPosition;
}

// Shared end of both choices: the controller is asked for the next level first, and the result
// view closes right after.
void LevelWinUI::MoveToNextLevel() {
    if (UIController* controller = UIController::Instance()) controller->ButtonNextLevel_OnClick(false);
    if (Morvane::ViewAnimSystem::ViewAnim* view = viewAnim.Lock()) view->CloseInstant();
}

}  // namespace UI
