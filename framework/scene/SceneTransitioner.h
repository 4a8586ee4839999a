#pragma once
// Changes the active scene behind a loading window: opens the window, loads
// the scene asynchronously while the progress bar follows the load, keeps the
// window up for a minimum time of real time, lets the scene activate and
// closes the window. Each phase is announced on the instance's events, its
// one-shot lists and the static channels of SceneTransitionerEvents.
// The object is kept across scene loads. Main thread.

#include <string>
#include <vector>

#include "framework/scene/SceneTransitionerEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace platform {
class Image;
class Sprite;
class TextLabel;
}  // namespace platform
namespace Morvane::WindowSystem {
class Window;
}
namespace Morvane::UI::ProgressSystem {
class Progressor;
}

namespace Morvane::SceneTransitionerSystem {

class SceneTransitioner : public platform::Behaviour, public SceneTransitionerEvents {
public:
    using LoadEvent = platform::Event<std::string>;
    using ProgressEvent = platform::Event<float>;

    // This instance's serialized events.
    struct SceneTransitionerEvent {
        LoadEvent m_onLoadStart, m_onLoadDone, m_onTransitionEnd;
        ProgressEvent m_onProgressChanged;
        LoadEvent& onLoadStart() { return m_onLoadStart; }
        LoadEvent& onLoadDone() { return m_onLoadDone; }
        LoadEvent& onTransitionEnd() { return m_onTransitionEnd; }
        ProgressEvent& onProgressChanged() { return m_onProgressChanged; }
        void Fields(platform::FieldVisitor& v) {
            v("m_onLoadStart", m_onLoadStart);
            v("m_onLoadDone", m_onLoadDone);
            v("m_onTransitionEnd", m_onTransitionEnd);
            v("m_onProgressChanged", m_onProgressChanged);
        }
    };
    // This instance's one-shot listeners: each list is emptied when it fires.
    struct SceneTransitionerEventOnce {
        TransitionListenerList<std::string> onLoadStart, onLoadDone, onTransitionEnd;
        TransitionListenerList<float> onProgressChanged;
    };

    bool isDefault = false;
    platform::Ref<WindowSystem::Window> window;
    platform::Ref<UI::ProgressSystem::Progressor> progressor;
    platform::Ref<platform::Image> mainBackground;
    platform::Ref<platform::TextLabel> textHint;
    float minDuration = 1;
    std::vector<platform::Ref<platform::SceneObject>> listDeactiveWhenWaitSceneActivation;
    SceneTransitionerEvent instanceEvent;
    SceneTransitionerEventOnce instanceEventOnce;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Opens the window (or, when it is already open, starts at once) and loads
    // `sceneName`. A request while a transition runs is refused with a log.
    void LoadSceneAsync(const std::string& sceneName);
    void LoadSceneAsync(const std::string& sceneName, bool allowSceneActivation);
    // Lets a load made with activation held activate, then closes the window.
    void SetAllowSceneActivation();

    void SetHint(const std::string& text);
    void SetMainBackground(const platform::Sprite* picture);
    void SetMinDuration(float seconds) { minDuration = seconds; }
    void SetProgressUI(float progress);
    float GetAnimateProgressUI() const;
    void SetActiveListDeactiveWaitSceneActivation(bool value);

    SceneTransitionerEvent& InstanceEvent() { return instanceEvent; }
    SceneTransitionerEventOnce& InstanceEventOnce() { return instanceEventOnce; }
    WindowSystem::Window* Window() const;
    UI::ProgressSystem::Progressor* Progressor() const;
    bool IsTransitioning() const { return m_transitioning; }

    // The process-wide default instance, created from the setting's template
    // or the sample template when there is none. nullptr when neither exists.
    static SceneTransitioner* Default();
    static bool HasDefault();
    static void ResetForTests();

    // Longest real-time wait for the bar to show full before the transition goes on.
    static constexpr float kBarWaitLimitSeconds = 3.0f;

private:
    void InitIfNot();
    void SetParameterToDefault();
    void OnViewOpened();
    void OnViewClosed();
    platform::Routine LoadTimeline(std::string sceneName, bool allowSceneActivation);
    platform::Routine ActivateHeldTimeline();
    // A scene that cannot be loaded: logged, and the window closes without the
    // load-done and transition-end announcements, which would claim it arrived.
    void FailLoad(const std::string& scene);
    void AnnounceLoadStart(const std::string& scene);
    void AnnounceLoadDone(const std::string& scene);
    void AnnounceTransitionEnd(const std::string& scene);
    void AnnounceProgress(float progress);

    std::shared_ptr<platform::SceneLoadOperation> m_asyncOperation;
    std::string m_sceneToLoad;
    bool m_allowSceneActivation = true;
    platform::Ref<platform::Sprite> m_defaultMainBackground;
    float m_defaultMinDuration = 1;
    bool m_inited = false;
    bool m_transitioning = false;
    bool m_loadFailed = false;
    float m_progressUI = 0;
};

void RegisterSceneTransitionerTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::SceneTransitionerSystem
