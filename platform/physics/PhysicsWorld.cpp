#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/TriggerListener.h"

namespace platform {

namespace {

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

// The fields that decide a collider's shape, read straight from a collider of
// one of the three shape types, so that an unchanged collider is known
// without working its shape out again: the centre, and the box's size, the
// sphere's radius or the capsule's radius, height and direction.
enum class FieldsKind : std::uint8_t { Other, Box, Sphere, Capsule };
struct ShapeFields {
    Vector3 center{0};
    Vector3 size{0};
    bool operator==(const ShapeFields&) const = default;
};

// What the broadphase stores per collider: the collider, its serial number,
// and the state its pair filter decided on (a change re-adds the collider).
// What every step reads comes first.
struct Entry {
    // What a step reads of every entry comes first, in the order it does.
    Collider* collider = nullptr;
    const SceneObject* owner = nullptr;  // the collider's object, for its life
    // What the pose was worked out from: the transform and its change mark,
    // and the collider's shape fields.
    const Transform* synced = nullptr;
    std::uint64_t stamp = 0;
    ShapeFields fields;
    FieldsKind fieldsKind = FieldsKind::Other;
    bool trigger = false;
    bool inWorld = false;
    bool hasStepPose = false;
    bool movedSinceStep = false;  // listed in Impl::moved
    bool bulletStale = true;      // Bullet's copy of the pose is behind
    bool bodyKnown = false;       // body found since the last change of the world's bodies
    int layer = 0;
    Rigidbody* body = nullptr;
    // The world position, rotation and scale.
    Vector3 position{0}, scale{1};
    Quaternion orientation{1, 0, 0, 0};
    Vector3 offset{0};  // the centre's offset from the position, in world space
    Vector3 centre{0};
    Vector3 axisHalf{0};  // a capsule's core from its centre to one end, in world space
    Vector3 aabbMin{0}, aabbMax{0};
    ShapeCore core;                // the shape at its current pose, for overlap tests
    std::uint32_t index = 0;       // place in Impl::entries (serial order)
    std::uint32_t searchFrom = 0;  // where its last search of the sorted triggers began
    std::uint64_t serial = 0;
    std::uint64_t listenedAt = 0;  // the merge that asked Listened last
    bool listened = false;
    Vector3 localCentre{0};  // the collider's centre the offset was worked out from
    Vector3 extent{0};       // a box's half size along the world axes
    glm::mat3 rotation{1};
    btVector3 stepOrigin{0, 0, 0};  // the pose of the last fixed step, for sweeps
    ColliderShape shapeDesc;
    std::unique_ptr<btCollisionShape> shape;
    // The trigger listeners on the collider's object and on its body's object,
    // found again whenever that object's component count changes.
    struct Listeners {
        const SceneObject* object = nullptr;
        std::size_t componentCount = static_cast<std::size_t>(-1);
        std::vector<std::pair<Ref<Component>, TriggerListener*>> list;
        void Refresh(const SceneObject* o) {
            if (o == object && o->components().size() == componentCount) return;
            object = o;
            componentCount = o->components().size();
            list.clear();
            for (auto& c : o->components())
                if (auto* l = dynamic_cast<TriggerListener*>(c.get()); l && !c->IsDestroyed())
                    list.emplace_back(Ref<Component>(c.get()), l);
        }
    };
    Listeners own, ofBody;
    btCollisionObject object;
};

FieldsKind FieldsKindOf(const Collider& c) {
    // Only the types themselves: a type derived from one may shape itself otherwise.
    if (typeid(c) == typeid(BoxCollider)) return FieldsKind::Box;
    if (typeid(c) == typeid(SphereCollider)) return FieldsKind::Sphere;
    if (typeid(c) == typeid(CapsuleCollider)) return FieldsKind::Capsule;
    return FieldsKind::Other;
}

// The collider's shape fields; false for a type whose fields are not known.
bool ReadFields(const Entry& e, ShapeFields& f) {
    const Collider* c = e.collider;
    f.center = c->center;
    switch (e.fieldsKind) {
        case FieldsKind::Box:
            f.size = static_cast<const BoxCollider*>(c)->size;
            return true;
        case FieldsKind::Sphere:
            f.size = {static_cast<const SphereCollider*>(c)->radius, 0, 0};
            return true;
        case FieldsKind::Capsule: {
            const auto* capsule = static_cast<const CapsuleCollider*>(c);
            f.size = {capsule->radius, capsule->height, static_cast<float>(capsule->direction)};
            return true;
        }
        case FieldsKind::Other:
            break;
    }
    return false;
}

Entry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, Vector3(1e-4f))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.radius, 1e-4f);
            float cylinder = std::max(0.0f, s.height - 2 * r);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

