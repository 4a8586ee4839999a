/*
 * Describes enemy rows and the table that holds them. Each record lists its members in Fields,
 * which is how a visitor reaches them, nested range and rewards included. EnemyTable adds just the
 * asset path and the row's key; loading comes from its base classes.
 */
#pragma once
// The sample one-id table: enemies keyed by their text id, read from
// "Database/Enemy Table".

#include <array>
#include <string>
#include <vector>

#include "framework/datatable/SoTableOneId.h"
#include "platform/core/FieldVisitor.h"

namespace Morvane::DataTableSystem::SoTableSystem {

enum class EnemyType { Monster = 0, Boss = 1 };

struct EnemyRange {
    // Nothing here checks that min is at most max.
    float min = 0;
    float max = 0;
    void Fields(platform::FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

struct EnemyRow {
    std::string id;
    EnemyType type = EnemyType::Monster;
    std::int32_t powerLevel = 0;
    EnemyRange range;
    std::vector<std::string> rewards;
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("type", type);
        v("powerLevel", powerLevel);
        v("range", range);
        v("rewards", rewards);
    }
};

class EnemyTable final : public SoTableOneId<EnemyTable, EnemyRow, std::string> {
public:
    std::string InstancePath() const override { return "Database/Enemy Table"; }
    std::string GetRowId(const EnemyRow& row) const override { return row.id; }
};

}  // namespace Morvane::DataTableSystem::SoTableSystem

template <>
struct platform::EnumNames<Morvane::DataTableSystem::SoTableSystem::EnemyType> {
    // Indexed by the enum's number, as IdText does, so the order must follow EnemyType: 1 gives
    // "Boss".
    static constexpr std::array<const char*, 2> names{"Monster", "Boss"};
};
