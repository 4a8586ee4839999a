#pragma once
// Sample of the view system, played by the sample scene.

#include <string>

#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"

namespace Morvane::ViewAnimSystem {

// Logs the four events of one view with its status, opens it and waits
// for its open and opened tokens, closes it after 2 s and waits for its close
// and closed tokens; OpenViewByName opens any view through the manager.
class TestMethodViewAnim : public platform::Behaviour {
public:
    platform::Ref<ViewAnim> viewAnim;
    bool runOnStart = false;
    void Fields(platform::FieldVisitor& v) override {
        v("viewAnim", viewAnim);
        v("runOnStart", runOnStart);
    }
    void Start() override;
    // Logs the events and runs the open-wait-close sequence.
    void RunSequence();
    void OpenViewByName(const std::string& viewName);

private:
    void ListenToEvents();
    static platform::Routine Sequence(platform::Ref<ViewAnim> view);
    bool m_listening = false;
};

}  // namespace Morvane::ViewAnimSystem
