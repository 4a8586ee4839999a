/*
 * Shares one camera between scenes and assigns it to canvases. GUICamera claims a single slot in
 * Awake, and SetGUICameraForCanvas reads that slot in its own Awake, then retries at frame ends in
 * case the holder wakes later.
 */
#include "framework/toast/GUICamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace Morvane::UI {
namespace {

platform::Ref<GUICamera> g_instance;

}  // namespace

GUICamera* GUICamera::Instance() {
    return g_instance.Lock();
}

void GUICamera::Awake() {
    // A later duplicate destroys its whole game object and returns before touching the slot.
    if (GUICamera* existing = g_instance.Lock(); existing && existing != this) {
        platform::Log::Info("Chỉ có một GUICamera được tồn tại ---> Xóa");
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    g_instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
    m_camera = GetComponent<platform::Camera>();
}

void GUICamera::OnDestroy() {
    // A destroyed duplicate must not clear the slot of the manager still in use.
    if (g_instance.Lock() == this) g_instance.Reset();
}

void SetGUICameraForCanvas::Awake() {
    if (!GetComponent<platform::Canvas>()) {
        platform::Log::Error("SetGUICameraForCanvas needs a canvas on its object", gameObject());
        return;
    }
    if (!TrySet()) StartRoutine(RetryAtFrameEnds());
}

bool SetGUICameraForCanvas::TrySet() {
    GUICamera* holder = GUICamera::Instance();
    platform::Camera* camera = holder ? holder->Camera() : nullptr;
    platform::Canvas* canvas = GetComponent<platform::Canvas>();
    // A holder without a camera counts as not ready, so the caller retries.
    if (!camera || !canvas) return false;
    canvas->worldCamera = camera;
    canvas->UpdateLayout();
    return true;
}

platform::Routine SetGUICameraForCanvas::RetryAtFrameEnds() {
    // Two frame ends are waited for, with one attempt after each, before the error is logged.
    co_yield platform::WaitForFrameEnd{};
    if (TrySet()) co_return;
    co_yield platform::WaitForFrameEnd{};
    if (TrySet()) co_return;
    platform::Log::Error("Cannot set GUICamera for canvas because GUICamera not exist!", gameObject());
}

}  // namespace Morvane::UI
