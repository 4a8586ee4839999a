#pragma once
// A UI panel that fills itself with a native ad: on each enable (when
// autoShowOnEnable is set) it waits for the ads facade to be initialized,
// polling every half second of real time, then asks the native manager for one
// ad and binds its images and labels to the ad's parts. The panel stays
// transparent until an ad is shown; it does not retry. Main thread.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/media/RawImage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::AdsSystem {

class NativeLayout;

class NativePanel : public platform::Behaviour {
public:
    // Seconds of real time between two tests of the facade's initialization.
    static constexpr float kInitializedPollSeconds = 0.5f;

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;

    // Requests one native ad for the panel; does nothing while one is running.
    void Show();
    // Stops the running auto-show routine, if any, and starts a new one.
    void AutoShow();

    // The star rating as the panel writes it: one decimal, halves away from zero.
    static std::string FormatStarRating(float rating);

    bool autoShowOnEnable = true;
    platform::Ref<platform::CanvasGroup> canvasGroup;  // optional: alpha 0 while no ad is shown
    platform::Ref<platform::RawImage> imageMainIcon;
    platform::Ref<platform::TextLabel> textHeadline;
    platform::Ref<platform::TextLabel> textBody;
    platform::Ref<platform::TextLabel> textCallToAction;
    platform::Ref<platform::TextLabel> textStarRating;
    platform::Ref<platform::RawImage> imageMainBg;  // must be set: its element is always added
    platform::Ref<platform::RawImage> imageChoicesIcon;
    platform::Ref<platform::TextLabel> textAdvertiser;
    platform::Ref<platform::TextLabel> textStore;
    platform::Ref<platform::TextLabel> textPrice;
    std::vector<platform::Ref<platform::RawImage>> listImageOptional;

    bool isShowing = false;              // a request is running
    platform::RoutineHandle crAutoShow;  // the running auto-show routine, or none

private:
    platform::Routine AutoShowTimeline();
    void SetAlpha(float alpha);
    void BindLayout(NativeLayout& layout);
};

}  // namespace Morvane::AdsSystem
