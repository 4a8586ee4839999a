/*
 * Turns a click into an enemy on the board. Start hooks the button to OnClick, which reads the
 * text field as a whole number and hands it, with the configured type, to the MergeController.
 */
#include "game/board/ButtonAddEnemy.h"

#include "game/board/MergeController.h"
#include "platform/core/Log.h"
#include "platform/values/NumberText.h"

namespace BattleBoardSystem {

void ButtonAddEnemy::Fields(platform::FieldVisitor& v) {
    v("button", button);
    v("level", level);
    v("ct", ct);
}

void ButtonAddEnemy::Start() {
    if (platform::Button* b = button.Lock()) b->onClick.AddListener([this] { OnClick(); });
}

void ButtonAddEnemy::OnClick() {
    const platform::InputField* field = level.Lock();
    // An empty field means level 0.
    const std::optional<std::int32_t> value = !field                  ? std::nullopt
                                              : field->text().empty() ? std::optional<std::int32_t>(0)
                                                                      : platform::ParseInt32(field->text());
    // A missing text field ends here too, just like text such as "abc"; "12" goes on as 12.
    if (!value) {
        platform::Log::Warning("The enemy level is not a whole number");
        return;
    }
    // Without a live controller the click does nothing.
    if (MergeController* merge = MergeController::Instance()) merge->AddEnemy(ct, *value);
}

}  // namespace BattleBoardSystem
