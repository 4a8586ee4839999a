#pragma once
// The sample scene's demonstration of localization and toasts: at start it
// sets a language and shows a stacked toast of a key's text; after a while it
// switches to the second language and shows the key again.

#include <string>

#include "platform/core/Behaviour.h"

namespace Morvane::ToastSystem {

class ToastLanguageSample : public platform::Behaviour {
public:
    std::string firstLanguageId = "en";
    std::string secondLanguageId = "vi";
    std::string keyMessage;
    std::int32_t textGroup = 0;
    float switchAfterSeconds = 0.25f;  // real time

    void Fields(platform::FieldVisitor& v) override {
        v("firstLanguageId", firstLanguageId);
        v("secondLanguageId", secondLanguageId);
        v("keyMessage", keyMessage);
        v("textGroup", textGroup);
        v("switchAfterSeconds", switchAfterSeconds);
    }
    void Start() override;

private:
    void ShowIn(const std::string& languageId);
    platform::Routine SwitchLater(float seconds);
};

}  // namespace Morvane::ToastSystem
