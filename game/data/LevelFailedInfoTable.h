#pragma once
// The tips shown on the run-failed screen, read from
// "Database/Level Failed Info Table" and keyed by a text id. Main thread.

#include <string>

#include "framework/datatable/SoTableOneId.h"

namespace DataSystem {

struct LevelFailedInfoRow {
    std::string id;
    std::string content;  // the tip

    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("content", content);
    }
};

class LevelFailedInfoTable final
    : public Morvane::DataTableSystem::SoTableSystem::SoTableOneId<LevelFailedInfoTable, LevelFailedInfoRow,
                                                                   std::string> {
public:
    std::string InstancePath() const override { return "Database/Level Failed Info Table"; }
    std::string GetRowId(const LevelFailedInfoRow& row) const override { return row.id; }

    // The tip of a uniformly drawn row; the empty text when the table has no
    // row or cannot be loaded.
    static std::string GetRandomInfoContent();
};

}  // namespace DataSystem
