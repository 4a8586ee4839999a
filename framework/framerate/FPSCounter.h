#pragma once
// Shows the frame rate on the text label of its object, measured over half a
// second of real time.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class TextLabel;
class ComponentRegistry;
}  // namespace platform

namespace Morvane::Utilities {

class FPSCounter : public platform::Behaviour {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr const char* display = "{0} FPS";

    void Start() override;
    void Update() override;
    int currentFps() const { return m_CurrentFps; }

private:
    int m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
    platform::Ref<platform::TextLabel> m_Text;
};

// A scene object to run step routines on; it has no behaviour of its own.
class CoroutineRunner : public platform::Behaviour {};

}  // namespace Morvane::Utilities
