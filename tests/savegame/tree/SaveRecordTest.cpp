// The record texts the tree builds, byte for byte, and what it reads back from
// records, including damaged and crafted ones.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "savegame/record/JsonReader.h"
#include "tests/savegame/tree/RecordingStorage.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;
using platform::Decimal;

// Builds trees through indexing and setters and compares the record text they produce, then feeds
// records to new databases and checks the nodes that come out. Each holder writes a record of its
// own: a value child is written inside its parent's record, while an object child leaves only its
// type and node id there. A nested tree is therefore read back from the database record plus a map
// from node id to node record. Bad input is expected to end in a usable tree and a logged error,
// not in an exception.
TEST(SaveRecord, ExampleRecordsAreByteExact) {
    auto [storage, db] = MakeRecordedDatabase();
    EXPECT_EQ(db->ToJson(), R"({"nIdSeq":100,"cSeq":-1,"childs":{}})");
    db["level"]->SetInt(3);
    EXPECT_EQ(db->ToJson(), R"({"nIdSeq":100,"cSeq":-1,"childs":{"level":{"nType":20,"val":3}}})");
    // Indexing money makes it an object with the first free id, 101, so nIdSeq moves from 100 to
    // 101. The coin does not show in the database record, only in money's own.
    db["money"]["coin"]->SetDecimal(Decimal(200));
    EXPECT_EQ(
        db->ToJson(),
        R"({"nIdSeq":101,"cSeq":-1,"childs":{"level":{"nType":20,"val":3},"money":{"nType":1,"nId":101}}})");
    EXPECT_EQ(db["money"]->ToJson(), R"({"cSeq":-1,"childs":{"coin":{"nType":23,"val":"200"}}})");
    // Adding and deleting a child leaves an object node without children, which still writes a
    // full record with an empty childs object.
    db["empty"]["x"];
    db["empty"]->DeleteChild("x");
    EXPECT_EQ(db["empty"]->ToJson(), R"({"cSeq":-1,"childs":{}})");
}

TEST(SaveRecord, ChildrenAreWrittenInInsertionOrderAfterDeletesAndReadds) {
    // The writer copies the children in the map's order and sorts them back:
    // enough keys that the map's own order differs from the insertion order.
    auto [storage, db] = MakeRecordedDatabase();
    SGNodePtr holder = db["h"];
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // 7 and 40 share no factor, so the 40 keys are all different and come in a scattered
        // order: k0, k7, k14, k21, k28, k35, k2 and so on.
        const std::string key = "k" + std::to_string((i * 7) % 40);
        holder[key]->SetInt(i);
        expected.push_back(key);
    }
    // Deleted keys leave; a key added again goes to the end; a match keeps the rest in order.
    holder->DeleteChild("k7");
    holder->DeleteChild("k0");
    // The key is back under a new node, so it must appear last and not in its old second place.
    holder["k7"]->SetInt(99);
    holder->DeleteAllChild([](const SGNodePtr& n) { return n->Key() == "k14" || n->Key() == "k21"; });
    // k7 is erased from its old place here and appended below. The three other keys stay gone.
    std::erase_if(expected,
                  [](const std::string& k) { return k == "k7" || k == "k0" || k == "k14" || k == "k21"; });
    expected.push_back("k7");
    auto keysOf = [](const std::string& text) {
        std::vector<std::string> keys;
        const JsonValue record = JsonReader::Parse(text);
        // Members are walked in the order they stand in the text, so the result shows the written
        // order.
        for (const auto& [key, entry] : record.Find("childs")->Members()) keys.push_back(key);
        return keys;
    };
    const std::string text = holder->ToJson();
    EXPECT_EQ(keysOf(text), expected);
    EXPECT_EQ(holder->ChildKeys(), expected);
    // Read back from that record, the children keep the order, and so does the next record.
    ASSERT_EQ(holder->NodeId(), 101);
    // The database record names h with id 101 and the map supplies the text written above under
    // that id. This is why the id is asserted first.
    auto again = MakeRecordedDatabase(
        JsonReader::Parse(R"({"nIdSeq":101,"cSeq":-1,"childs":{"h":{"nType":1,"nId":101}}})"),
        {{101, JsonReader::Parse(text)}});
    SGNodePtr reloaded = again.db["h"];
    EXPECT_EQ(reloaded->ChildKeys(), expected);
    // A child added after a reload must sort behind the ones that were read, so reading has to
    // carry the order on and not restart it.
    reloaded["new"]->SetInt(1);
    expected.push_back("new");
    EXPECT_EQ(keysOf(reloaded->ToJson()), expected);
}

