// Instantiate: a deep copy of an object tree, built whole before its
// callbacks run, with references into the original redirected to the copy.

#include <functional>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineData.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {

using json = nlohmann::json;

namespace {

// Copies a live object tree in two passes and hands the result to the engine. The first pass
// creates the objects and components and records which copy stands for which source; the second
// sends each component's fields through JSON, writing references as live handles with this encoder
// and turning them back into pointers with the resolver below. The order matters, because a field
// may refer to an object that comes later in the tree. Only then are the copies adopted and made
// live, so callbacks find the fields filled in.
struct CloneEncoder final : RefEncoder {
    json Encode(const Object* o) override {
        return json{{"live", json::array({o->handle().index, o->handle().generation})}};
    }
};

// Chooses the target of each copied reference. If A was cloned as A2 and B lies outside the tree,
// a field holding A gets A2, while a field holding B keeps pointing to B itself.
struct CloneResolver final : RefResolver {
    std::unordered_map<const Object*, Object*> map;
    void Resolve(const json& value, const RefTypeInfo& type, RefBase& out) override {
        const json& h = value.at("live");
        Object* source = Object::Resolve({h[0].get<std::uint32_t>(), h[1].get<std::uint32_t>()});
        // A handle that no longer resolves leaves the copied reference empty.
        if (!source) {
            out.Reset();
            return;
        }
        auto it = map.find(source);
        Object* target = it != map.end() ? it->second : source;
        if (type.accepts(target))
            out.SetObject(target);
        else
            out.Reset();
    }
};

}  // namespace

SceneObject* Engine::CloneTree(const SceneObject* original, Transform* parent,
                               std::vector<std::pair<const Component*, Component*>>* componentMap,
                               const Pose* worldPose) {
    CloneResolver resolver;
    // Owns the copies until Adopt takes them; the map and the pairs hold plain pointers, which
    // stay valid because moving a unique_ptr does not move its object.
    std::vector<std::unique_ptr<SceneObject>> made;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // Pass 1: the objects and components, so references inside the copy resolve.
    std::function<SceneObject*(const SceneObject*, SceneObject*)> copy = [&](const SceneObject* src,
                                                                             SceneObject* dstParent) {
        // Only the root's name changes: cloning "Door" with a child "Knob" gives "Door(Clone)" and
        // "Knob".
        auto dst = std::make_unique<SceneObject>(src == original ? src->name() + "(Clone)" : src->name());
        dst->m_activeFlag = src->m_activeFlag;
        dst->m_layer = src->m_layer;
        dst->m_tag = src->m_tag;
        SceneObject* d = dst.get();
        resolver.map[src] = d;
        for (auto& c : src->m_components) {
            if (c->IsDestroyed()) continue;
            const TypeEntry* entry = m_registry->Find(std::type_index(typeid(*c)));
            Component* dc = nullptr;
            // A new object already has a transform, so that one is reused and is replaced only
            // when the source has a derived transform type.
            if (c.get() == src->m_transform) {
                if (typeid(*c) != typeid(Transform) && entry && entry->create) {
                    std::unique_ptr<Object> t = entry->create();
                    d->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(t.release())));
                }
                dc = d->m_transform;
            } else {
                if (!entry || !entry->create) {
                    Log::Error("Cannot clone component of unregistered type on '" + src->name() + "'");
                    continue;
                }
                std::unique_ptr<Object> m = entry->create();
                dc = d->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(m.release())));
                if (auto* sb = dynamic_cast<const Behaviour*>(c.get()))
                    static_cast<Behaviour*>(dc)->m_enabled = sb->m_enabled;
            }
            resolver.map[c.get()] = dc;
            pairs.emplace_back(c.get(), dc);
        }
        if (dstParent) d->m_transform->SetParent(dstParent->m_transform, false);
        // Stored before the children are visited, so parents are adopted ahead of their children.
        made.push_back(std::move(dst));
        for (Transform* child : src->m_transform->children()) copy(child->gameObject(), d);
        return d;
    };
    SceneObject* root = copy(original, nullptr);

    // Pass 2: fields, with references into the original redirected to the copy.
    CloneEncoder encoder;
    for (auto& [src, dst] : pairs) {
        auto* s = const_cast<Component*>(src);
        json fields = WriteFields([s](FieldVisitor& v) { s->Fields(v); }, encoder);
        // A field error is logged for that component alone; it stays in the clone and the
        // remaining pairs are still filled.
        try {
            ReadFields(
                fields, [dst = dst](FieldVisitor& v) { dst->Fields(v); }, resolver);
        } catch (const EngineDataError& e) {
            Log::Error(std::string("Clone of '") + original->name() + "': " + e.what());
        }
    }
    // Attached only after copying, so a parent inside the original tree does not add the clone to
    // the children being walked.
    if (parent) root->m_transform->SetParent(parent, false);
    // Set after parenting and after the field pass, so neither can shift the requested world pose.
    if (worldPose) {
        root->m_transform->set_position(worldPose->position);
        root->m_transform->set_rotation(worldPose->rotation);
    }
    // A clone joins its parent's scene, or the active scene when it has no parent.
    int scene = parent && parent->gameObject() ? parent->gameObject()->m_sceneHandle : m_activeScene;
    for (auto& o : made) Adopt(std::move(o));
    if (componentMap) *componentMap = std::move(pairs);
    GoLive({root}, scene);
    return root;
}

SceneObject* Engine::Instantiate(const SceneObject* original, Transform* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    return CloneTree(original, parent, nullptr);
}

SceneObject* Engine::Instantiate(const SceneObject* original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    // The pose is set before the callbacks run, as the clone is built whole first.
    Pose pose{position, rotation};
    return CloneTree(original, parent, nullptr, &pose);
}

// Clones the whole object that owns the component, then finds the matching copy in the pairs.
// Gives nullptr when the component has no owner or was skipped while copying.
Component* Engine::CloneComponentOwner(const Component* original, Transform* parent) {
    if (!original->gameObject()) return nullptr;
    std::vector<std::pair<const Component*, Component*>> map;
    CloneTree(original->gameObject(), parent, &map);
    for (auto& [src, dst] : map)
        if (src == original) return dst;
    return nullptr;
}

}  // namespace platform