float SmallestHalfSize(const ColliderShape& s) {
    if (s.kind == ColliderShape::Kind::Box)
        return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    return s.radius;
}

// A touching pair, the lower serial first.
struct Pair {
    std::uint64_t a, b;
    Entry* ea;
    Entry* eb;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

enum class EventKind { Enter, Stay, Exit };
struct Event {
    EventKind kind;
    Entry* ea;  // valid while no collider has left the world since the events were made
    Entry* eb;
    Ref<Collider> a, b;
};

// The first key not below `x`, as std::lower_bound finds it, searched outward
// from `near` (any place): a few steps when the answer lies close to it.
std::size_t LowerBoundNear(const std::vector<float>& keys, float x, std::size_t near) {
    const std::size_t n = keys.size();
    std::size_t lo = 0, hi = n;  // the answer lies in [lo, hi]
    if (near > n) near = n;
    if (near < n && keys[near] < x) {
        // Gallop right: the answer lies past near.
        lo = near + 1;
        std::size_t step = 1;
        while (lo + step <= n && keys[lo + step - 1] < x) {
            lo += step;
            step *= 2;
        }
        hi = std::min(n, lo + step - 1);
    } else {
        // Gallop left: the answer is near or before it.
        hi = near;
        std::size_t step = 1;
        while (hi >= step && !(keys[hi - step] < x)) {
            hi -= step;
            step *= 2;
        }
        lo = hi >= step ? hi - step + 1 : 0;
    }
    return static_cast<std::size_t>(std::lower_bound(keys.begin() + static_cast<std::ptrdiff_t>(lo),
                                                     keys.begin() + static_cast<std::ptrdiff_t>(hi), x) -
                                    keys.begin());
}

// Farthest a collider may move in one step and still be swept for triggers it
// passed through; a longer move is taken as a teleport (a pooled object put
// back on the road) and only its end pose counts.
constexpr float kMaxSweepDistance = 5.0f;

}  // namespace

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& owner) : owner(owner) {
        world.getPairCache()->setOverlapFilterCallback(this);
        // Contacts are found by a sweep over the triggers' bounds, not by the
        // world's own pair search: the world's trees serve the queries only.
        broadphase.m_deferedcollide = true;
    }
    ~Impl() override {
        for (auto& e : entries)
            if (e->inWorld) world.removeCollisionObject(&e->object);
    }

    // Pairs worth a narrow-phase test: one is a trigger, one has a rigid body
    // (not the same body), and their layers touch.
    bool Wanted(const Entry& x, const Entry& y) const {
        if (!x.trigger && !y.trigger) return false;
        if (!x.body && !y.body) return false;
        if (x.body && x.body == y.body) return false;
        return owner.LayersCollide(x.layer, y.layer);
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Entry* x = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Entry* y = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return x && y && Wanted(*x, *y);
    }

    Entry* Find(const Collider* c) const { return static_cast<Entry*>(c->m_entry); }

    void Detach(Entry& e) {
        if (!e.inWorld) return;
        world.removeCollisionObject(&e.object);
        e.inWorld = false;
    }

    // Brings one entry up to its collider: body, layer, trigger flag, shape,
    // pose and bounds. Only what changed is worked out again: the pose when
    // the transform's change mark moved (and then only the position when the
    // rotation and scale are the same), the shape when its fields did. Bullet's
    // world follows only when a query needs it (SyncBullet), so a step without
    // queries does not pay for it. True when the bounds or the shape changed.
    bool Sync(Entry& e) {
        Collider* c = e.collider;
        if (!e.bodyKnown) {
            Rigidbody* body = c->attachedRigidbody();
            if (body && !body->isActiveAndEnabled()) body = nullptr;
            if (body != e.body && e.trigger) triggersChanged = true;  // the sorted triggers carry it
            e.body = body;
            e.bodyKnown = true;
        }
        if (const int layer = e.owner->layer(); layer != e.layer) {
            e.layer = layer;
            if (e.trigger) triggersChanged = true;
        }
        if (e.trigger != c->isTrigger) {
            e.trigger = c->isTrigger;
            triggersChanged = true;
        }
        const Transform* t = e.owner->transform();
        const bool sameMark = t == e.synced && t->changeStamp() == e.stamp;
        ShapeFields fields;
        const bool known = ReadFields(e, fields);
        const bool sameFields = known && e.shape && fields == e.fields;
        if (sameFields && sameMark) return false;
        if (known) e.fields = fields;
        Vector3 p = e.position, scale = e.scale;
        Quaternion q = e.orientation;
        if (!sameMark) {
            // One walk up the hierarchy composes position, rotation and (lossy) scale.
            p = t->localPosition();
            scale = t->localScale();
            q = t->localRotation();
            for (const Transform* up = t->parent(); up; up = up->parent()) {
                p = up->localPosition() + up->localRotation() * (up->localScale() * p);
                q = up->localRotation() * q;
                scale = up->localScale() * scale;
            }
            e.synced = t;
            e.stamp = t->changeStamp();
            // The same fields (whose centre is the one the offset was worked out
            // from) under the same rotation and scale: only the position moved.
            if (sameFields && q == e.orientation && scale == e.scale) {
                e.position = p;
                FollowCentre(e);
                Moved(e);
                return true;
            }
        }
        const bool samePose = sameMark && e.shape;
        // Same fields under the same scale give the same shape.
        const ColliderShape desc = sameFields && scale == e.scale ? e.shapeDesc : c->ShapeFor(scale);
        const bool sameShape = e.shape && desc == e.shapeDesc && c->center == e.localCentre;
        if (samePose && sameShape) return false;
        e.position = p;
        if (!sameShape || q != e.orientation || scale != e.scale) {
            const glm::mat3 rot = glm::mat3_cast(q);
            e.rotation = rot;
            e.offset = rot * (scale * c->center);
            e.localCentre = c->center;
            e.orientation = q;
            e.scale = scale;
            if (!e.shape || !(desc == e.shapeDesc)) {
                e.shape = MakeShape(desc);
                e.shapeDesc = desc;
                e.object.setCollisionShape(e.shape.get());
            }
            e.centre = p + e.offset;
            e.core = ShapeCore::Of(desc, e.centre, e.rotation);
            // The core's half as ShapeCore::Of works it out, so that a move
            // alone gives the same core to the bit.
            e.axisHalf = desc.kind == ColliderShape::Kind::Capsule
                             ? e.rotation[desc.axis] * std::max(0.0f, desc.height * 0.5f - desc.radius)
                             : Vector3(0);
            e.extent = Vector3(0);
            if (e.core.kind == ShapeCore::Kind::Box)
                for (int i = 0; i < 3; ++i) e.extent += glm::abs(e.core.axes[i]) * e.core.half[i];
        } else {
            FollowCentre(e);
        }
        Moved(e);
        return true;
    }

    // Moved only: the core's points follow the centre, worked out as
    // ShapeCore::Of does, so the result is the same to the bit.
    static void FollowCentre(Entry& e) {
        e.centre = e.position + e.offset;
        if (e.core.kind == ShapeCore::Kind::Segment) {
            e.core.a = e.centre - e.axisHalf;
            e.core.b = e.centre + e.axisHalf;
        } else {
            e.core.a = e.core.b = e.centre;
        }
    }

    // The bounds of a changed entry, and what follows from its change.
    void Moved(Entry& e) {
        if (e.core.kind == ShapeCore::Kind::Box) {
            e.aabbMin = e.centre - e.extent;
            e.aabbMax = e.centre + e.extent;
        } else {
            e.aabbMin = glm::min(e.core.a, e.core.b) - Vector3(e.core.radius);
            e.aabbMax = glm::max(e.core.a, e.core.b) + Vector3(e.core.radius);
        }
        e.bulletStale = true;
        bulletFresh = false;
        if (e.trigger) triggersChanged = true;
        if (!e.movedSinceStep) {
            e.movedSinceStep = true;
            moved.push_back(&e);
        }
    }

    // Every entry up to its collider; lists the entries with a body. The
    // bodies are looked for again only when one joined or left.
    void SyncAll(std::uint64_t epoch) {
        if (epoch != bodyEpoch) {
            for (auto& e : entries) e->bodyKnown = false;
            bodyEpoch = epoch;
        }
        bodied.clear();
        for (auto& e : entries) {
            Sync(*e);
            if (e->body) bodied.push_back(e.get());
        }
    }

    // The triggers sorted by the low end of their bounds along the axis they
    // spread most on; done again only when a trigger moved, came or went.
    void SortTriggers() {
        triggers.clear();
        Vector3 lo{1e30f}, hi{-1e30f};
        for (auto& e : entries)
            if (e->trigger) {
                triggers.push_back(
                    {0, e->aabbMin, e->aabbMax, e->layer, e.get(), e->body, e->serial, e->core});
                lo = glm::min(lo, e->aabbMin);
                hi = glm::max(hi, e->aabbMin);
            }
        const Vector3 spread = hi - lo;
        sweepAxis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
        longestTrigger = 0;
        for (TriggerBox& t : triggers) {
            t.key = t.lo[sweepAxis];
            longestTrigger = std::max(longestTrigger, t.hi[sweepAxis] - t.lo[sweepAxis]);
        }
        std::sort(triggers.begin(), triggers.end(), [](const TriggerBox& x, const TriggerBox& y) {
            return x.key != y.key ? x.key < y.key : x.entry->serial < y.entry->serial;
        });
        triggerKeys.clear();
        for (const TriggerBox& t : triggers) triggerKeys.push_back(t.key);
        triggersChanged = false;
    }

    // The step's pairs in order and each once. Pairs are grouped by their
    // first entry in one counting pass over the entries' places, which leaves
    // each group nearly in order (the search visits the colliders in order),
    // so an insertion sort finishes it; a few pairs among many entries are
    // sorted directly.
    void SortFound() {
        const std::size_t n = entries.size();
        if (found.size() < 16 || found.size() * 4 < n) {
            std::sort(found.begin(), found.end());
        } else {
            pairStarts.assign(n + 1, 0);
            for (const Pair& p : found) ++pairStarts[p.ea->index + 1];
            for (std::size_t i = 1; i <= n; ++i) pairStarts[i] += pairStarts[i - 1];
            sorted.resize(found.size());
            for (const Pair& p : found) sorted[pairStarts[p.ea->index]++] = p;
            // pairStarts[i] is now the end of group i.
            std::size_t begin = 0;
            for (std::size_t g = 0; g < n; ++g) {
                const std::size_t end = pairStarts[g];
                if (end - begin > 32) {
                    std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(begin),
                              sorted.begin() + static_cast<std::ptrdiff_t>(end));
                } else {
                    for (std::size_t i = begin + 1; i < end; ++i) {
                        if (!(sorted[i] < sorted[i - 1])) continue;
                        const Pair moving = sorted[i];
                        std::size_t j = i;
                        for (; j > begin && moving < sorted[j - 1]; --j) sorted[j] = sorted[j - 1];
                        sorted[j] = moving;
                    }
                }
                begin = end;
            }
            found.swap(sorted);
        }
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }

    // Whether a callback about the entry's collider would reach anyone: the
    // listeners on its object or on its body's object, as a delivery finds them.
    static bool HasListeners(Entry& e) {
        e.own.Refresh(e.owner);
        if (!e.own.list.empty()) return true;
        const Rigidbody* body = e.body;
        if (!body || body->gameObject() == e.owner) return false;
        e.ofBody.Refresh(body->gameObject());
        return !e.ofBody.list.empty();
    }

    // HasListeners, asked once per entry in a merge (no callback runs during one).
    bool Listened(Entry& e) const {
        if (e.listenedAt != mergeCount) {
            e.listenedAt = mergeCount;
            e.listened = HasListeners(e);
        }
        return e.listened;
    }

    // Bullet's world at the entries' poses, for queries.
    void SyncBullet() {
        if (bulletFresh) return;
        for (auto& up : entries) {
            Entry& e = *up;
            if (!e.bulletStale) continue;
            e.bulletStale = false;
            btTransform pose;
            pose.setOrigin(ToBt(e.centre));
            pose.setRotation(ToBt(glm::normalize(glm::quat_cast(e.rotation))));
            e.object.setWorldTransform(pose);
            if (!e.inWorld) {
                world.addCollisionObject(&e.object);
                e.inWorld = true;
            } else {
                world.updateSingleAabb(&e.object);
            }
        }
        bulletFresh = true;
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // This step's triggers, sorted by the low end of their bounds on the sweep axis.
    // Each carries what the search tests of it, so that the search reads the
    // sorted list alone; any change of these sorts the triggers again.
    struct TriggerBox {
        float key;
        Vector3 lo, hi;
        int layer;
        Entry* entry;
        Rigidbody* body;
        std::uint64_t serial;
        ShapeCore core;
    };
    std::vector<TriggerBox> triggers;
    std::vector<float> triggerKeys;               // the triggers' keys, in the same order
    std::vector<std::unique_ptr<Entry>> entries;  // serial order
    std::vector<Entry*> bodied;                   // the entries with a body, after SyncAll
    std::vector<Entry*> moved;                    // entries whose bounds changed since the last step
    std::vector<std::uint32_t> pairStarts;        // scratch of the pair sort
    std::vector<Pair> sorted;                     // scratch of the pair sort
    std::vector<Rigidbody*> bodies;               // enable order
    std::vector<Pair> contacts;                   // sorted
    std::vector<Pair> found;                      // scratch of a step
    std::vector<Event> events;                    // scratch of a step
    std::uint64_t nextSerial = 1;
    std::uint64_t removals = 0;    // colliders that left the world, ever
    std::uint64_t mergeCount = 0;  // merges of old and new pairs, ever
    std::uint64_t bodyEpoch = 0;   // the owner's body epoch the entries' bodies were found at
    bool bulletFresh = false;      // Bullet's world matches the entries
    bool triggersChanged = true;   // a trigger moved, came or went since they were sorted
    int sweepAxis = 0;
    float longestTrigger = 0;  // the longest trigger along the sweep axis
};

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(engine), m_impl(std::make_unique<Impl>(*this)) {
    LoadSettings();
    m_impl->entries.reserve(256);
    m_engine.AddFixedSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    m_engine.RemoveFixedSystem(this);
    for (auto& e : m_impl->entries) {
        e->collider->m_world = nullptr;
        e->collider->m_entry = nullptr;
    }
}