TEST(SaveRecord, EntriesByKind) {
    auto [storage, db] = MakeRecordedDatabase();
    SGNodePtr v = db["v"];
    struct Case {
        const char* key;
        // The setter takes the node itself, so a row can leave it undefined or turn it into an
        // object by indexing it.
        std::function<void(SGNode&)> set;
        const char* entry;
    };
    // v becomes an object with id 101 at the first row, so the object row gets 102. A bool is
    // written as 1, and a decimal as text, which keeps its scale. A float is written with up to 15
    // significant digits, so 1.1f shows as 1.10000002384186. Dates carry the same type number as
    // strings.
    const Case cases[] = {
        {"u", [](SGNode&) {}, R"({"nType":0})"},
        {"o", [](SGNode& n) { (void)n["x"]; }, R"({"nType":1,"nId":102})"},
        {"i", [](SGNode& n) { n.SetInt(3); }, R"({"nType":20,"val":3})"},
        {"b", [](SGNode& n) { n.SetBool(true); }, R"({"nType":50,"val":1})"},
        {"f", [](SGNode& n) { n.SetFloat(0.5f); }, R"({"nType":21,"val":0.5})"},
        {"f11", [](SGNode& n) { n.SetFloat(1.1f); }, R"({"nType":21,"val":1.10000002384186})"},
        {"fnan", [](SGNode& n) { n.SetFloat(std::nanf("")); }, R"({"nType":21,"val":NaN})"},
        {"d", [](SGNode& n) { n.SetDecimal(Decimal(200)); }, R"({"nType":23,"val":"200"})"},
        {"dneg", [](SGNode& n) { n.SetDecimal(Decimal::Parse("-12.50")); }, R"({"nType":23,"val":"-12.50"})"},
        {"l", [](SGNode& n) { n.SetLong(12345678901234567LL); }, R"({"nType":22,"val":12345678901234567})"},
        {"s", [](SGNode& n) { n.SetString("a\"b\\c\td\x01/é金"); },
         R"({"nType":10,"val":"a\"b\\c\td\u0001/é金"})"},
        {"dt", [](SGNode& n) { n.SetDate(platform::DateTime(2024, 3, 5)); },
         R"({"nType":10,"val":"05-03-2024"})"},
    };
    // The expected record is joined from the rows in the order their keys are added, so the test
    // also fails if entries change places.
    std::string expected = R"({"cSeq":-1,"childs":{)";
    bool first = true;
    for (const auto& c : cases) {
        SGNodePtr n = v[c.key];
        c.set(*n);
        if (!first) expected += ",";
        first = false;
        expected += std::string("\"") + c.key + "\":" + c.entry;
    }
    expected += "}}";
    EXPECT_EQ(v->ToJson(), expected);
}

