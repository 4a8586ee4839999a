/*
 * Reads one enemy row by id, then builds another, patches it into the table and reads it back
 * through the same lookup. A lookup that finds nothing skips its log line.
 */
#include "framework/sample/DataTableSystemTest.h"

#include <memory>

#include "framework/datatable/EnemyTable.h"
#include "platform/core/Log.h"

namespace Morvane::DataTableSystem::SoTableSystem {

void DataTableSystemTest::Start() {
    if (auto row = EnemyTable::GetRowByIdWithLog("enemy_1")) platform::Log::Info(IdText(row->type), this);

    auto added = std::make_shared<EnemyRow>();
    added->id = "enemy_3";
    added->type = EnemyType::Boss;
    added->powerLevel = 3;
    added->range = {10, 20};
    added->rewards = {"gold"};
    // The id is set before the row is handed over, because the lookup below finds the row by it.
    EnemyTable::PatchTable_AddRow(added);
    if (auto row = EnemyTable::GetRowByIdWithLog("enemy_3")) platform::Log::Info(IdText(row->type), this);
}

}  // namespace Morvane::DataTableSystem::SoTableSystem
