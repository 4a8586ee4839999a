#include "framework/localization/LocalizationEventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"

namespace Morvane::LocalizationSystem {
namespace {

platform::Ref<LocalizationEventDispatcher> g_instance;
// Counts posts: a post that sees it move on was overtaken by a newer one (a
// listener changed the language again) and stops, so that every listener
// hears the newest language last.
std::uint64_t g_postSerial = 0;

template <class H>
bool Remove(std::vector<H>& list, const H& handle) {
    auto it = std::find(list.begin(), list.end(), handle);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class H>
bool Contains(const std::vector<H>& list, const H& handle) {
    return std::find(list.begin(), list.end(), handle) != list.end();
}

// Walks a snapshot, so a callback may change the list; it calls only those
// still listed when their turn comes. `live` gives the list, or nullptr once
// its owner is gone.
// Returns false when a newer post overtook this one (`serial` is the post's own).
template <class H, class Live, class Call>
bool Walk(std::uint64_t serial, Live live, Call call) {
    std::vector<H>* list = live();
    if (!list || list->empty()) return g_postSerial == serial;
    const std::vector<H> snapshot = *list;
    for (const H& handle : snapshot) {
        if (g_postSerial != serial) return false;
        list = live();
        if (!list) return true;
        if (!handle || !*handle || !Contains(*list, handle)) continue;
        try {
            call(*handle);
        } catch (...) {
            platform::LogCurrentException();
        }
    }
    return g_postSerial == serial;
}

}  // namespace

std::vector<LanguageChangedCallback>& LocalizationEventDispatcher::listActionPersistent() {
    static std::vector<LanguageChangedCallback> list;
    return list;
}

std::vector<LanguageChangedCallbackWithId>& LocalizationEventDispatcher::listActionWithParameterPersistent() {
    static std::vector<LanguageChangedCallbackWithId> list;
    return list;
}

void LocalizationEventDispatcher::ResetForTests() {
    listActionPersistent().clear();
    listActionWithParameterPersistent().clear();
    g_instance.Reset();
}

LocalizationEventDispatcher* LocalizationEventDispatcher::ExistingInstance() {
    return g_instance.Lock();
}

LocalizationEventDispatcher* LocalizationEventDispatcher::Instance() {
    if (LocalizationEventDispatcher* existing = g_instance.Lock()) return existing;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    platform::SceneObject* object = engine->CreateObject("LocalizationEventDispatcher");
    auto* made = object->AddComponent<LocalizationEventDispatcher>();
    g_instance = made;  // also when Awake waits (the object is always active here)
    return made;
}

void LocalizationEventDispatcher::Awake() {
    LocalizationEventDispatcher* existing = g_instance.Lock();
    if (existing && existing != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    g_instance = this;
}

void LocalizationEventDispatcher::OnDestroy() {
    if (g_instance.Lock() == this) g_instance.Reset();
}

LanguageChangedCallback LocalizationEventDispatcher::ListenOnLanguageChanged(LanguageChangedCallback callBack,
                                                                             bool persistent) {
    if (persistent) {
        listActionPersistent().push_back(callBack);
    } else if (LocalizationEventDispatcher* instance = Instance()) {
        instance->listAction.push_back(callBack);
    }
    return callBack;
}

LanguageChangedCallbackWithId LocalizationEventDispatcher::ListenOnLanguageChanged(
    LanguageChangedCallbackWithId callBack, bool persistent) {
    if (persistent) {
        listActionWithParameterPersistent().push_back(callBack);
    } else if (LocalizationEventDispatcher* instance = Instance()) {
        instance->listActionWithParameter.push_back(callBack);
    }
    return callBack;
}

bool LocalizationEventDispatcher::UnListenOnLanguageChanged(const LanguageChangedCallback& callBack,
                                                            bool persistent) {
    if (persistent) return Remove(listActionPersistent(), callBack);
    LocalizationEventDispatcher* instance = g_instance.Lock();
    return instance && Remove(instance->listAction, callBack);
}

bool LocalizationEventDispatcher::UnListenOnLanguageChanged(const LanguageChangedCallbackWithId& callBack,
                                                            bool persistent) {
    if (persistent) return Remove(listActionWithParameterPersistent(), callBack);
    LocalizationEventDispatcher* instance = g_instance.Lock();
    return instance && Remove(instance->listActionWithParameter, callBack);
}

void LocalizationEventDispatcher::PostOnLanguageChanged(const std::string& languageId) {
    const std::uint64_t serial = ++g_postSerial;
    // A copy: a listener that changes the language may end the caller's string.
    const std::string id = languageId;
    if (!Walk<LanguageChangedCallback>(
            serial, [] { return &listActionPersistent(); }, [](const LanguageChangedAction& a) { a(); }))
        return;
    if (!Walk<LanguageChangedCallbackWithId>(
            serial, [] { return &listActionWithParameterPersistent(); },
            [&id](const LanguageChangedActionWithId& a) { a(id); }))
        return;
    if (!g_instance.Lock()) return;
    // The instance may be destroyed by a callback: its lists are reached through the handle each time.
    if (!Walk<LanguageChangedCallback>(
            serial,
            []() -> std::vector<LanguageChangedCallback>* {
                LocalizationEventDispatcher* d = g_instance.Lock();
                return d ? &d->listAction : nullptr;
            },
            [](const LanguageChangedAction& a) { a(); }))
        return;
    Walk<LanguageChangedCallbackWithId>(
        serial,
        []() -> std::vector<LanguageChangedCallbackWithId>* {
            LocalizationEventDispatcher* d = g_instance.Lock();
            return d ? &d->listActionWithParameter : nullptr;
        },
        [&id](const LanguageChangedActionWithId& a) { a(id); });
}

}  // namespace Morvane::LocalizationSystem
