/*
 * Drives a medium rectangle from two flags: needShowMRec is the open request, and isShowing marks
 * a show begun here. OnEnable raises the request and Update turns it into ShowMRec once the gap
 * has passed. Several events lead to HideMRec, often more than one for the same closing, so it has
 * to bear repeated calls.
 */
#include "ads/autoshow/AutoShowMRecAds.h"

#include "ads/autoshow/AutoShowBanner.h"
#include "ads/core/AdsManager.h"
#include "framework/scene/SceneTransitionerEvents.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "reactive/SubscribeExtension.h"

namespace Morvane::AdsSystem {

void AutoShowMRecAds::Awake() {
    const platform::Ref<AutoShowMRecAds> self(this);
    window = gameObject()->GetComponent<WindowSystem::Window>();
    if (WindowSystem::Window* w = window.Lock()) {
        // The listener holds a Ref, not a bare pointer, because nothing here removes it from the
        // window when this component goes away.
        w->windowEvents.onClose.AddListener([self](WindowSystem::WindowEventData) {
            if (AutoShowMRecAds* p = self.Lock()) p->HideMRec();
        });
    }
    m_transitionSubscription = RxSystem::SubscribeUntilDestroy(
        SceneTransitionerSystem::SceneTransitionerEvents::Event::onTransitionStart,
        [self](const std::string&) {
            if (AutoShowMRecAds* p = self.Lock()) {
                p->HideMRec();
                platform::Log::Info("Hide MRec");
            }
        },
        this);
}

void AutoShowMRecAds::OnEnable() {
    needShowMRec = true;
}

void AutoShowMRecAds::Update() {
    // After a hide at 20.0 s, a frame at 21.5 s still waits and one at 21.6 s shows. The shared
    // time starts at 0, so the first 1.5 s of the process count as a gap too.
    if (!isShowing && needShowMRec &&
        platform::Time::realtimeSinceStartup() - lastTimeEndShowMRec > gapBetweenMRecs)
        ShowMRec();
}

void AutoShowMRecAds::OnDisable() {
    HideMRec();
}

void AutoShowMRecAds::OnDestroy() {
    HideMRec();
}

void AutoShowMRecAds::ShowMRec() {
    if (isShowing) return;
    isShowing = true;
    if (!AdsManager::Instance()) return;
    // Has to be read before HideAll, which ends the very state being remembered.
    needShowBannerWhenEndShowMRec = AdsManager::Banner().IsAnyShowingOrWillShow();
    AdsManager::Banner().HideAll();
    AdsManager::MRec().Show(position);
}

void AutoShowMRecAds::HideMRec() {
    // Dropped even when nothing is showing: a window closed during the gap must not get its
    // rectangle afterwards.
    needShowMRec = false;
    if (!isShowing) return;
    isShowing = false;
    // Reached only when a show was marked, so OnDestroy following OnDisable neither moves the
    // shared time nor asks for the banner again.
    lastTimeEndShowMRec = platform::Time::realtimeSinceStartup();
    if (!AdsManager::Instance()) return;
    AdsManager::MRec().HideAll();
    if (needShowBannerWhenEndShowMRec) AutoShowBanner::ShowBanner();
}

}  // namespace Morvane::AdsSystem
