#pragma once
// The records of purchase and restore requests: what was asked (with its
// optional where/reason parameters) and how it ended. Plain values, owned by
// whoever holds them.

#include <any>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "services/purchase/IAPError.h"

namespace Morvane::IAPSystem {

// A parameter value: a text, a number or a flag.
using ParameterValue = std::variant<std::string, double, bool>;
using Parameters = std::map<std::string, ParameterValue>;

class IAPEventInfo {
public:
    // Absent until first written.
    std::optional<Parameters> parameters;

    // The entry "where" when it is a text; none otherwise.
    std::optional<std::string> where() const { return TextEntry("where"); }
    std::optional<std::string> reason() const { return TextEntry("reason"); }
    // Writes the entry, making the dictionary on first write.
    void set_where(std::string value) { SetEntry("where", std::move(value)); }
    void set_reason(std::string value) { SetEntry("reason", std::move(value)); }

protected:
    IAPEventInfo() = default;
    explicit IAPEventInfo(std::optional<Parameters> p) : parameters(std::move(p)) {}

private:
    std::optional<std::string> TextEntry(const char* key) const;
    void SetEntry(const char* key, std::string value);
};

struct BeforePurchaseInfo : IAPEventInfo {
    BeforePurchaseInfo() = default;
    BeforePurchaseInfo(std::string id, std::optional<Parameters> p)
        : IAPEventInfo(std::move(p)), productId(std::move(id)) {}
    std::string productId;
};

struct BeforeRestorePurchasesInfo : IAPEventInfo {
    BeforeRestorePurchasesInfo() = default;
    explicit BeforeRestorePurchasesInfo(std::optional<Parameters> p) : IAPEventInfo(std::move(p)) {}
};

struct AfterPurchaseInfo : IAPEventInfo {
    AfterPurchaseInfo() = default;
    AfterPurchaseInfo(std::string id, std::optional<Parameters> p)
        : IAPEventInfo(std::move(p)), productId(std::move(id)) {}
    bool success = false;
    std::string productId;
    std::string receipt;  // the store's receipt of a successful purchase
    IAPError error = IAPError::None;
    std::string errorMessage;
};

struct AfterRestorePurchasesInfo : IAPEventInfo {
    AfterRestorePurchasesInfo() = default;
    explicit AfterRestorePurchasesInfo(std::optional<Parameters> p) : IAPEventInfo(std::move(p)) {}
    bool success = false;
    std::vector<std::string> listProductId;  // the products the store restored
    IAPError error = IAPError::None;
    std::string errorMessage;
};

// A purchase the store completed while no purchase request of the service
// was waiting for it.
struct OnProcessPurchaseData {
    std::string productId;       // the catalogue's id
    std::string productSlug;     // the store's id
    std::any purchaseEventArgs;  // the store's own record, untouched
};

// The purchase layer's where/reason dictionary: "where" when not empty, then
// "reason" when not empty; may come back empty.
struct ParametersWhereReason {
    static Parameters Create(const std::string& where, const std::string& reason);
};

}  // namespace Morvane::IAPSystem
