/*
 * Turns the engine's touches or mouse into press, hold, release, position and movement of one
 * pointer. The first getter called in a frame runs the update steps; later getters in that frame
 * read the stored results. The press step picks the finger id to follow, the position and stay
 * steps depend on it, and the release step clears it. GetTouchByFingerId stands apart: it reads
 * the engine's touches directly and works for fingers that are not followed.
 */
#include "framework/input/InputGolden.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using platform::Input;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;

bool InputGolden::IsTouchDown() {
    UpdateInputIfNot();
    return touchDown;
}
bool InputGolden::IsTouchStay() {
    UpdateInputIfNot();
    return touchStay;
}
bool InputGolden::IsTouchUp() {
    UpdateInputIfNot();
    return touchUp;
}
Vector2 InputGolden::GetTouchPosition() {
    UpdateInputIfNot();
    return touchPosition;
}
Vector2 InputGolden::GetTouchMoveDelta() {
    UpdateInputIfNot();
    return touchMoveDelta;
}
Vector2 InputGolden::GetTouchMoveDeltaRelative() {
    UpdateInputIfNot();
    return touchMoveDeltaRelative;
}

std::optional<Touch> InputGolden::GetTouchByFingerId(int fingerId) {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return std::nullopt;
    for (const Touch& t : engine->input().touches())
        if (t.fingerId == fingerId) return t;
    return std::nullopt;
}

void InputGolden::ResetForTests() {
    screenSizeReference = {1080.0f, 1920.0f};
    currentFingerDownId.reset();
    // Differs from any non-negative frame number, so the next query refreshes even within the same
    // frame.
    lastFrameUpdateInput = -1;
    touchDown = touchStay = touchUp = false;
    prevTouchPosition = touchPosition = touchMoveDelta = touchMoveDeltaRelative = Vector2(0);
}

// The result points at an element of the input's touch list, so callers use it within the same
// update and do not store it.
const Touch* InputGolden::FindTracked(const Input& input) {
    if (!currentFingerDownId) return nullptr;
    for (const Touch& t : input.touches())
        if (t.fingerId == *currentFingerDownId) return &t;
    return nullptr;
}

void InputGolden::UpdateInputIfNot() {
    platform::Engine* engine = platform::Engine::Current();
    // Without an engine the last results stay as they are and the frame is not marked as done.
    if (!engine) return;
    const std::int64_t frame = platform::Time::frameCount();
    if (lastFrameUpdateInput == frame) return;
    lastFrameUpdateInput = frame;
    const Input& input = engine->input();
    // The order matters. The press step runs first so that the position step already finds the new
    // finger. Release comes after position, because it clears the id and the finger's last
    // position would be lost. Stay comes last, so it is false in the frame in which the finger
    // lifts.
    UpdateTouchDown(input);
    UpdateTouchPositionAndPrevTouchPosition(input);
    UpdateTouchMoveDeltaAndMoveDeltaRelative();
    UpdateTouchUp(input);
    UpdateTouchStay(input);
}

void InputGolden::UpdateTouchDown(const Input& input) {
    touchDown = false;
    if (!input.GetMouseButtonDown(0)) return;
    if (input.touchCount() == 0) {
        touchDown = true;
        return;
    }
    if (FindTracked(input)) return;  // no second press while the tracked finger stays down
    // An id left from a finger that is no longer listed is dropped here. If no touch is in its
    // Began phase, nothing is followed and touchDown stays false.
    currentFingerDownId.reset();
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began) {
            touchDown = true;
            currentFingerDownId = t.fingerId;
            return;
        }
}

void InputGolden::UpdateTouchPositionAndPrevTouchPosition(const Input& input) {
    if (input.touchCount() == 0) {
        const Vector2 mouse = input.mousePosition();
        if (input.GetMouseButtonDown(0)) {
            // Both positions start at the press point, so the first delta is zero and not a jump
            // from an older position.
            prevTouchPosition = touchPosition = mouse;
            return;
        }
        if (input.GetMouseButton(0)) {
            prevTouchPosition = touchPosition;
            touchPosition = mouse;
            return;
        }
    }
    if (const Touch* t = FindTracked(input)) {
        // The same rule for a finger: in its Began frame it is its own previous position,
        // afterwards the position stored by the last refresh is.
        prevTouchPosition = t->phase == TouchPhase::Began ? t->position : touchPosition;
        touchPosition = t->position;
        return;
    }
    // With neither a held mouse button nor a followed finger both positions go to zero together,
    // which keeps the delta at zero too.
    prevTouchPosition = touchPosition = Vector2(0);
}

void InputGolden::UpdateTouchMoveDeltaAndMoveDeltaRelative() {
    touchMoveDelta = touchPosition - prevTouchPosition;
    // With the default reference this is 1080 / 1920 = 0.5625. A 540 x 1200 screen gives 540 /
    // 0.5625 - 1 = 959, which is at most 1200, so the scale is 1080 / 540 = 2 and a move of 10
    // pixels becomes 20. A 1920 x 1080 screen gives about 3412, above 1080, so the scale is 1920 /
    // 1080, about 1.78.
    const float aspect = screenSizeReference.x / screenSizeReference.y;
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    // The scale divides by the width or the height, so an empty screen gives no relative movement.
    if (width <= 0 || height <= 0) {
        touchMoveDeltaRelative = Vector2(0);
        return;
    }
    // At least as tall as the reference shape (one pixel of tolerance): scale by width.
    const float scale =
        width / aspect - 1 <= height ? screenSizeReference.x / width : screenSizeReference.y / height;
    touchMoveDeltaRelative = touchMoveDelta * scale;
}

void InputGolden::UpdateTouchUp(const Input& input) {
    touchUp = false;
    if (input.touchCount() == 0) {
        touchUp = input.GetMouseButtonUp(0);
        return;
    }
    if (!currentFingerDownId) return;
    const Touch* t = FindTracked(input);
    // A finger that vanished from the list counts as released just like one in its Ended phase, so
    // a missed Ended frame still gives a release while other touches remain.
    if (!t || t->phase == TouchPhase::Ended) {
        currentFingerDownId.reset();
        touchUp = true;
    }
}

void InputGolden::UpdateTouchStay(const Input& input) {
    touchStay = false;
    if (!input.GetMouseButton(0)) return;
    // With touches on the screen a held button is not enough: a finger must be followed.
    touchStay = input.touchCount() > 0 ? currentFingerDownId.has_value() : true;
}
