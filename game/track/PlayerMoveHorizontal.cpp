/*
 * Turns touch movement into a sideways offset in two stages. Update samples and smooths the touch
 * once per frame, and FixedUpdate adds the smoothed value to the follower's first offset key,
 * clamps it and turns the crowd by the smoothed change. swipeDeltaSmooth is the link between the
 * two.
 */
#include "game/track/PlayerMoveHorizontal.h"

#include "framework/input/InputGolden.h"
#include "game/level/LevelController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/spline/SplineComputer.h"

namespace PlayerSystem {

void PlayerMoveHorizontal::Fields(platform::FieldVisitor& v) {
    v("splineFollower", splineFollower);
    v("pathFollower", pathFollower);
    v("characterManager", characterManager);
    v("maxXOffsetLeft", maxXOffsetLeft);
    v("maxXOffsetRight", maxXOffsetRight);
    v("swipeSensitive", swipeSensitive);
    v("swipeDelta", swipeDelta);
    v("swipeDeltaSmooth", swipeDeltaSmooth);
}

void PlayerMoveHorizontal::InitMove() {
    lastOffsetX = 0;
    enableSwipeMove = true;
}

void PlayerMoveHorizontal::Update() {
    const platform::Vector2 d = InputGolden::GetTouchMoveDeltaRelative();
    swipeDelta = platform::Vector3(d.x, d.y, 0);
    // At 60 frames per second t is 0.25, so a touch delta of 8 gives 2, then 3.5. Frames of 1/15 s
    // or longer take the new value whole, since the clamp prevents overshoot.
    const float t = platform::Math::Clamp01(platform::Time::deltaTime() * 15);
    swipeDeltaSmooth = swipeDeltaSmooth + (swipeDelta - swipeDeltaSmooth) * t;
}

// With lower 1 and upper -1, an x of 0 gives 1 and an x of 1.5 gives -1.
float PlayerMoveHorizontal::ClampOffset(float x, float lower, float upper) {
    // Explicit comparisons: a clamp helper may not be called with lower > upper.
    if (x < lower) return lower;
    if (x > upper) return upper;
    return x;
}

void PlayerMoveHorizontal::FixedUpdate() {
    if (!enableSwipeMove) return;
    LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    if (!level || level->gameState != LevelSystem::GameState::Run) return;
    platform::SplineFollower* follower = splineFollower.Lock();
    CharacterSystem::CharacterManager* crowd = characterManager.Lock();
    if (!follower || !crowd) return;
    auto& keys = follower->offsetModifier.keys;
    if (keys.empty()) keys.emplace_back();
    platform::OffsetKey& key = keys.front();
    // With a sensitivity of 5, a smoothed delta of 4 moves the crowd by 0.2 per fixed step.
    float x = key.offset.x + swipeDeltaSmooth.x / 100 * swipeSensitive;
    const float left = crowd->GetFurthestCharacterOffsetXLeft();
    const float right = crowd->GetFurthestCharacterOffsetXRight();
    // With both limits at 3 and the outermost members at -1 and 1, x stays within -2 and 2.
    x = ClampOffset(x, -maxXOffsetLeft - left, maxXOffsetRight - right);
    key.offset.x = x;
    const float step = platform::Time::fixedDeltaTime();
    // The change is taken after the clamp, so pushing against the edge of the band counts as no
    // motion and the turn fades out. A fixed step of 0.02 s closes 0.14 of the gap.
    xOffsetDeltaSmooth =
        platform::Math::Lerp(xOffsetDeltaSmooth, x - lastOffsetX, platform::Math::Clamp01(step * 7));
    lastOffsetX = x;
    crowd->TurnCharacter(xOffsetDeltaSmooth * 80);
}

}  // namespace PlayerSystem
