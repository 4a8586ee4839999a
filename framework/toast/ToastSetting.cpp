/*
 * Finds the toast setting through the engine's resources and keeps a reference to it for later
 * calls.
 */
#include "framework/toast/ToastSetting.h"

#include "framework/toast/ToastFlyUp.h"
#include "framework/toast/ToastMultiple.h"
#include "framework/toast/ToastSingle.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace Morvane::ToastSystem {
namespace {

platform::Ref<ToastSetting> g_instance;

}  // namespace

void ToastSetting::Fields(platform::FieldVisitor& v) {
    v("m_toastSingle", m_toastSingle);
    v("m_toastMultiple", m_toastMultiple);
    v("m_toastFlyUp", m_toastFlyUp);
}

ToastSetting* ToastSetting::Instance() {
    if (ToastSetting* cached = g_instance.Lock()) return cached;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    std::vector<ToastSetting*> all = engine->resources().LoadAll<ToastSetting>(settingFolder);
    // An empty result is not remembered: the reference stays null and the next call reads the
    // folder again. The same happens once a cached setting is no longer alive.
    g_instance = all.empty() ? nullptr : all.front();
    return g_instance.Lock();
}

}  // namespace Morvane::ToastSystem
