/*
 * Holds the error messages for rows that stop an index from being built, outside the table
 * templates that call them.
 */
#include "framework/datatable/SoTable.h"

namespace Morvane::DataTableSystem::SoTableSystem::detail {

// Several ids arrive already joined, such as "a - 3".
void LogDuplicateRow(const std::string& tablePath, const std::string& ids) {
    platform::Log::Error("Duplicate row id in table '" + tablePath + "': " + ids +
                         "; the table is not indexed");
}

// The index counts from zero.
void LogMissingRow(const std::string& tablePath, std::size_t index) {
    platform::Log::Error("Missing row at index " + std::to_string(index) + " in table '" + tablePath +
                         "'; the table is not indexed");
}

}  // namespace Morvane::DataTableSystem::SoTableSystem::detail
