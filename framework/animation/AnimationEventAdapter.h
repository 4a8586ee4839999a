#pragma once
// Turns animation clip events into event streams, by name. It sits beside an
// animator: a clip event calling "FireEvent" with a text parameter emits the
// stream of that name (exact, letter case included). A stream is made the
// first time its name is subscribed and lives as long as the component.
// Main thread.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "reactive/IDisposable.h"
#include "reactive/Subject.h"

class AnimationEventAdapter : public platform::Behaviour {
public:
    Morvane::RxSystem::DisposablePtr Subscribe(const std::string& eventName, std::function<void()> callback);
    // Tied to `object` as SubscribeExtension's SubscribeUntilDestroy ties it.
    Morvane::RxSystem::DisposablePtr SubscribeUntilDestroy(const std::string& eventName,
                                                           std::function<void()> callback,
                                                           const platform::Object* object);
    // The target of the clips' events; a name nobody subscribed does nothing.
    void FireEvent(const std::string& eventName);

private:
    Morvane::RxSystem::Subject<>& SubjectOf(const std::string& eventName);
    std::unordered_map<std::string, std::unique_ptr<Morvane::RxSystem::Subject<>>> dictSubject;
};
