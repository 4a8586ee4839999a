/*
 * Connects the retry button and the view's open event to this screen. Opening picks a tip and arms
 * the button; pressing it disarms the button, calls the controller and closes the view.
 */
#include "game/ui/LevelFailedUI.h"

#include "framework/ui/view/ViewAnim.h"
#include "game/data/LevelFailedInfoTable.h"
#include "game/ui/UIController.h"

namespace UI {

void LevelFailedUI::Fields(platform::FieldVisitor& v) {
    v("viewAnim", viewAnim);
    v("textInfo", textInfo);
    v("buttonRetry", buttonRetry);
}

void LevelFailedUI::Start() {
    // The handlers hold a reference instead of a raw pointer, so a call after this screen is
    // destroyed does nothing.
    const platform::Ref<LevelFailedUI> self(this);
    if (platform::Button* b = buttonRetry.Lock())
        b->onClick.AddListener([self] {
            if (LevelFailedUI* p = self.Lock()) p->ButtonRetry_OnClick();
        });
    if (Morvane::ViewAnimSystem::ViewAnim* view = viewAnim.Lock())
        view->GetViewEvent().OnOpen().AddListener([self](Morvane::ViewAnimSystem::ViewEventData) {
            if (LevelFailedUI* p = self.Lock()) p->OnViewOpen();
        });
}

void LevelFailedUI::OnViewOpen() {
    if (platform::TextLabel* label = textInfo.Lock())
        label->set_text(DataSystem::LevelFailedInfoTable::GetRandomInfoContent());
    if (platform::Button* b = buttonRetry.Lock()) b->set_interactable(true);
}

void LevelFailedUI::ButtonRetry_OnClick() {
    // Disabled before anything else so that a second press cannot ask for another reload;
    // OnViewOpen enables it again.
    if (platform::Button* b = buttonRetry.Lock()) b->set_interactable(false);
    if (UIController* controller = UIController::Instance()) controller->ButtonRetry_OnClick();
    if (Morvane::ViewAnimSystem::ViewAnim* view = viewAnim.Lock()) view->CloseInstant();
}

}  // namespace UI
