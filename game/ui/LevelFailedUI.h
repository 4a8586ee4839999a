#pragma once
// The screen shown when the crowd is lost on the track: a random tip and a
// retry button that can be pressed once per opening. It lives on a view that
// the screen controller opens. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::ViewAnimSystem {
class ViewAnim;
}

namespace UI {

class LevelFailedUI : public platform::Behaviour {
public:
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    platform::Ref<platform::TextLabel> textInfo;
    platform::Ref<platform::Button> buttonRetry;

    void Fields(platform::FieldVisitor& v) override;
    // Adds the retry handler and OnViewOpen to the view's open event.
    void Start() override;

    // A new tip, and the retry button pressable again.
    void OnViewOpen();
    // Asks the level flow to reload the level, then closes the view at once.
    void ButtonRetry_OnClick();
};

}  // namespace UI
