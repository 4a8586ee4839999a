// Data tables: lazy load by path, lookups over one to four ids with and
// without logs, the patches, and bad data.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/datatable/DataTableModule.h"
#include "framework/datatable/EnemyTable.h"
#include "framework/datatable/SoTableFourId.h"
#include "framework/datatable/SoTableThreeId.h"
#include "framework/datatable/SoTableTwoId.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempAssets.h"

namespace Morvane::DataTableSystem::SoTableSystem {

// Exercises tables that read their rows from a JSON asset on first use and index them by one to
// four ids. A table class supplies its asset path and a GetRowId that takes the ids from a row;
// the base templates do the loading, indexing, lookups and patches behind static calls. Those
// calls depend on a live engine with the table types registered, which the fixture builds before a
// test runs. The row list and the index share the same row objects, so many checks compare
// pointers and not just contents.
enum class Hero { Knight = 0, Archer = 1, Mage = 2 };

struct StatRow {
    Hero hero = Hero::Knight;
    int level = 0;
    int tag = 0;  // a fourth key for the four-id table, else a payload
    std::string note;
    // The strings are the JSON keys. A key that the asset leaves out keeps the member's default,
    // as tag and note do in the two-id asset.
    void Fields(platform::FieldVisitor& v) {
        v("hero", hero);
        v("level", level);
        v("tag", tag);
        v("note", note);
    }
};

class StatTable final : public SoTableTwoId<StatTable, StatRow, Hero, int> {
public:
    // The path is relative to the resource root and has to match the name under which SetUp writes
    // the asset.
    std::string InstancePath() const override { return "Database/Stat Table"; }
    // The ids are written from the outermost level inwards: the hero picks an inner dictionary and
    // the level picks a row in it.
    void GetRowId(const StatRow& row, Hero& id1, int& id2) const override {
        id1 = row.hero;
        id2 = row.level;
    }
};

class StatTable3 final : public SoTableThreeId<StatTable3, StatRow, std::string, Hero, int> {
public:
    std::string InstancePath() const override { return "Database/Stat Table 3"; }
    // Here the note is the outermost id, so one note can cover several heroes, and one hero
    // several levels.
    void GetRowId(const StatRow& row, std::string& id1, Hero& id2, int& id3) const override {
        id1 = row.note;
        id2 = row.hero;
        id3 = row.level;
    }
};

class StatTable4 final : public SoTableFourId<StatTable4, StatRow, std::string, Hero, int, int> {
public:
    std::string InstancePath() const override { return "Database/Stat Table 4"; }
    // The tag becomes the innermost id, so rows that differ only in tag are distinct here but
    // duplicates in the three-id table.
    void GetRowId(const StatRow& row, std::string& id1, Hero& id2, int& id3, int& id4) const override {
        id1 = row.note;
        id2 = row.hero;
        id3 = row.level;
        id4 = row.tag;
    }
};

// SetUp writes no asset at this path, so loading fails until a test adds one.
class MissingTable final : public SoTableOneId<MissingTable, StatRow, int> {
public:
    std::string InstancePath() const override { return "Database/Nowhere"; }
    int GetRowId(const StatRow& row) const override { return row.level; }
};

class DuplicateTable final : public SoTableOneId<DuplicateTable, StatRow, int> {
public:
    std::string InstancePath() const override { return "Database/Duplicates"; }
    int GetRowId(const StatRow& row) const override { return row.level; }
};

}  // namespace Morvane::DataTableSystem::SoTableSystem

// A specialization has to stand in a namespace that encloses the template's own, which is why the
// table namespace is closed before it and opened again after it.
template <>
struct platform::EnumNames<Morvane::DataTableSystem::SoTableSystem::Hero> {
    // The position is the enumerator's value, so Mage = 2 needs the third name. The same names
    // appear in the assets and in the log lines about missing ids.
    static constexpr std::array<const char*, 3> names{"Knight", "Archer", "Mage"};
};

namespace Morvane::DataTableSystem::SoTableSystem {
namespace {

// As note, hero and level the rows are a-Knight-1, a-Knight-2, a-Archer-1 and b-Knight-1: unique
// as triples, with three rows under a and one under b.
constexpr const char* kStatRows = R"([
    {"hero": "Knight", "level": 1, "tag": 1, "note": "a"},
    {"hero": "Knight", "level": 2, "tag": 1, "note": "a"},
    {"hero": "Archer", "level": 1, "tag": 1, "note": "a"},
    {"hero": "Knight", "level": 1, "tag": 2, "note": "b"}])";

