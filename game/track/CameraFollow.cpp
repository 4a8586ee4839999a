/*
 * Moves the camera between two modes, following the player and viewing the board, with
 * notMovingWithPlayer as the switch. While following, each fixed step builds a target from the
 * player's pose and offsetPlayer, filters the position twice and sets the rotation directly. A
 * jump tween changes offsetPlayer.y, which the follow step then picks up; Start saves the original
 * offset for ResetPosition.
 */
#include "game/track/CameraFollow.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tweens.h"

void CameraFollow::Fields(platform::FieldVisitor& v) {
    v("player", player);
    v("offsetPlayer", offsetPlayer);
    v("angleOffsetPlayer", angleOffsetPlayer);
    v("followSpeed", followSpeed);
    v("offsetBattleBoard", offsetBattleBoard);
    v("angleOffsetBattleBoard", angleOffsetBattleBoard);
    v("lookAtBoardDuration", lookAtBoardDuration);
    v("notMovingWithPlayer", notMovingWithPlayer);
}

// The offset turns with the player: (0, 3, -5) with the player yawed 90 degrees becomes (-5, 3, 0)
// in the world.
platform::Vector3 CameraFollow::Target(const platform::Transform* p) const {
    return p->position() + p->rotation() * offsetPlayer;
}

void CameraFollow::Start() {
    if (platform::Transform* p = player.Lock()) {
        transform()->set_position(Target(p));
        // Seeds the second filter; left at zero, it would pull the camera toward the world origin
        // on the first step.
        cameraSmooth = transform()->position();
    }
    originalOffset = platform::Vector2(offsetPlayer.x, offsetPlayer.y);
}

void CameraFollow::TracePlayerPosition() {
    if (notMovingWithPlayer) return;
    platform::Transform* p = player.Lock();
    if (!p) return;
    const platform::Vector3 e = p->eulerAngles();
    const platform::Vector3 target = Target(p);
    const float step = platform::Time::fixedDeltaTime();
    // The clamp keeps a large speed from overshooting the target. With followSpeed 10 and a step
    // of 0.02, a is 0.2 and b below is 0.06, so a camera resting at cameraSmooth closes 0.2 * 0.06
    // = 1.2% of the gap in one step.
    const float a = platform::Math::Clamp01(followSpeed * step);
    const platform::Vector3 current = transform()->position();
    const platform::Vector3 next = current + (target - current) * a;
    const float b = platform::Math::Clamp01(step * 3);
    cameraSmooth = cameraSmooth + (next - cameraSmooth) * b;
    transform()->set_position(cameraSmooth);
    transform()->set_rotation(platform::Math::Euler(e + angleOffsetPlayer));
}

void CameraFollow::SetMoveWithPlayer() {
    // Cleared first, because TracePlayerPosition returns at once while the flag is set.
    notMovingWithPlayer = false;
    TracePlayerPosition();
}

void CameraFollow::LookAtBattleBoard(platform::Transform* board) {
    // Set before the tweens start, since the fixed-step follow would overwrite their position and
    // rotation. It is set even for a null board, so the camera then just stops following.
    notMovingWithPlayer = true;
    if (!board) return;
    platform::Tweens::Move(transform(), board->position() + board->rotation() * offsetBattleBoard,
                           lookAtBoardDuration);
    platform::Tweens::Rotate(transform(), board->eulerAngles() + angleOffsetBattleBoard, lookAtBoardDuration,
                             platform::RotateMode::Fast);
}

void CameraFollow::DoJump(float jumpHeight, float, float jumpDuration) {
    // Captured by value, so the tween adds to the height at the time of the call: from 3, a
    // jumpHeight of 2 ends at 5 and one of -1 ends at 2. The tween runs on the fixed update, as
    // the follow step does.
    const float startY = offsetPlayer.y;
    m_jump = platform::Tweens::Float(0, jumpHeight, jumpDuration,
                                     [this, startY](float value) { offsetPlayer.y = startY + value; })
                 .SetTarget(this)
                 .SetUpdate(platform::UpdateType::Fixed)
                 .SetEase(jumpHeight > 0 ? platform::Ease::Flash : platform::Ease::InBack);
}

void CameraFollow::ResetPosition() {
    offsetPlayer.y = originalOffset.y;
    if (platform::Transform* p = player.Lock()) {
        // Snaps without smoothing and reseeds cameraSmooth, so following does not glide in from
        // the old place.
        transform()->set_position(Target(p));
        cameraSmooth = transform()->position();
    }
    TracePlayerPosition();
    notMovingWithPlayer = false;
}

platform::Vector3 CameraFollow::GetPlayerPosition() const {
    platform::Transform* p = player.Lock();
    if (!p) return platform::Vector3(0);
    // With a follower, the position is the path point at its percent, not the transform's; without
    // a player the result is the origin.
    if (auto* follower = p->GetComponent<platform::SplineFollower>())
        return follower->EvaluatePosition(follower->GetPercent());
    return p->position();
}
