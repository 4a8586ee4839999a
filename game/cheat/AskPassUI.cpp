/*
 * Wires the confirm button to a check of the typed text against CheatSetting::Password(), and on a
 * match replaces the prompt with the cheat view.
 */
#include "game/cheat/AskPassUI.h"

#include "framework/ui/view/ViewManager.h"
#include "game/cheat/CheatSetting.h"

namespace CheatSystem {

void AskPassUI::Fields(platform::FieldVisitor& v) {
    v("viewAnim", viewAnim);
    v("inputField", inputField);
    v("buttonConfirm", buttonConfirm);
}

void AskPassUI::Start() {
    const platform::Ref<AskPassUI> self(this);
    if (platform::Button* b = buttonConfirm.Lock())
        b->onClick.AddListener([self] {
            if (AskPassUI* p = self.Lock()) p->OnConfirm();
        });
}

void AskPassUI::OnConfirm() {
    const platform::InputField* input = inputField.Lock();
    // Without an input field the answer is a refusal; the prompt closes either way, so a wrong
    // entry gets no message.
    const bool granted = input && input->text() == CheatSetting::Password();
    if (Morvane::ViewAnimSystem::ViewAnim* view = viewAnim.Lock()) view->Close();
    if (granted) Morvane::ViewAnimSystem::ViewManager::OpenView(cheatViewName);
}

}  // namespace CheatSystem
