/*
 * Enters the toast components, their setting and the UI helpers into a component registry under
 * fixed string names, after the UI framework and localization types they are used with.
 */
#include "framework/toast/ToastModule.h"

#include "framework/localization/LocalizationModule.h"
#include "framework/toast/GUICamera.h"
#include "framework/toast/ToastFlyUp.h"
#include "framework/toast/ToastMultiple.h"
#include "framework/toast/ToastSetting.h"
#include "framework/toast/ToastSingle.h"
#include "framework/toast/UIParticleSystem.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::ToastSystem {

void RegisterToastTypes(platform::ComponentRegistry& registry) {
    // The mark is set before anything is registered, so a repeated call on the same registry
    // returns here and registers nothing twice.
    if (!registry.MarkModuleRegistered("framework_toast")) return;
    RegisterFrameworkUiTypes(registry);
    LocalizationSystem::RegisterLocalizationTypes(registry);
    registry.Register<ToastSetting>("ToastSetting");
    registry.Register<ToastMultiple>("ToastMultiple");
    registry.Register<ToastSingle>("ToastSingle");
    registry.Register<ToastFlyUp>("ToastFlyUp");
    registry.Register<UI::GUICamera>("GUICamera");
    registry.Register<UI::SetGUICameraForCanvas>("SetGUICameraForCanvas");
    registry.Register<UI::UIParticleSystem>("UIParticleSystem");
    // These methods are registered by name as well as their type. The strings stand apart from the
    // C++ names, so renaming a method in the class does not change the name it is registered
    // under.
    registry.Method<UI::UIParticleSystem>("StartParticleEmission",
                                          &UI::UIParticleSystem::StartParticleEmission);
    registry.Method<UI::UIParticleSystem>("StopParticleEmission",
                                          &UI::UIParticleSystem::StopParticleEmission);
    registry.Method<UI::UIParticleSystem>("PauseParticleEmission",
                                          &UI::UIParticleSystem::PauseParticleEmission);
}

}  // namespace Morvane::ToastSystem
