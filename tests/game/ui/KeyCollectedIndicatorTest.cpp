// The key indicator: each pickup shows the saved keys plus one newly
// unlocked slot, counts the key for the level, and slides back to the saved
// count after its real-time wait.

#include <gtest/gtest.h>

#include "game/campaign/KeyCollectedDI.h"
#include "game/ui/KeyUI.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using namespace gametest;

class KeyCollectedIndicatorTest : public HudTest {
protected:
    // The slots' locked flags, "L" or "U" each.
    std::string Slots() const {
        std::string out;
        for (auto* key : Find("Key Indicator")->GetComponentsInChildren<UI::KeyUI>(true))
            out += key->isLocked ? "L" : "U";
        return out;
    }
};

TEST_F(KeyCollectedIndicatorTest, TwoKeysInOneLevelEachUnlockTheFirstSlotAndBothCount) {
    MakeHud();
    Tap(hud::kNothing);
    for (int pickup = 1; pickup <= 2; ++pickup) {
        SCOPED_TRACE(pickup);
        controller->OnKeyCollected(1);
        engine->AdvanceSeconds(0.5f);
        EXPECT_EQ(Slots(), "ULL");
        EXPECT_TRUE(Find("Key 31")
                        ->GetComponentsInChildren<platform::Transform>(true)[2]
                        ->gameObject()
                        ->activeFlag());
        EXPECT_EQ(levels->currentKeyEarned, pickup);
        EXPECT_EQ(DataSystem::KeyCollectedDI::GetKeyNumber(), 0);  // saved only at a win
        engine->AdvanceSeconds(1.2f);
        EXPECT_EQ(Slots(), "LLL");  // back to the saved count
    }
}

TEST_F(KeyCollectedIndicatorTest, SavedKeysShowAndTheNextSlotUnlocks) {
    DataSystem::KeyCollectedDI::PlusKey(1);
    MakeHud();
    controller->OnKeyCollected(1);
    engine->AdvanceSeconds(0.5f);
    EXPECT_EQ(Slots(), "UUL");
    engine->AdvanceSeconds(1.2f);
    EXPECT_EQ(Slots(), "ULL");
}

}  // namespace