class SoTableTest : public ::testing::Test {
protected:
    // Writes the assets first, then builds the engine on their folder and registers the table
    // types under the names that the assets give as "type".
    void SetUp() override {
        assets.Resource("Database/Enemy Table", R"({"type": "EnemyTable", "fields": {"m_listRow": [
            {"id": "enemy_1", "type": "Monster", "powerLevel": 1, "range": {"min": 1, "max": 2}, "rewards": ["coin"]},
            {"id": "enemy_2", "type": "Boss", "powerLevel": 9, "range": {"min": 5, "max": 6}, "rewards": []}]}})");
        // The two-id table holds the first three rows (the fourth repeats a pair).
        assets.Resource("Database/Stat Table", R"({"type": "StatTable", "fields": {"m_listRow": [
            {"hero": "Knight", "level": 1}, {"hero": "Knight", "level": 2}, {"hero": "Archer", "level": 1}]}})");
        assets.Resource("Database/Stat Table 3",
                        std::string(R"({"type": "StatTable3", "fields": {"m_listRow": )") + kStatRows + "}}");
        assets.Resource("Database/Stat Table 4",
                        std::string(R"({"type": "StatTable4", "fields": {"m_listRow": )") + kStatRows + "}}");
        // The third row repeats level 1, the table's only id, so this asset loads but cannot be
        // indexed.
        assets.Resource("Database/Duplicates", R"({"type": "DuplicateTable", "fields": {"m_listRow": [
            {"level": 1}, {"level": 2}, {"level": 1}]}})");
        platform::EngineOptions options;
        options.assetsFolder = assets.root();
        engine = std::make_unique<platform::Engine>(options);
        RegisterDataTableTypes(engine->registry());
        engine->registry().Register<StatTable>("StatTable");
        engine->registry().Register<StatTable3>("StatTable3");
        engine->registry().Register<StatTable4>("StatTable4");
        engine->registry().Register<MissingTable>("MissingTable");
        engine->registry().Register<DuplicateTable>("DuplicateTable");
    }
    // Tests patch and replace rows, yet the next one expects the rows from SetUp, so loaded tables
    // must not outlive their engine.
    void TearDown() override { engine.reset(); }

    testsupport::TempAssets assets;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(SoTableTest, RowsIsTheTablesOwnListLoadedOnFirstUse) {
    auto* rows = EnemyTable::Rows();
    ASSERT_NE(rows, nullptr);
    // The same pointer comes back, so the second call uses the loaded list and does not read the
    // asset again.
    EXPECT_EQ(rows, EnemyTable::Rows());
    ASSERT_EQ(rows->size(), 2u);
    const EnemyRow& first = *(*rows)[0];
    EXPECT_EQ(first.id, "enemy_1");
    EXPECT_EQ(first.type, EnemyType::Monster);
    EXPECT_EQ(first.range.max, 2.0f);
    EXPECT_EQ(first.rewards, std::vector<std::string>{"coin"});
    EXPECT_EQ((*rows)[1]->type, EnemyType::Boss);

    ASSERT_NE(EnemyTable::DictRow(), nullptr);  // index built now
    // The index already exists at this point, so the new row reaches only the list: Rows grows to
    // 3 while a lookup of enemy_9 still finds nothing.
    auto extra = std::make_shared<EnemyRow>();
    extra->id = "enemy_9";
    rows->push_back(extra);
    EXPECT_EQ(EnemyTable::Rows()->size(), 3u);
    EXPECT_EQ(EnemyTable::GetRowById("enemy_9"), nullptr) << "adding to Rows does not index the row";
}

