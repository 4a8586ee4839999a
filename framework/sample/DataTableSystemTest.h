#pragma once
// Sample component: at start, logs the type of enemy "enemy_1", adds an
// enemy "enemy_3" to the table at run time and logs its type.

#include "platform/core/Behaviour.h"

namespace Morvane::DataTableSystem::SoTableSystem {

class DataTableSystemTest : public platform::Behaviour {
public:
    void Start() override;
};

}  // namespace Morvane::DataTableSystem::SoTableSystem
