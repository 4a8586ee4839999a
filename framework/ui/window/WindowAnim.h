#pragma once
// The animation strategy of a window: moves it between its closed and its
// open pose. Starting an animation or putting a pose stops the animation in
// progress, whose finish callback then never comes; a finished animation
// calls its callback exactly once. `parameters` is the request's dictionary.

#include <functional>

#include "framework/ui/window/WindowTypes.h"
#include "platform/core/Behaviour.h"

namespace Morvane::WindowSystem {

class WindowAnim : public platform::Behaviour {
public:
    virtual void Open(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
                      std::function<void()> onFinished) = 0;
    virtual void OpenImmediate(Window& window, const ParametersPtr& parameters) = 0;
    virtual void Close(Window& window, float duration, bool ignoreTimeScale, const ParametersPtr& parameters,
                       std::function<void()> onFinished) = 0;
    virtual void CloseImmediate(Window& window, const ParametersPtr& parameters) = 0;
};

}  // namespace Morvane::WindowSystem
