#pragma once
// A text input field: its text (cut to the character limit), shown in its
// text label, with value-changed and end-edit events. Typing comes from code
// or tests (no keyboard).

#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

namespace platform {

class InputField : public Selectable {
public:
    const std::string& text() const { return m_text; }
    // onValueChanged runs when the text changes.
    void set_text(std::string t) { Set(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }
    // Ends an edit: onEndEdit with the text (refused when not interactable).
    bool EndEdit();

    std::int32_t characterLimit = 0;  // 0: no limit (counted in bytes)
    bool readOnly = false;
    Ref<TextLabel> textComponent;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    void Fields(FieldVisitor& v) override;

private:
    void Set(std::string t, bool notify);
    std::string m_text;
};

}  // namespace platform