TEST(SaveRecord, EscapedAndNonAsciiKeysRoundTrip) {
    auto [storage, db] = MakeRecordedDatabase();
    // The explicit length 4 counts the three letters and the control character.
    const std::string keys[] = {"quote\"", "back\\slash", "tab\t", std::string("ctl\x02", 4),
                                "金币",    "Tiền vàng"};
    SGNodePtr v = db["v"];
    // Each key is also stored as its own value, so one comparison after the reload checks the
    // escaping of both.
    for (const auto& k : keys) v[k]->SetString(k);
    std::string text = v->ToJson();
    EXPECT_NE(text.find(R"("quote\"")"), std::string::npos);
    EXPECT_NE(text.find(R"("ctl\u0002")"), std::string::npos);
    EXPECT_NE(text.find("\"金币\""), std::string::npos);

    // v was the first object node, so its record belongs under id 101.
    std::map<std::int64_t, JsonValue> nodes{{101, JsonReader::Parse(text)}};
    auto reread = MakeRecordedDatabase(JsonReader::Parse(db->ToJson()), nodes);
    for (const auto& k : keys) EXPECT_EQ(reread.db["v"][k]->GetString(), k);
}

TEST(SaveRecord, ValuesReadBackByKind) {
    // The values come in forms a setter would not produce: numbers as texts, fractions for ints,
    // exponents, infinity and null.
    auto record = JsonReader::Parse(
        R"({"nIdSeq":100,"cSeq":4,"childs":{)"
        R"("i":{"nType":20,"val":3.9},"is":{"nType":20,"val":" -7 "},"ibig":{"nType":20,"val":1e300},)"
        R"("f":{"nType":21,"val":"1.5e1"},"finf":{"nType":21,"val":-Infinity},)"
        R"("l":{"nType":22,"val":12345678901234567},"lstr":{"nType":22,"val":"-42"},"lhuge":{"nType":22,"val":1e300},)"
        R"("d":{"nType":23,"val":"12.50"},"dneg":{"nType":23,"val":"-3.5"},"dexp":{"nType":23,"val":"1e5"},)"
        R"("dsp":{"nType":23,"val":" 1"},"s":{"nType":10,"val":"x"},"snull":{"nType":10,"val":null},)"
        R"("b":{"nType":50,"val":1},"u":{"nType":0,"val":5},"odd":{"nType":77,"val":5}}})");
    // The capture starts before the database is built, so errors logged while the record is read
    // are caught too.
    platform::LogCapture logs;
    auto [storage, db] = MakeRecordedDatabase(record);
    EXPECT_EQ(db->ChildKeySeq(), 4);
    // The fraction is cut off, 3.9 to 3. The next lines show that a text with spaces around it is
    // accepted for an int and that 1e300 saturates.
    EXPECT_EQ(db["i"]->GetInt(), 3);
    EXPECT_EQ(db["is"]->GetInt(), -7);
    EXPECT_EQ(db["ibig"]->GetInt(), 2147483647);
    EXPECT_EQ(db["f"]->GetFloat(), 15.0f);
    EXPECT_EQ(db["finf"]->GetFloat(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(db["l"]->GetLong(), 12345678901234567LL);
    EXPECT_EQ(db["lstr"]->GetLong(), -42);
    EXPECT_EQ(db["lhuge"]->GetLong(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(db["d"]->GetDecimal().ToString(), "12.50");
    EXPECT_EQ(db["dneg"]->GetDecimal().ToString(), "-3.5");
    // Decimal texts are read more strictly than the others: an exponent or a leading space gives
    // 0, although the float text "1.5e1" gave 15.
    EXPECT_EQ(db["dexp"]->GetDecimal().ToString(), "0");
    EXPECT_EQ(db["dsp"]->GetDecimal().ToString(), "0");
    EXPECT_EQ(db["s"]->GetString(), "x");
    // A null text reads as an empty string that is set, so the default "d" is not used.
    EXPECT_EQ(db["snull"]->GetString("d"), "");
    EXPECT_TRUE(db["b"]->GetBool());
    // The undefined kind ignores the val beside it, so the caller's default 8 comes back and not
    // 5.
    EXPECT_EQ(db["u"]->GetInt(8), 8);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Chưa code cho value type này"));
    // Writing it out again: the unknown kind has no value form.
    logs.Clear();
    db->ToJson();
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Chưa code cho value type này: 77"));
}

TEST(SaveRecord, LongValuesSurviveAWriteAndReadExactly) {
    auto [storage, db] = MakeRecordedDatabase();
    // Doubles hold whole numbers exactly only up to 2^53, about 9.007e15. The first value and both
    // limits lie beyond that, so they would not all survive a conversion to double on the way out
    // or in.
    const std::int64_t values[] = {12345678901234567LL, std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min(), 123456789012345LL, -1};
    // The int index serves as the key, so the reread loop finds each value under the same number.
    for (std::size_t i = 0; i < std::size(values); ++i) db[static_cast<int>(i)]->SetLong(values[i]);
    auto reread = MakeRecordedDatabase(JsonReader::Parse(db->ToJson()));
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(reread.db[static_cast<int>(i)]->GetLong(), values[i]);
}

TEST(SaveRecord, CraftedNodeIdsCannotLoopOrShareARecord) {
    // 101 names itself as a child; 102 appears twice; 99 is below the first id; 500 is beyond the sequence.
    auto record = JsonReader::Parse(
        R"({"nIdSeq":103,"cSeq":-1,"childs":{"a":{"nType":1,"nId":101},"b":{"nType":1,"nId":102},)"
        R"("c":{"nType":1,"nId":102},"low":{"nType":1,"nId":99},"high":{"nType":1,"nId":500}}})");
    std::map<std::int64_t, JsonValue> nodes;
    nodes[101] =
        JsonReader::Parse(R"({"cSeq":-1,"childs":{"self":{"nType":1,"nId":101},"v":{"nType":20,"val":1}}})");
    nodes[102] = JsonReader::Parse(R"({"cSeq":-1,"childs":{"v":{"nType":20,"val":2}}})");
    platform::LogCapture logs;
    auto [storage, db] = MakeRecordedDatabase(record, nodes);
    // The valid part of a's record is still read although its other child is refused.
    EXPECT_EQ(db["a"]["v"]->GetInt(), 1);
    SGNodePtr self = db["a"]["self"];
    // A refused entry stays in the tree as a node without an id, so the loop ends after one level.
    EXPECT_EQ(self->NodeId(), 0);
    EXPECT_EQ(self->ChildCount(), 0);
    // The first entry that names id 102 gets the record, and the second one, c, is refused.
    EXPECT_EQ(db["b"]["v"]->GetInt(), 2);
    EXPECT_EQ(db["c"]->NodeId(), 0);
    EXPECT_EQ(db["low"]->NodeId(), 0);
    EXPECT_EQ(db["high"]->NodeId(), 0);
    EXPECT_TRUE(
        logs.Contains(platform::LogLevel::Error,
                      "Record entry with an invalid node id is read without its record: self (nId 101)"));
    // A refused object gets a fresh id of its own at its first child.
    storage->TakeMarks();
    db["c"]["new"]->SetInt(1);
    // The sequence stood at 103, so the next id is 104. The refused 500 did not raise it.
    EXPECT_EQ(db["c"]->NodeId(), 104);
    EXPECT_EQ(db->NodeIdSeq(), 104);
    // Deleting the self-referencing branch ends.
    db->DeleteChild("a");
    // self is held from before the deletion, so its flag shows that the deletion reached the nodes
    // below a.
    EXPECT_TRUE(self->IsDeleted());
}

TEST(SaveRecord, OddlyShapedRecordsReadAsEmptyOrSkipEntries) {
    platform::LogCapture logs;
    // From a bare number to a childs object with a non-object entry, an empty key or a repeated
    // key. None may throw or leave more than one child.
    const char* shapes[] = {"5",
                            "\"text\"",
                            "[]",
                            "{}",
                            R"({"childs":7})",
                            R"({"childs":{"x":5,"":{"nType":20}}})",
                            R"({"nIdSeq":-5,"childs":{"k":{"nType":20,"val":1},"k":{"nType":20,"val":2}}})"};
    for (const char* shape : shapes) {
        auto [storage, db] = MakeRecordedDatabase(JsonReader::Parse(shape));
        // A missing or negative nIdSeq must not pull the sequence below 100, where new ids start
        // from.
        EXPECT_GE(db->NodeIdSeq(), 100) << shape;
        EXPECT_LE(db->ChildCount(), 1) << shape;
    }
    auto [storage, db] = MakeRecordedDatabase(
        JsonReader::Parse(R"({"childs":{"k":{"nType":20,"val":1},"k":{"nType":20,"val":2}}})"));
    // The first of two equal keys wins, so the value is 1 and not 2.
    EXPECT_EQ(db["k"]->GetInt(), 1);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Record entry with a repeated key is skipped: k"));
}

TEST(SaveRecord, ReadingIntoAnInitializedHolderIsRefused) {
    platform::LogCapture logs;
    auto [storage, db] = MakeRecordedDatabase();
    // The database is already initialized, so the call only logs. A sequence still at 100 below,
    // and not 300, shows that nothing was taken over.
    db->FromJson(R"({"nIdSeq":300,"cSeq":-1,"childs":{}})");
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error,
                              "Do thời gian có hạn nên tính năng này hiện tại chỉ ở mức dùng để init"));
    EXPECT_EQ(db->NodeIdSeq(), 100);
}
