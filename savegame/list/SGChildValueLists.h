#pragma once
// The value-list operations as members of the database and of every node
// (SGHolder derives from this). The six plain kinds share one name told apart
// by the value's type: a text (std::string, std::string_view or a literal),
// std::int32_t, float, std::int64_t, platform::Decimal or bool; the three date
// kinds carry the suffixes _DateTime, _Date and _Time.
//   node->AddChildValue(7);            node->HasChildValue(true);
//   node->AddChildValueRange({8, 9});  node->DeleteAllChildValue([](std::int32_t v) { return v > 8; });
//   node->AddChildValue_Date(day);     node->TryGetChildValue("level", 5, level);
// A bool is stored as an Int entry holding 1 or 0. Thread: any (the database lock).

#include <concepts>
#include <functional>
#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "savegame/list/SGChildValueList.h"

namespace Morvane::SaveGameSystem {

namespace ListDetail {

// The kind a C++ value type belongs to; no member for a type without a kind.
template <class T>
struct KindOf {};
template <>
struct KindOf<std::string> {
    using type = ValueKind::Text;
};
template <>
struct KindOf<std::string_view> {
    using type = ValueKind::Text;
};
template <>
struct KindOf<const char*> {
    using type = ValueKind::Text;
};
template <>
struct KindOf<char*> {
    using type = ValueKind::Text;
};
template <>
struct KindOf<bool> {
    using type = ValueKind::Bool;
};
template <>
struct KindOf<float> {
    using type = ValueKind::Float;
};
template <>
struct KindOf<platform::Decimal> {
    using type = ValueKind::Decimal;
};
template <std::signed_integral T>
requires(sizeof(T) <= 4 && !std::same_as<T, char>) struct KindOf<T> {
    using type = ValueKind::Int;
};
template <std::signed_integral T>
requires(sizeof(T) == 8) struct KindOf<T> {
    using type = ValueKind::Long;
};

template <class T>
using KindFor = typename KindOf<std::decay_t<T>>::type;

template <class T>
concept PlainValue = requires {
    typename KindFor<T>;
};

// The parameter type of a one-argument test function (lambda, function or std::function).
template <class F>
struct ArgOf {};
template <class R, class A>
struct ArgOf<std::function<R(A)>> {
    using type = std::decay_t<A>;
};
template <class F>
using MatchArg = typename ArgOf<decltype(std::function{std::declval<std::decay_t<F>>()})>::type;

}  // namespace ListDetail

class SGChildValueLists {
public:
    // ---- the six plain kinds ----

    template <ListDetail::PlainValue V>
    bool HasChildValue(const V& value) {
        using K = ListDetail::KindFor<V>;
        return SGChildValueList<K>::Has(Self(), typename K::Value(value));
    }
    template <ListDetail::PlainValue V>
    SGNodePtr AddChildValue(const V& value) {
        using K = ListDetail::KindFor<V>;
        return SGChildValueList<K>::Add(Self(), typename K::Value(value));
    }
    template <std::ranges::input_range R>
    requires ListDetail::PlainValue<std::ranges::range_value_t<R>>
    void AddChildValueRange(const R& values) {
        using K = ListDetail::KindFor<std::ranges::range_value_t<R>>;
        std::vector<typename K::Value> copy;
        for (const auto& v : values) copy.push_back(typename K::Value(v));
        SGChildValueList<K>::AddRange(Self(), copy);
    }
    template <ListDetail::PlainValue V>
    void AddChildValueRange(std::initializer_list<V> values) {
        AddChildValueRange<std::initializer_list<V>>(values);
    }
    template <ListDetail::PlainValue V>
    bool DeleteChildValue(const V& value) {
        using K = ListDetail::KindFor<V>;
        return SGChildValueList<K>::Delete(Self(), typename K::Value(value));
    }
    // The kind is the type of the test's parameter (a generic lambda has none: name it).
    template <class F>
    requires ListDetail::PlainValue<ListDetail::MatchArg<F>>
    int DeleteAllChildValue(F&& match) {
        using K = ListDetail::KindFor<ListDetail::MatchArg<F>>;
        return SGChildValueList<K>::DeleteAll(
            Self(), [&match](const typename K::Value& v) { return static_cast<bool>(match(v)); });
    }
    // The kind is the type of the out value (std::string for a text).
    template <ListDetail::PlainValue V>
    bool TryGetChildValue(std::string_view childKey, const std::type_identity_t<V>& defaultValue, V& value) {
        using K = ListDetail::KindFor<V>;
        static_assert(std::same_as<typename K::Value, V> || std::integral<V>,
                      "TryGetChildValue: the out value must be the kind's own type");
        typename K::Value out{};
        bool found = SGChildValueList<K>::TryGet(Self(), childKey, typename K::Value(defaultValue), out);
        value = static_cast<V>(out);
        return found;
    }
    template <ListDetail::PlainValue V>
    bool TryGetChildValue(std::string_view childKey, V& value) {
        using K = ListDetail::KindFor<V>;
        return TryGetChildValue<V>(childKey, static_cast<V>(SGChildValueList<K>::DefaultValue()), value);
    }

