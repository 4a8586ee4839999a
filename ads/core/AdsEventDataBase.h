#pragma once
// The base of every ads event record: the where/reason dictionary of the
// request that led to it. A plain value; copy it freely.

#include <optional>
#include <string>

#include "ads/core/AdsParameters.h"

namespace Morvane::AdsSystem::Core {

class AdsEventDataBase {
public:
    AdsEventDataBase() = default;
    explicit AdsEventDataBase(OptionalAdsParameters parameters) : parameters(std::move(parameters)) {}

    // The "where" entry, or nothing without a dictionary or an entry.
    std::optional<std::string> Where() const { return Entry("where"); }
    // Creates the dictionary when absent, then adds or replaces the entry.
    void SetWhere(std::string where) { SetEntry("where", std::move(where)); }
    std::optional<std::string> Reason() const { return Entry("reason"); }
    void SetReason(std::string reason) { SetEntry("reason", std::move(reason)); }

    OptionalAdsParameters parameters;

private:
    std::optional<std::string> Entry(const char* key) const;
    void SetEntry(const char* key, std::string value);
};

}  // namespace Morvane::AdsSystem::Core
