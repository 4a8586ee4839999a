/*
 * Drives the rating popup through routines that share requestStatus and playReviewInfo. Each
 * opening creates a review manager and starts the request early, while the player is still
 * choosing; a star click paints the row and reveals the rate button. With five stars
 * RateFiveStarsTimeline waits for that request, uses up its result to launch the review and closes
 * the popup on success; with fewer the popup closes at once.
 */
#include "game/popups/PopupRateManager.h"

#include "framework/toast/ToastMultiple.h"
#include "game/config/GameConfigLibrary.h"
#include "game/data/RateDI.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace UI {

namespace {

void SetShown(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetButtonShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (platform::Button* b = button.Lock()) b->gameObject()->SetActive(shown);
}

// True once `done` holds or `deadline` (real time) has passed.
platform::WaitUntil DoneOrDeadline(std::function<bool()> done, double deadline) {
    // Uses real time, so a paused game does not stretch the wait. The wait does not tell which
    // condition ended it, so callers must test the state again afterwards.
    return platform::WaitUntil{[done = std::move(done), deadline] {
        return done() || platform::Time::realtimeSinceStartupAsDouble() >= deadline;
    }};
}

}  // namespace

void PopupRateManager::Fields(platform::FieldVisitor& v) {
    v("viewAnim", viewAnim);
    v("overlayLoading", overlayLoading);
    v("buttonRate", buttonRate);
    v("buttonClose", buttonClose);
    v("listButtonStar", listButtonStar);
    v("textDes", textDes);
    v("emptyStarSprite", emptyStarSprite);
    v("filledStarSprite", filledStarSprite);
}

void PopupRateManager::Awake() {
    const platform::Ref<PopupRateManager> self(this);
    if (auto* view = viewAnim.Lock())
        view->GetViewEvent().OnOpen().AddListener([self](const Morvane::ViewAnimSystem::ViewEventData&) {
            if (PopupRateManager* m = self.Lock()) m->OnViewOpen();
        });
    if (platform::Button* b = buttonRate.Lock())
        b->onClick.AddListener([self] {
            if (PopupRateManager* m = self.Lock()) m->ButtonRate_OnClick();
        });
    for (const auto& ref : listButtonStar)
        if (platform::Button* b = ref.Lock())
            b->onClick.AddListener([self, ref] {
                if (PopupRateManager* m = self.Lock()) m->ButtonStar_Onclick(ref.Lock());
            });
}

int PopupRateManager::coinEarn5Star() {
    return GameConfigLibrary::coinRate5Stars();
}

void PopupRateManager::OnViewOpen() {
    platform::Log::Info("Init review manager");
    // Must exist before RequestReviewInfo starts, because that routine uses the manager without a
    // null check.
    reviewManager = platform::sdk::ReviewManager::Create();
    StartRoutine(RequestReviewInfo());
    SetButtonShown(buttonClose, false);
    // Only a star click shows this button again, so the numberOfStars kept from an earlier opening
    // is not acted on until the player chooses anew.
    SetButtonShown(buttonRate, false);
    if (platform::TextLabel* text = textDes.Lock()) text->set_text(textDescription);
    DataSystem::RateDI::IncreaseOpenCount();
    StartRoutine(ShowCloseButtonLater());
}

platform::Routine PopupRateManager::RequestReviewInfo() {
    // Status and result are both reset before asking, so an answer from an earlier opening cannot
    // pass for this one.
    requestStatus = RequestReviewInfoStatus::Requesting;
    playReviewInfo.reset();
    std::shared_ptr<platform::sdk::ReviewOperation<platform::sdk::ReviewInfo>> request =
        reviewManager->RequestReviewFlow();
    // The yield takes the base wait type; the typed pointer is kept because the error and the
    // result are read from it afterwards.
    std::shared_ptr<platform::CustomWait> requestWait = request;
    co_yield requestWait;
    if (request->Error() != platform::sdk::ReviewErrorCode::NoError) {
        requestStatus = RequestReviewInfoStatus::Failed;
        platform::Log::Error(std::string("request review error: ") +
                             platform::sdk::ToString(request->Error()));
        co_return;
    }
    // No yield separates these two assignments, so the waiting timeline cannot see Success without
    // the information.
    requestStatus = RequestReviewInfoStatus::Success;
    playReviewInfo = request->GetResult();
}

