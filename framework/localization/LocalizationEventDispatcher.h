#pragma once
// Tells listeners that the language changed. Persistent listeners live for the
// process; scene-scoped ones live on the dispatcher's scene object, which is
// created on first use in the active scene and ends with it.
//
// A callback is a shared handle: the handle given to Listen is the one to give
// to UnListen. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace Morvane::LocalizationSystem {

using LanguageChangedAction = std::function<void()>;
using LanguageChangedActionWithId = std::function<void(const std::string& languageId)>;
using LanguageChangedCallback = std::shared_ptr<LanguageChangedAction>;
using LanguageChangedCallbackWithId = std::shared_ptr<LanguageChangedActionWithId>;

class LocalizationEventDispatcher : public platform::Behaviour {
public:
    // The dispatcher; creates the scene object "LocalizationEventDispatcher" when there is none.
    static LocalizationEventDispatcher* Instance();
    // The dispatcher when one exists; never creates it.
    static LocalizationEventDispatcher* ExistingInstance();

    // Appends to the persistent list, or to the instance's list (creating it). Returns the callback.
    static LanguageChangedCallback ListenOnLanguageChanged(LanguageChangedCallback callBack, bool persistent);
    static LanguageChangedCallbackWithId ListenOnLanguageChanged(LanguageChangedCallbackWithId callBack,
                                                                 bool persistent);
    // Removes from the persistent list, or from the instance's list (false without an instance).
    static bool UnListenOnLanguageChanged(const LanguageChangedCallback& callBack, bool persistent);
    static bool UnListenOnLanguageChanged(const LanguageChangedCallbackWithId& callBack, bool persistent);

    // Calls the persistent callbacks without argument, then those with the id,
    // then the instance's two lists, each in insertion order. A callback removed
    // while the post runs is not called any more; one added is called from the
    // next post. An exception from a callback is logged; the next one still runs.
    // A callback that posts again (it changed the language) overtakes this
    // post: the newer post reaches every listener and this one stops, so the
    // last id each listener hears is the current language.
    static void PostOnLanguageChanged(const std::string& languageId);

    // Process-wide lists.
    static std::vector<LanguageChangedCallback>& listActionPersistent();
    static std::vector<LanguageChangedCallbackWithId>& listActionWithParameterPersistent();
    // Clears the persistent lists and forgets the instance (tests).
    static void ResetForTests();

    std::vector<LanguageChangedCallback> listAction;
    std::vector<LanguageChangedCallbackWithId> listActionWithParameter;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Morvane::LocalizationSystem
