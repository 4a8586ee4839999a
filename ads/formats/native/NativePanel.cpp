/*
 * Fills the panel's images and labels with a native ad and makes the panel visible once the show
 * succeeds. AutoShow starts a routine that waits for the facade and then calls Show. Show builds a
 * new layout whose setters write to the panel's widgets, hands it to the native manager and waits
 * on the token; isShowing keeps a second request out until that token finishes.
 */
#include "ads/formats/native/NativePanel.h"

#include <memory>
#include <utility>

#include "ads/core/AdsManager.h"
#include "ads/formats/native/NativeLayout.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/values/CompositeFormat.h"

namespace Morvane::AdsSystem {

namespace {

using platform::RawImage;
using platform::TextLabel;

// Binds an element to an image: the texture the network gives goes on it.
void BindImage(NativeElement<NativeTexture>& element, const platform::Ref<RawImage>& image) {
    RawImage* target = image.Lock();
    // With no image to bind, the element stays empty: it has no setter, and content given to it is
    // stored but not shown.
    if (!target) return;
    element = NativeElement<NativeTexture>(target->gameObject(), [image](const NativeTexture& texture) {
        // The reference is locked again on each call, because the image may be destroyed between
        // the binding and the network's answer.
        if (RawImage* i = image.Lock()) i->set_texture(texture.Lock());
    });
}

// Binds an element to a label: the text the network gives goes on it.
void BindText(NativeElement<std::string>& element, const platform::Ref<TextLabel>& label) {
    TextLabel* target = label.Lock();
    if (!target) return;
    element = NativeElement<std::string>(target->gameObject(), [label](const std::string& text) {
        if (TextLabel* l = label.Lock()) l->set_text(text);
    });
}

}  // namespace

void NativePanel::Fields(platform::FieldVisitor& v) {
    v("autoShowOnEnable", autoShowOnEnable);
    v("canvasGroup", canvasGroup);
    v("imageMainIcon", imageMainIcon);
    v("textHeadline", textHeadline);
    v("textBody", textBody);
    v("textCallToAction", textCallToAction);
    v("textStarRating", textStarRating);
    v("imageMainBg", imageMainBg);
    v("imageChoicesIcon", imageChoicesIcon);
    v("textAdvertiser", textAdvertiser);
    v("textStore", textStore);
    v("textPrice", textPrice);
    v("listImageOptional", listImageOptional);
}

void NativePanel::OnEnable() {
    if (autoShowOnEnable) AutoShow();
}

void NativePanel::AutoShow() {
    if (crAutoShow.IsValid()) StopRoutine(crAutoShow);
    crAutoShow = {};
    crAutoShow = StartRoutine(AutoShowTimeline());
}

platform::Routine NativePanel::AutoShowTimeline() {
    SetAlpha(0);
    while (!AdsManager::IsInitialized()) co_yield platform::WaitForRealSeconds{kInitializedPollSeconds};
    // The routine is past its last wait, so its handle is cleared before Show and a later AutoShow
    // has nothing to stop.
    crAutoShow = {};
    Show();
}

std::string NativePanel::FormatStarRating(float rating) {
    // One digit is written after the point even for whole ratings: 4 becomes 4.0 and 4.25 becomes
    // 4.3.
    return platform::Format("{0:0.0}", rating);
}

void NativePanel::SetAlpha(float alpha) {
    if (platform::CanvasGroup* group = canvasGroup.Lock()) group->alpha = alpha;
}

void NativePanel::BindLayout(NativeLayout& layout) {
    BindImage(layout.mainIcon, imageMainIcon);
    BindImage(layout.choicesIcon, imageChoicesIcon);
    BindText(layout.textHeadline, textHeadline);
    BindText(layout.textBody, textBody);
    BindText(layout.textCallToAction, textCallToAction);
    BindText(layout.textAdvertiser, textAdvertiser);
    BindText(layout.textStore, textStore);
    BindText(layout.textPrice, textPrice);
    // The rating arrives as a number, so it needs a setter of its own that formats it before it
    // goes on the label.
    if (TextLabel* rating = textStarRating.Lock()) {
        platform::Ref<TextLabel> label = textStarRating;
        layout.starRating = NativeElement<float>(rating->gameObject(), [label](const float& value) {
            if (TextLabel* l = label.Lock()) l->set_text(FormatStarRating(value));
        });
    }
    // The main image's element is always first, bound or not, so a network
    // that fills only one picture puts it there.
    layout.listImage.emplace_back();
    BindImage(layout.listImage.back(), imageMainBg);
    for (const auto& image : listImageOptional) {
        // Missing images are skipped without leaving a gap: with optional images A, a missing one
        // and B, the list holds the main image at 0, A at 1 and B at 2.
        if (!image.IsAlive()) continue;
        layout.listImage.emplace_back();
        // Growing the list may move earlier elements. Their setters hold the image and not the
        // element's address, so they keep working.
        BindImage(layout.listImage.back(), image);
    }
}

void NativePanel::Show() {
    if (isShowing) return;
    if (!AdsManager::Instance()) {
        // No facade to ask (the getter would throw): the panel stays as it is.
        platform::Log::Warning("NativePanel cannot show: there is no AdsManager");
        return;
    }
    // Shared, because the show goes on after this method returns and the network fills the layout
    // in the meantime.
    auto layout = std::make_shared<NativeLayout>();
    BindLayout(*layout);
    // Set before the request: if the token has already finished and the callback runs at once,
    // setting it afterwards would leave it true and block every later Show.
    isShowing = true;
    SetAlpha(0);
    // The panel may be destroyed while the ad is showing, so the callback holds a reference it can
    // test instead of `this`.
    platform::Ref<NativePanel> self(this);
    AdsManager::Native().Show(layout)->OnFinish([self](RxSystem::WaitToken<ShowNativeResult>& token) {
        NativePanel* panel = self.Lock();
        if (!panel) return;
        panel->isShowing = false;
        // On any other end the alpha stays 0, but isShowing is already cleared, so Show can be
        // called again.
        if (!token.HasResulted() || token.Result() != ShowNativeResult::Success) return;
        panel->SetAlpha(1);
        platform::Log::Info("Show Native Ads Success");
    });
}

}  // namespace Morvane::AdsSystem
