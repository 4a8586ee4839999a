#pragma once
// Input state for one frame: the mouse, touches and keys. A source (the
// player's input script, the autopilot or a test) sets the wanted state; the
// engine refreshes once a frame, deriving presses, releases and touch phases.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// The state a source wants for the coming frame.
struct InputState {
    Vector2 mousePosition{0};
    std::array<bool, 3> mouseButtons{};
    struct Finger {
        int id;
        Vector2 position;
        // The system took the touch away: it reports Canceled in this frame and,
        // once the finger leaves the list, vanishes without an Ended frame.
        bool canceled = false;
    };
    std::vector<Finger> fingers;
    std::vector<std::string> keys;  // keys held, by name ("space", "a", "escape")
};

class Input {
public:
    // Called at each refresh, before the new state is taken; may change `state`.
    using Source = std::function<void(std::int64_t frame, InputState& state)>;

    void SetSource(Source source) { m_source = std::move(source); }
    // The state the next refresh takes; tests and sources write it.
    InputState& wanted() { return m_wanted; }
    // Taken once a frame by the engine.
    void Refresh(std::int64_t frame);

    Vector2 mousePosition() const { return m_current.mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return m_touches; }
    bool touchSupported() const { return m_touchSupported; }
    void set_touchSupported(bool v) { m_touchSupported = v; }
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;

    // The current engine's input.
    static Input& Current();

private:
    // Key names are looked up by hash, never by comparing each held key's
    // name: every name seen gets a bit in the held-key sets.
    struct KeyNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    void TakeKeys();
    bool Held(const std::vector<bool>& held, std::string_view key) const;

    std::unordered_map<std::string, std::size_t, KeyNameHash, std::equal_to<>> m_keyBits;
    std::vector<bool> m_keysHeld;        // this frame, by bit
    std::vector<bool> m_keysHeldBefore;  // the frame before
    Source m_source;
    InputState m_wanted;
    InputState m_current;
    InputState m_previous;
    std::vector<Touch> m_touches;
    bool m_touchSupported = false;
};

// Screen size and refresh rate of the device the player stands in for.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    static float dpi();
    static float refreshRate();
    static void set_refreshRate(float hz);
};

}  // namespace platform
