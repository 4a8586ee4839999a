#pragma once
// The rate-us popup: the player picks one to five stars; five stars launch
// the app store's in-app review flow (its review information is requested at
// each opening), fewer just close the popup. Every opening counts in
// RateDI::OpenCount. The wait for a review answer ends after
// reviewAnswerTimeout seconds of real time: the failure toast shows, the
// loading overlay hides and the popup stays open. Main thread only.

#include <memory>
#include <vector>

#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/sdk/review/ReviewSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace UI {

enum class RequestReviewInfoStatus { Requesting = 0, Failed = 1, Success = 2 };

class PopupRateManager : public platform::Behaviour {
public:
    static constexpr const char* textDescription = "给我们5星好评";
    static constexpr const char* connectionErrorToast = "连接错误，请稍后再试";
    static constexpr float delayShowCloseButton = 2.0f;
    static constexpr float reviewAnswerTimeout = 10.0f;

    // --- engine data ---
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    platform::Ref<platform::SceneObject> overlayLoading;
    platform::Ref<platform::Button> buttonRate;
    platform::Ref<platform::Button> buttonClose;  // its click is engine data
    std::vector<platform::Ref<platform::Button>> listButtonStar;
    platform::Ref<platform::TextLabel> textDes;
    platform::Ref<platform::Sprite> emptyStarSprite;
    platform::Ref<platform::Sprite> filledStarSprite;
    // --- run time ---
    int numberOfStars = 0;  // kept between openings
    std::shared_ptr<platform::sdk::ReviewManager> reviewManager;
    std::optional<platform::sdk::ReviewInfo> playReviewInfo;
    RequestReviewInfoStatus requestStatus = RequestReviewInfoStatus::Requesting;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    void OnViewOpen();
    void ButtonRate_OnClick();
    void ButtonStar_Onclick(platform::Button* button);
    // The remote coins for five stars; nothing grants them.
    static int coinEarn5Star();

private:
    platform::Routine RequestReviewInfo();
    platform::Routine ShowCloseButtonLater();
    platform::Routine RateFiveStarsTimeline();
    void ShowReviewFailure();
};

}  // namespace UI
