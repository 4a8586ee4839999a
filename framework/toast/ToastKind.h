#pragma once
// How a toast kind's singleton is made from engine data (ToastSetting.h).

#include <string>

#include "framework/toast/ToastSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morvane::ToastSystem::Detail {

template <class T>
T* CopyToastTemplate(T* fromSetting, const char* kindName) {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    const T* original = fromSetting;
    std::string error;
    if (!original) {
        platform::Object* loaded = engine->resources().LoadAny(ToastSetting::defaultTemplatePath, &error);
        if (auto* root = dynamic_cast<platform::SceneObject*>(loaded))
            original = root->GetComponentInChildren<T>(true);
    }
    if (!original) {
        platform::Log::Error(std::string("Cannot create the ") + kindName +
                             ": no toast setting names its template and \"" + ToastSetting::defaultTemplatePath +
                             "\" holds none" + (error.empty() ? std::string() : " (" + error + ")"));
        return nullptr;
    }
    return engine->Instantiate(original);
}

}  // namespace Morvane::ToastSystem::Detail
