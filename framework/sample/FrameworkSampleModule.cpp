/*
 * Fills a component registry with what the sample scenes need: first the framework modules, then
 * the sample components and the methods that can be called on them by name. The module mark is
 * taken before anything else, so a repeated call changes nothing.
 */
#include "framework/sample/FrameworkSampleModule.h"

#include "framework/animation/AnimationModule.h"
#include "framework/datatable/DataTableModule.h"
#include "framework/sample/DataTableSystemTest.h"
#include "framework/sample/TestAnimationEvent.h"
#include "framework/sample/TestAudioSystem.h"
#include "framework/sample/TestMethodViewAnim.h"
#include "framework/sample/TestSoundSystem.h"
#include "framework/sample/TestWindowSystem.h"
#include "framework/sample/ToastLanguageSample.h"
#include "framework/sound/SoundModule.h"
#include "framework/toast/ToastModule.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane {

void RegisterFrameworkSampleTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("framework_sample")) return;
    // These calls sit behind this module's mark, so a second call for the same registry does not
    // reach them either.
    DataTableSystem::SoTableSystem::RegisterDataTableTypes(registry);
    RegisterFrameworkUiTypes(registry);
    SoundSystem::RegisterSoundTypes(registry);
    ToastSystem::RegisterToastTypes(registry);
    Utilities::RegisterAnimationTypes(registry);

    // The string is the name the type is registered under. It is independent of the C++ class name
    // and namespace, so renaming the class does not change it.
    registry.Register<DataTableSystem::SoTableSystem::DataTableSystemTest>("DataTableSystemTest");
    registry.Register<WindowSystem::TestWindowSystem>("TestWindowSystem");
    using ViewAnimSystem::TestMethodViewAnim;
    registry.Register<TestMethodViewAnim>("TestMethodViewAnim");
    // Method ties a member function to a string name on a type; here it follows the Register call
    // of that type.
    registry.Method<TestMethodViewAnim>("RunSequence", &TestMethodViewAnim::RunSequence);
    registry.Method<TestMethodViewAnim>("OpenViewByName", &TestMethodViewAnim::OpenViewByName);
    registry.Register<SoundSystem::TestSoundSystem>("TestSoundSystem");
    registry.Register<AudioSystem::Demo::TestAudioSystem>("TestAudioSystem");
    registry.Register<ToastSystem::ToastLanguageSample>("ToastLanguageSample");
    registry.Register<TestAnimationEvent>("TestAnimationEvent");
    registry.Method<TestAnimationEvent>("FireProjectile", &TestAnimationEvent::FireProjectile);
}

}  // namespace Morvane
