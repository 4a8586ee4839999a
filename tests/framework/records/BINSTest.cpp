// The binary record files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/records/BINS.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// Describes its fields to a visitor, through which BINS writes and reads the record. The tests
// cover a round trip, a missing file and a damaged one.
struct Dump {
    std::string clipName;
    int samplesPerSecond = 0;
    std::vector<float> samples;
    // Passes the members by reference, so the same function can serve saving and loading.
    void Fields(FieldVisitor& v) {
        v("clipName", clipName);
        v("samplesPerSecond", samplesPerSecond);
        v("samples", samples);
    }
};

TEST(BINS, SavesAndLoadsARecordAndLogsMissingFiles) {
    testsupport::TempFolder dir;
    LogCapture log;
    // These samples are exact in binary, so the loaded ones can be compared for equality.
    Dump d{"walk", 30, {0.5f, 1.25f, -2}};
    const std::string folder = dir.str() + "/AnimationDump";
    BINS::Save(d, folder, "walk.anm");
    EXPECT_TRUE(log.Contains("Folder created:" + folder));
    EXPECT_TRUE(log.Contains("Save:" + folder + "/walk.anm"));
    auto back = BINS::Load<Dump>(folder, "walk.anm");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->clipName, "walk");
    EXPECT_EQ(back->samplesPerSecond, 30);
    EXPECT_EQ(back->samples, d.samples);

    // A missing file is logged and gives an empty result, whereas a damaged one throws.
    EXPECT_FALSE(BINS::Load<Dump>(dir.str() + "/none.anm"));
    EXPECT_TRUE(log.Contains("Can't find file:" + dir.str() + "/none.anm"));
}

TEST(BINS, DamagedFileIsLoggedAndThrown) {
    testsupport::TempFolder dir;
    LogCapture log;
    const std::string path = dir.str() + "/bad.anm";
    ASSERT_TRUE(FileSystem::WriteAllText(path, "not cbor at all"));
    EXPECT_ANY_THROW(BINS::Load<Dump>(path));
    bool logged = false;
    // rfind with position 0 tests the prefix only, as the reason after it varies.
    for (auto& t : log.Texts(LogLevel::Error)) logged |= t.rfind("Failed to deserialize. Reason: ", 0) == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
