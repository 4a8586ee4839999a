#pragma once
// The framework's setting for the default scene transitioner: the template to
// create as the default. Found as the first asset of its type under "Morvane".

#include "platform/core/Asset.h"
#include "platform/core/SceneObject.h"

namespace Morvane::SceneTransitionerSystem {

class SceneTransitionerSetting : public platform::Asset {
public:
    platform::Ref<platform::SceneObject> m_default;  // a template holding a SceneTransitioner
    void Fields(platform::FieldVisitor& v) override { v("m_default", m_default); }

    // The first setting under "Morvane", cached once found; nullptr when none.
    static SceneTransitionerSetting* Instance();
    static void ResetForTests();
};

}  // namespace Morvane::SceneTransitionerSystem
