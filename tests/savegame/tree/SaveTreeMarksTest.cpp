// Which record each tree operation reports to the storage, node-id assignment,
// child keys and deletion, against a recording storage.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "savegame/record/JsonReader.h"
#include "tests/savegame/tree/RecordingStorage.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;
using Marks = std::vector<std::string>;

// Drives a tree through its public operations and reads back the list of marks the storage
// recorded: "db" for the database record, a number for a node's record, and "del:" with a number
// for a deleted one. TakeMarks returns the marks and empties the list, so a test calls it after
// its setup and again after the step under test. Creating or changing a child marks the record
// that holds it, and an undefined node gets an id and a record of its own only when it first
// becomes an object.
TEST(SaveTreeMarks, FirstObjectNodeGetsId101AndMarksAllThreeRecords) {
    auto [storage, db] = MakeRecordedDatabase();
    EXPECT_EQ(db->NodeIdSeq(), 100);
    EXPECT_EQ(db->ChildKeySeq(), -1);
    SGNodePtr a = db["a"];
    EXPECT_EQ(a->GetNodeType(), NodeType::Undefined);
    // a is still undefined and has no record, so only the database record that lists it changes.
    EXPECT_EQ(storage->TakeMarks(), Marks{"db"});
    SGNodePtr b = a["b"];
    EXPECT_EQ(a->GetNodeType(), NodeType::Object);
    EXPECT_EQ(a->NodeId(), 101);
    EXPECT_EQ(db->NodeIdSeq(), 101);
    EXPECT_EQ(b->GetNodeType(), NodeType::Undefined);
    EXPECT_EQ(b->Parent(), a);
    // Root is the top-level node of the branch and not the database.
    EXPECT_EQ(b->Root(), a);
    // The new id (database record), the holder of a (database record), a's own new record.
    EXPECT_EQ(storage->TakeMarks(), (Marks{"db", "db", "101"}));
    // Reaching existing nodes marks nothing.
    db["a"]["b"];
    EXPECT_TRUE(storage->TakeMarks().empty());
}

TEST(SaveTreeMarks, EachOperationMarksItsHolderRecord) {
    auto [storage, db] = MakeRecordedDatabase();
    // money gets id 101 and bag gets 102 at their first children. The expected marks below depend
    // on this order.
    SGNodePtr money = db["money"];
    money["coin"];
    SGNodePtr bag = db["bag"];
    bag["x"];
    bag->DeleteChild("x");  // an object node (id 102) left without children
    storage->TakeMarks();

    struct Case {
        const char* name;
        std::function<void()> change;
        Marks expected;
    };
    // The rows run in order on one tree: level and gem are made by earlier rows and deleted by
    // later ones. Setting the new top-level node marks the database twice, once for adding it and
    // once for its value. Deleting bag reports its own record and then its holder.
    const Case cases[] = {
        {"setter on a child", [&] { db["money"]["coin"]->SetInt(5); }, {"101"}},
        {"setter of the same value still marks", [&] { db["money"]["coin"]->SetInt(5); }, {"101"}},
        {"setter on a top-level node", [&] { db["level"]->SetInt(3); }, {"db", "db"}},
        {"new child of an object node", [&] { db["money"]["gem"]; }, {"101"}},
        {"delete a child", [&] { money->DeleteChild("gem"); }, {"101"}},
        {"delete a missing child", [&] { money->DeleteChild("nope"); }, {}},
        {"delete a top-level value", [&] { db->DeleteChild("level"); }, {"db"}},
        {"delete all on a holder without children", [&] { bag->DeleteAllChild(); }, {}},
        {"delete all on a holder with children", [&] { money->DeleteAllChild(); }, {"101"}},
        {"delete through the node", [&] { db["bag"]->Delete(); }, {"del:102", "db"}},
        {"increase the node id sequence", [&] { db->IncreaseNodeIdSeq(); }, {"db"}},
    };
    for (const auto& c : cases) {
        // Drops whatever is left over, so each row is compared with its own marks alone.
        storage->TakeMarks();
        c.change();
        EXPECT_EQ(storage->TakeMarks(), c.expected) << c.name;
    }
}

