/*
 * Keeps one subject per event name; both subscribe calls go through SubjectOf, which makes missing
 * subjects, while FireEvent only looks them up.
 */
#include "framework/animation/AnimationEventAdapter.h"

#include "reactive/SubscribeExtension.h"

Morvane::RxSystem::Subject<>& AnimationEventAdapter::SubjectOf(const std::string& eventName) {
    // The map holds pointers, so a returned reference survives a rehash when more names are added.
    auto& slot = dictSubject[eventName];
    if (!slot) slot = std::make_unique<Morvane::RxSystem::Subject<>>();
    return *slot;
}

Morvane::RxSystem::DisposablePtr AnimationEventAdapter::Subscribe(const std::string& eventName,
                                                                  std::function<void()> callback) {
    return Morvane::RxSystem::Subscribe(SubjectOf(eventName), std::move(callback));
}

Morvane::RxSystem::DisposablePtr AnimationEventAdapter::SubscribeUntilDestroy(
    const std::string& eventName, std::function<void()> callback, const platform::Object* object) {
    return Morvane::RxSystem::SubscribeUntilDestroy(SubjectOf(eventName), std::move(callback), object);
}

void AnimationEventAdapter::FireEvent(const std::string& eventName) {
    // Uses find, not operator[], so firing an unknown name adds no entry.
    auto found = dictSubject.find(eventName);
    if (found != dictSubject.end() && found->second) found->second->Emit();
}
