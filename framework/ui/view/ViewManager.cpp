#include "framework/ui/view/ViewManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/values/CompositeFormat.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::ViewAnimSystem {

namespace {

platform::Ref<ViewManager> g_instance;
bool g_isInitialized = false;
std::function<void()> g_actionOnSceneLoaded;

}  // namespace

PanelSystem::PanelRegistry<ViewAnim>& ViewManager::dictViewInstance() {
    static PanelSystem::PanelRegistry<ViewAnim> registry;
    return registry;
}

void ViewManager::ResetForTests() {
    dictViewInstance().Clear();
    g_instance.Reset();
    g_isInitialized = false;
    g_actionOnSceneLoaded = nullptr;
}

ViewManager* ViewManager::Instance() {
    if (ViewManager* manager = g_instance.Lock()) return manager;
    platform::SceneObject* object = platform::Engine::Require().CreateObject("View Manager");
    return object->AddComponent<ViewManager>();
}

void ViewManager::Awake() {
    ViewManager* current = g_instance.Lock();
    if (current && current != this) {
        platform::Log::Info("Chỉ có một View Manager được tồn tại ---> Xóa", this);
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    g_instance = this;
    platform::Engine& engine = platform::Engine::Require();
    engine.DontDestroyOnLoad(gameObject());
    if (!g_isInitialized) {
        g_isInitialized = true;
        engine.AddSceneLoadedListener(
            [](const platform::Scene&, platform::LoadSceneMode) { OnSceneLoaded(); });
    }
}

void ViewManager::OnDestroy() {
    if (g_instance.Lock() == this) g_instance.Reset();
}

ViewAnim* ViewManager::Lookup(const std::string& viewName) {
    const std::string key = PanelSystem::PanelRegistry<ViewAnim>::Key(viewName);
    if (ViewAnim* view = dictViewInstance().Find(key)) return view;
    platform::Log::Info(platform::Format("<color=red>Không tìm thấy View: {0}</color>", key));
    return nullptr;
}

ViewAnim* ViewManager::GetView(const std::string& viewName) {
    const std::string key = PanelSystem::PanelRegistry<ViewAnim>::Key(viewName);
    if (ViewAnim* view = dictViewInstance().Find(key)) return view;
    const std::string path = platform::Format("{0}/{1}", rootFolderResource, key);
    platform::Engine& engine = platform::Engine::Require();
    std::string error;
    auto* root = dynamic_cast<platform::SceneObject*>(engine.resources().LoadAny(path, &error));
    // A template that exists but cannot be read says why, besides the line below.
    if (!root && engine.resources().ReadText(path)) platform::Log::Error(error);
    ViewAnim* original = root ? root->GetComponent<ViewAnim>() : nullptr;
    if (!original) {
        platform::Log::Info(platform::Format(
            "<color=red>Không thể load view từ resource: {0}</color>\nPath: {1}", key, path));
        return nullptr;
    }
    ViewAnim* view = engine.Instantiate(original);
    if (!view) return nullptr;
    if (dictViewInstance().Find(key) == view) {
        platform::Log::Info("Trên view vừa instant có AddToViewManagerRuntime");
        return view;
    }
    dictViewInstance().Store(key, view);
    return view;
}

ViewAnim* ViewManager::OpenView(const std::string& viewName) {
    ViewAnim* view = GetView(viewName);
    if (view) view->Open();
    return view;
}

void ViewManager::CloseView(const std::string& viewName) {
    if (ViewAnim* view = Lookup(viewName)) view->Close();
}

bool ViewManager::RegisterView(const std::string& viewName, ViewAnim* view) {
    return dictViewInstance().Register(viewName, view, "<color=red>View này đã tồn tại</color>");
}

int ViewManager::CountViewOpen() {
    return dictViewInstance().CountOpen();
}
int ViewManager::CountViewOpen(const std::string& ignoreView) {
    return dictViewInstance().CountOpen(&ignoreView);
}

void ViewManager::PreLoadView(const std::string& viewName) {
    if (ViewAnim* view = GetView(viewName)) view->CloseInstantSilent();
}

bool ViewManager::IsHasViewInstance(const std::string& viewName) {
    return dictViewInstance().Find(viewName) != nullptr;
}

void ViewManager::OpenViewWhenSceneLoaded(const std::string& viewName, float delay,
                                          bool delayIgnoreTimeScale) {
    // Unlike windows, no manager is created: the request waits for one to exist.
    g_actionOnSceneLoaded = [viewName, delay, delayIgnoreTimeScale] {
        RxSystem::MorvaneRx::RunCoroutine(OpenAfterDelay(viewName, delay, delayIgnoreTimeScale));
    };
}

void ViewManager::OnSceneLoaded() {
    if (!g_instance.Lock()) return;
    std::function<void()> action = std::move(g_actionOnSceneLoaded);
    g_actionOnSceneLoaded = nullptr;
    if (!action) return;
    try {
        action();
    } catch (...) {
        RxSystem::LogCurrentException();
    }
    g_actionOnSceneLoaded = nullptr;
}

platform::Routine ViewManager::OpenAfterDelay(std::string viewName, float delay, bool delayIgnoreTimeScale) {
    if (delay > 0) {
        if (delayIgnoreTimeScale)
            co_yield platform::WaitForSecondsRealtime{delay};
        else
            co_yield platform::WaitForSeconds{delay};
    }
    OpenView(viewName);
}

}  // namespace Morvane::ViewAnimSystem
