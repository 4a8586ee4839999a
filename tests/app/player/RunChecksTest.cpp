// The player's run checks: the hash lines come every N frames and at the last
// frame, and the hash takes in the scene objects and the default save
// database's values.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/RunChecks.h"
#include "platform/core/Log.h"
#include "savegame/tree/SaveGame.h"
#include "tests/support/TempAssets.h"

using namespace player;
using Morvane::SaveGameSystem::SaveGame;

namespace {

// Drives RunChecks by hand with a bare engine and reads the hash lines it writes to a string
// stream. A run goes from Attach through AfterFrame, once a frame, to Finish. The second test
// instead repeats AfterFrame with one frame number and changes the saves or the objects in
// between, so a different hash can come only from the changed state.
std::string LastHash(const std::ostringstream& out) {
    const std::string text = out.str();
    const std::size_t end = text.rfind('\n');
    // Searches backwards from the last newline, so the space found is the one before the value of
    // the newest line.
    const std::size_t start = text.rfind(' ', end);
    return text.substr(start + 1, end - start - 1);
}

TEST(RunChecks, HashLinesEveryNFramesAndAtTheLastFrame) {
    platform::Engine engine;
    PlayerOptions o;
    o.hashEvery = 3;
    std::ostringstream out;
    RunChecks checks(o, out);
    checks.Attach(engine, nullptr);
    for (int frame = 1; frame <= 7; ++frame) {
        engine.RunFrame();
        checks.AfterFrame(engine, frame);
    }
    // 7 is no multiple of 3, so its line has to come from Finish.
    checks.Finish(engine, 7, nullptr);
    std::istringstream lines(out.str());
    std::vector<std::string> frames;
    for (std::string word, frame, value; lines >> word >> frame >> value;) {
        EXPECT_EQ(word, "hash");
        EXPECT_EQ(value.size(), 16u);
        frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"3", "6", "7"}));

    std::ostringstream again;
    RunChecks atTheStep(o, again);
    atTheStep.AfterFrame(engine, 6);
    atTheStep.Finish(engine, 6, nullptr);  // a last frame that had its line gets no second one
    const std::string text = again.str();
    EXPECT_EQ(text.find("hash 6 "), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(RunChecks, TheHashTakesInTheSceneObjectsAndTheDefaultSaveValues) {
    testsupport::TempFolder data;
    // Set before Login, so that the save database uses the temporary folder.
    SaveGame::SetPersistentDataPath(data.str());
    platform::LogCapture log;
    platform::Engine engine;
    PlayerOptions o;
    o.hashEvery = 1;
    std::ostringstream out;
    RunChecks checks(o, out);
    checks.Attach(engine, nullptr);
    // With hashEvery at 1, each call writes a line, even though the frame number stays 1 and the
    // engine does not run.
    auto hashNow = [&] {
        checks.AfterFrame(engine, 1);
        return LastHash(out);
    };
    const std::string empty = hashNow();
    auto db = SaveGame::Login();
    ASSERT_TRUE(db);
    db["wallet"]["coin"]->SetInt(10);
    const std::string ten = hashNow();
    EXPECT_NE(ten, empty);
    db["wallet"]["coin"]->SetInt(11);
    EXPECT_NE(hashNow(), ten);
    // Back at 10 the earlier hash must return: it depends on the present values, not on how many
    // changes led to them.
    db["wallet"]["coin"]->SetInt(10);
    EXPECT_EQ(hashNow(), ten);
    engine.CreateObject("Coin")->transform()->set_position({1, 0, 0});
    EXPECT_NE(hashNow(), ten);
    // The save system's state is static and would otherwise carry over into later tests.
    SaveGame::ResetForTesting();
}

}  // namespace