// One table of lookups over the one-, two- and three-id tables: found rows,
// plain misses without a log, logged misses naming the first missing id.
TEST_F(SoTableTest, LookupsOverOneTwoAndThreeIds) {
    struct Case {
        const char* what;
        // The lookup is wrapped in a function so that it runs inside the loop, after the log has
        // been cleared, and not while the array is being built.
        std::function<bool()> found;  // true when the lookup found a row
        bool expectFound;
        const char* expectLog;  // nullptr: no log line
    };
    // A logged lookup goes through the ids from the left and stops at the first gap. For a,
    // Knight, 5 the first two exist and level 5 does not, so the one line is "Id3 not exist: 5".
    // For b, Mage, 1 it stops at the hero, because b holds only a Knight.
    const Case cases[] = {
        {"one id, found", [] { return EnemyTable::GetRowById("enemy_2") != nullptr; }, true, nullptr},
        {"one id, letter case counts", [] { return EnemyTable::GetRowById("ENEMY_2") != nullptr; }, false,
         nullptr},
        {"one id, miss", [] { return EnemyTable::GetRowById("nope") != nullptr; }, false, nullptr},
        {"one id, logged miss", [] { return EnemyTable::GetRowByIdWithLog("nope") != nullptr; }, false,
         "Cannot find row with id: nope"},
        {"two ids, found", [] { return StatTable::GetRowById(Hero::Knight, 2) != nullptr; }, true, nullptr},
        {"two ids, miss", [] { return StatTable::GetRowById(Hero::Mage, 1) != nullptr; }, false, nullptr},
        {"two ids, id1 missing by name",
         [] { return StatTable::GetRowByIdWithLog(Hero::Mage, 1) != nullptr; }, false, "Id1 not exist: Mage"},
        {"two ids, id2 missing", [] { return StatTable::GetRowByIdWithLog(Hero::Archer, 7) != nullptr; },
         false, "Id2 not exist: 7"},
        {"two ids, logged dict miss", [] { return StatTable::GetDictRowByIdWithLog(Hero::Mage) != nullptr; },
         false, "Id1 not exist: Mage"},
        {"two ids, logged list miss", [] { return !StatTable::GetListRowByIdWithLog(Hero::Mage).empty(); },
         false, "Id1 not exist: Mage"},
        {"three ids, found", [] { return StatTable3::GetRowById("a", Hero::Archer, 1) != nullptr; }, true,
         nullptr},
        {"three ids, id1 missing",
         [] { return StatTable3::GetRowByIdWithLog("z", Hero::Knight, 1) != nullptr; }, false,
         "Id1 not exist: z"},
        {"three ids, id2 missing",
         [] { return StatTable3::GetRowByIdWithLog("b", Hero::Mage, 1) != nullptr; }, false,
         "Id2 not exist: Mage"},
        {"three ids, id3 missing",
         [] { return StatTable3::GetRowByIdWithLog("a", Hero::Knight, 5) != nullptr; }, false,
         "Id3 not exist: 5"},
        {"three ids, dict miss", [] { return StatTable3::GetDictRowById("a", Hero::Mage) != nullptr; }, false,
         nullptr},
        {"four ids, id3 missing",
         [] { return StatTable4::GetDictRowByIdWithLog("a", Hero::Knight, 3) != nullptr; }, false,
         "Id3 not exist: 3"},
        {"four ids, found", [] { return StatTable4::GetDictRowById("b", Hero::Knight, 1) != nullptr; }, true,
         nullptr},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(c.found(), c.expectFound) << c.what;
        if (c.expectLog) {
            // Comparing the whole log also proves that no second line is written for the ids after
            // the missing one.
            EXPECT_EQ(log.Texts(), std::vector<std::string>{c.expectLog}) << c.what;
        } else {
            EXPECT_TRUE(log.Texts().empty()) << c.what;
        }
    }
}

