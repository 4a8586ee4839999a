// The value lists over a holder's children: keys from the child-key sequence,
// the search and delete comparisons of each kind, the marks they leave, and
// the record they produce. Each behaviour runs on the database and on a node.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/values/DateTime.h"
#include "platform/values/Decimal.h"
#include "savegame/list/SGChildValueList.h"
#include "tests/savegame/tree/RecordingStorage.h"
#include "tests/support/ErrorOf.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;
using platform::DateTime;
using Marks = std::vector<std::string>;

namespace {

// The two kinds of holder, each fresh in its own database.
struct HolderCase {
    const char* name;
    // The holder is returned by reference and belongs to the recorded database, so that database
    // must stay alive for as long as the holder is used.
    std::function<SGHolder&(RecordedDatabase&)> make;
};

const HolderCase kHolders[] = {
    {"database", [](RecordedDatabase& r) -> SGHolder& { return *r.db; }},
    {"object node",
     [](RecordedDatabase& r) -> SGHolder& {
         // Indexing with "tmp" gives the list a child and so turns it into an object node;
         // deleting the child leaves it empty but still an object. The marks from this preparation
         // are taken away, so a test sees only its own.
         SGNodePtr list = r.db["list"];
         list["tmp"];
         list->DeleteChild("tmp");  // an object node (id 101) without children
         r.storage->TakeMarks();
         return *list;  // the tree keeps it alive
     }},
};

std::vector<std::string> Keys(SGHolder& holder) {
    return holder.ChildKeys();
}

using testsupport::ErrorOf;

}  // namespace

