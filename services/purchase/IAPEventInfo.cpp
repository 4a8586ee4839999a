/*
 * Reads and writes the optional where/reason entries of a request record, creating the dictionary
 * only when something is written.
 */
#include "services/purchase/IAPEventInfo.h"

namespace Morvane::IAPSystem {

std::optional<std::string> IAPEventInfo::TextEntry(const char* key) const {
    if (!parameters) return std::nullopt;
    auto it = parameters->find(key);
    if (it == parameters->end()) return std::nullopt;
    // A number or flag under the key counts as no text, so it reads as absent.
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

void IAPEventInfo::SetEntry(const char* key, std::string value) {
    if (!parameters) parameters.emplace();
    (*parameters)[key] = std::move(value);
}

Parameters ParametersWhereReason::Create(const std::string& where, const std::string& reason) {
    Parameters p;
    // Create("shop", "") gives only {"where": "shop"}.
    if (!where.empty()) p["where"] = where;
    if (!reason.empty()) p["reason"] = reason;
    return p;
}

}  // namespace Morvane::IAPSystem
