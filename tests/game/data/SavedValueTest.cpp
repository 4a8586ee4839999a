// Damaged saved values (text or a record where a number, flag or date
// belongs, as a damaged or foreign save file may hold) read as their
// defaults with one log line, through the game's records, and the next
// write replaces them.

#include <gtest/gtest.h>

#include <functional>

#include "game/campaign/KeyCollectedDI.h"
#include "game/campaign/LevelDI.h"
#include "game/cheat/CheatDI.h"
#include "game/data/OpenGameDI.h"
#include "game/data/RateDI.h"
#include "tests/game/GameSaveFixture.h"

namespace DataSystem {
namespace {

using CharacterSystem::CharacterType;
using SavedValueTest = gametest::GameSaveTest;

TEST_F(SavedValueTest, DamagedValuesReadAsDefaultsWithALogAndAreReplacedByTheNextWrite) {
    auto db = Morvane::SaveGameSystem::SaveGame::Default();
    db["campaignMode"]["currentLevel"]->SetString("seven");
    db["campaignMode"]["accumulateCharacterPrice"]["melee"]["deep"]->SetInt(1);  // a record, not a number
    db["keyCollected"]->SetString("three");
    db["cheat"]["cheatStatus"]->SetString("yes");
    db["openGame"]["lastTimeOpenGame"]->SetString("yesterday");
    db["rate_game"]["open_count"]["x"]->SetInt(1);

    struct Case {
        const char* path;
        std::function<bool()> readsDefault;
    };
    const Case cases[] = {
        {"campaignMode/currentLevel", [] { return LevelDI::GetCurrentLevel() == 1; }},
        {"campaignMode/accumulateCharacterPrice/melee",
         [] { return LevelDI::GetAccumulatePrice(CharacterType::Melee) == 100; }},
        {"keyCollected", [] { return KeyCollectedDI::GetKeyNumber() == 0; }},
        {"cheat/cheatStatus", [] { return !CheatSystem::CheatDI::CheatStatus(); }},
        {"openGame/lastTimeOpenGame",
         [] { return OpenGameDI::LastTimeOpenGame() == platform::DateTime::MinValue(); }},
        {"rate_game/open_count", [] { return RateDI::OpenCount() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        EXPECT_TRUE(c.readsDefault());
        const auto errors = log.Texts(platform::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(std::string("Cannot read the saved value \"") + c.path + "\": ", 0), 0u)
            << errors[0];
    }

    LevelDI::SetCurrentLevel(3);
    KeyCollectedDI::PlusKey(1);
    OpenGameDI::IncreaseNumberOfTimeOpenGame();  // the damaged date counts as never
    Reopen();
    EXPECT_EQ(LevelDI::GetCurrentLevel(), 3);
    EXPECT_EQ(KeyCollectedDI::GetKeyNumber(), 1);
    EXPECT_EQ(OpenGameDI::NumberOfDayOpenGame(), 1);
    EXPECT_EQ(OpenGameDI::LastTimeOpenGame(), platform::DateClock::Now());
}

}  // namespace
}  // namespace DataSystem
