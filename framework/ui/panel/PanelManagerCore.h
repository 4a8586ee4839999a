#pragma once
// What the window manager and the view manager share: the registry of panels
// by name, the singleton manager object (created on demand, kept across scene
// loads, a second one destroys itself), the lookups with and without creation
// from a template, and the one request held for the next scene load. Each
// manager keeps one core for the process and supplies its texts.
//
// Main thread only. Templates are found by name whatever the case of their
// file names.

#include <functional>
#include <string>

#include "framework/ui/panel/PanelBase.h"
#include "framework/ui/panel/PanelRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/values/CompositeFormat.h"

namespace Morvane::PanelSystem {

// The texts and choices that set one manager apart.
struct PanelManagerTexts {
    const char* objectName;        // the manager object Instance creates
    const char* duplicateManager;  // information line of a second manager, which destroys itself
    const char* notFound;          // information line of the lookup without creation ({0}: the name)
    const char* duplicatePanel;    // information line of a refused registration
    const char* rootFolder;        // resource folder of the templates
    // Reports a template that is missing (key, path tried).
    void (*reportMissingTemplate)(const std::string& key, const std::string& path);
    // Information line when the copy registered itself while it was made; none to stay silent.
    const char* selfRegistered;
    // The request held for the next scene load runs only while a manager object exists.
    bool pendingNeedsManager;
};

// The resource path of a template under `folder`: `folder/key` when that file
// exists, else the first resource path equal to it ignoring case; empty when
// there is none.
std::string FindTemplatePath(platform::Resources& resources, const std::string& folder,
                             const std::string& key);

// Waits `delay` seconds (real time when `realtime`), when positive, then runs `then`.
platform::Routine DelayThen(float delay, bool realtime, std::function<void()> then);

template <class TManager, class TPanel>
class PanelManagerCore {
public:
    explicit PanelManagerCore(const PanelManagerTexts& texts) : m_texts(texts) {}

    PanelRegistry<TPanel> registry;

    TManager* Existing() const { return m_instance.Lock(); }
    // The manager; creates its object when there is none.
    TManager* Instance() {
        if (TManager* manager = m_instance.Lock()) return manager;
        platform::SceneObject* object = platform::Engine::Require().CreateObject(m_texts.objectName);
        return object->AddComponent<TManager>();
    }
    // At a manager's creation: it becomes the manager (kept across scene loads,
    // and the scene-load subscription made once per process) unless another
    // one is, in which case it destroys its own object.
    void Adopt(TManager* manager) {
        TManager* current = m_instance.Lock();
        platform::Engine& engine = platform::Engine::Require();
        if (current && current != manager) {
            platform::Log::Info(m_texts.duplicateManager, manager);
            engine.Destroy(manager->gameObject());
            return;
        }
        m_instance = manager;
        engine.KeepAcrossSceneLoads(manager->gameObject());
        if (!m_isInitialized) {
            m_isInitialized = true;
            // Outlives the manager object, as the registry does.
            engine.AddSceneLoadedListener(
                [this](const platform::Scene&, platform::LoadSceneMode) { RunPending(); });
        }
    }
    // At a manager's destruction.
    void Release(TManager* manager) {
        if (m_instance.Lock() == manager) m_instance.Reset();
    }

    // The registered panel, or nullptr with the not-found line.
    TPanel* Lookup(const std::string& name) {
        const std::string key = PanelRegistry<TPanel>::Key(name);
        if (TPanel* panel = registry.Find(key)) return panel;
        platform::Log::Info(platform::Format(m_texts.notFound, key));
        return nullptr;
    }
    // The registered panel, or a copy of its template stored under the name.
    TPanel* GetOrCreate(const std::string& name) {
        const std::string key = PanelRegistry<TPanel>::Key(name);
        if (TPanel* panel = registry.Find(key)) return panel;
        platform::Engine& engine = platform::Engine::Require();
        const std::string wanted = std::string(m_texts.rootFolder) + "/" + key;
        const std::string found = FindTemplatePath(engine.resources(), m_texts.rootFolder, key);
        TPanel* original = nullptr;
        if (!found.empty()) {
            std::string error;
            auto* root = dynamic_cast<platform::SceneObject*>(engine.resources().LoadAny(found, &error));
            // A template that exists but cannot be read says why, besides the report below.
            if (!root) platform::Log::Error(error);
            original = root ? root->GetComponent<TPanel>() : nullptr;
        }
        if (!original) {
            m_texts.reportMissingTemplate(key, found.empty() ? wanted : found);
            return nullptr;
        }
        TPanel* panel = engine.Instantiate(original);
        if (!panel) return nullptr;
        if (m_texts.selfRegistered && registry.Find(key) == panel) {
            platform::Log::Info(m_texts.selfRegistered);
            return panel;
        }
        registry.Store(key, panel);
        return panel;
    }
    bool Register(const std::string& name, TPanel* panel) {
        return registry.Register(name, panel, m_texts.duplicatePanel);
    }

    // Holds one request for the next scene load, replacing a held one.
    void StorePending(std::function<void()> action) { m_pending = std::move(action); }
    // Runs the held request once and drops it, with any request stored while it ran.
    void RunPending() {
        if (m_texts.pendingNeedsManager && !m_instance.Lock()) return;
        std::function<void()> action = std::move(m_pending);
        m_pending = nullptr;
        if (!action) return;
        try {
            action();
        } catch (...) {
            platform::LogCurrentException();
        }
        m_pending = nullptr;
    }

    // Tests: forgets the registry, the manager and the held request.
    void Reset() {
        registry.Clear();
        m_instance.Reset();
        m_isInitialized = false;
        m_pending = nullptr;
    }

private:
    const PanelManagerTexts& m_texts;
    platform::Ref<TManager> m_instance;
    bool m_isInitialized = false;
    std::function<void()> m_pending;
};

}  // namespace Morvane::PanelSystem
