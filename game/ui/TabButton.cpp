/*
 * Switches the tab's look by activating one group and deactivating the other; a group that is
 * unset or gone is skipped and the other still switches.
 */
#include "game/ui/TabButton.h"

#include "platform/core/SceneObject.h"

namespace UI {

void TabButton::Fields(platform::FieldVisitor& v) {
    v("activeGroup", activeGroup);
    v("inactiveGroup", inactiveGroup);
    v("characterType", characterType);
    v("button", button);
    v("tabGroup", tabGroup);
    v("listCardContainer", listCardContainer);
}

void TabButton::SetActive(bool flag) {
    if (platform::SceneObject* o = activeGroup.Lock()) o->SetActive(flag);
    if (platform::SceneObject* o = inactiveGroup.Lock()) o->SetActive(!flag);
}

}  // namespace UI
