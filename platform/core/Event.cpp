/*
 * Turns a listener stored as data into a call: locks the target, looks the method up by name for
 * the target's run-time type, and passes it the stored argument.
 */
#include "platform/core/Event.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

void InvokePersistentListener(const PersistentListener& listener) {
    Object* target = listener.target.Lock();
    if (!target) return;  // a destroyed target is skipped, as the editor's events do
    Engine* engine = Engine::Current();
    if (!engine) return;
    // typeid of the dereferenced object gives its most derived type, not Object.
    const TypeEntry* entry = engine->registry().Find(std::type_index(typeid(*target)));
    const CallableMethod* method = entry ? engine->registry().FindMethod(*entry, listener.method) : nullptr;
    // Reached only when the registry has no such method. An argument left at its defaults
    // deactivates the object, since boolean starts as false.
    if (!method && dynamic_cast<SceneObject*>(target) && listener.method == "SetActive") {
        static_cast<SceneObject*>(target)->SetActive(listener.argument.boolean);
        return;
    }
    if (!method) {
        Log::Error("Event listener method '" + listener.method + "' not found on '" + target->name() + "'");
        return;
    }
    (*method)(*target, listener.argument);
}

}  // namespace platform