platform::Routine PopupRateManager::ShowCloseButtonLater() {
    co_yield platform::WaitForRealSeconds{delayShowCloseButton};
    SetButtonShown(buttonClose, true);
}

void PopupRateManager::ButtonStar_Onclick(platform::Button* button) {
    int chosen = -1;
    for (std::size_t i = 0; i < listButtonStar.size(); ++i)
        if (listButtonStar[i].Lock() == button) chosen = static_cast<int>(i);
    // A button that is not in the list changes neither the stars nor the rating.
    if (chosen < 0) return;
    // Fills the stars up to and including the chosen one: a click on index 2 fills 0, 1 and 2 and
    // gives 3 stars.
    for (std::size_t i = 0; i < listButtonStar.size(); ++i)
        if (platform::Button* star = listButtonStar[i].Lock())
            if (auto* image = star->gameObject()->GetComponent<platform::Image>())
                image->set_sprite(static_cast<int>(i) <= chosen ? filledStarSprite.Lock()
                                                                : emptyStarSprite.Lock());
    numberOfStars = chosen + 1;
    SetButtonShown(buttonRate, true);
}

void PopupRateManager::ButtonRate_OnClick() {
    if (numberOfStars <= 4) {
        if (auto* view = viewAnim.Lock()) view->Close();
        return;
    }
    StartRoutine(RateFiveStarsTimeline());
}

void PopupRateManager::ShowReviewFailure() {
    Morvane::ToastSystem::ToastMultiple::Show(connectionErrorToast);
    SetShown(overlayLoading.Lock(), false);
}

platform::Routine PopupRateManager::RateFiveStarsTimeline() {
    SetShown(overlayLoading.Lock(), true);
    const platform::Ref<PopupRateManager> self(this);
    // Counts from the press, not from the opening: a press at 100 s gives up at 110 s. If the
    // answer is already there, the wait ends without using that time.
    const double requestDeadline = platform::Time::realtimeSinceStartupAsDouble() + reviewAnswerTimeout;
    platform::WaitUntil requestAnswered = DoneOrDeadline(
        [self] {
            const PopupRateManager* m = self.Lock();
            // A destroyed popup also ends the wait, as no answer could reach it any more.
            return !m || m->requestStatus != RequestReviewInfoStatus::Requesting;
        },
        requestDeadline);
    co_yield std::move(requestAnswered);
    if (requestStatus == RequestReviewInfoStatus::Requesting) {
        platform::Log::Error("request review error: no answer in time");
        ShowReviewFailure();
        co_return;
    }
    // The information is also missing when an earlier press in this opening used it up; pressing
    // again then shows the failure toast until the popup is reopened.
    if (requestStatus == RequestReviewInfoStatus::Failed || !playReviewInfo || !reviewManager) {
        ShowReviewFailure();
        co_return;
    }
    std::shared_ptr<platform::sdk::ReviewOperation<bool>> launch =
        reviewManager->LaunchReviewFlow(*playReviewInfo);
    playReviewInfo.reset();  // used up: the next opening asks for a new one
    // The launch gets a full timeout of its own, so the two waits together can take up to about 20
    // s.
    const double launchDeadline = platform::Time::realtimeSinceStartupAsDouble() + reviewAnswerTimeout;
    platform::WaitUntil launchAnswered =
        DoneOrDeadline([launch] { return launch->IsDone(); }, launchDeadline);
    co_yield std::move(launchAnswered);
    if (!launch->IsDone()) {
        platform::Log::Error("launch review error: no answer in time");
        ShowReviewFailure();
        co_return;
    }
    if (launch->Error() != platform::sdk::ReviewErrorCode::NoError) {
        platform::Log::Error(std::string("launch review error: ") + platform::sdk::ToString(launch->Error()));
        // A launch that answers with an error is only logged; unlike a timeout it shows no toast,
        // and the popup stays open.
        SetShown(overlayLoading.Lock(), false);
        co_return;
    }
    SetShown(overlayLoading.Lock(), false);
    co_yield platform::WaitForRealSeconds{0.2f};
    if (auto* view = viewAnim.Lock()) view->Close();
}

}  // namespace UI