TEST_F(SoTableTest, ListLookupsFlattenInIndexOrderAndAreNewEachTime) {
    auto knights = StatTable::GetListRowById(Hero::Knight);
    ASSERT_EQ(knights.size(), 2u);
    EXPECT_EQ(knights[0]->level, 1);
    EXPECT_EQ(knights[1]->level, 2);
    // Unlike the lists, a dictionary lookup returns a pointer to the table's own inner dictionary,
    // so two calls give the same address.
    EXPECT_EQ(StatTable::GetDictRowById(Hero::Knight), StatTable::GetDictRowById(Hero::Knight));

    // Two empty results are held at once to show that they are separate lists: a row pushed into
    // the first shows up neither in the second nor in a later lookup.
    auto missingA = StatTable::GetListRowById(Hero::Mage);
    auto missingB = StatTable::GetListRowById(Hero::Mage);
    EXPECT_TRUE(missingA.empty());
    missingA.push_back(knights[0]);
    EXPECT_TRUE(missingB.empty());
    EXPECT_TRUE(StatTable::GetListRowById(Hero::Mage).empty());

    // The inner dictionaries are walked in turn, so both Knight rows come before the Archer.
    auto all = StatTable3::GetListRowById("a");  // Knight 1, Knight 2, then Archer 1
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]->hero, Hero::Archer);
    EXPECT_EQ(StatTable3::GetListRowById("a", Hero::Knight).size(), 2u);
    EXPECT_EQ(StatTable4::GetListRowById("a").size(), 3u);
    // Fixing three of the four ids leaves only the tags below a-Knight-1, and only tag 1 is there;
    // the row with tag 2 belongs to b.
    EXPECT_EQ(StatTable4::GetListRowById("a", Hero::Knight, 1).size(), 1u);
    EXPECT_TRUE(StatTable4::GetListRowById("q", Hero::Knight).empty());
}

// Replacing a row keeps its place in the list and its key in the index, while adding one appends
// it to both. A refused patch returns false and leaves the row count alone.
TEST_F(SoTableTest, PatchesKeepPositionAndIdentity) {
    auto enemy1 = EnemyTable::GetRowById("enemy_1");
    auto replacement = std::make_shared<EnemyRow>();
    replacement->id = "whatever";  // the ids of the new row are not consulted
    EXPECT_TRUE(EnemyTable::PatchTable_ReplaceRow("enemy_1", replacement));
    // The new row sits at position 0 and answers to enemy_1, although its own id field says
    // "whatever".
    EXPECT_EQ((*EnemyTable::Rows())[0], replacement);
    EXPECT_EQ(EnemyTable::GetRowById("enemy_1"), replacement);
    EXPECT_EQ(enemy1->id, "enemy_1") << "the old row stays valid for its holder";
    EXPECT_FALSE(EnemyTable::PatchTable_ReplaceRow("nope", replacement));

    auto added = std::make_shared<EnemyRow>();
    added->id = "enemy_3";
    EXPECT_TRUE(EnemyTable::PatchTable_AddRow(added));
    EXPECT_EQ(EnemyTable::Rows()->back(), added);
    EXPECT_EQ(EnemyTable::GetRowById("enemy_3"), added);
    log.Clear();
    // The id is now taken, so the second add is refused and the list stays at 2 + 1 = 3 rows. A
    // one-id table reports this as Info, the two-id table below as Error.
    EXPECT_FALSE(EnemyTable::PatchTable_AddRow(added));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Đã tồn tại row với id này trong table: enemy_3"));
    EXPECT_EQ(EnemyTable::Rows()->size(), 3u);

    // Two ids.
    auto knight2 = std::make_shared<StatRow>();
    // The hero and level stay at their defaults, Knight and 0; the row is still filed under Knight
    // and 2, because the ids in the call decide.
    knight2->note = "new";
    EXPECT_TRUE(StatTable::PatchTable_ReplaceRow(Hero::Knight, 2, knight2));
    EXPECT_EQ((*StatTable::Rows())[1], knight2);
    log.Clear();
    EXPECT_FALSE(StatTable::PatchTable_ReplaceRow(Hero::Mage, 2, knight2));
    EXPECT_TRUE(log.Contains("Id1 not exist: Mage"));
    log.Clear();
    EXPECT_FALSE(StatTable::PatchTable_ReplaceRow(Hero::Knight, 9, knight2));  // a missing second id: silent
    EXPECT_TRUE(log.Texts().empty());
    // A failed replacement does not insert the row under the missing id.
    EXPECT_EQ(StatTable::GetRowById(Hero::Knight, 9), nullptr);
    EXPECT_EQ(StatTable::Rows()->size(), 3u);

    auto mage = std::make_shared<StatRow>();
    mage->hero = Hero::Mage;
    mage->level = 1;
    // Mage is a new first id, so the add has to create its inner dictionary as well as the row
    // entry.
    EXPECT_TRUE(StatTable::PatchTable_AddRow(mage));
    EXPECT_EQ(StatTable::GetRowById(Hero::Mage, 1), mage);
    log.Clear();
    EXPECT_FALSE(StatTable::PatchTable_AddRow(mage));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Đã tồn tại row này trong table: Mage - 1"));
    EXPECT_EQ(StatTable::Rows()->size(), 4u);
}

