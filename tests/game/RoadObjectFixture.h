#pragma once
// Road objects on the crowd's engine: the player object of the track tests
// (not on a path), moved along z by hand each frame so that its members
// touch trigger boxes through the physics world. Header-only.

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "tests/game/TrackFixture.h"

namespace gametest {

class RoadObjectFixture : public TrackFixture {
protected:
    // A trigger box across the road at z, `width` wide.
    platform::SceneObject* TriggerBox(const char* name, float z, float width = 8, float x = 0) {
        platform::SceneObject* o = engine->CreateObject(name);
        o->transform()->set_position({x, 0, z});
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = {width, 2, 0.4f};
        box->center = {0, 1, 0};
        return o;
    }
    // Moves the player along z at `speed` for `seconds` of frames.
    void Run(float seconds, float speed = 6) {
        platform::Transform* p = playerObject()->transform();
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            p->Translate({0, 0, speed / 60.0f});
            engine->RunFrame();
        }
    }
    platform::SceneObject* playerObject() const { return crowd->transform()->parent()->gameObject(); }
};

}  // namespace gametest
