#pragma once
// Making tweens. Each runs from the target's value when it starts (after its
// delay) to the end value over `duration` seconds, with the default ease
// (OutQuad) unless one is set. Tweens of an object die quietly once it is
// destroyed. The current engine's tween manager owns them. Main thread only.

#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class TextLabel;
class Text;

enum class RotateMode {
    Fast = 0,           // the shortest turn on each axis, never past 360 degrees
    FastBeyond360 = 1,  // straight from the start angles to the end angles, full turns included
    WorldAxisAdd = 2,   // adds the angles about world axes
    LocalAxisAdd = 3,   // adds the angles about local axes
};

class Tweens {
public:
    static Tween Move(Transform* target, const Vector3& end, float duration);
    static Tween MoveX(Transform* target, float end, float duration);
    static Tween MoveY(Transform* target, float end, float duration);
    static Tween MoveZ(Transform* target, float end, float duration);
    static Tween LocalMove(Transform* target, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform* target, float end, float duration);
    static Tween LocalMoveY(Transform* target, float end, float duration);
    static Tween LocalMoveZ(Transform* target, float end, float duration);
    // World rotation to Euler angles (degrees).
    static Tween Rotate(Transform* target, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* target, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Spherical interpolation to a world rotation.
    static Tween RotateQuaternion(Transform* target, const Quaternion& end, float duration);
    static Tween Scale(Transform* target, const Vector3& end, float duration);
    static Tween Scale(Transform* target, float end, float duration);
    static Tween Jump(Transform* target, const Vector3& end, float jumpPower, int numJumps, float duration);
    // The same jump in the parent's space: it travels with a moving parent.
    static Tween LocalJump(Transform* target, const Vector3& end, float jumpPower, int numJumps,
                           float duration);
    static Tween ShakeRotation(Transform* target, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    static Tween Fade(CanvasGroup* target, float endAlpha, float duration);
    static Tween Fade(Graphic* target, float endAlpha, float duration);
    static Tween Color(Graphic* target, const platform::Color& end, float duration);
    static Tween AnchorPos(RectTransform* target, const Vector2& end, float duration);
    static Tween AnchorPosX(RectTransform* target, float end, float duration);
    static Tween AnchorPosY(RectTransform* target, float end, float duration);
    static Tween AnchorPos3D(RectTransform* target, const Vector3& end, float duration);

    // A float read by `getter` when it starts and written by `setter`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    // From `from` to `to`, each value handed to `onUpdate`.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);

    static Sequence NewSequence();

    // Kills the tweens whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int TotalActiveTweens();
};

}  // namespace platform
