// The value-list operations that every holder offers (declared with the tree in
// savegame/tree/SGChildValueList.h), written over the tree's public operations.

#include "savegame/list/SGChildValueList.h"

#include <cmath>
#include <limits>
#include <string>

#include "savegame/list/SGChildValueLists.h"
#include "savegame/tree/NodeType.h"
#include "savegame/tree/SGHolder.h"
#include "savegame/tree/SGNode.h"

namespace Morvane::SaveGameSystem {

// The tolerance grows with the values: 100 and 100.00005 differ by 0.00005, under the limit of
// about 0.0001, and count as equal, while 100 and 100.001 do not. Zero against 0.0000001 is
// unequal, because the limit shrinks with the larger of the two. A NaN on either side gives false.
bool SGApproximately(float a, float b) {
    // 8 times the smallest positive float keeps values next to zero apart
    // unless they are within a few subnormal steps of each other.
    const float tiny = std::numeric_limits<float>::denorm_min() * 8.0f;
    // The comparison is strict, so the floor is also what makes 0 equal 0: without it the limit
    // would be 0, and 0 < 0 is false.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), tiny);
}

// The downcast is unchecked, so it holds only while every SGChildValueLists is the base part of an
// SGHolder. It needs SGHolder's full definition, which this file includes.
SGHolder& SGChildValueLists::Self() {
    return static_cast<SGHolder&>(*this);
}

namespace {

// How each kind stores, compares and reads a value:
//   Store         the setter of a new entry
//   Equals        the comparison of the search (every child is read)
//   stringOnly    the delete operations look at String children only
//   DeleteEquals  the comparison of the single delete
//   Read          what a delete-all test is given
//   Get           the getter with a default
template <class Kind>
struct Rules;

// With stringOnly set, deleting the text "5" passes over an Int child holding 5 without reading
// it, whereas Has reads that child too.
template <>
struct Rules<ValueKind::Text> {
    static constexpr bool stringOnly = true;
    static void Store(SGNode& n, const std::string& v) { n.SetString(v); }
    static bool Equals(const SGNode& n, const std::string& v) { return n.StringValue() == v; }
    static bool DeleteEquals(const SGNode& n, const std::string& v) { return Equals(n, v); }
    static std::string Read(const SGNode& n) { return n.StringValue(); }
    static std::string Get(const SGNode& n, const std::string& d) { return n.GetString(d); }
    static std::string Default() { return ""; }
};

// Search and single delete read through GetInt(0), so a child for which the getter falls back to
// its default matches a search for 0. The delete-all test reads IntValue() instead. As stringOnly
// is false, deletes read children of every node type.
template <>
struct Rules<ValueKind::Int> {
    static constexpr bool stringOnly = false;
    static void Store(SGNode& n, std::int32_t v) { n.SetInt(v); }
    static bool Equals(const SGNode& n, std::int32_t v) { return n.GetInt(0) == v; }
    static bool DeleteEquals(const SGNode& n, std::int32_t v) { return Equals(n, v); }
    static std::int32_t Read(const SGNode& n) { return n.IntValue(); }
    static std::int32_t Get(const SGNode& n, std::int32_t d) { return n.GetInt(d); }
    static std::int32_t Default() { return 0; }
};

template <>
struct Rules<ValueKind::Float> {
    static constexpr bool stringOnly = false;
    static void Store(SGNode& n, float v) { n.SetFloat(v); }
    // Search and single delete share this tolerance. DeleteAll hands the plain FloatValue() to its
    // test, so any tolerance there is up to the caller.
    static bool Equals(const SGNode& n, float v) { return SGApproximately(n.GetFloat(0), v); }
    static bool DeleteEquals(const SGNode& n, float v) { return Equals(n, v); }
    static float Read(const SGNode& n) { return n.FloatValue(); }
    static float Get(const SGNode& n, float d) { return n.GetFloat(d); }
    static float Default() { return 0; }
};

template <>
struct Rules<ValueKind::Long> {
    static constexpr bool stringOnly = false;
    static void Store(SGNode& n, std::int64_t v) { n.SetLong(v); }
    static bool Equals(const SGNode& n, std::int64_t v) { return n.GetLong(0) == v; }
    static bool DeleteEquals(const SGNode& n, std::int64_t v) { return Equals(n, v); }
    static std::int64_t Read(const SGNode& n) { return n.LongValue(); }
    static std::int64_t Get(const SGNode& n, std::int64_t d) { return n.GetLong(d); }
    static std::int64_t Default() { return 0; }
};

// Unlike the int, float and long rules, the comparison reads DecimalValue() and supplies no
// default of its own.
template <>
struct Rules<ValueKind::Decimal> {
    static constexpr bool stringOnly = false;
    static void Store(SGNode& n, const platform::Decimal& v) { n.SetDecimal(v); }
    // Numeric equality: 1.0 equals 1.00.
    static bool Equals(const SGNode& n, const platform::Decimal& v) { return n.DecimalValue() == v; }
    static bool DeleteEquals(const SGNode& n, const platform::Decimal& v) { return Equals(n, v); }
    static platform::Decimal Read(const SGNode& n) { return n.DecimalValue(); }
    static platform::Decimal Get(const SGNode& n, const platform::Decimal& d) { return n.GetDecimal(d); }
    static platform::Decimal Default() { return platform::Decimal(); }
};

template <>
struct Rules<ValueKind::Bool> {
    static constexpr bool stringOnly = false;
    // The entry is an Int of 1 or 0, so an int list and a bool list read each other.
    static void Store(SGNode& n, bool v) { n.SetInt(v ? 1 : 0); }
    static bool Equals(const SGNode& n, bool v) { return n.GetBool(false) == v; }
    static bool DeleteEquals(const SGNode& n, bool v) { return Equals(n, v); }
    static bool Read(const SGNode& n) { return n.BoolValue(); }
    static bool Get(const SGNode& n, bool d) { return n.GetBool(d); }
    static bool Default() { return false; }
};

template <>
struct Rules<ValueKind::DateTime> {
    // The filter goes by node type, not by format: a plain text is a String child as well, so the
    // deletes still read it as a date-time.
    static constexpr bool stringOnly = true;
    static void Store(SGNode& n, platform::DateTime v) { n.SetDateTime(v); }
    static bool Equals(const SGNode& n, platform::DateTime v) { return n.DateTimeValue() == v; }
    static bool DeleteEquals(const SGNode& n, platform::DateTime v) { return Equals(n, v); }
    static platform::DateTime Read(const SGNode& n) { return n.DateTimeValue(); }
    static platform::DateTime Get(const SGNode& n, platform::DateTime d) { return n.GetDateTime(d); }
    static platform::DateTime Default() { return SGNode::DefaultDateTime(); }
};

template <>
struct Rules<ValueKind::Date> {
    static constexpr bool stringOnly = true;
    static void Store(SGNode& n, platform::DateTime v) { n.SetDate(v); }
    // The search compares with the value as given, so a value with a time of
    // day never matches; the delete compares with the value's date.
    static bool Equals(const SGNode& n, platform::DateTime v) { return n.DateValue() == v; }
    // For an entry of 5 March, a value of 5 March 14:30 is deleted here, though Has reports false
    // for the same value.
    static bool DeleteEquals(const SGNode& n, platform::DateTime v) { return n.DateValue() == v.Date(); }
    static platform::DateTime Read(const SGNode& n) { return n.DateValue(); }
    static platform::DateTime Get(const SGNode& n, platform::DateTime d) { return n.GetDate(d); }
    static platform::DateTime Default() { return SGNode::DefaultDate(); }
};

template <>
struct Rules<ValueKind::Time> {
    static constexpr bool stringOnly = true;
    static void Store(SGNode& n, platform::DateTime v) { n.SetTime(v); }
    // Hour, minute and second only.
    static bool Equals(const SGNode& n, platform::DateTime v) { return n.EqualsTime(v); }
    static bool DeleteEquals(const SGNode& n, platform::DateTime v) { return Equals(n, v); }
    static platform::DateTime Read(const SGNode& n) { return n.TimeValue(); }
    static platform::DateTime Get(const SGNode& n, platform::DateTime d) { return n.GetTime(d); }
    static platform::DateTime Default() { return SGNode::DefaultTime(); }
};

}  // namespace

// The walk stops at the first match, so a child whose getter throws matters only when it is
// reached before one. An empty holder gives false.
template <class Kind>
bool SGChildValueList<Kind>::Has(SGHolder& holder, const Value& value) {
    auto guard = holder.Lock();
    // The walk below reads the holder's map directly, so initialization has to come first, under
    // the same lock.
    holder.InitializeIfNot();
    for (const auto& [key, child] : holder.m_dictChildNode)
        if (Rules<Kind>::Equals(*child, value)) return true;
    return false;
}

template <class Kind>
SGNodePtr SGChildValueList<Kind>::Add(SGHolder& holder, const Value& value) {
    // Held across both steps, so another thread that takes the lock never meets the new child
    // before its value is stored.
    auto guard = holder.Lock();
    SGNodePtr child = holder.AddChild();
    // When AddChild gives no child, nothing is stored and the caller receives the null pointer.
    if (child) Rules<Kind>::Store(*child, value);
    return child;
}

template <class Kind>
void SGChildValueList<Kind>::AddRange(SGHolder& holder, const std::vector<Value>& values) {
    auto guard = holder.Lock();
    // Add takes the lock again, which works because it is reentrant. Its result is not looked at,
    // so a value that gets no child does not stop the ones after it. Duplicates are added like any
    // other value.
    for (const auto& value : values) Add(holder, value);
}

// Works in two steps, finding a key and then deleting by it. With the values 3, 5, 5, deleting 5
// removes one of the fives, the first in the map's own order, and leaves the other.
template <class Kind>
bool SGChildValueList<Kind>::Delete(SGHolder& holder, const Value& value) {
    auto guard = holder.Lock();
    holder.InitializeIfNot();
    std::string found;
    // A separate flag records the hit, so no key has to stand for "nothing found".
    bool any = false;
    for (const auto& [key, child] : holder.m_dictChildNode) {
        if (Rules<Kind>::stringOnly && child->GetNodeType() != NodeType::String) continue;
        if (Rules<Kind>::DeleteEquals(*child, value)) {
            // The key is copied because `key` refers into the map entry that is about to be
            // deleted.
            found = key;
            any = true;
            break;
        }
    }
    if (!any) return false;
    // Deleting ends the walk: the map changes under it.
    holder.DeleteChild(found);
    return true;
}

template <class Kind>
int SGChildValueList<Kind>::DeleteAll(SGHolder& holder, const Match& match) {
    // The holder does the walking, locking and counting; this lambda only adapts a node test to a
    // value test. It captures match by reference, so it must not outlive the call. An empty match
    // throws std::bad_function_call as soon as a child reaches it.
    return holder.DeleteAllChild([&match](const SGNodePtr& child) {
        if (Rules<Kind>::stringOnly && child->GetNodeType() != NodeType::String) return false;
        return match(Rules<Kind>::Read(*child));
    });
}

// The result says whether the key exists, not where the value came from: a child whose getter
// falls back to defaultValue still gives true. Without a child, value is overwritten with the
// default, so the caller's earlier content is lost.
template <class Kind>
bool SGChildValueList<Kind>::TryGet(SGHolder& holder, std::string_view childKey, const Value& defaultValue,
                                    Value& value) {
    SGNodePtr child;
    if (!holder.TryGetChild(childKey, child)) {
        value = defaultValue;
        return false;
    }
    value = Rules<Kind>::Get(*child, defaultValue);
    return true;
}

// Rules is local to this file, so this is how code elsewhere reaches a kind's default.
template <class Kind>
typename SGChildValueList<Kind>::Value SGChildValueList<Kind>::DefaultValue() {
    return Rules<Kind>::Default();
}

// The member bodies and Rules are visible only here, and the header declares these instantiations
// extern. A new kind therefore needs a Rules specialization, an extern line in the header and a
// line here; without the last, its users fail to link.
template class SGChildValueList<ValueKind::Text>;
template class SGChildValueList<ValueKind::Int>;
template class SGChildValueList<ValueKind::Float>;
template class SGChildValueList<ValueKind::Long>;
template class SGChildValueList<ValueKind::Decimal>;
template class SGChildValueList<ValueKind::Bool>;
template class SGChildValueList<ValueKind::DateTime>;
template class SGChildValueList<ValueKind::Date>;
template class SGChildValueList<ValueKind::Time>;

}  // namespace Morvane::SaveGameSystem
