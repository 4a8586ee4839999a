#pragma once
// Components of the second sample scene that show the platform modules at
// work, each logging a few lines: a runner on a spline through trigger gates,
// a navigation agent that walks around a wall, raycasts from screen points
// through the camera, and a decoded texture, a sprite and a video clip.
// All of them are main-thread behaviours; they hold weak handles to what they
// watch and stop listening when they go.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/TriggerListener.h"

namespace platform {
class Camera;
class NavMeshAgent;
class SplineFollower;
class VideoPlayer;
}  // namespace platform

namespace player {

// Logs the colliders that enter the triggers of its object.
class SampleGateLogger : public platform::Behaviour, public platform::TriggerListener {
public:
    void OnTriggerEnter(platform::Collider* other) override;
};

// Logs the spline's length, the nodes its follower passes and its arrival at the end.
class SampleSplineRunner : public platform::Behaviour {
public:
    platform::Ref<platform::SplineFollower> follower;
    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    std::uint64_t m_nodeListener = 0;
    std::uint64_t m_endListener = 0;
};

// Sends an agent to a target object and logs its path, how far it went aside
// to get round what stands in the way, and its arrival.
class SampleNavWalker : public platform::Behaviour {
public:
    platform::Ref<platform::NavMeshAgent> agent;
    platform::Ref<platform::Transform> target;
    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    bool m_walking = false;
    float m_startTime = 0;
    float m_farthestAside = 0;  // from the straight line between start and target
    platform::Vector3 m_start{0};
};

// Casts a ray through the camera from each screen point (pixels from the
// bottom-left) and logs what it hits, and where the hit point is on screen.
class SampleScreenRaycaster : public platform::Behaviour {
public:
    platform::Ref<platform::Camera> camera;
    std::vector<platform::Vector2> screenPoints;
    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
};

// Decodes an image (Base64 PNG or JPEG bytes, as a download would bring them)
// into a texture, cuts a sprite from it, and logs a video player's progress.
class SampleMediaShow : public platform::Behaviour {
public:
    std::string imageBase64;
    platform::Ref<platform::VideoPlayer> video;
    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::uint64_t> m_videoListeners;  // prepared, started, end reached
};

}  // namespace player
