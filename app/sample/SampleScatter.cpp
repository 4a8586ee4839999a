/*
 * Adds one random offset, scaled by `radius` on all three axes, to the object's position; a radius
 * of 0 leaves it in place.
 */
#include "app/sample/SampleScatter.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace player {

void SampleScatter::Start() {
    platform::Transform* t = gameObject()->transform();
    t->set_position(t->position() + platform::Random::insideUnitSphere() * radius);
}

}  // namespace player
