/*
 * Holds the field's text and passes each change to the label first, then to the listeners, who
 * therefore find both up to date.
 */
#include "platform/ui/InputField.h"

namespace platform {

void InputField::Set(std::string t, bool notify) {
    if (characterLimit > 0 && t.size() > static_cast<std::size_t>(characterLimit))
        t.resize(static_cast<std::size_t>(characterLimit));
    // Compared after the cut: with a limit of 3 and the text "abc", setting "abcd" changes nothing
    // and raises no event.
    if (t == m_text) return;
    m_text = std::move(t);
    if (TextLabel* label = textComponent.Lock()) label->set_text(m_text);
    if (notify) onValueChanged.Invoke(m_text);
}

bool InputField::EndEdit() {
    if (!IsActiveAndInteractable()) return false;
    onEndEdit.Invoke(m_text);
    return true;
}

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("text", m_text);
    v("characterLimit", characterLimit);
    v("readOnly", readOnly);
    v("textComponent", textComponent);
    v("onValueChanged", onValueChanged);
    v("onEndEdit", onEndEdit);
}

}  // namespace platform