// Keys are handed out by a counter that only moves forward, so a key freed by a delete is not
// given to a later entry and cannot come to mean something else.
TEST(SGChildValueList, KeysComeFromTheSequenceAndNeverGoBack) {
    for (const auto& h : kHolders) {
        SCOPED_TRACE(h.name);
        auto r = MakeRecordedDatabase();
        SGHolder& holder = h.make(r);
        SGNodePtr first = holder.AddChildValue(7);
        EXPECT_EQ(first->Key(), "0");
        EXPECT_EQ(first->GetNodeType(), NodeType::Int);
        holder.AddChildValueRange({8, 9});
        EXPECT_EQ(Keys(holder), (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_TRUE(holder.HasChildValue(8));
        EXPECT_FALSE(holder.HasChildValue(11));
        EXPECT_TRUE(holder.DeleteChildValue(8));
        EXPECT_FALSE(holder.DeleteChildValue(8));
        EXPECT_EQ(Keys(holder), (std::vector<std::string>{"0", "2"}));
        // Key "1" is free after the delete, but the counter stood at 2, so the new entry gets "3".
        EXPECT_EQ(holder.AddChildValue(10)->Key(), "3");
        // A key added by name is stepped over.
        holder.AddChild("4");
        // The counter would give "4" next, but the child added by name holds that key, so it moves
        // on to "5" instead of replacing it.
        EXPECT_EQ(holder.AddChildValue(11)->Key(), "5");
    }
}

TEST(SGChildValueList, EachKindStoresItsEntryKind) {
    const DateTime day(2024, 3, 5, 18, 30, 15);
    struct Case {
        const char* name;
        std::function<SGNodePtr(SGHolder&)> add;
        NodeType kind;
        // Left empty for the number kinds, which skips the text check; GetString is called only on
        // entries that hold text.
        std::string text;  // the entry's text, for the text kinds
    };
    // A bool has no entry kind of its own and is kept as an Int. The date kinds are kept as text
    // with the day first, so 5 March 2024 becomes "05-03-2024", and a date or time entry drops the
    // other half of the value.
    const Case cases[] = {
        {"text", [](SGHolder& h) { return h.AddChildValue("abc"); }, NodeType::String, "abc"},
        {"std::string", [](SGHolder& h) { return h.AddChildValue(std::string("x y")); }, NodeType::String,
         "x y"},
        {"int", [](SGHolder& h) { return h.AddChildValue(std::int32_t{-4}); }, NodeType::Int, ""},
        {"float", [](SGHolder& h) { return h.AddChildValue(0.5f); }, NodeType::Float, ""},
        {"long", [](SGHolder& h) { return h.AddChildValue(std::int64_t{1} << 40); }, NodeType::Long, ""},
        {"decimal", [](SGHolder& h) { return h.AddChildValue(platform::Decimal::Parse("12.50")); },
         NodeType::Decimal, ""},
        {"bool is an Int entry", [](SGHolder& h) { return h.AddChildValue(true); }, NodeType::Int, ""},
        {"date-time", [&](SGHolder& h) { return h.AddChildValue_DateTime(day); }, NodeType::String,
         "05-03-2024 18:30:15"},
        {"date", [&](SGHolder& h) { return h.AddChildValue_Date(day); }, NodeType::String, "05-03-2024"},
        {"time", [&](SGHolder& h) { return h.AddChildValue_Time(day); }, NodeType::String, "18:30:15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = MakeRecordedDatabase();
        SGNodePtr entry = c.add(*r.db);
        EXPECT_EQ(entry->GetNodeType(), c.kind);
        if (!c.text.empty()) {
            EXPECT_EQ(entry->GetString(), c.text);
        }
    }
    auto r = MakeRecordedDatabase();
    // True is stored as 1 and false as 0, so once stored a bool cannot be told from those
    // integers.
    EXPECT_EQ(r.db->AddChildValue(true)->GetInt(), 1);
    EXPECT_EQ(r.db->AddChildValue(false)->GetInt(), 0);
}

TEST(SGChildValueList, SearchAndDeleteByKind) {
    // Same day as the value below but with a time of 18:30, which separates comparisons of the
    // whole value from those of the date alone.
    const DateTime evening(2024, 3, 5, 18, 30, 0);
    const DateTime midnight(2024, 3, 5);
    struct Case {
        const char* name;
        std::function<void(SGHolder&)> fill;
        std::function<bool(SGHolder&)> run;
        bool expected;
    };
    // Searches read each child through the getter of the wanted kind. An Int of 2 therefore
    // matches true, and an Undefined child reads as 0 or empty text. The text delete looks at
    // String children only and so passes the Undefined child by. A stored date reads back as
    // midnight: searching with 18:30 compares the full value and fails, while deleting first cuts
    // the argument down to its date and succeeds.
    const Case cases[] = {
        {"bool entry found as bool", [](SGHolder& h) { h.AddChildValue(true); },
         [](SGHolder& h) { return h.HasChildValue(true); }, true},
        {"bool entry found as int 1", [](SGHolder& h) { h.AddChildValue(true); },
         [](SGHolder& h) { return h.HasChildValue(1); }, true},
        {"int 2 reads as bool true", [](SGHolder& h) { h.AddChildValue(2); },
         [](SGHolder& h) { return h.HasChildValue(true); }, true},
        {"Undefined child matches int 0", [](SGHolder& h) { h.AddChild("u"); },
         [](SGHolder& h) { return h.HasChildValue(0); }, true},
        {"Undefined child matches the empty text", [](SGHolder& h) { h.AddChild("u"); },
         [](SGHolder& h) { return h.HasChildValue(""); }, true},
        {"delete of the empty text skips an Undefined child", [](SGHolder& h) { h.AddChild("u"); },
         [](SGHolder& h) { return h.DeleteChildValue(""); }, false},
        {"text is case-sensitive", [](SGHolder& h) { h.AddChildValue("Gold"); },
         [](SGHolder& h) { return h.HasChildValue("gold"); }, false},
        {"decimal compares numerically",
         [](SGHolder& h) { h.AddChildValue(platform::Decimal::Parse("1.0")); },
         [](SGHolder& h) { return h.HasChildValue(platform::Decimal::Parse("1.00")); }, true},
        {"long compares exactly", [](SGHolder& h) { h.AddChildValue(std::int64_t{1} << 40); },
         [](SGHolder& h) { return h.HasChildValue((std::int64_t{1} << 40) + 1); }, false},
        {"float within a millionth", [](SGHolder& h) { h.AddChildValue(1.0f); },
         [](SGHolder& h) { return h.HasChildValue(1.0000001f); }, true},
        {"float beyond a millionth", [](SGHolder& h) { h.AddChildValue(1.0f); },
         [](SGHolder& h) { return h.HasChildValue(1.00001f); }, false},
        {"date search with a time of day never matches", [&](SGHolder& h) { h.AddChildValue_Date(evening); },
         [&](SGHolder& h) { return h.HasChildValue_Date(evening); }, false},
        {"date search at midnight matches", [&](SGHolder& h) { h.AddChildValue_Date(evening); },
         [&](SGHolder& h) { return h.HasChildValue_Date(midnight); }, true},
        {"date delete compares the value's date", [&](SGHolder& h) { h.AddChildValue_Date(evening); },
         [&](SGHolder& h) { return h.DeleteChildValue_Date(evening) && h.ChildCount() == 0; }, true},
        {"time matches on another day",
         [](SGHolder& h) { h.AddChildValue_Time(DateTime(2020, 1, 1, 8, 15, 0)); },
         [](SGHolder& h) { return h.HasChildValue_Time(DateTime(2031, 7, 9, 8, 15, 0)); }, true},
        {"time delete skips other entries",
         [](SGHolder& h) {
             // The integer comes first, so the delete has to get past an entry that is no time at
             // all before it reaches the match.
             h.AddChildValue(5);
             h.AddChildValue_Time(DateTime(2020, 1, 1, 8, 15, 0));
         },
         [](SGHolder& h) {
             // The remaining count of 1 shows that only the time entry went and the integer
             // stayed. The search value has another day, which a time comparison ignores.
             return h.DeleteChildValue_Time(DateTime(2031, 7, 9, 8, 15, 0)) && h.ChildCount() == 1;
         },
         true},
        {"date-time compares the whole value", [&](SGHolder& h) { h.AddChildValue_DateTime(evening); },
         [&](SGHolder& h) {
             return h.HasChildValue_DateTime(evening) && !h.HasChildValue_DateTime(midnight);
         },
         true},
        {"value node holder has no children", [](SGHolder&) {},
         [](SGHolder& h) { return h.HasChildValue(0); }, false},
    };
    for (const auto& h : kHolders) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(h.name) + ": " + c.name);
            // Every pair of holder and case gets its own database, so entries from one fill cannot
            // satisfy the search of another.
            auto r = MakeRecordedDatabase();
            SGHolder& holder = h.make(r);
            c.fill(holder);
            EXPECT_EQ(c.run(holder), c.expected);
        }
    }
}

