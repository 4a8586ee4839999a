#pragma once
// Alpha, interactability and raycast blocking for a subtree of the UI.

#include "platform/core/Behaviour.h"

namespace platform {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When set, groups above this one do not affect its subtree.
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

    // Walks the enabled canvas groups from `object` up (stopping after one that
    // ignores its parents) and combines them: alpha multiplies, flags all must hold.
    struct Combined {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined Combine(const class SceneObject* object);
};

}  // namespace platform
