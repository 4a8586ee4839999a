/*
 * Reads and writes named entries in a record's optional dictionary, which a read never creates.
 */
#include "ads/core/AdsEventDataBase.h"

namespace Morvane::AdsSystem::Core {

std::optional<std::string> AdsEventDataBase::Entry(const char* key) const {
    if (!parameters) return std::nullopt;
    auto it = parameters->find(key);
    if (it == parameters->end()) return std::nullopt;
    // An entry with empty text still counts as present, unlike a missing one.
    return it->second;
}

void AdsEventDataBase::SetEntry(const char* key, std::string value) {
    if (!parameters) parameters.emplace();
    (*parameters)[key] = std::move(value);
}

}  // namespace Morvane::AdsSystem::Core
