/*
 * Derives each frame's input from a wanted state. Refresh lets the source edit that state, keeps
 * the last frame as previous, takes the new one, then rebuilds key bits and touches. The getters
 * compare the two frames, so a press or release shows only until the next Refresh, and reads made
 * before it still see the old frame. Screen's values are separate and shared by the whole process.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.h"

namespace platform {
namespace {
int g_width = 1080;
int g_height = 1920;
float g_refresh = 60.0f;
}  // namespace

void Input::Refresh(std::int64_t frame) {
    if (m_source) m_source(frame, m_wanted);
    m_previous = std::move(m_current);
    // Copied, not moved: whatever the source leaves untouched in m_wanted stays held next frame.
    m_current = m_wanted;
    TakeKeys();

    std::vector<Touch> next;
    // Touches follow the finger list, with ended ones after them, so an index may mean another
    // finger next frame; match by fingerId.
    for (const auto& f : m_current.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        auto was = std::find_if(m_previous.fingers.begin(), m_previous.fingers.end(),
                                [&](const InputState::Finger& p) { return p.id == f.id; });
        // Tested first, so a finger that arrives already canceled reports Canceled with a zero
        // delta, not Began.
        if (f.canceled) {
            if (was != m_previous.fingers.end()) t.deltaPosition = f.position - was->position;
            t.phase = TouchPhase::Canceled;
        } else if (was == m_previous.fingers.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - was->position;
            // Moving from (10, 20) to (13, 20) gives a delta of (3, 0) and Moved; an exact repeat
            // gives Stationary.
            t.phase = (t.deltaPosition == Vector2(0)) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        next.push_back(t);
    }
    // A finger lifted since the last frame reports Ended for one frame; a
    // canceled one has had its last report.
    for (const auto& p : m_previous.fingers) {
        if (p.canceled) continue;
        bool still = std::any_of(m_current.fingers.begin(), m_current.fingers.end(),
                                 [&](const InputState::Finger& f) { return f.id == p.id; });
        if (!still) next.push_back(Touch{p.id, p.position, Vector2(0), TouchPhase::Ended});
    }
    m_touches = std::move(next);
}

bool Input::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && m_current.mouseButtons[static_cast<std::size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && m_current.mouseButtons[static_cast<std::size_t>(b)] &&
           !m_previous.mouseButtons[static_cast<std::size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && !m_current.mouseButtons[static_cast<std::size_t>(b)] &&
           m_previous.mouseButtons[static_cast<std::size_t>(b)];
}
void Input::TakeKeys() {
    // After the swap m_keysHeld has the bits from two frames ago, so it is cleared before this
    // frame's keys are set.
    m_keysHeldBefore.swap(m_keysHeld);
    m_keysHeld.assign(m_keysHeld.size(), false);
    for (const std::string& name : m_current.keys) {
        auto found = m_keyBits.find(std::string_view(name));
        // A new name takes the next free bit: with two names known, the third gets 2. Bits are not
        // given back, so a name keeps its bit.
        if (found == m_keyBits.end()) found = m_keyBits.emplace(name, m_keyBits.size()).first;
        if (found->second >= m_keysHeld.size()) {
            m_keysHeld.resize(m_keyBits.size(), false);
            m_keysHeldBefore.resize(m_keyBits.size(), false);
        }
        m_keysHeld[found->second] = true;
    }
}

bool Input::Held(const std::vector<bool>& held, std::string_view key) const {
    auto found = m_keyBits.find(key);
    // A name that was never held has no bit and reads as up, without being added.
    return found != m_keyBits.end() && found->second < held.size() && held[found->second];
}

bool Input::GetKey(std::string_view key) const {
    return Held(m_keysHeld, key);
}
bool Input::GetKeyDown(std::string_view key) const {
    return Held(m_keysHeld, key) && !Held(m_keysHeldBefore, key);
}
bool Input::GetKeyUp(std::string_view key) const {
    return !Held(m_keysHeld, key) && Held(m_keysHeldBefore, key);
}

Input& Input::Current() {
    return Engine::Require().input();
}

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::SetResolution(int width, int height) {
    g_width = width;
    g_height = height;
}
float Screen::dpi() {
    return 420.0f;
}
float Screen::refreshRate() {
    return g_refresh;
}
void Screen::set_refreshRate(float hz) {
    g_refresh = hz;
}

}  // namespace platform
