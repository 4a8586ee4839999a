/*
 * Turns screen points into ordered UI hits, and pointer presses into clicks. RaycastAll numbers
 * the graphics of each sorting canvas, tests them with Hit and sorts what remains; ClickHandlerAt
 * takes the front hit and climbs to a button or toggle. Update remembers that handler in m_pressed
 * on a press, and the release clicks it only if the same handler is under the pointer again.
 * m_pressedFinger ties the press to one touch and stays empty for the mouse, so a lost or canceled
 * touch resets both fields together.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRaycaster.h"

namespace platform {

namespace {

struct Candidate {
    RaycastResult result;
    bool overlay = false;
    float cameraDepth = 0;
};

// Numbers the graphics under a sorting canvas in drawing order, depth first;
// canvases that sort on their own are numbered separately.
void NumberGraphics(SceneObject* object, const Canvas* sorting, int& next,
                    std::vector<std::pair<Graphic*, int>>& out, bool isRoot) {
    // The starting canvas may itself override sorting, so it is exempt from this check; otherwise
    // its own graphics would never be numbered.
    if (!isRoot)
        for (Canvas* c : object->GetComponents<Canvas>())
            if (c->enabled() && c->overrideSorting) return;
    // A parent is numbered before its children, so children get higher depths and count as drawn
    // on top. Disabled graphics use up numbers too, which leaves gaps among the hits, but only the
    // order matters.
    for (Graphic* g : object->GetComponents<Graphic>()) out.emplace_back(g, next++);
    for (Transform* child : object->transform()->children())
        NumberGraphics(child->gameObject(), sorting, next, out, false);
}

// Intersects the pointer ray with the graphic's plane, then tests the point in the rectangle's
// local space, so rotation and scale are accounted for. distance is written only on a hit.
bool Hit(Graphic* g, const Vector2& screen, Camera* camera, bool ignoreReversed, float& distance) {
    RectTransform* rt = g->rectTransform();
    if (!rt) return false;
    // Without a camera, screen pixels serve directly as world x and y, matching how
    // Canvas::UpdateLayout places an overlay; the ray runs along +z from far in front.
    Ray ray = camera ? camera->ScreenPointToRay({screen.x, screen.y, 0})
                     : Ray{{screen.x, screen.y, -10000.0f}, {0, 0, 1}};
    Vector3 normal = rt->forward();
    float facing = glm::dot(normal, ray.direction);
    // A positive value means the ray travels the way the graphic's forward axis points, which is
    // the side that counts as its front.
    if (ignoreReversed && facing <= 0) return false;
    // A ray almost parallel to the plane has no usable intersection, and facing is the divisor in
    // the next step.
    if (std::fabs(facing) < 1e-6f) return false;
    // For a ray from z = -10000 along +z and an unrotated graphic at z = 0, t is 10000 / 1. A
    // negative t puts the plane behind the ray's origin.
    float t = glm::dot(rt->position() - ray.origin, normal) / facing;
    if (t < 0) return false;
    Vector3 local = rt->InverseTransformPoint(ray.GetPoint(t));
    Rect r = rt->rect();
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
    distance = camera ? t : 0;
    return true;
}

}  // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (EventSystem* s : e->FindObjectsOfType<EventSystem>())
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) {
    std::vector<RaycastResult> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    std::vector<Candidate> hits;
    for (Canvas* canvas : e->FindObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) continue;
        const Canvas* sorting = canvas->sortingCanvas();
        if (sorting != canvas) continue;  // numbered with the canvas it sorts with
        // Refreshes the placement before the hit tests, so they use the current screen size and
        // camera pose.
        if (canvas->isRootCanvas()) canvas->UpdateLayout();
        std::vector<std::pair<Graphic*, int>> graphics;
        int next = 0;
        NumberGraphics(canvas->gameObject(), canvas, next, graphics, true);
        const bool overlay = canvas->drawsAsOverlay();
        Camera* camera = canvas->eventCamera();
        if (!overlay && !camera) continue;
        for (auto& [g, depth] : graphics) {
            if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
            // The raycaster is looked up on the graphic's nearest canvas, which may be nested
            // inside the sorting canvas being processed.
            Canvas* own = g->canvas();
            if (!own || !own->isActiveAndEnabled()) continue;
            UiRaycaster* raycaster = own->GetComponent<UiRaycaster>();
            if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
            if (!CanvasGroup::Combine(g->gameObject()).blocksRaycasts) continue;
            float distance = 0;
            if (!Hit(g, screenPosition, camera, raycaster->ignoreReversedGraphics, distance)) continue;
            Candidate c;
            c.result.gameObject = g->gameObject();
            c.result.graphic = g;
            c.result.canvas = canvas;
            c.result.sortingLayer = canvas->sortingLayerValue();
            c.result.sortingOrder = canvas->sortingOrder;
            c.result.depth = depth;
            c.result.distance = distance;
            c.result.screenPosition = screenPosition;
            c.overlay = overlay;
            c.cameraDepth = camera ? camera->depth : 0;
            hits.push_back(c);
        }
    }
    // Each key matters only when those before it tie: sorting layer 1 with order 0 beats layer 0
    // with order 50. Depths restart at 0 for each sorting canvas, so full ties between canvases
    // can occur; the stable sort leaves those in the order found.
    std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.result.sortingLayer != b.result.sortingLayer)
            return a.result.sortingLayer > b.result.sortingLayer;
        if (a.result.sortingOrder != b.result.sortingOrder)
            return a.result.sortingOrder > b.result.sortingOrder;
        return a.result.depth > b.result.depth;
    });
    out.reserve(hits.size());
    for (auto& c : hits) out.push_back(c.result);
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    Engine* e = Engine::Current();
    if (!e) return false;
    const Input& input = e->input();
    Vector2 p = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
    return !RaycastAll(p).empty();
}

SceneObject* EventSystem::ClickHandlerAt(const Vector2& screenPosition) {
    std::vector<RaycastResult> hits = RaycastAll(screenPosition);
    if (hits.empty()) return nullptr;
    // Only the front hit is followed, so a graphic with no button or toggle above it in the
    // hierarchy blocks any control it covers.
    for (SceneObject* o = hits.front().gameObject; o; o = o->parentObject())
        if (o->GetComponent<Button>() || o->GetComponent<Toggle>()) return o;
    return nullptr;
}

namespace {

bool ClickObject(SceneObject* o) {
    // A button takes precedence: when it refuses the click, a toggle on the same object is not
    // tried.
    if (Button* b = o->GetComponent<Button>()) return b->Click();
    if (Toggle* t = o->GetComponent<Toggle>()) return t->Click();
    return false;
}

}  // namespace

SceneObject* EventSystem::Click(const Vector2& screenPosition) {
    SceneObject* o = ClickHandlerAt(screenPosition);
    return o && ClickObject(o) ? o : nullptr;
}

void EventSystem::Update() {
    if (current() != this) return;  // one event system delivers, or a tap would click twice
    const Input& input = Engine::Require().input();
    if (input.touchCount() > 0) {
        const Touch* tracked = nullptr;
        if (m_pressedFinger)
            for (const Touch& t : input.touches())
                if (t.fingerId == *m_pressedFinger) tracked = &t;
        if (m_pressedFinger && !tracked) {  // the finger vanished without an end
            m_pressed.Reset();
            m_pressedFinger.reset();
        }
        if (tracked) {
            if (tracked->phase == TouchPhase::Ended) {
                Release(tracked->position);
            } else if (tracked->phase == TouchPhase::Canceled) {
                m_pressed.Reset();
                m_pressedFinger.reset();
            }
            // While the pressing finger stays down, other touches and the mouse are ignored.
            return;
        }
        const Touch& first = input.GetTouch(0);
        if (first.phase == TouchPhase::Began) {
            Press(first.position);
            // Recorded even when Press found no handler, so this finger is followed to its end and
            // its release clicks nothing.
            m_pressedFinger = first.fingerId;
        }
        // The mouse is not read in a frame that has a touch, even one that starts no press.
        return;
    }
    if (m_pressedFinger) {  // the touches are gone without an end frame
        m_pressed.Reset();
        m_pressedFinger.reset();
    }
    if (input.GetMouseButtonDown(0))
        Press(input.mousePosition());
    else if (input.GetMouseButtonUp(0))
        Release(input.mousePosition());
}

void EventSystem::Press(const Vector2& screenPosition) {
    m_pressed = ClickHandlerAt(screenPosition);
}

void EventSystem::Release(const Vector2& screenPosition) {
    SceneObject* pressed = m_pressed.Lock();
    // The press is cleared before the click runs listeners, so an exception from one leaves no old
    // press behind.
    m_pressed.Reset();
    m_pressedFinger.reset();
    if (pressed && ClickHandlerAt(screenPosition) == pressed) ClickObject(pressed);
}

}  // namespace platform