void PhysicsWorld::LoadSettings() {
    std::string error;
    Object* loaded = m_engine.resources().LoadAny(PhysicsSettings::kResourcePath, &error);
    if (auto* s = dynamic_cast<PhysicsSettings*>(loaded)) {
        m_settings.layers = s->layers;
        m_settings.ignoredPairs = s->ignoredPairs;
        m_settings.gravity = s->gravity;
    } else if (m_engine.resources().ReadText(PhysicsSettings::kResourcePath)) {
        Log::Error("Physics settings \"" + std::string(PhysicsSettings::kResourcePath) +
                   "\" could not be read, defaults used: " + (loaded ? "not a PhysicsSettings" : error));
    }
    std::fill(std::begin(m_collisionMatrix), std::end(m_collisionMatrix), 0xffffffffu);
    for (const IgnoredLayerPair& p : m_settings.ignoredPairs) {
        if (p.layerA < 0 || p.layerA >= 32 || p.layerB < 0 || p.layerB >= 32) {
            Log::Error("Physics settings: ignored layer pair (" + std::to_string(p.layerA) + ", " +
                       std::to_string(p.layerB) + ") is out of range 0-31, skipped");
            continue;
        }
        IgnoreLayerCollision(p.layerA, p.layerB, true);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (m_collisionMatrix[a] >> b & 1u) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (LayersCollide(a, b) == !ignore) return;
    if (ignore) {
        m_collisionMatrix[a] &= ~(1u << b);
        m_collisionMatrix[b] &= ~(1u << a);
    } else {
        m_collisionMatrix[a] |= 1u << b;
        m_collisionMatrix[b] |= 1u << a;
    }
}

std::size_t PhysicsWorld::colliderCount() const {
    return m_impl->entries.size();
}

void PhysicsWorld::Add(Collider* c) {
    if (c->m_entry) return;
    auto e = std::make_unique<Entry>();
    e->collider = c;
    e->owner = c->gameObject();
    e->fieldsKind = FieldsKindOf(*c);
    e->index = static_cast<std::uint32_t>(m_impl->entries.size());
    e->serial = m_impl->nextSerial++;
    e->object.setUserPointer(e.get());
    e->object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    c->m_entry = e.get();
    c->m_world = this;
    m_impl->entries.push_back(std::move(e));
    m_impl->triggersChanged = true;
}

void PhysicsWorld::Remove(Collider* c) {
    auto* e = m_impl->Find(c);
    if (!e) return;
    ++m_impl->removals;
    // Its contacts end silently: a collider that left sends no more callbacks.
    std::erase_if(m_impl->contacts, [e](const Pair& p) { return p.ea == e || p.eb == e; });
    m_impl->Detach(*e);
    c->m_entry = nullptr;
    c->m_world = nullptr;
    if (e->trigger) m_impl->triggersChanged = true;
    if (e->movedSinceStep) std::erase(m_impl->moved, e);
    std::erase(m_impl->bodied, e);
    auto& entries = m_impl->entries;
    const std::size_t at = e->index;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < entries.size(); ++i) entries[i]->index = static_cast<std::uint32_t>(i);
}

