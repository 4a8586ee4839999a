// The game played headless by the autopilot, one player process a run, as a
// user starts it: levels from a fresh save with a scripted loss and its retry,
// the save reopened by a second run, the same hashes for the same seed, a
// recorded run replayed without the autopilot, and a soft lock that ends the
// run with the watchdog's status.
//
// Under the sanitizers a run is many times slower, so there the long run plays
// two levels instead of ten (the compilers define __SANITIZE_ADDRESS__ and
// __SANITIZE_THREAD__ for those builds).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/PlayerProcess.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempAssets.h"

namespace fs = std::filesystem;

namespace {

using apptest::PlayerRun;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kLevels = 2;
constexpr int kLoseLevel = 2;
#else
constexpr int kLevels = 10;
constexpr int kLoseLevel = 3;
#endif

std::vector<std::string> Matching(const std::string& text, const std::string& pattern) {
    std::vector<std::string> lines;
    const std::regex re(pattern);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, re)) lines.push_back(line);
    return lines;
}

// Runs the player on the data folder `folder`/data (kept between runs unless `fresh`).
PlayerRun Play(const fs::path& folder, std::vector<std::string> args, bool fresh = true,
               const fs::path& assets = test::SourceDir() / "assets") {
    const fs::path data = folder / "data";
    if (fresh) fs::remove_all(data);
    fs::create_directories(data);
    args.insert(args.end(), {"--assets", assets.string(), "--data", data.string(), "--log-level", "info"});
    return apptest::RunPlayerProcess(folder, args);
}

std::vector<std::string> Autopilot(int levels, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--autopilot", "--autopilot-levels", std::to_string(levels), "--seconds",
                                     "3000"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) last = line;
    return last;
}

// The part of a level's "ready" line that the save holds: level, coins, keys and board.
std::string SavedPart(const std::string& readyLine) {
    const auto from = readyLine.find("Autopilot: level ");
    const auto to = readyLine.find(", won ");
    return from == std::string::npos || to == std::string::npos ? "" : readyLine.substr(from, to - from);
}

TEST(AutopilotRun, PlaysLevelsFromAFreshSaveWithALossAndARetryAndTheSaveKeepsWhereItStopped) {
    testsupport::TempFolder folder;
    const PlayerRun run =
        Play(folder.path(), Autopilot(kLevels, {"--autopilot-lose", std::to_string(kLoseLevel)}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("(autopilot done)"), std::string::npos) << LastLine(run.err);
    EXPECT_TRUE(Matching(run.err, "not won after|Player: no progress").empty());
    // The scripted poor play loses its first attempt; the retry wins it.
    EXPECT_FALSE(
        Matching(run.err, "Autopilot: level " + std::to_string(kLoseLevel) + " attempt 1 lost").empty())
        << run.err;
    const std::vector<std::string> wins = Matching(run.err, "win_level: ");
    ASSERT_EQ(wins.size(), static_cast<std::size_t>(kLevels));
    const std::vector<std::string> ready = Matching(run.err, "Autopilot: level [0-9]+ ready");
    ASSERT_FALSE(ready.empty());
    const std::string last = ready.back();
    EXPECT_NE(last.find("Autopilot: level " + std::to_string(kLevels + 1) + " ready"), std::string::npos)
        << last;
    // Merges happened: the board holds a character above the first level.
    EXPECT_TRUE(std::regex_search(last, std::regex("board \\[.*[01]:[1-9]"))) << last;
    // Both buy buttons took taps: the gates add only melee members, so ranged ones were bought.
    EXPECT_TRUE(std::regex_search(last, std::regex("board \\[.*1:[0-9]"))) << last;
    if (kLevels >= 5) {
        // Popups met on the way and tapped away: the rate popup at level 4, and the
        // lucky boxes once three keys were saved, which spend them.
        EXPECT_FALSE(Matching(run.err, "show rate poup").empty());
        bool hadKeys = false;
        bool spentKeys = false;
        for (const std::string& line : ready) {
            if (line.find("keys 2,") != std::string::npos) hadKeys = true;
            if (hadKeys && line.find("keys 0,") != std::string::npos) spentKeys = true;
        }
        EXPECT_TRUE(spentKeys) << run.err;
    }
    const std::smatch coins = [&] {
        std::smatch m;
        std::regex_search(last, m, std::regex("coins ([0-9]+)"));
        return m;
    }();
    ASSERT_FALSE(coins.empty());
    EXPECT_GT(std::stoll(coins[1]), 200);  // more than the first launch's coins

    // A second session on the same save starts where the first stopped.
    const PlayerRun reopened = Play(folder.path(), Autopilot(1, {"--frames", "900"}), /*fresh=*/false);
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    const std::vector<std::string> again = Matching(reopened.err, "Autopilot: level [0-9]+ ready");
    ASSERT_FALSE(again.empty()) << reopened.err;
    EXPECT_EQ(SavedPart(again.front()), SavedPart(last));
}

TEST(AutopilotRun, TheSameSeedPrintsTheSameHashesAndAnotherSeedAnotherRun) {
    testsupport::TempFolder folder;
    const PlayerRun first = Play(folder.path(), Autopilot(1, {"--hash-every", "600", "--seed", "5"}));
    ASSERT_EQ(first.status, 0) << first.err;
    const PlayerRun second = Play(folder.path(), Autopilot(1, {"--hash-every", "600", "--seed", "5"}));
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.out, first.out);
    EXPECT_GT(Matching(first.out, "^hash ").size(), 3u);
    const PlayerRun other = Play(folder.path(), Autopilot(1, {"--hash-every", "600", "--seed", "6"}));
    ASSERT_EQ(other.status, 0);
    EXPECT_NE(other.out, first.out);
}

TEST(AutopilotRun, ARecordedRunReplaysWithoutTheAutopilotToTheSameFinalHash) {
    testsupport::TempFolder folder;
    const fs::path record = folder.path() / "record.txt";
    const PlayerRun played =
        Play(folder.path(), Autopilot(1, {"--hash-every", "600", "--record-input", record.string()}));
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_FALSE(Matching(apptest::ReadFile(record), " down ").empty());
    const PlayerRun replayed = Play(folder.path(), {"--hash-every", "600", "--input", record.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(LastLine(replayed.out), LastLine(played.out));
    EXPECT_EQ(replayed.out, played.out);
}

TEST(AutopilotRun, AFightButtonThatNeverTakesATapIsASoftLockNamingTheStateAndTheViews) {
    testsupport::TempFolder folder;
    const fs::path assets = folder.path() / "assets";
    fs::copy(test::SourceDir() / "assets", assets, fs::copy_options::recursive);
    const fs::path scene = assets / "scenes" / "SandBox.json";
    std::string text = apptest::ReadFile(scene);
    const std::string fight = R"("name": "Fight Button", "parent": 1005, "components": [)";
    const auto at = text.find(fight);
    ASSERT_NE(at, std::string::npos);
    const auto button = text.find(R"({"type": "Button"})", at);
    ASSERT_NE(button, std::string::npos);
    text.replace(button, 18, R"({"type": "Button", "fields": {"interactable": false}})");
    std::ofstream(scene, std::ios::binary) << text;

    const PlayerRun run = Play(folder.path(), Autopilot(1), true, assets);
    EXPECT_EQ(run.status, 4) << LastLine(run.err);
    const std::vector<std::string> lines = Matching(run.err, "\\[Error\\] Autopilot: level 1 ");
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("state Merge, open views: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"HUD\""), std::string::npos) << lines[0];
    EXPECT_NE(run.err.find("(stuck)"), std::string::npos);
}

}  // namespace
