/*
 * Builds tweens and hands them to the current engine's manager, which owns them; callers get back
 * a handle. Nothing is read from the target here: the tweener takes its start value when it
 * starts, so changes made before then count. Most value tweens go through one template that picks
 * an accessor type and a mask of the components to write, while rotations, jumps, shakes and
 * function tweens fill in their own tweener. The last few functions just forward to the manager.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweeners.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

using namespace tweenaccess;

// Components outside `mask` are read back from the target at each write and so keep whatever value
// they have at that moment. `shortest` makes the change on each component the nearest turn and is
// meant for angles in degrees.
template <class Access>
Tween Vector(const Object* target, const Vector4& end, float duration, int mask = 0xF,
             bool shortest = false) {
    auto t = std::make_unique<VectorTweener<Access>>();
    t->endValue = end;
    t->valueMask = static_cast<std::uint8_t>(mask);
    t->shortestAngles = shortest;
    // Zero, negative and NaN durations all end up as 0, which the tweeners treat as being at the
    // end of the loop.
    t->duration = duration > 0 ? duration : 0;
    if (!target) Log::Warning("A tween was made without a target; it does nothing");
    t->target.SetObject(target);
    // Set for a null target as well: the tick then looks for a live object, finds none and drops
    // the tween without calling onKill.
    t->hasTarget = true;
    return TweenManager::Current().Add(std::move(t));
}

// Three-component values leave w at 0 on both ends, so "all four" writes them without a read.
constexpr int X = 1, Y = 2, Z = 4, XYZ = 0xF, A = 8;

// The two Fast modes interpolate the angles themselves. From 350 to 10 degrees, Fast turns by +20,
// while FastBeyond360 goes back through -340. The add modes treat `end` as a turn to apply to the
// start rotation, not as a final orientation.
Tween Euler(Transform* target, const Vector3& end, float duration, RotateMode mode, bool local) {
    if (mode == RotateMode::Fast || mode == RotateMode::FastBeyond360)
        return (local ? Vector<LocalEulerAccess>(target, V4(end), duration, XYZ, mode == RotateMode::Fast)
                      : Vector<EulerAccess>(target, V4(end), duration, XYZ, mode == RotateMode::Fast));
    auto t = std::make_unique<RotationTweener>();
    // LocalAxisAdd is tested by name; what remains here is the world-axis turn.
    t->kind =
        mode == RotateMode::LocalAxisAdd ? RotationTweener::Kind::AddLocal : RotationTweener::Kind::AddWorld;
    // Chooses which rotation is read and written, the local or the world one. The axes of the
    // added turn depend on `kind` alone.
    t->local = local;
    t->addEuler = end;
    t->duration = duration > 0 ? duration : 0;
    t->target.SetObject(target);
    t->hasTarget = true;
    return TweenManager::Current().Add(std::move(t));
}

}  // namespace

Tween Tweens::Move(Transform* t, const Vector3& end, float d) {
    return Vector<PositionAccess>(t, V4(end), d, XYZ);
}
Tween Tweens::MoveX(Transform* t, float end, float d) {
    // The zeros for y and z are never written, because the mask covers x only. Another tween can
    // therefore move y or z of the same transform at the same time.
    return Vector<PositionAccess>(t, {end, 0, 0, 0}, d, X);
}
Tween Tweens::MoveY(Transform* t, float end, float d) {
    return Vector<PositionAccess>(t, {0, end, 0, 0}, d, Y);
}
Tween Tweens::MoveZ(Transform* t, float end, float d) {
    return Vector<PositionAccess>(t, {0, 0, end, 0}, d, Z);
}
Tween Tweens::LocalMove(Transform* t, const Vector3& end, float d) {
    return Vector<LocalPositionAccess>(t, V4(end), d, XYZ);
}
Tween Tweens::LocalMoveX(Transform* t, float end, float d) {
    return Vector<LocalPositionAccess>(t, {end, 0, 0, 0}, d, X);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float d) {
    return Vector<LocalPositionAccess>(t, {0, end, 0, 0}, d, Y);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float d) {
    return Vector<LocalPositionAccess>(t, {0, 0, end, 0}, d, Z);
}
Tween Tweens::Rotate(Transform* t, const Vector3& end, float d, RotateMode mode) {
    return Euler(t, end, d, mode, false);
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& end, float d, RotateMode mode) {
    return Euler(t, end, d, mode, true);
}
// Interpolates quaternions, not angles, so no Euler axis order is involved. `local` keeps its
// default of false, which makes `end` a world rotation.
Tween Tweens::RotateQuaternion(Transform* target, const Quaternion& end, float d) {
    auto t = std::make_unique<RotationTweener>();
    t->kind = RotationTweener::Kind::Slerp;
    t->endValue = end;
    t->duration = d > 0 ? d : 0;
    t->target.SetObject(target);
    t->hasTarget = true;
    return TweenManager::Current().Add(std::move(t));
}
Tween Tweens::Scale(Transform* t, const Vector3& end, float d) {
    return Vector<ScaleAccess>(t, V4(end), d, XYZ);
}
Tween Tweens::Scale(Transform* t, float end, float d) {
    // One factor for all three axes; an uneven starting scale evens out as the tween nears its
    // end.
    return Scale(t, Vector3(end, end, end), d);
}

Tween Tweens::Jump(Transform* target, const Vector3& end, float power, int jumps, float d) {
    auto t = std::make_unique<JumpTweener>();
    t->endValue = end;
    t->power = power;
    // Passed on unchecked; the tweener raises values below 1 to a single jump.
    t->jumps = jumps;
    t->duration = d > 0 ? d : 0;
    t->target.SetObject(target);
    t->hasTarget = true;
    return TweenManager::Current().Add(std::move(t));
}

Tween Tweens::LocalJump(Transform* target, const Vector3& end, float power, int jumps, float d) {
    auto t = std::make_unique<JumpTweener>();
    t->endValue = end;
    t->power = power;
    t->jumps = jumps;
    // Both the start and `end` are then positions relative to the parent.
    t->local = true;
    t->duration = d > 0 ? d : 0;
    t->target.SetObject(target);
    t->hasTarget = true;
    return TweenManager::Current().Add(std::move(t));
}

// The offsets are made when the tween starts, from `vibrato` times the duration, so changing the
// duration here changes how many there are and not how dense they are.
Tween Tweens::ShakeRotation(Transform* target, float d, const Vector3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    auto t = std::make_unique<ShakeRotationTweener>();
    t->strength = strength;
    t->vibrato = vibrato;
    t->randomness = randomness;
    t->fadeOut = fadeOut;
    t->duration = d > 0 ? d : 0;
    t->target.SetObject(target);
    t->hasTarget = true;
    return TweenManager::Current().Add(std::move(t));
}

Tween Tweens::Fade(CanvasGroup* t, float end, float d) {
    // The group's alpha travels in the first component, hence the x mask.
    return Vector<GroupAlphaAccess>(t, {end, 0, 0, 0}, d, X);
}
Tween Tweens::Fade(Graphic* t, float end, float d) {
    // Alpha is the fourth component of a colour. With mask A the red, green and blue are left to
    // others, so a fade can run beside code that recolours the graphic.
    return Vector<ColorAccess>(t, {0, 0, 0, end}, d, A);
}
Tween Tweens::Color(Graphic* t, const platform::Color& end, float d) {
    // Writes alpha too, so this competes with a Fade running on the same graphic.
    return Vector<ColorAccess>(t, {end.r, end.g, end.b, end.a}, d, 0xF);
}
Tween Tweens::AnchorPos(RectTransform* t, const Vector2& end, float d) {
    // Leaves z as it is, unlike AnchorPos3D, which writes all three.
    return Vector<AnchoredAccess>(t, {end.x, end.y, 0, 0}, d, X | Y);
}
Tween Tweens::AnchorPosX(RectTransform* t, float end, float d) {
    return Vector<AnchoredAccess>(t, {end, 0, 0, 0}, d, X);
}
Tween Tweens::AnchorPosY(RectTransform* t, float end, float d) {
    return Vector<AnchoredAccess>(t, {0, end, 0, 0}, d, Y);
}
Tween Tweens::AnchorPos3D(RectTransform* t, const Vector3& end, float d) {
    return Vector<AnchoredAccess>(t, V4(end), d, XYZ);
}

// No target is attached, so killing by object does not find this tween and the death of an object
// used by the functions does not end it. Whatever they capture must outlive the tween, or the
// caller must kill it through its handle.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float d) {
    auto t = std::make_unique<FunctionTweener>();
    t->get = std::move(getter);
    t->set = std::move(setter);
    t->endValue = end;
    t->duration = d > 0 ? d : 0;
    return TweenManager::Current().Add(std::move(t));
}

Tween Tweens::Float(float from, float to, float d, std::function<void(float)> onUpdate) {
    auto t = std::make_unique<FunctionTweener>();
    // With no getter set, the start value is taken from `from`. As with To, there is no target.
    t->from = from;
    t->set = std::move(onUpdate);
    t->endValue = to;
    t->duration = d > 0 ? d : 0;
    return TweenManager::Current().Add(std::move(t));
}

// The sequence is registered as a top-level tween while still empty, so it has a slot and a handle
// before anything is put into it.
Sequence Tweens::NewSequence() {
    Tween t = TweenManager::Current().Add(std::make_unique<SequenceCore>());
    Sequence s;
    // Add returns a plain Tween, so only the base part of the Sequence handle is assigned; both
    // handles name the same slot and generation.
    static_cast<Tween&>(s) = t;
    return s;
}

int Tweens::Kill(const Object* target, bool complete) {
    // Matches top-level tweens only, so a tween nested in a sequence is not stopped by its target
    // here.
    return TweenManager::Current().Kill(target, complete);
}
int Tweens::KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
bool Tweens::IsTweening(const Object* target) {
    return TweenManager::Current().IsTweening(target);
}
int Tweens::TotalActiveTweens() {
    // Tweens that are paused or still in their delay count as well; only killed ones are left out.
    return TweenManager::Current().activeCount();
}

}  // namespace platform