// A child of the wrong kind is not passed over by the integer calls or the text search: the
// getter's error ends the whole call. A list of mixed kinds can therefore only be searched for a
// kind if every child visited can be read as it.
TEST(SGChildValueList, ChildrenTheGetterRefusesFailTheCall) {
    struct Case {
        const char* name;
        std::function<void(SGHolder&)> fill;
        std::function<void(SGHolder&)> run;
        const char* error;
    };
    // Indexing the added child with "x" gives it a child of its own and makes it an object node,
    // which has no primitive value to compare.
    const Case cases[] = {
        {"int search over a text child", [](SGHolder& h) { h.AddChildValue("a"); },
         [](SGHolder& h) { h.HasChildValue(0); }, "Node value is not number"},
        {"int delete over a text child", [](SGHolder& h) { h.AddChildValue("a"); },
         [](SGHolder& h) { h.DeleteChildValue(3); }, "Node value is not number"},
        {"text search over an int child", [](SGHolder& h) { h.AddChildValue(1); },
         [](SGHolder& h) { h.HasChildValue("a"); }, "Node value is not string"},
        {"int search over an object child", [](SGHolder& h) { h.AddChild("o")["x"]; },
         [](SGHolder& h) { h.HasChildValue(0); }, "Node value is not primitive"},
        {"int delete-all over a text child", [](SGHolder& h) { h.AddChildValue("a"); },
         [](SGHolder& h) { h.DeleteAllChildValue([](std::int32_t) { return true; }); },
         "Node value is not number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = MakeRecordedDatabase();
        c.fill(*r.db);
        // Taken before the failing call, because a delete that fails halfway must leave all
        // children in place.
        const int before = r.db->ChildCount();
        EXPECT_EQ(ErrorOf([&] { c.run(*r.db); }), c.error);
        EXPECT_EQ(r.db->ChildCount(), before);  // nothing was deleted
    }
    // The text and date deletes only look at String children, so others are no error.
    auto r = MakeRecordedDatabase();
    r.db->AddChildValue(1);
    r.db->AddChild("o")["x"];
    // These calls find no String child, so they report that nothing was deleted where the integer
    // forms above would have failed.
    EXPECT_FALSE(r.db->DeleteChildValue("a"));
    EXPECT_FALSE(r.db->DeleteChildValue_Date(DateTime(2024, 1, 1)));
    EXPECT_EQ(r.db->DeleteAllChildValue([](const std::string&) { return true; }), 0);
}

// The cases fit a limit that is the larger of a millionth of the bigger magnitude and eight times
// the smallest positive float, with the difference strictly below it. At 1e7 the limit is about
// 10, so a difference of 1 counts as equal and 16 does not.
TEST(SGChildValueList, FloatsCompareWithTheSmallestPositiveFloatNearZero) {
    struct Case {
        float a, b;
        bool equal;
    };
    // Near zero the relative limit shrinks to nothing and only the fixed one is left: 7 times this
    // value still equals zero, 8 times does not, and 1e-30, tiny as it is, lies far above it.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Case cases[] = {
        {1.0f, 1.0000001f, true},   {1e7f, 1e7f + 1.0f, true}, {1e7f, 1e7f + 16.0f, false},
        {0.0f, 7 * tiny, true},     {0.0f, 8 * tiny, false},   {0.0f, 1e-30f, false},
        {-2.5f, -2.5000001f, true}, {-1.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(SGApproximately(c.a, c.b), c.equal);
        // Swapping the arguments must not change the answer, since in a search one side is the
        // stored value and the other the wanted one.
        EXPECT_EQ(SGApproximately(c.b, c.a), c.equal);
        auto r = MakeRecordedDatabase();
        r.db->AddChildValue(c.a);
        EXPECT_EQ(r.db->HasChildValue(c.b), c.equal);
    }
}

TEST(SGChildValueList, DeleteAllPassesEachKindItsValueAndMarksLikeDeleteAllChild) {
    for (const auto& h : kHolders) {
        SCOPED_TRACE(h.name);
        auto r = MakeRecordedDatabase();
        SGHolder& holder = h.make(r);
        // The storage records what has to be saved: "db" for the database's own record, the node
        // id for a node. The object node made above has id 101.
        const std::string mark = (&holder == r.db.get()) ? "db" : "101";
        // No children: 0 and nothing marked.
        EXPECT_EQ(holder.DeleteAllChildValue([](std::int32_t) { return true; }), 0);
        EXPECT_TRUE(r.storage->TakeMarks().empty());

        // The four values get the keys "0" to "3". The test v > 8 then removes 9 and 12, which
        // leaves "0" and "1" with 3 and 8.
        holder.AddChildValueRange(std::vector<std::int32_t>{3, 8, 9, 12});
        r.storage->TakeMarks();
        // Children, no match: 0, and the holder is marked all the same.
        EXPECT_EQ(holder.DeleteAllChildValue([](std::int32_t) { return false; }), 0);
        // The mark depends on there being children to test, not on a deletion, so a caller cannot
        // conclude from a mark that something was removed.
        EXPECT_EQ(r.storage->TakeMarks(), Marks{mark});
        EXPECT_EQ(holder.DeleteAllChildValue([](std::int32_t v) { return v > 8; }), 2);
        EXPECT_EQ(Keys(holder), (std::vector<std::string>{"0", "1"}));
        // The bool kind reads the same entries as bools.
        EXPECT_EQ(holder.DeleteAllChildValue([](bool v) { return v; }), 2);
        EXPECT_EQ(holder.ChildCount(), 0);
    }
    // Text and date kinds hand only String children to the test.
    auto r = MakeRecordedDatabase();
    r.db->AddChildValue("keep");
    r.db->AddChildValue(4);
    r.db->AddChildValue_Date(DateTime(2024, 3, 5));
    r.db->AddChildValue_Date(DateTime(2025, 3, 5));
    std::vector<std::string> seen;
    // The test sees three texts, "keep" and the two dates in their stored form. The integer 4 is
    // left out without an error.
    EXPECT_EQ(r.db->DeleteAllChildValue([&](std::string_view v) {
        seen.emplace_back(v);
        return false;
    }),
              0);
    EXPECT_EQ(seen.size(), 3u);
    // This entry has to go before the date form runs, because it is a String that cannot be read
    // as a date.
    EXPECT_TRUE(r.db->DeleteChildValue("keep"));
    EXPECT_EQ(r.db->DeleteAllChildValue_Date([](const DateTime& d) { return d.Year() == 2024; }), 1);
    // Left over are the integer, which the date form never looks at, and the date from 2025.
    EXPECT_EQ(r.db->ChildCount(), 2);
    r.db->AddChildValue("keep");
    // "keep" is a String child that is no date: the date test fails on it with the getter's error.
    EXPECT_EQ(ErrorOf([&] { r.db->DeleteAllChildValue_Date([](const DateTime&) { return true; }); }),
              "String was not recognized as a valid DateTime.");
    // The test accepts any date, yet the 2025 entry is still there as well. Nothing is removed
    // before the whole pass over the children has succeeded.
    EXPECT_EQ(r.db->ChildCount(), 3);
}

TEST(SGChildValueList, TryGetReadsAnyChildAndNeverCreates) {
    auto r = MakeRecordedDatabase();
    std::int32_t level = -1;
    // The output is written even when the child is missing: with the given default, here 5, or
    // with the kind's zero value in the form without one. What the variable held before is lost
    // either way.
    EXPECT_FALSE(r.db->TryGetChildValue("level", 5, level));
    EXPECT_EQ(level, 5);
    EXPECT_FALSE(r.db->TryGetChildValue("level", level));
    EXPECT_EQ(level, 0);
    // Looking up a missing name must leave no trace, neither a child nor a mark, unlike the
    // indexing below, which creates the child it names.
    EXPECT_EQ(r.db->ChildCount(), 0);
    EXPECT_TRUE(r.storage->TakeMarks().empty());

    r.db["level"]->SetInt(7);
    r.db["name"]->SetString("ann");
    r.db["u"];
    EXPECT_TRUE(r.db->TryGetChildValue("level", 5, level));
    EXPECT_EQ(level, 7);
    std::string name;
    EXPECT_TRUE(r.db->TryGetChildValue("name", name));
    EXPECT_EQ(name, "ann");
    bool flag = false;
    EXPECT_TRUE(r.db->TryGetChildValue("level", flag));
    EXPECT_TRUE(flag);
    float f = 0;
    // The result tells whether the child exists, not whether it holds a value, so true can come
    // together with the default.
    EXPECT_TRUE(r.db->TryGetChildValue("u", 2.5f, f));  // an Undefined child gives the default
    EXPECT_EQ(f, 2.5f);
    DateTime when;
    EXPECT_FALSE(r.db->TryGetChildValue_Date("missing", DateTime(2024, 1, 2), when));
    EXPECT_EQ(when, DateTime(2024, 1, 2));
    // False stands only for a missing child. One that exists but holds the wrong kind fails with
    // the getter's error, so callers cannot use this form to probe for a kind.
    EXPECT_EQ(ErrorOf([&] { r.db->TryGetChildValue("name", 5, level); }), "Node value is not number");
}

// A node's children are kept in a record of its own, and the database record names just its id.
// Reaching the node does not load that record, so a delete must read it first or it would find no
// children and report no match.
TEST(SGChildValueList, DeleteReadsAnUnloadedNodeFirst) {
    JsonValue child = JsonValue::MakeObject();
    child.Add("nType", JsonValue::MakeInteger(1));
    child.Add("nId", JsonValue::MakeInteger(101));
    JsonValue childs = JsonValue::MakeObject();
    childs.Add("tags", child);
    JsonValue dbRecord = JsonValue::MakeObject();
    dbRecord.Add("nIdSeq", JsonValue::MakeInteger(101));
    // The counter holds the last key given out, so -1 means that none has been used. The child
    // "tags" was named by hand and does not count.
    dbRecord.Add("cSeq", JsonValue::MakeInteger(-1));
    dbRecord.Add("childs", childs);

    JsonValue entry = JsonValue::MakeObject();
    entry.Add("nType", JsonValue::MakeInteger(10));
    entry.Add("val", JsonValue::MakeString("red"));
    JsonValue tagChilds = JsonValue::MakeObject();
    tagChilds.Add("0", entry);
    JsonValue nodeRecord = JsonValue::MakeObject();
    // Key "0" is the last one given out. The entry is deleted below, but the counter stays, so the
    // next key is "1".
    nodeRecord.Add("cSeq", JsonValue::MakeInteger(0));
    nodeRecord.Add("childs", tagChilds);

    auto r = MakeRecordedDatabase(dbRecord, {{101, nodeRecord}});
    SGNodePtr tags = r.db["tags"];
    EXPECT_FALSE(tags->IsInitialized());
    EXPECT_TRUE(tags->DeleteChildValue("red"));
    // Exactly one load, caused by the delete and not by the lookup before it.
    EXPECT_EQ(r.storage->nodeLoads, std::vector<std::int64_t>{101});
    EXPECT_EQ(tags->ChildCount(), 0);
    // Only the node's own record changed. The database record still names the same child and id,
    // so it is not marked.
    EXPECT_EQ(r.storage->TakeMarks(), Marks{"101"});
    // The sequence read from the record goes on.
    EXPECT_EQ(tags->AddChildValue("blue")->Key(), "1");
}

TEST(SGChildValueList, AddingToAValueNodeMakesItAnObjectNode) {
    auto r = MakeRecordedDatabase();
    SGNodePtr list = r.db["list"];
    // A plain value lives in its parent's record and needs no node id. The number is given to it
    // here so that the change of kind below starts from a real value.
    list->SetInt(3);
    r.storage->TakeMarks();
    SGNodePtr entry = list->AddChildValue(9);
    EXPECT_EQ(list->GetNodeType(), NodeType::Object);
    // On becoming an object node it receives the first id of a new database, whose counter starts
    // at 100.
    EXPECT_EQ(list->NodeId(), 101);
    EXPECT_EQ(entry->Key(), "0");
    EXPECT_EQ(entry->Parent(), list);
}

TEST(SGChildValueList, RecordsOfAListAreThePlainChildEntries) {
    auto r = MakeRecordedDatabase();
    r.db->AddChildValue(7);
    r.db->AddChildValue(true);
    r.db->AddChildValue("a\"b");
    r.db->AddChildValue(0.5f);
    r.db->AddChildValue_Time(DateTime(2024, 3, 5, 8, 5, 9));
    // The id counter is still 100, because value entries take no node id, while the key counter is
    // 4 after the keys "0" to "4". Nothing in the record marks it as a list: true appears as an
    // Int of 1 and the time as padded text. The expected text is compared as a whole, so the order
    // of the fields is fixed too.
    EXPECT_EQ(
        r.db->ToJson(),
        R"({"nIdSeq":100,"cSeq":4,"childs":{"0":{"nType":20,"val":7},"1":{"nType":20,"val":1},)"
        R"("2":{"nType":10,"val":"a\"b"},"3":{"nType":21,"val":0.5},"4":{"nType":10,"val":"08:05:09"}}})");
}
