#pragma once
// Steering: the touch's movement, smoothed every frame, moves the crowd
// sideways on its path in each fixed step (the follower's first offset key),
// within a band that keeps the outermost free member at most maxXOffsetLeft
// left and maxXOffsetRight right of the path, and turns the members towards
// the sideways motion. Steers only while enableSwipeMove is set and the level
// runs. Main thread only.

#include "game/character/CharacterManager.h"
#include "game/track/PathFollower.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/spline/SplineComputer.h"  // before the follower, which holds a reference to it
#include "platform/spline/SplineFollower.h"

namespace PlayerSystem {

class PlayerMoveHorizontal : public platform::Behaviour {
public:
    // Read by nothing.
    static inline float maxAngleTurn = 0;

    platform::Ref<platform::SplineFollower> splineFollower;
    platform::Ref<PathFollower> pathFollower;  // not used
    platform::Ref<CharacterSystem::CharacterManager> characterManager;
    float maxXOffsetLeft = 0;
    float maxXOffsetRight = 0;
    float swipeSensitive = 5;
    platform::Vector3 swipeDelta{0};
    platform::Vector3 swipeDeltaSmooth{0};
    bool enableSwipeMove = true;
    float lastOffsetX = 0;
    float xOffsetDeltaSmooth = 0;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override { InitMove(); }
    void Update() override;
    void FixedUpdate() override;

    // Back to the state at start.
    void InitMove();

    // The band's clamp as the steering applies it: the lower bound is tested
    // first, so when the band is inverted (the crowd is wider than it) a value
    // below the lower bound gives the lower bound and any other the upper one.
    static float ClampOffset(float x, float lower, float upper);
};

}  // namespace PlayerSystem
