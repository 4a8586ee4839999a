// Parallel preloading of children: worker threads read the records, each
// fills its node under the database lock.

#include <gtest/gtest.h>

#include "savegame/record/JsonReader.h"
#include "tests/savegame/tree/RecordingStorage.h"

using namespace Morvane::SaveGameSystem;
using namespace Morvane::SaveGameSystem::Testing;

// Builds a campaign node with 40 object children from records in memory and counts the reads that
// reach the storage. The database record names the campaign, the campaign's record names the
// children, and each child has a record with one number. The first test puts the campaign's id
// past nIdSeq, so its record is refused and the branch stays empty. The second keeps all ids in
// range and preloads the children, after which reading them must cause no further loads.
TEST(SaveTreeParallel, AnObjectIdBeyondTheSequenceIsNotRead) {
    std::string childs;
    std::map<std::int64_t, JsonValue> nodes;
    for (int i = 0; i < 40; ++i) {
        if (i) childs += ",";
        childs += "\"l" + std::to_string(i) + "\":{\"nType\":1,\"nId\":" + std::to_string(101 + i) + "}";
        nodes[101 + i] = JsonReader::Parse(R"({"cSeq":-1,"childs":{"stars":{"nType":20,"val":)" +
                                           std::to_string(i) + "}}}");
    }
    // The sequence ends at 140 while the campaign uses 141, so the refusal depends on the id
    // alone: a record for 141 does exist below.
    auto record =
        JsonReader::Parse(R"({"nIdSeq":140,"cSeq":-1,"childs":{"campaign_level":{"nType":1,"nId":141}}})");
    nodes[141] = JsonReader::Parse("{\"cSeq\":-1,\"childs\":{" + childs + "}}");
    auto [storage, db] = MakeRecordedDatabase(record, nodes);
    // Ids 101..140 fall within the sequence; 141 is beyond it and is refused.
    SGNodePtr campaign = db["campaign_level"];
    EXPECT_EQ(campaign->NodeId(), 0);
    EXPECT_EQ(campaign->ChildCount(), 0);
}

TEST(SaveTreeParallel, ParallelPreloadLoadsChildren) {
    std::string childs;
    std::map<std::int64_t, JsonValue> nodes;
    for (int i = 0; i < 40; ++i) {
        if (i) childs += ",";
        // The campaign takes 101 here, so the children use 102 to 141 and the last one equals
        // nIdSeq, which is still accepted.
        childs += "\"l" + std::to_string(i) + "\":{\"nType\":1,\"nId\":" + std::to_string(102 + i) + "}";
        nodes[102 + i] = JsonReader::Parse(R"({"cSeq":-1,"childs":{"stars":{"nType":20,"val":)" +
                                           std::to_string(i) + "}}}");
    }
    auto record =
        JsonReader::Parse(R"({"nIdSeq":141,"cSeq":-1,"childs":{"campaign_level":{"nType":1,"nId":101}}})");
    nodes[101] = JsonReader::Parse("{\"cSeq\":-1,\"childs\":{" + childs + "}}");
    auto [storage, db] = MakeRecordedDatabase(record, nodes);
    SGNodePtr campaign = db["campaign_level"];
    campaign->InitializeAllChild();
    // One load for the campaign's own record and one for each of the 40 children.
    EXPECT_EQ(storage->nodeLoads.size(), 41u);
    for (int i = 0; i < 40; ++i) {
        SGNodePtr level = campaign->GetChildAt(i);
        EXPECT_TRUE(level->IsInitialized());
        // Each child holds its own index, so a record filled into the wrong node by a worker would
        // show.
        EXPECT_EQ(level["stars"]->GetInt(), i);
    }
    EXPECT_EQ(storage->nodeLoads.size(), 41u);  // nothing read twice
    EXPECT_TRUE(storage->TakeMarks().empty());  // loads mark nothing
}
