/*
 * Shows the same message key in two languages, one at start and the other after a delay. Both
 * passes go through ShowIn, which switches the language, logs the resolved text and raises the
 * toast.
 */
#include "framework/sample/ToastLanguageSample.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/toast/ToastMultiple.h"
#include "platform/core/Log.h"

namespace Morvane::ToastSystem {

using LocalizationSystem::LocalizationManager;
using LocalizationSystem::TextGroup;

void ToastLanguageSample::Start() {
    ShowIn(firstLanguageId);
    StartRoutine(SwitchLater(switchAfterSeconds));
}

void ToastLanguageSample::ShowIn(const std::string& languageId) {
    // The language has to be set first, since the text lookup below depends on it.
    LocalizationManager::SetLanguage(languageId);
    // The empty fallback affects only the log line; the toast receives the key, not this text.
    const std::string text = LocalizationManager::GetText(keyMessage, textGroup).value_or("");
    platform::Log::Info("Sample: language \"" + LocalizationManager::CurrentLanguageId.value_or("") +
                        "\", toast \"" + text + "\"");
    ToastMultiple::Show_L(keyMessage, static_cast<TextGroup>(textGroup));
}

platform::Routine ToastLanguageSample::SwitchLater(float seconds) {
    // Real seconds are used, so a changed or stopped game time does not delay the switch.
    co_yield platform::WaitForRealSeconds{seconds};
    ShowIn(secondLanguageId);
}

}  // namespace Morvane::ToastSystem
