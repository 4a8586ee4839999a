#pragma once
// Holder of the camera that renders the UI, kept across scene loads; code
// reads it to turn UI positions into screen points. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"

namespace Morvane::UI {

class GUICamera : public platform::Behaviour {
public:
    // The holder, or nullptr when none was created yet.
    static GUICamera* Instance();
    // The camera component of the holder's object (cached at creation).
    platform::Camera* Camera() const { return m_camera.Lock(); }

    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<platform::Camera> m_camera;
};

// Gives the canvas on its object the UI camera at creation; when the holder
// is not there yet it retries at the end of this frame and of the next one,
// then logs "Cannot set GUICamera for canvas because GUICamera not exist!".
class SetGUICameraForCanvas : public platform::Behaviour {
public:
    void Awake() override;

private:
    bool TrySet();
    platform::Routine RetryAtFrameEnds();
};

}  // namespace Morvane::UI
