/*
 * Opening and closing the window is kept apart from pausing the game. Open and Update merely ask
 * the window to open or close, while the pause and the resume hang on its onOpen and onClose
 * events, so they also run when other code opens or closes it. OnOpen stores the merge flag that
 * OnClose writes back, so the two have to run in pairs.
 */
#include "game/ui/PopupNoInternetManager.h"

#include "framework/ui/window/Window.h"
#include "framework/ui/window/WindowManager.h"
#include "game/board/MergeController.h"
#include "game/level/LevelController.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace UI {

void PopupNoInternetManager::Fields(platform::FieldVisitor& v) {
    v("window", window);
    v("loadingIcon", loadingIcon);
}

bool PopupNoInternetManager::IsReachable() {
    return platform::Application::internetReachability() != platform::NetworkReachability::NotReachable;
}

void PopupNoInternetManager::Awake() {
    AddWindowListeners();
}

void PopupNoInternetManager::AddWindowListeners() {
    Morvane::WindowSystem::Window* w = window.Lock();
    // Awake and Open both come through here, so a window already listened to is skipped. A second
    // pair of listeners would run OnOpen twice for one opening, and the second run could record
    // the merge flag after the first had switched it off.
    if (!w || m_listened.Lock() == w) return;
    m_listened = w;
    m_openListener = w->windowEvents.onOpen.AddListener(
        [this](const Morvane::WindowSystem::WindowEventData&) { OnOpen(); });
    m_closeListener = w->windowEvents.onClose.AddListener(
        [this](const Morvane::WindowSystem::WindowEventData&) { OnClose(); });
}

void PopupNoInternetManager::OnDestroy() {
    // The listeners capture this, so they must be gone before the component is. If the window died
    // first, Lock gives null and there is nothing left to remove.
    if (Morvane::WindowSystem::Window* w = m_listened.Lock()) {
        w->windowEvents.onOpen.RemoveListener(m_openListener);
        w->windowEvents.onClose.RemoveListener(m_closeListener);
    }
    m_listened.Reset();
}

void PopupNoInternetManager::Open() {
    lastTimeCheckInternet = platform::Time::realtimeSinceStartup();
    // The window's object may still be waiting for its first activation.
    AddWindowListeners();
    Morvane::WindowSystem::Window* w = window.Lock();
    if (!w) {
        platform::Log::Error("PopupNoInternetManager on \"" + gameObject()->name() + "\" has no window");
        return;
    }
    w->Open();
}

PopupNoInternetManager* PopupNoInternetManager::OpenStatic() {
    Morvane::WindowSystem::Window* w = Morvane::WindowSystem::WindowManager::GetWindow(windowName);
    if (!w) return nullptr;  // logged by the window manager
    auto* manager = w->GetComponent<PopupNoInternetManager>();
    if (!manager) {
        platform::Log::Error(std::string("The window \"") + windowName + "\" has no PopupNoInternetManager");
        return nullptr;
    }
    manager->Open();
    return manager;
}

void PopupNoInternetManager::Update() {
    const float now = platform::Time::realtimeSinceStartup();
    // Opened at 50.0, a frame at 50.9 does nothing; one at 51.1 checks and becomes the new start,
    // so the next check falls after 52.1. Real time is needed because OnOpen may have set the time
    // scale to 0.
    if (now - lastTimeCheckInternet > checkInterval) {
        lastTimeCheckInternet = now;
        if (IsReachable())
            if (Morvane::WindowSystem::Window* w = window.Lock()) w->Close();
    }
    if (platform::Transform* icon = loadingIcon.Lock()) {
        const float degrees = loadingIconSpeed * platform::Time::unscaledDeltaTime();
        icon->set_localRotation(icon->localRotation() * platform::Math::Euler({0, 0, degrees}));
    }
}

void PopupNoInternetManager::OnOpen() {
    LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    if (level)
        level->PauseGame();
    else
        platform::Time::set_timeScale(0);
    // The flag is read before merging is switched off; the other way round, OnClose could give
    // back the switched-off value. Without a board false is stored, so closing leaves merging off.
    if (const BattleBoardSystem::MergeController* merge = BattleBoardSystem::MergeController::Instance()) {
        mergeStatusBeforePause = merge->enableCheckMergeInput;
        if (level) level->SetEnableMerge(false);
    } else {
        mergeStatusBeforePause = false;
    }
}

void PopupNoInternetManager::OnClose() {
    LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    if (!level) {
        platform::Time::set_timeScale(1);
        return;
    }
    level->ContinueGame();
    level->SetEnableMerge(mergeStatusBeforePause);
}

}  // namespace UI
