#pragma once
// What the three toast kinds share: the singleton made on first use from a
// template in engine data (ToastSetting.h) and kept across scene loads, the
// refusal of a second one, messages made with the kind's defaults, the
// localized text of a key, and writing a message into the model's label and
// background. Each kind keeps its own way of showing. Main thread only.

#include <string>

#include "framework/localization/LocalizationManager.h"
#include "framework/toast/ToastSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morvane::ToastSystem::Detail {

// The current instance of a toast kind.
template <class T>
inline platform::Ref<T> g_toastInstance;

// A kind with an initialization step runs it when it becomes (or fails to become) the instance.
template <class T>
void InitIfKindHasOne(T& toast) {
    if constexpr (requires { toast.Init(); }) toast.Init();
}

// A copy of the kind's template: the one the setting names, else the first of
// the kind in the default template; nullptr (logged) when there is none.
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
                             ": no toast setting names its template and \"" +
                             ToastSetting::defaultTemplatePath + "\" holds none" +
                             (error.empty() ? std::string() : " (" + error + ")"));
        return nullptr;
    }
    return engine->Instantiate(original);
}

// At a toast's creation: the first becomes the instance, kept across scene
// loads; another one logs `duplicateText` and destroys its object.
template <class T>
void AdoptToast(T* toast, const char* duplicateText) {
    T* current = g_toastInstance<T>.Lock();
    if (!current || current == toast) {
        g_toastInstance<T> = toast;
        platform::Engine::Require().KeepAcrossSceneLoads(toast->gameObject());
    } else {
        platform::Log::Info(duplicateText);
        platform::Engine::Require().Destroy(toast->gameObject());
    }
    InitIfKindHasOne(*toast);
}

template <class T>
void ReleaseToast(T* toast) {
    if (g_toastInstance<T>.Lock() == toast) g_toastInstance<T>.Reset();
}

// The instance, copied from its template (`fromSetting`, or the default one) on first use.
template <class T>
T* ToastInstance(T* fromSetting, const char* kindName) {
    if (T* existing = g_toastInstance<T>.Lock()) return existing;
    T* copy = CopyToastTemplate<T>(fromSetting, kindName);
    if (!copy) return nullptr;
    // A template kept inactive never ran Awake: the copy is the instance all the same.
    if (!g_toastInstance<T>.Lock()) {
        g_toastInstance<T> = copy;
        platform::Engine::Require().KeepAcrossSceneLoads(copy->gameObject());
    }
    T* instance = g_toastInstance<T>.Lock();
    InitIfKindHasOne(*instance);
    return instance;
}

// A message with the instance's default duration and text colour; the default
// background when `showBG`, else transparent.
template <class T>
typename T::Message CreateToastMessage(bool showBG) {
    typename T::Message m;
    if (T* instance = T::Instance()) {
        m.duration = instance->m_defaultDuration;
        m.textColor = instance->m_defaultTextColor;
        m.backgroundColor = showBG ? instance->m_defaultBGColor : platform::Color::Clear();
    }
    return m;
}

// Shows the text in a message with the kind's defaults and its background.
template <class T>
void ShowToastText(const std::string& text) {
    typename T::Message m = T::CreateMessage(true);
    m.message = text;
    T::Show(m);
}

// The localized text of a key (none: the empty text).
inline std::string LocalizedToastText(const std::string& key, LocalizationSystem::TextGroup group) {
    return LocalizationSystem::LocalizationManager::GetText(key, group).value_or("");
}

// Writes the message's text and colours into the model's label and background.
template <class T>
void WriteToastMessage(T& toast, const typename T::Message& message) {
    if (platform::TextLabel* text = toast.m_textMessage.Lock()) {
        text->set_text(message.message);
        text->color = message.textColor;
    }
    if (platform::Image* background = toast.m_background.Lock()) background->color = message.backgroundColor;
}

}  // namespace Morvane::ToastSystem::Detail
