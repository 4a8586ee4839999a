// The save values in the state hash: the tree in key order whatever the order
// the keys were added in, every value kind, and nested objects.

#include <gtest/gtest.h>

#include "platform/values/Decimal.h"
#include "savegame/tree/SaveTreeHash.h"
#include "tests/savegame/tree/RecordingStorage.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

namespace {

// Compares the hash of whole save trees: two trees with the same content must agree, and a change
// of a value, a kind or a key must show. A fresh hash state is fed by one walk over the database
// and returned as hex text, so results can be compared at different moments of one tree's life.
// The second test relies on this by changing a tree, undoing the change and expecting the first
// hash again.
std::string HashOf(const DatabasePtr& db) {
    platform::StateHash hash;
    HashSaveTree(*db, hash);
    return hash.Hex();
}

TEST(SaveTreeHash, KeyOrderNotInsertionOrder) {
    // Both levels are filled in opposite orders: a starts with wallet and its coin, b with level
    // and then gem before coin. wallet is the only object node, so it has the same node id in both
    // trees.
    RecordedDatabase a = MakeRecordedDatabase(), b = MakeRecordedDatabase();
    a.db["wallet"]["coin"]->SetInt(10);
    a.db["wallet"]["gem"]->SetLong(5);
    a.db["level"]->SetInt(3);
    b.db["level"]->SetInt(3);
    b.db["wallet"]["gem"]->SetLong(5);
    b.db["wallet"]["coin"]->SetInt(10);
    EXPECT_EQ(HashOf(a.db), HashOf(b.db));
}

TEST(SaveTreeHash, EveryValueKindAndEveryLevelCounts) {
    RecordedDatabase rec = MakeRecordedDatabase();
    // The closures below reach the tree through this pointer, so values must stay the same node
    // for the whole test.
    SGNodePtr values = rec.db["values"];
    values["text"]->SetString("a");
    values["int"]->SetInt(1);
    values["long"]->SetLong(2);
    values["float"]->SetFloat(0.5f);
    values["decimal"]->SetDecimal(platform::Decimal::Parse("12.50"));
    values["bool"]->SetBool(true);
    values["deep"]["deeper"]["x"]->SetInt(1);
    const std::string base = HashOf(rec.db);
    // Hashing twice without a change shows that the walk itself does not alter the result.
    EXPECT_EQ(HashOf(rec.db), base);

    struct Change {
        const char* name;
        // Each undo must restore content and kinds exactly, because the next row starts from the
        // same base.
        std::function<void()> apply, undo;
    };
    // 12.50 and 12.5 are equal as numbers but differ in scale, and int 1 and long 1 differ only in
    // kind. Both must change the hash. The new key holds 0, so the presence of a key has to count
    // and not just its value.
    const Change changes[] = {
        {"text", [&] { values["text"]->SetString("b"); }, [&] { values["text"]->SetString("a"); }},
        {"int", [&] { values["int"]->SetInt(7); }, [&] { values["int"]->SetInt(1); }},
        {"long", [&] { values["long"]->SetLong(-2); }, [&] { values["long"]->SetLong(2); }},
        {"float", [&] { values["float"]->SetFloat(0.75f); }, [&] { values["float"]->SetFloat(0.5f); }},
        {"decimal scale", [&] { values["decimal"]->SetDecimal(platform::Decimal::Parse("12.5")); },
         [&] { values["decimal"]->SetDecimal(platform::Decimal::Parse("12.50")); }},
        {"bool", [&] { values["bool"]->SetBool(false); }, [&] { values["bool"]->SetBool(true); }},
        {"kind", [&] { values["int"]->SetLong(1); }, [&] { values["int"]->SetInt(1); }},
        {"deep value", [&] { values["deep"]["deeper"]["x"]->SetInt(2); },
         [&] { values["deep"]["deeper"]["x"]->SetInt(1); }},
        {"new key", [&] { values["deep"]["deeper"]["y"]->SetInt(0); },
         [&] { values["deep"]["deeper"]->DeleteChild("y"); }},
    };
    for (const Change& c : changes) {
        c.apply();
        // A row whose change is not hashed fails here, while one that leaves something behind
        // fails after the undo.
        EXPECT_NE(HashOf(rec.db), base) << c.name;
        c.undo();
        EXPECT_EQ(HashOf(rec.db), base) << c.name;
    }
}

}  // namespace