TEST(SaveTreeMarks, SetterTurnsObjectIntoValueAndIndexingTurnsItBack) {
    auto [storage, db] = MakeRecordedDatabase();
    db["a"]["b"]->SetInt(1);
    // The setter changes the kind but leaves the children in memory, which is why b can return
    // below.
    db["a"]->SetInt(7);
    EXPECT_EQ(db["a"]->GetNodeType(), NodeType::Int);
    EXPECT_EQ(db["a"]->NodeId(), 101);  // the entry keeps its id
    storage->TakeMarks();
    SGNodePtr b = db["a"]["b"];
    EXPECT_EQ(db["a"]->GetNodeType(), NodeType::Object);
    EXPECT_EQ(b->GetInt(), 1);
    EXPECT_EQ(db->NodeIdSeq(), 101);  // no new id
    // Only a's entry in the database record changed. Its own record is not marked, since b was
    // there already and no child was added.
    EXPECT_EQ(storage->TakeMarks(), Marks{"db"});
    // Being an object again, a no longer gives out the 7 set earlier.
    EXPECT_THROW(db["a"]->GetInt(), SGNodeValueError);
}

TEST(SaveTreeMarks, IndexingAnIntNodeMakesItAnObject) {
    auto [storage, db] = MakeRecordedDatabase();
    db["n"]->SetInt(7);
    db["n"]["x"];
    // The catch block is needed for the exact text. FAIL covers the case where nothing is thrown.
    try {
        db["n"]->GetInt();
        FAIL();
    } catch (const SGNodeValueError& e) {
        EXPECT_STREQ(e.what(), "Node value is not primitive");
    }
}

TEST(SaveTreeMarks, AddChildStepsOverTakenKeysAndNeverGoesBack) {
    auto [storage, db] = MakeRecordedDatabase();
    SGNodePtr list = db["list"];
    EXPECT_EQ(list->AddChild()->Key(), "0");
    EXPECT_EQ(list->AddChild()->Key(), "1");
    // Takes the key the counter would hand out next, so AddChild has to step over it and give 3.
    list["2"];
    EXPECT_EQ(list->AddChild()->Key(), "3");
    list->DeleteAllChild();
    // The counter is kept after all children are deleted, so a key from before is not given to a
    // new node.
    EXPECT_EQ(list->AddChild()->Key(), "4");
    // The database counts its own children's keys apart from list's, and starts at 0 although it
    // already holds a child.
    EXPECT_EQ(db->AddChild()->Key(), "0");
    EXPECT_EQ(db->ChildKeySeq(), 0);
}

