#pragma once
// The value-list operations over one holder's children (the database's
// top-level nodes or an object node's children), written once and generated
// for each value kind. Each value is a child of its own under the holder's next
// numeric key; the operations search the children by value. A kind says how a
// value is stored, compared and read (SGChildValueList.cpp).
// Thread: any; every walk holds the database's reentrant lock.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/DateTime.h"
#include "platform/values/Decimal.h"
#include "savegame/tree/SGNodePtr.h"

namespace Morvane::SaveGameSystem {

class SGHolder;

// The value kinds of the lists and the C++ type each one carries.
namespace ValueKind {
struct Text {
    using Value = std::string;
};
struct Int {
    using Value = std::int32_t;
};
struct Float {
    using Value = float;
};
struct Long {
    using Value = std::int64_t;
};
struct Decimal {
    using Value = platform::Decimal;
};
// Stored as an Int entry holding 1 or 0.
struct Bool {
    using Value = bool;
};
// Stored as texts: "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy", "HH:mm:ss".
struct DateTime {
    using Value = platform::DateTime;
};
struct Date {
    using Value = platform::DateTime;
};
struct Time {
    using Value = platform::DateTime;
};
}  // namespace ValueKind

template <class Kind>
class SGChildValueList {
public:
    using Value = typename Kind::Value;
    using Match = std::function<bool(const Value&)>;

    // True when some child equals the value by the kind's comparison. A child
    // whose kind the getter refuses makes it throw the getter's error.
    static bool Has(SGHolder& holder, const Value& value);
    // A new child under the next numeric key, holding the value.
    static SGNodePtr Add(SGHolder& holder, const Value& value);
    // One new child per value, in order, all under one hold of the lock.
    static void AddRange(SGHolder& holder, const std::vector<Value>& values);
    // Deletes the first child that equals the value; true when one was deleted.
    static bool Delete(SGHolder& holder, const Value& value);
    // Deletes every child whose value passes match; returns how many. match runs
    // under the database lock, before anything is deleted.
    static int DeleteAll(SGHolder& holder, const Match& match);
    // The value of the child of this key (the getter with defaultValue); false
    // and defaultValue when there is no such child. Never creates.
    static bool TryGet(SGHolder& holder, std::string_view childKey, const Value& defaultValue, Value& value);
    // The value a missing child gives: "", 0, false or the smallest date-time.
    static Value DefaultValue();
};

extern template class SGChildValueList<ValueKind::Text>;
extern template class SGChildValueList<ValueKind::Int>;
extern template class SGChildValueList<ValueKind::Float>;
extern template class SGChildValueList<ValueKind::Long>;
extern template class SGChildValueList<ValueKind::Decimal>;
extern template class SGChildValueList<ValueKind::Bool>;
extern template class SGChildValueList<ValueKind::DateTime>;
extern template class SGChildValueList<ValueKind::Date>;
extern template class SGChildValueList<ValueKind::Time>;

// Approximate equality of floats: the difference is below a millionth of the
// larger magnitude, or below 8 times the smallest positive float.
bool SGApproximately(float a, float b);

}  // namespace Morvane::SaveGameSystem