// The list starts as Knight 1, Knight 2, Archer 1. Dropping the Knights leaves the Archer at
// position 0, and the new rows follow at 1 and 2, so positions are not kept here as they are for a
// single row.
TEST_F(SoTableTest, ReplacingAnInnerDictionaryReplacesItsRowsInTheList) {
    auto archer = StatTable::GetRowById(Hero::Archer, 1);
    StatTable::InnerDict fresh;
    auto k5 = std::make_shared<StatRow>();
    k5->level = 5;
    auto k6 = std::make_shared<StatRow>();
    k6->level = 6;
    // The caller chooses the inner keys, and they become the second ids under which the rows are
    // found.
    fresh.TryAdd(5, k5);
    fresh.TryAdd(6, k6);
    ASSERT_TRUE(StatTable::PathTable_ReplaceDictRowById1(Hero::Knight, fresh));

    const auto& rows = *StatTable::Rows();
    ASSERT_EQ(rows.size(), 3u);  // the two old knight rows left, the two new ones appended
    EXPECT_EQ(rows[0], archer);
    EXPECT_EQ(rows[1], k5);
    EXPECT_EQ(rows[2], k6);
    EXPECT_EQ(StatTable::GetRowById(Hero::Knight, 6), k6);
    EXPECT_EQ(StatTable::GetRowById(Hero::Knight, 1), nullptr);
    EXPECT_NE(StatTable::GetDictRowById(Hero::Knight), &fresh) << "the caller's dictionary is copied";
    // This entry goes into the caller's dictionary after the call, so the table must not see it.
    fresh.TryAdd(7, k6);
    EXPECT_EQ(StatTable::GetRowById(Hero::Knight, 7), nullptr);

    log.Clear();
    // The call only replaces an existing inner dictionary; an unknown first id is logged and
    // refused, not created.
    EXPECT_FALSE(StatTable::PathTable_ReplaceDictRowById1(Hero::Mage, fresh));
    EXPECT_TRUE(log.Contains("Id1 not exist: Mage"));
}

TEST_F(SoTableTest, InitTableReplacesRowsAndIndex) {
    auto row = std::make_shared<EnemyRow>();
    row->id = "solo";
    // The index is rebuilt from the given rows and not merged with the old one, so enemy_1 is gone
    // afterwards.
    EnemyTable::InitTable({row});
    EXPECT_EQ(EnemyTable::Rows()->size(), 1u);
    EXPECT_EQ(EnemyTable::GetRowById("solo"), row);
    EXPECT_EQ(EnemyTable::GetRowById("enemy_1"), nullptr);
}

// Three calls on the missing table give three log lines, one for each attempt to load it. Callers
// get null or false.
TEST_F(SoTableTest, AMissingAssetIsLoggedAtEveryAccessAndNeverCached) {
    EXPECT_EQ(MissingTable::Rows(), nullptr);
    EXPECT_EQ(MissingTable::GetRowById(1), nullptr);
    EXPECT_FALSE(MissingTable::PatchTable_AddRow(std::make_shared<StatRow>()));
    EXPECT_EQ(log.Count("Get Instance failed!"), 3);

    // The asset appears only after the failures, and the next lookup finds its row, so an earlier
    // failure does not block a later load.
    assets.Resource("Database/Nowhere",
                    R"({"type": "MissingTable", "fields": {"m_listRow": [{"level": 4}]}})");
    EXPECT_NE(MissingTable::GetRowById(4), nullptr);
}

