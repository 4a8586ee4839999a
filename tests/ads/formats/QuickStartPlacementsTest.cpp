// The placement lists of a quick-start service: the list it reads follows
// the platform only where the format asks for it (the full-screen formats),
// and the list operations work on that list alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/formats/common/PlacementAdsService.h"
#include "ads/formats/common/QuickStartPlacements.h"
#include "platform/core/Application.h"

using namespace Morvane::AdsSystem;

namespace {

// Instantiates QuickStartPlacements over a stub service, once with the platform flag set and once
// without, and compares which of the two public lists the inherited list operations reach. The
// platform is switched through Application::SetPlatform, which is static, so the choice is made at
// each call and not when the service is built. The fixture restores Android after each test.
struct TestTraits {
    static constexpr const char* text = "test";
};

class TestService : public PlacementAdsService {
public:
    // Both overrides are inert, since the tests touch nothing but the placement lists.
    void LoadAllPlacementNotReady() override {}
    bool IsReady(const std::string&) override { return false; }
};

template <bool readsPlatformList>
using Lists = QuickStartPlacements<TestService, TestTraits, readsPlatformList>;

// Takes the base class, so one helper serves both instantiations of Lists and reads them through
// the common interface.
std::vector<std::string> Names(PlacementAdsService& service) {
    return service.GetListPlacementName();
}

class QuickStartPlacementsTest : public ::testing::Test {
protected:
    // The platform belongs to the process and not to the fixture, so a test that left it on iPhone
    // would change the list read by later ones.
    void TearDown() override { platform::Application::SetPlatform(platform::RuntimePlatform::Android); }
};

TEST_F(QuickStartPlacementsTest, ThePlatformPicksTheListOnlyWhereTheFormatReadsIt) {
    Lists<true> byPlatform;
    Lists<false> androidOnly;
    byPlatform.listPlacementAndroid = {AdsPlacement("a", "unit-a")};
    byPlatform.listPlacementIos = {AdsPlacement("i", "unit-i")};
    androidOnly.listPlacementAndroid = {AdsPlacement("a", "unit-a")};
    androidOnly.listPlacementIos = {AdsPlacement("i", "unit-i")};

    platform::Application::SetPlatform(platform::RuntimePlatform::Android);
    EXPECT_EQ(Names(byPlatform), std::vector<std::string>{"a"});
    EXPECT_EQ(Names(androidOnly), std::vector<std::string>{"a"});

    platform::Application::SetPlatform(platform::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Names(byPlatform), std::vector<std::string>{"i"});
    EXPECT_EQ(Names(androidOnly), std::vector<std::string>{"a"});

    // Edits go to the list read on this platform and leave the other alone.
    EXPECT_TRUE(byPlatform.AddPlacement("extra", "unit-x"));
    // The name alone identifies a placement: a different key does not make "extra" new, and the
    // list below still holds it once.
    EXPECT_FALSE(byPlatform.AddPlacement("extra", "unit-y"));
    EXPECT_EQ(Names(byPlatform), (std::vector<std::string>{"i", "extra"}));
    EXPECT_EQ(byPlatform.listPlacementAndroid.size(), 1u);
    EXPECT_TRUE(byPlatform.RemovePlacement("i"));
    EXPECT_FALSE(byPlatform.RemovePlacement("i"));
    byPlatform.ClearListPlacement();
    EXPECT_TRUE(byPlatform.listPlacementIos.empty());
    EXPECT_EQ(byPlatform.listPlacementAndroid.size(), 1u);
    // Still on iPhone, yet the Android list is the one emptied, because this instantiation ignores
    // the platform.
    androidOnly.ClearListPlacement();
    EXPECT_TRUE(androidOnly.listPlacementAndroid.empty());
    EXPECT_EQ(androidOnly.listPlacementIos.size(), 1u);
}

TEST_F(QuickStartPlacementsTest, BothListsStartWithTheDefaultPlacementWithoutAKey) {
    Lists<true> lists;
    for (const auto* list : {&lists.listPlacementAndroid, &lists.listPlacementIos}) {
        // Asserted before front(), which is undefined on an empty vector.
        ASSERT_EQ(list->size(), 1u);
        EXPECT_TRUE(list->front().IsDefault());
        EXPECT_EQ(list->front().key, "");
    }
}

}  // namespace
