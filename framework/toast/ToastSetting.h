#pragma once
// The toast settings: the template of each toast kind. Found by reading every
// ToastSetting under the engine-data folder "Morvane" and taking the first;
// where none (or no template for a kind) exists, the template at
// defaultTemplatePath stands in. Main thread only.

#include "platform/core/Asset.h"

namespace Morvane::ToastSystem {

class ToastSingle;
class ToastMultiple;
class ToastFlyUp;

class ToastSetting : public platform::Asset {
public:
    static constexpr const char* settingFolder = "Morvane";
    static constexpr const char* defaultTemplatePath = "Morvane/Toast Default";

    platform::Ref<ToastSingle> m_toastSingle;
    platform::Ref<ToastMultiple> m_toastMultiple;
    platform::Ref<ToastFlyUp> m_toastFlyUp;

    void Fields(platform::FieldVisitor& v) override;

    // The first setting under "Morvane", cached once found; nullptr when there is none.
    static ToastSetting* Instance();
};

}  // namespace Morvane::ToastSystem