TEST_F(SoTableTest, ARepeatedIdTupleOfAThreeOrFourIdTableNamesEveryIdAndKeepsTheOldIndex) {
    auto row = [](const char* note, Hero hero, int level, int tag) {
        auto r = std::make_shared<StatRow>();
        r->note = note;
        r->hero = hero;
        r->level = level;
        r->tag = tag;
        return r;
    };
    // This lookup loads and indexes the table first, so there is an old index to keep when
    // InitTable is refused.
    ASSERT_NE(StatTable4::GetDictRowById("b", Hero::Knight, 1), nullptr);
    // Both rows give the ids x, Mage, 1, 2, so the new set is refused as a whole: not even the
    // first x row can be found.
    StatTable4::InitTable({row("x", Hero::Mage, 1, 2), row("x", Hero::Mage, 1, 2)});
    EXPECT_TRUE(log.Contains(
        "Duplicate row id in table 'Database/Stat Table 4': x - Mage - 1 - 2; the table is not indexed"));
    EXPECT_NE(StatTable4::GetDictRowById("b", Hero::Knight, 1), nullptr);  // the old index stays
    EXPECT_EQ(StatTable4::GetDictRowById("x"), nullptr);
    log.Clear();
    ASSERT_NE(StatTable3::GetRowById("a", Hero::Archer, 1), nullptr);
    // The rows differ only in tag, 0 and 1, which is not an id in this table, so they count as
    // duplicates.
    StatTable3::InitTable({row("y", Hero::Knight, 4, 0), row("y", Hero::Knight, 4, 1)});
    EXPECT_TRUE(log.Contains(
        "Duplicate row id in table 'Database/Stat Table 3': y - Knight - 4; the table is not indexed"));
    EXPECT_NE(StatTable3::GetRowById("a", Hero::Archer, 1), nullptr);
    // With different heroes the triples are unique, so this set is accepted and the old rows under
    // a disappear.
    StatTable3::InitTable({row("y", Hero::Knight, 4, 0), row("y", Hero::Mage, 4, 1)});
    EXPECT_NE(StatTable3::GetRowById("y", Hero::Mage, 4), nullptr);
    EXPECT_EQ(StatTable3::GetRowById("a", Hero::Archer, 1), nullptr);
    EXPECT_EQ(StatTable3::GetListRowById("y").size(), 2u);
}

TEST_F(SoTableTest, DuplicateIdsAreLoggedAndNothingIsIndexed) {
    // Level 2 occurs only once, yet it is not found either: one duplicate leaves the whole table
    // without an index.
    EXPECT_EQ(DuplicateTable::GetRowById(2), nullptr);
    EXPECT_TRUE(log.Contains("Duplicate row id in table 'Database/Duplicates': 1; the table is not indexed"));
    EXPECT_TRUE(log.Contains("InitTable failed, table not inited!"));
    EXPECT_EQ(DuplicateTable::DictRow(), nullptr);
    EXPECT_EQ(DuplicateTable::Rows()->size(), 3u);  // the stored rows are left as they are

    // A bad InitTable leaves a good table as it was.
    auto a = std::make_shared<EnemyRow>();
    a->id = "x";
    // The same row twice repeats the id x, so both the old list of 2 rows and the old index stay
    // in use.
    EnemyTable::InitTable({a, a});
    EXPECT_NE(EnemyTable::GetRowById("enemy_1"), nullptr);
    EXPECT_EQ(EnemyTable::Rows()->size(), 2u);
}

}  // namespace
}  // namespace Morvane::DataTableSystem::SoTableSystem

namespace Morvane::DataTableSystem::SoTableSystem {
namespace {

// The sample table as shipped in the project's engine data.
TEST(EnemyTableSampleTest, TheShippedTableLoads) {
    // The capture starts before the engine, so errors from start-up and loading count in the last
    // check.
    platform::LogCapture log;
    platform::EngineOptions options;
    // This reads the project's own asset folder instead of a temporary one, so changing the
    // shipped enemy rows can break the test.
    options.assetsFolder = ::test::SourceDir() / "assets";
    platform::Engine engine(options);
    RegisterDataTableTypes(engine.registry());
    auto enemy1 = EnemyTable::GetRowByIdWithLog("enemy_1");
    ASSERT_NE(enemy1, nullptr);
    EXPECT_EQ(enemy1->type, EnemyType::Monster);
    ASSERT_NE(EnemyTable::GetRowById("enemy_2"), nullptr);
    EXPECT_EQ(EnemyTable::GetRowById("enemy_2")->type, EnemyType::Boss);
    EXPECT_EQ(EnemyTable::GetRowById("enemy_3"), nullptr);  // added at run time by the sample component only
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Morvane::DataTableSystem::SoTableSystem