    // ---- date-time, date and time of day ----

    using DateMatch = std::function<bool(const platform::DateTime&)>;

    bool HasChildValue_DateTime(platform::DateTime value) { return DateTimeList::Has(Self(), value); }
    SGNodePtr AddChildValue_DateTime(platform::DateTime value) { return DateTimeList::Add(Self(), value); }
    void AddChildValueRange_DateTime(const std::vector<platform::DateTime>& values) {
        DateTimeList::AddRange(Self(), values);
    }
    bool DeleteChildValue_DateTime(platform::DateTime value) { return DateTimeList::Delete(Self(), value); }
    int DeleteAllChildValue_DateTime(const DateMatch& match) {
        return DateTimeList::DeleteAll(Self(), match);
    }
    bool TryGetChildValue_DateTime(std::string_view childKey, platform::DateTime defaultValue,
                                   platform::DateTime& value) {
        return DateTimeList::TryGet(Self(), childKey, defaultValue, value);
    }
    bool TryGetChildValue_DateTime(std::string_view childKey, platform::DateTime& value) {
        return DateTimeList::TryGet(Self(), childKey, DateTimeList::DefaultValue(), value);
    }

    bool HasChildValue_Date(platform::DateTime value) { return DateList::Has(Self(), value); }
    SGNodePtr AddChildValue_Date(platform::DateTime value) { return DateList::Add(Self(), value); }
    void AddChildValueRange_Date(const std::vector<platform::DateTime>& values) {
        DateList::AddRange(Self(), values);
    }
    bool DeleteChildValue_Date(platform::DateTime value) { return DateList::Delete(Self(), value); }
    int DeleteAllChildValue_Date(const DateMatch& match) { return DateList::DeleteAll(Self(), match); }
    bool TryGetChildValue_Date(std::string_view childKey, platform::DateTime defaultValue,
                               platform::DateTime& value) {
        return DateList::TryGet(Self(), childKey, defaultValue, value);
    }
    bool TryGetChildValue_Date(std::string_view childKey, platform::DateTime& value) {
        return DateList::TryGet(Self(), childKey, DateList::DefaultValue(), value);
    }

    bool HasChildValue_Time(platform::DateTime value) { return TimeList::Has(Self(), value); }
    SGNodePtr AddChildValue_Time(platform::DateTime value) { return TimeList::Add(Self(), value); }
    void AddChildValueRange_Time(const std::vector<platform::DateTime>& values) {
        TimeList::AddRange(Self(), values);
    }
    bool DeleteChildValue_Time(platform::DateTime value) { return TimeList::Delete(Self(), value); }
    int DeleteAllChildValue_Time(const DateMatch& match) { return TimeList::DeleteAll(Self(), match); }
    bool TryGetChildValue_Time(std::string_view childKey, platform::DateTime defaultValue,
                               platform::DateTime& value) {
        return TimeList::TryGet(Self(), childKey, defaultValue, value);
    }
    bool TryGetChildValue_Time(std::string_view childKey, platform::DateTime& value) {
        return TimeList::TryGet(Self(), childKey, TimeList::DefaultValue(), value);
    }

protected:
    SGChildValueLists() = default;
    ~SGChildValueLists() = default;

private:
    using DateTimeList = SGChildValueList<ValueKind::DateTime>;
    using DateList = SGChildValueList<ValueKind::Date>;
    using TimeList = SGChildValueList<ValueKind::Time>;
    // The holder this is a part of.
    SGHolder& Self();
};

}  // namespace Morvane::SaveGameSystem
