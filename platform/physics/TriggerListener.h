#pragma once
// Implemented by components that react to trigger contacts of a collider on
// their object (or of the colliders of their rigid body). The physics world
// calls these from the fixed step, after every contact of the step is known,
// in the order of the colliders' creation; `other` is the collider touched.
// A callback may destroy, disable or move objects: a collider destroyed or
// disabled meanwhile gets no further callbacks. A disabled behaviour still
// hears its object's contacts (so it can enable itself on one).

namespace platform {

class Collider;

class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

protected:
    ~TriggerListener() = default;
};

}  // namespace platform