void PhysicsWorld::AddBody(Rigidbody* body) {
    if (std::find(m_impl->bodies.begin(), m_impl->bodies.end(), body) == m_impl->bodies.end())
        m_impl->bodies.push_back(body);
    BodiesChanged();
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    std::erase(m_impl->bodies, body);
    BodiesChanged();
}

void PhysicsWorld::SyncTransforms() {
    m_impl->SyncAll(m_bodyEpoch);
    m_impl->SyncBullet();
}

void PhysicsWorld::Tick() {
    Impl& im = *m_impl;
    const float dt = Time::fixedDeltaTime();

    // Free bodies fall along the axes their constraints leave free.
    for (Rigidbody* body : im.bodies) {
        if (body->isKinematic) continue;
        Vector3 v = body->velocity;
        if (body->useGravity) v += m_settings.gravity * dt;
        const RigidbodyConstraints k = body->constraints;
        if (HasFlag(k, RigidbodyConstraints::FreezePositionX)) v.x = 0;
        if (HasFlag(k, RigidbodyConstraints::FreezePositionY)) v.y = 0;
        if (HasFlag(k, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
        body->velocity = v;
        if (v != Vector3(0)) body->transform()->set_position(body->transform()->position() + v * dt);
    }

    im.SyncAll(m_bodyEpoch);

    // Touching pairs: each collider with a body against the triggers whose
    // bounds it meets, found by a sweep over the triggers sorted along the axis
    // they spread most on; a trigger with a body also against plain solids.
    im.found.clear();
    auto consider = [&im](Entry* self, Entry* other) {
        if (other == self || !im.Wanted(*self, *other) || !ShapesOverlap(self->core, other->core)) return;
        Entry* x = self;
        Entry* y = other;
        if (x->serial > y->serial) std::swap(x, y);
        im.found.push_back({x->serial, y->serial, x, y});
    };
    if (im.triggersChanged) im.SortTriggers();
    const int axis = im.sweepAxis;
    const float longest = im.longestTrigger;
    struct Solids : btBroadphaseAabbCallback {
        Entry* self;
        std::function<void(Entry*, Entry*)>* consider;
        bool process(const btBroadphaseProxy* proxy) override {
            Entry* other = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (other && !other->trigger && !other->body) (*consider)(self, other);
            return true;
        }
    };
    for (Entry* ep : im.bodied) {
        Entry& e = *ep;
        // Triggers whose low end lies within [min - longest, max] on the axis may meet e.
        const float from = e.aabbMin[axis] - longest, to = e.aabbMax[axis];
        // A collider moves little between steps: its search begins where the last one ended.
        const std::size_t first = LowerBoundNear(im.triggerKeys, from, e.searchFrom);
        e.searchFrom = static_cast<std::uint32_t>(first);
        for (auto it = im.triggers.begin() + static_cast<std::ptrdiff_t>(first);
             it != im.triggers.end() && it->key <= to; ++it) {
            if (it->hi.x < e.aabbMin.x || it->lo.x > e.aabbMax.x || it->hi.y < e.aabbMin.y ||
                it->lo.y > e.aabbMax.y || it->hi.z < e.aabbMin.z || it->lo.z > e.aabbMax.z)
                continue;
            // As Wanted decides for a collider with a body and a trigger.
            if (it->entry == &e || it->body == e.body || !LayersCollide(e.layer, it->layer) ||
                !ShapesOverlap(e.core, it->core))
                continue;
            if (e.serial < it->serial)
                im.found.push_back({e.serial, it->serial, &e, it->entry});
            else
                im.found.push_back({it->serial, e.serial, it->entry, &e});
        }
        if (e.trigger) {
            im.SyncBullet();
            std::function<void(Entry*, Entry*)> fn = consider;
            Solids solids;
            solids.self = &e;
            solids.consider = &fn;
            im.broadphase.aabbTest(ToBt(e.aabbMin), ToBt(e.aabbMax), solids);
        }
    }

    // A collider that moved farther than its smallest half size in this step
    // is swept from its last pose, so that it cannot pass through a thin
    // trigger unseen (a slower one overlaps anything it crosses at some step).
    // Only the colliders whose bounds changed since the last step can have moved.
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        Impl* im;
        Entry* self;
        std::vector<Entry*> hits;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Entry* other = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return other && other != self && im->Wanted(*self, *other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            if (Entry* other = EntryOf(r.m_hitCollisionObject)) hits.push_back(other);
            return m_closestHitFraction;  // unchanged: every object on the way is reported
        }
    };
    for (Entry* ep : im.moved) {
        Entry& e = *ep;
        e.movedSinceStep = false;
        const btVector3 to = ToBt(e.centre);
        const bool hadPose = e.hasStepPose;
        const btVector3 from = e.stepOrigin;
        e.stepOrigin = to;
        e.hasStepPose = true;
        if (!hadPose || (!e.trigger && !e.body)) continue;
        const float moved = (to - from).length();
        if (moved <= SmallestHalfSize(e.shapeDesc) || moved > kMaxSweepDistance) continue;
        auto* convex = dynamic_cast<btConvexShape*>(e.shape.get());
        if (!convex) continue;
        im.SyncBullet();
        Sweep sweep;
        sweep.im = &im;
        sweep.self = &e;
        btTransform end;
        end.setOrigin(to);
        end.setRotation(ToBt(glm::normalize(glm::quat_cast(e.rotation))));
        btTransform start = end;
        start.setOrigin(from);
        im.world.convexSweepTest(convex, start, end, sweep);
        for (Entry* other : sweep.hits) {
            Entry* x = &e;
            Entry* y = other;
            if (x->serial > y->serial) std::swap(x, y);
            im.found.push_back({x->serial, y->serial, x, y});
        }
    }
    im.moved.clear();
    im.SortFound();

    // Enter, stay and exit by merging the sorted old and new pairs. Until the
    // first callback runs nothing can change: when no pair has a listener on
    // either side, there is nothing to deliver.
    im.events.clear();
    ++im.mergeCount;
    bool heard = false;
    auto add = [&im, &heard](EventKind kind, const Pair& p) {
        im.events.push_back({kind, p.ea, p.eb, {}, {}});
        heard = heard || im.Listened(*p.ea) || im.Listened(*p.eb);
    };
    auto oldIt = im.contacts.begin();
    auto newIt = im.found.begin();
    while (oldIt != im.contacts.end() || newIt != im.found.end()) {
        if (newIt == im.found.end() || (oldIt != im.contacts.end() && *oldIt < *newIt)) {
            add(EventKind::Exit, *oldIt);
            ++oldIt;
        } else if (oldIt == im.contacts.end() || *newIt < *oldIt) {
            add(EventKind::Enter, *newIt);
            ++newIt;
        } else {
            add(EventKind::Stay, *newIt);
            ++oldIt;
            ++newIt;
        }
    }
    im.contacts.swap(im.found);
    if (!heard) return;
    for (Event& ev : im.events) {
        ev.a = ev.ea->collider;
        ev.b = ev.eb->collider;
    }

    // Callbacks last, when the step's contacts are settled: they may change anything.
    auto deliverTo = [](EventKind kind, Entry::Listeners& listeners, const SceneObject* object,
                        Collider* other) {
        listeners.Refresh(object);
        for (std::size_t i = 0; i < listeners.list.size(); ++i) {
            if (!listeners.list[i].first.IsAlive() || !other->m_world) continue;
            TriggerListener* l = listeners.list[i].second;
            if (kind == EventKind::Enter)
                l->OnTriggerEnter(other);
            else if (kind == EventKind::Stay)
                l->OnTriggerStay(other);
            else
                l->OnTriggerExit(other);
        }
    };
    auto deliverSide = [&](EventKind kind, Collider* self, Collider* other) {
        auto* e = static_cast<Entry*>(self->m_entry);
        const SceneObject* object = self->gameObject();
        deliverTo(kind, e->own, object, other);
        if (!self->m_world || !other->m_world) return;
        e = static_cast<Entry*>(self->m_entry);
        Rigidbody* body = e->body;
        if (body && body->gameObject() != object) deliverTo(kind, e->ofBody, body->gameObject(), other);
    };
    // While no collider has left the world, the events' entries are sound, and
    // a pair with no listener on either side is passed over without looking
    // its colliders up.
    const std::uint64_t removalsBefore = im.removals;
    for (std::size_t i = 0; i < im.events.size(); ++i) {
        const Event ev = im.events[i];
        if (im.removals == removalsBefore && !im.HasListeners(*ev.ea) && !im.HasListeners(*ev.eb)) continue;
        Collider* a = ev.a.Lock();
        Collider* b = ev.b.Lock();
        if (!a || !b || !a->m_world || !b->m_world) continue;
        if (ev.kind == EventKind::Exit && (!a->isActiveAndEnabled() || !b->isActiveAndEnabled())) continue;
        deliverSide(ev.kind, a, b);
        a = ev.a.Lock();
        b = ev.b.Lock();
        if (!a || !b || !a->m_world || !b->m_world) continue;
        deliverSide(ev.kind, b, a);
    }
}

std::vector<std::pair<Collider*, Collider*>> PhysicsWorld::Contacts() const {
    std::vector<std::pair<Collider*, Collider*>> out;
    for (const Pair& p : m_impl->contacts) out.emplace_back(p.ea->collider, p.eb->collider);
    return out;
}

namespace {

bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

bool Accepts(const Entry* e, std::int32_t mask, bool triggers) {
    return e && LayerMask(mask).Contains(e->layer) && (triggers || !e->trigger);
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    if (m_impl->entries.empty() || !(maxDistance > 0)) return out;
    const float dirLength = glm::length(ray.direction);
    if (!(dirLength > 0) || !std::isfinite(dirLength)) return out;
    SyncTransforms();
    // An unlimited ray ends just beyond the world's bounds, which keeps Bullet's
    // hit fractions precise.
    btVector3 lo, hi;
    m_impl->broadphase.getBroadphaseAabb(lo, hi);
    const Vector3 dir = ray.direction / dirLength;
    float reach =
        glm::length(glm::max(glm::abs(FromBt(lo) - ray.origin), glm::abs(FromBt(hi) - ray.origin))) + 1;
    const float length = std::min(maxDistance, reach);

    struct Collect : btCollisionWorld::RayResultCallback {
        std::int32_t mask;
        bool triggers;
        std::vector<std::pair<Entry*, std::pair<btScalar, btVector3>>> hits;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Accepts(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            Entry* e = EntryOf(r.m_collisionObject);
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hits.push_back({e, {r.m_hitFraction, n}});
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // unchanged: every hit is kept
        }
    } collect;
    collect.mask = layerMask;
    collect.triggers = HitsTriggers(triggers, queriesHitTriggers);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    m_impl->world.rayTest(from, to, collect);
    std::sort(collect.hits.begin(), collect.hits.end(), [](const auto& x, const auto& y) {
        return x.second.first != y.second.first ? x.second.first < y.second.first
                                                : x.first->serial < y.first->serial;
    });
    for (auto& [e, h] : collect.hits) {
        RaycastHit hit;
        hit.collider = e->collider;
        hit.distance = h.first * length;
        hit.point = ray.origin + dir * hit.distance;
        hit.normal = FromBt(h.second.normalized());
        out.push_back(hit);
    }
    return out;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::int32_t layerMask,
                           QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (m_impl->entries.empty() || !(radius >= 0)) return out;
    SyncTransforms();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    probe.setWorldTransform(pose);
    struct Collect : btCollisionWorld::ContactResultCallback {
        std::int32_t mask;
        bool triggers;
        std::vector<Entry*> hits;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Accepts(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            Entry* e = EntryOf(w0->getCollisionObject());
            if (!e) e = EntryOf(w1->getCollisionObject());
            if (e) hits.push_back(e);
            return 0;
        }
    } collect;
    collect.mask = layerMask;
    collect.triggers = HitsTriggers(triggers, queriesHitTriggers);
    m_impl->world.contactTest(&probe, collect);
    std::sort(collect.hits.begin(), collect.hits.end(),
              [](Entry* x, Entry* y) { return x->serial < y->serial; });
    collect.hits.erase(std::unique(collect.hits.begin(), collect.hits.end()), collect.hits.end());
    for (Entry* e : collect.hits) out.push_back(e->collider);
    return out;
}

}  // namespace platform
