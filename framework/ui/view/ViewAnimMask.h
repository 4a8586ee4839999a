#pragma once
// A view that stands for another view: its requests go to the masked view,
// and once it has been asked to open or close it follows the masked view's
// event-firing changes with its own status, events, callbacks and tokens.
// Its animation operations are never reached and throw std::logic_error.

#include "framework/ui/view/ViewAnim.h"

namespace Morvane::ViewAnimSystem {

class ViewAnimMask : public ViewAnim {
public:
    platform::Ref<ViewAnim> m_viewAnimToMask;
    bool initted = false;

    void Fields(platform::FieldVisitor& v) override {
        ViewAnim::Fields(v);
        v("m_viewAnimToMask", m_viewAnimToMask);
    }
    platform::SceneObject* GetViewObject() override;
    void OpenWithOption(OpenOption option) override;
    void CloseWithOption(CloseOption option) override;

    void ExecuteOpen(float, const ParametersPtr&, std::function<void()>) override;
    void ExecuteOpenInstant(const ParametersPtr&) override;
    void ExecuteClose(float, const ParametersPtr&, std::function<void()>) override;
    void ExecuteCloseInstant(const ParametersPtr&) override;

private:
    void Initialize();
    void Follow(const ViewEventData& data, PanelSystem::PanelPhase phase);
};

}  // namespace Morvane::ViewAnimSystem
