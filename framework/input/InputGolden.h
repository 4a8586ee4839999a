#pragma once
// The single-pointer input model: one tracked finger, or the mouse when there
// are no touches. Every query first refreshes the state once per engine frame
// (the first query of a frame does it), so all queries of a frame agree and a
// press in a frame in which nothing asks is never seen.
//
// Touches are recognised in a frame in which the engine reports the primary
// mouse button pressed: the input source reports a finger on the screen as
// that button too (pressed when the first finger lands, held while one stays),
// as the player's input script does. Main thread only.

#include <cstdint>
#include <optional>

#include "platform/core/Input.h"
#include "platform/math/Math.h"

class InputGolden {
public:
    static bool IsTouchDown();
    static bool IsTouchStay();
    static bool IsTouchUp();
    // Screen pixels.
    static platform::Vector2 GetTouchPosition();
    static platform::Vector2 GetTouchMoveDelta();
    // The move delta scaled to the 1080 x 1920 reference screen.
    static platform::Vector2 GetTouchMoveDeltaRelative();
    // The engine's current touch with that finger id; does not refresh.
    static std::optional<platform::Touch> GetTouchByFingerId(int fingerId);

    static inline platform::Vector2 screenSizeReference{1080.0f, 1920.0f};

    // Tests: back to the initial state (the state is static and outlives an engine).
    static void ResetForTests();

private:
    static void UpdateInputIfNot();
    static void UpdateTouchDown(const platform::Input& input);
    static void UpdateTouchPositionAndPrevTouchPosition(const platform::Input& input);
    static void UpdateTouchMoveDeltaAndMoveDeltaRelative();
    static void UpdateTouchUp(const platform::Input& input);
    static void UpdateTouchStay(const platform::Input& input);
    static const platform::Touch* FindTracked(const platform::Input& input);

    static inline std::optional<int> currentFingerDownId;
    static inline std::int64_t lastFrameUpdateInput = -1;
    static inline bool touchDown = false;
    static inline bool touchStay = false;
    static inline bool touchUp = false;
    static inline platform::Vector2 prevTouchPosition{0};
    static inline platform::Vector2 touchPosition{0};
    static inline platform::Vector2 touchMoveDelta{0};
    static inline platform::Vector2 touchMoveDeltaRelative{0};
};