TEST(SaveTreeMarks, DeleteAllChildWithMatchCountsAndKeepsOrder) {
    auto [storage, db] = MakeRecordedDatabase();
    SGNodePtr list = db["list"];
    // The int index makes the keys "0" to "5", each holding its own number, so the even values are
    // at the even keys.
    for (int i = 0; i < 6; ++i) list[i]->SetInt(i);
    storage->TakeMarks();
    int removed = list->DeleteAllChild([](const SGNodePtr& n) { return n->GetInt() % 2 == 0; });
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(list->ChildKeys(), (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_EQ(storage->TakeMarks(), Marks{"101"});
    // The marks depend on the holder having children and not on a match, so the result is 0 and
    // the record is still marked.
    EXPECT_EQ(list->DeleteAllChild([](const SGNodePtr&) { return false; }), 0);
    EXPECT_EQ(storage->TakeMarks(), Marks{"101"});  // marks even when nothing matched
    SGNodePtr empty = db["empty"];
    storage->TakeMarks();
    // A holder without children returns before it marks anything.
    EXPECT_EQ(empty->DeleteAllChild([](const SGNodePtr&) { return true; }), 0);
    EXPECT_TRUE(storage->TakeMarks().empty());
}

TEST(SaveTreeMarks, DeletingANeverReadSubtreeLoadsItAndReportsEveryObjectNode) {
    // The records form a chain: the database holds a (101), a holds b (102) and b holds c (103).
    auto record = JsonReader::Parse(R"({"nIdSeq":103,"cSeq":-1,"childs":{"a":{"nType":1,"nId":101}}})");
    std::map<std::int64_t, JsonValue> nodes;
    nodes[101] =
        JsonReader::Parse(R"({"cSeq":-1,"childs":{"b":{"nType":1,"nId":102},"v":{"nType":20,"val":1}}})");
    nodes[102] = JsonReader::Parse(R"({"cSeq":-1,"childs":{"c":{"nType":1,"nId":103}}})");
    auto [storage, db] = MakeRecordedDatabase(record, nodes);
    // Keeps a alive past the deletion, so its flag can still be read.
    SGNodePtr a = db["a"];
    db->DeleteChild("a");
    EXPECT_TRUE(a->IsDeleted());
    // Parents are loaded before children, because the ids further down are known only from the
    // record above.
    EXPECT_EQ(storage->nodeLoads, (std::vector<std::int64_t>{101, 102, 103}));
    Marks marks = storage->TakeMarks();
    // The order in which the deletions are reported is left open, so the marks are sorted before
    // comparing.
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (Marks{"db", "del:101", "del:102", "del:103"}));
}

TEST(SaveTreeMarks, EmptyKeysAreRefusedWithTheirLogs) {
    platform::LogCapture logs;
    auto [storage, db] = MakeRecordedDatabase();
    EXPECT_EQ(db[""], nullptr);
    EXPECT_EQ(db["a"][""], nullptr);
    SGNodePtr out;
    EXPECT_FALSE(db->TryGetChild("", out));
    db->DeleteChild("");
    // One message for each of the four calls: two lookups, one TryGetChild and one DeleteChild.
    EXPECT_EQ(logs.Count("Child key cannot empty"), 4);
    // An empty path logs on a node, while the same call on the database below returns false
    // without this message.
    EXPECT_FALSE(db["a"]->TryGetChild(out, std::initializer_list<std::string_view>{}));
    EXPECT_TRUE(logs.Contains("Child keys cannot empty"));
    // Removes the message just checked, so its absence can be tested for the database.
    logs.Clear();
    EXPECT_FALSE(db->TryGetChild(out, std::initializer_list<std::string_view>{}));
    EXPECT_FALSE(logs.Contains("Child keys cannot empty"));
    db->DeleteChild("missing");
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Has no child with this key to delete: missing"));
}

TEST(SaveTreeMarks, PathLookupNeverCreates) {
    platform::LogCapture logs;
    auto [storage, db] = MakeRecordedDatabase();
    db["a"]["b"]["c"]->SetInt(1);
    storage->TakeMarks();
    SGNodePtr out;
    EXPECT_TRUE(db->TryGetChild(out, {"a", "b", "c"}));
    EXPECT_EQ(out->GetInt(), 1);
    // The lookup stops at the missing x. It clears out, which still held the node found before, so
    // a caller cannot mistake it for a result.
    EXPECT_FALSE(db->TryGetChild(out, {"a", "x", "c"}));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(db["a"]->HasChild("x"));
    // The empty key is met only after a and b were found, so each step of a path is checked, not
    // just the first.
    EXPECT_FALSE(db->TryGetChild(out, {"a", "b", ""}));
    EXPECT_TRUE(logs.Contains("Child key cannot empty"));
    // The failed lookups for x would have left a mark if they had created a child.
    EXPECT_TRUE(storage->TakeMarks().empty());
    EXPECT_FALSE(db->HasChild(""));
}

TEST(SaveTreeMarks, IndexRangesAndEnumeration) {
    auto [storage, db] = MakeRecordedDatabase();
    for (const char* k : {"z", "y", "x"}) db[k]->SetInt(1);
    EXPECT_EQ(db->GetChildAt(0)->Key(), "z");
    // The child count, 3 here, is one past the last index.
    EXPECT_THROW(db->GetChildAt(db->ChildCount()), std::out_of_range);
    EXPECT_THROW(db->GetChildAt(-1), std::out_of_range);
    EXPECT_THROW(db->DeleteChildAt(3), std::out_of_range);
    std::vector<std::string> order;
    // The keys were added in the order z, y, x, so sorted output would fail here.
    for (const auto& node : db->GetEnumerableExactOrder()) order.push_back(node->Key());
    EXPECT_EQ(order, (std::vector<std::string>{"z", "y", "x"}));
    int count = 0;
    for (const auto& node : db->GetEnumerator()) count += node ? 1 : 0;
    EXPECT_EQ(count, 3);
    auto e = db->GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    db["w"];  // same thread: the lock is reentrant, the next step sees the change
    // w was added after the first step, and the enumeration refuses to go on over a changed set of
    // children.
    EXPECT_THROW(e.MoveNext(), std::logic_error);
    e.Dispose();
    // The arguments are a first and a last index, so an end before the start is an invalid
    // argument and not a range error.
    EXPECT_THROW(db->InitializeChildRange(2, 1), std::invalid_argument);
    EXPECT_THROW(db->InitializeChildRange(-1, 0), std::out_of_range);
    // With w there are four children, at indexes 0 to 3, so a last index of 4 is out of range.
    EXPECT_THROW(db->InitializeChildRange(0, 4), std::out_of_range);
}
