/*
 * Runs small demonstrations of the spline, navigation, physics, camera and media modules and
 * writes what happened to the log. Each component locks its weak handles in Start and gives up
 * with a warning when a needed one is missing; only the video is optional. The spline runner and
 * the media show then go on through listeners, whose ids they keep so that OnDestroy can remove
 * them, while the nav walker polls its agent in Update. The raycaster finishes its work within
 * Start. The helpers at the top round and format values so that the log lines stay short and
 * stable.
 */
#include "app/sample/SamplePlatformComponents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/sample/SampleComponents.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/crypto/Base64.h"
#include "platform/media/Texture2D.h"
#include "platform/media/VideoPlayer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/spline/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/values/CompositeFormat.h"

namespace player {

using platform::Log;
using platform::Vector3;

namespace {

// One decimal, with no "-0.0" for values that round to zero.
float Tenths(float v) {
    // Scales, rounds and scales back: 12.34 becomes 123.4, then 123, then 12.3. A value such as
    // -0.04 rounds to negative zero, which compares equal to 0, so the next line replaces it with
    // a positive one.
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
}
std::string Point3(const Vector3& p) {
    return platform::Format("({0:0.0}, {1:0.0}, {2:0.0})", Tenths(p.x), Tenths(p.y), Tenths(p.z));
}
std::string Pixels(float x, float y) {
    return platform::Format("({0:0}, {1:0})", Tenths(x), Tenths(y));
}
// Pads to eight digits, so 0x00FF00FF prints as "#00FF00FF" with its leading zeros kept.
std::string Rgba(std::uint32_t rgba) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%08X", static_cast<unsigned>(rgba));
    return buffer;
}
// A null object prints as "?", so callers may pass the result of a failed lock without checking
// it.
std::string Quoted(const platform::Object* o) {
    return "\"" + (o ? o->name() : std::string("?")) + "\"";
}

// Distance of a point from the line through a and b, on the ground plane.
float AsideOf(const Vector3& p, const Vector3& a, const Vector3& b) {
    // The y of this 2D vector holds the z difference; heights are ignored. The result is the cross
    // product divided by the line's length: with a (0, 0, 0), b (10, 0, 0) and p (4, 7, 3) it is
    // |10 * 3 - 0 * 4| / 10 = 3. The line has no ends, so a point beyond a or b is measured
    // against its extension.
    const platform::Vector2 d{b.x - a.x, b.z - a.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // When a and b share a ground position there is no line, and the division below would be by
    // zero.
    if (length == 0) return 0;
    return std::abs(d.x * (p.z - a.z) - d.y * (p.x - a.x)) / length;
}

}  // namespace

void SampleSplineRunner::Fields(platform::FieldVisitor& v) {
    v("follower", follower);
}

void SampleNavWalker::Fields(platform::FieldVisitor& v) {
    v("agent", agent);
    v("target", target);
}

void SampleScreenRaycaster::Fields(platform::FieldVisitor& v) {
    v("camera", camera);
    v("screenPoints", screenPoints);
}

void SampleMediaShow::Fields(platform::FieldVisitor& v) {
    v("imageBase64", imageBase64);
    v("video", video);
}

void SampleGateLogger::OnTriggerEnter(platform::Collider* other) {
    Log::Info(FrameTag() + "physics: " + Quoted(other->gameObject()) + " entered the trigger " +
                  Quoted(gameObject()),
              this);
}

void SampleSplineRunner::Start() {
    platform::SplineFollower* f = follower.Lock();
    platform::SplineComputer* path = f ? f->spline() : nullptr;
    if (!path) {
        Log::Warning("SampleSplineRunner: no follower with a spline to watch", this);
        return;
    }
    Log::Info(FrameTag() + "spline: " + Quoted(f->gameObject()) + " runs along " +
                  Quoted(path->gameObject()) + ", " +
                  platform::Format("{0:0.0}", Tenths(path->CalculateLength())) + " units at " +
                  platform::Format("{0:0.#}", f->followSpeed) + " a second",
              this);
    // The listeners capture a weak handle instead of `this` or the raw pointer, so they do not
    // depend on this component and do nothing once the follower is gone.
    platform::Ref<platform::SplineFollower> watched = f;
    m_nodeListener = f->onNode.AddListener([watched](const std::vector<platform::NodeConnection>& passed) {
        platform::SplineFollower* runner = watched.Lock();
        if (!runner) return;
        // One call can carry several nodes, and each gets its own line. A node that no longer
        // exists is logged as "?".
        for (const platform::NodeConnection& c : passed) {
            const platform::Node* node = c.node.Lock();
            Log::Info(FrameTag() + "spline: " + Quoted(runner->gameObject()) + " passed the node " +
                      Quoted(node ? node->gameObject() : nullptr) + " at point " + std::to_string(c.point));
        }
    });
    m_endListener = f->onEndReached.AddListener([watched](double) {
        if (platform::SplineFollower* runner = watched.Lock())
            Log::Info(FrameTag() + "spline: " + Quoted(runner->gameObject()) + " reached the end at " +
                      Point3(runner->transform()->position()));
    });
}

// The follower may have been destroyed first; then there is nothing left to detach from.
void SampleSplineRunner::OnDestroy() {
    if (platform::SplineFollower* f = follower.Lock()) {
        f->onNode.RemoveListener(m_nodeListener);
        f->onEndReached.RemoveListener(m_endListener);
    }
}

void SampleNavWalker::Start() {
    platform::NavMeshAgent* a = agent.Lock();
    platform::Transform* goal = target.Lock();
    if (!a || !goal) {
        Log::Warning("SampleNavWalker: needs an agent and a target", this);
        return;
    }
    // Taken before the agent is sent off, as this is the fixed end of the straight line that
    // Update measures against.
    m_start = a->transform()->position();
    // On failure m_walking stays false, so Update does nothing for this walker.
    if (!a->SetDestination(goal->position())) {
        Log::Warning(
            FrameTag() + "nav: " + Quoted(a->gameObject()) + " found no way to " + Quoted(goal->gameObject()),
            this);
        return;
    }
    // Set only once a destination was accepted; from here on Update watches the walk until the
    // arrival or the loss of the agent.
    m_walking = true;
    m_startTime = platform::Time::time();
    Log::Info(FrameTag() + "nav: " + Quoted(a->gameObject()) + " walks from " + Point3(m_start) + " to " +
                  Quoted(goal->gameObject()) + " at " + Point3(a->destination()),
              this);
}

void SampleNavWalker::Update() {
    if (!m_walking) return;
    platform::NavMeshAgent* a = agent.Lock();
    if (!a) {
        m_walking = false;
        return;
    }
    const Vector3 at = a->transform()->position();
    // Keeps the largest distance seen: readings of 0.4, 2.1 and 1.3 leave 2.1. It comes before the
    // arrival test so that the last frame counts too.
    m_farthestAside = std::max(m_farthestAside, AsideOf(at, m_start, a->destination()));
    // The agent has arrived only when its path is computed, it has one, and the distance left is
    // within its stopping distance. Otherwise the test is repeated next frame.
    if (a->pathPending() || !a->hasPath() || a->remainingDistance() > a->stoppingDistance) return;
    // Cleared before logging, so the arrival is reported once.
    m_walking = false;
    Log::Info(FrameTag() + "nav: " + Quoted(a->gameObject()) + " arrived at " + Point3(at) + " after " +
                  platform::Format("{0:0.0}", Tenths(platform::Time::time() - m_startTime)) +
                  " s, having gone " + platform::Format("{0:0.0}", Tenths(m_farthestAside)) +
                  " units aside of the straight line",
              this);
}

void SampleScreenRaycaster::Start() {
    platform::Camera* cam = camera.Lock();
    if (!cam) {
        Log::Warning("SampleScreenRaycaster: no camera", this);
        return;
    }
    for (const platform::Vector2& screen : screenPoints) {
        const platform::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
        platform::RaycastHit hit;
        // The hit is read only after a successful cast; a miss is logged and the loop goes on to
        // the next point.
        if (!platform::Physics::Raycast(ray, hit)) {
            Log::Info(FrameTag() + "raycast: screen point " + Pixels(screen.x, screen.y) + " hits nothing",
                      this);
            continue;
        }
        // Projects the hit back to the screen, so the log shows the starting pixel and the
        // returned one side by side for comparison.
        const Vector3 back = cam->WorldToScreenPoint(hit.point);
        Log::Info(FrameTag() + "raycast: screen point " + Pixels(screen.x, screen.y) + " hits " +
                      Quoted(hit.collider->gameObject()) + " at " + Point3(hit.point) + ", " +
                      platform::Format("{0:0.0}", Tenths(hit.distance)) +
                      " units away; the point is back at screen " + Pixels(back.x, back.y),
                  this);
    }
}

void SampleMediaShow::Start() {
    const auto bytes = platform::Base64Decode(imageBase64);
    std::string error;
    platform::Texture2D* texture = platform::Texture2D::Create(0, 0);
    // The order matters: `bytes` is tested before it is dereferenced. If the Base64 step failed,
    // LoadImage never ran, `error` is empty and the warning carries no detail.
    if (!bytes || !texture->LoadImage(*bytes, &error)) {
        Log::Warning("SampleMediaShow: the image does not decode" + (error.empty() ? "" : ": " + error),
                     this);
    } else {
        // The size is read after LoadImage, since the texture was created as 0x0. Integer division
        // drops the odd column: a width of 5 gives a half of 2, so the sprite covers columns 2 and
        // 3 and leaves out column 4.
        const int half = texture->width / 2;
        platform::Sprite* sprite = platform::CreateSprite(
            texture,
            {static_cast<float>(half), 0, static_cast<float>(half), static_cast<float>(texture->height)},
            {0.5f, 0.5f});
        Log::Info(FrameTag() + "media: texture " + std::to_string(texture->width) + "x" +
                      std::to_string(texture->height) + " decoded, top-left pixel " +
                      Rgba(texture->GetPixel(0, 0)) + ", sprite " +
                      platform::Format("{0}x{1}", sprite->rect.width, sprite->rect.height) +
                      " cut from its right half",
                  this);
    }
    // Reached even if the image failed to decode, as the two parts are independent.
    platform::VideoPlayer* player = video.Lock();
    if (!player) return;
    // The ids are pushed in the order prepared, started, end reached, and OnDestroy removes them
    // by index, so a change of order here must be made there too.
    m_videoListeners.push_back(player->prepareCompleted.AddListener([](platform::VideoPlayer* p) {
        Log::Info(FrameTag() + "media: video " + Quoted(p->clip.Lock()) + " prepared, " +
                  platform::Format("{0:0.0#}", p->length()) + " s long");
    }));
    m_videoListeners.push_back(player->started.AddListener([](platform::VideoPlayer* p) {
        Log::Info(FrameTag() + "media: video " + Quoted(p->clip.Lock()) + " playing");
    }));
    m_videoListeners.push_back(player->loopPointReached.AddListener([](platform::VideoPlayer* p) {
        Log::Info(FrameTag() + "media: video " + Quoted(p->clip.Lock()) + " reached its end at " +
                  platform::Format("{0:0.0#}", p->time()) + " s");
    }));
}

void SampleMediaShow::OnDestroy() {
    platform::VideoPlayer* player = video.Lock();
    // The list is empty when Start found no player, and the size test then keeps the indexing
    // below within bounds.
    if (!player || m_videoListeners.size() != 3) return;
    player->prepareCompleted.RemoveListener(m_videoListeners[0]);
    player->started.RemoveListener(m_videoListeners[1]);
    player->loopPointReached.RemoveListener(m_videoListeners[2]);
}

}  // namespace player
