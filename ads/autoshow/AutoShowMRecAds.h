#pragma once
// Shows a medium rectangle while its window is open: asked for once per
// enabling, as soon as more than 1.5 s of real time have passed since any
// instance last hid its MRec; hidden when the window starts closing, when a
// scene transition starts, when disabled and at destruction. A banner that was
// showing (or about to) is hidden meanwhile and asked for again afterwards.
// Main thread.

#include "ads/formats/mrec/MRecTypes.h"
#include "framework/ui/window/Window.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "reactive/IDisposable.h"

namespace Morvane::AdsSystem {

class AutoShowMRecAds : public platform::Behaviour {
public:
    static constexpr float gapBetweenMRecs = 1.5f;  // seconds of real time, shared by all instances

    MRecPosition position = MRecPosition::CenterLeft;
    platform::Ref<WindowSystem::Window> window;  // the Window on the same object, found at creation
    bool needShowMRec = false;
    bool isShowing = false;
    bool needShowBannerWhenEndShowMRec = false;
    // When any instance last hid its MRec (real time since start).
    static inline float lastTimeEndShowMRec = 0;

    void Fields(platform::FieldVisitor& v) override { v("position", position); }
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowMRec();
    void HideMRec();

private:
    RxSystem::DisposablePtr m_transitionSubscription;
};

}  // namespace Morvane::AdsSystem
