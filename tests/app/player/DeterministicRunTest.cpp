// Whole runs on the virtual clock are a function of their seed, assets and
// input: two runs write the same bytes and print the same state hashes, a
// different seed gives a different state, and a recorded input replays to the
// same final hash. Each run is a process of its own, as a user starts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/PlayerProcess.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempAssets.h"

namespace fs = std::filesystem;

namespace {

using apptest::PlayerRun;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the player with `args` and a fresh, empty data folder at `folder`/data
// (the same path each time, so that the log's first line is the same too).
PlayerRun Play(const fs::path& folder, std::vector<std::string> args) {
    const fs::path data = folder / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    args.insert(args.end(), {"--data", data.string()});
    return apptest::RunPlayerProcess(folder, args);
}

std::vector<std::string> SampleRun(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--assets", (test::SourceDir() / "assets").string(),
                                     "--scene",  "Sample Boot",
                                     "--input",  (test::SourceDir() / "assets/input/sample.txt").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(DeterministicRun, TwoRunsOfTheSampleScenesWriteTheSameBytesAndHashes) {
    testsupport::TempFolder folder;
    const PlayerRun first = Play(folder.path(), SampleRun({"--hash-every", "30"}));
    ASSERT_EQ(first.status, 0) << first.err;
    // A few runs: a line that a machine's timing moves shows in one of them.
    for (int run = 2; run <= 4; ++run) {
        const PlayerRun next = Play(folder.path(), SampleRun({"--hash-every", "30"}));
        EXPECT_EQ(next.status, 0);
        EXPECT_EQ(next.err, first.err) << "run " << run;
        EXPECT_EQ(next.out, first.out) << "run " << run;
    }
    // The push token, answered from a worker 50 ms of virtual time after it
    // was asked for, lands between the same lines of every run, before the stop line.
    const std::vector<std::string> log = Lines(first.err);
    const auto token = std::find(log.begin(), log.end(), "[Info] Received Registration Token");
    ASSERT_NE(token, log.end());
    EXPECT_EQ(*(token - 1), "[Info] One frame after awake: 1 (Demo UI)");
    EXPECT_EQ(log.back(),
              "[Info] Player: stopped after 165 frames (quit requested) in scene \"Sample Second\", errors: "
              "0, warnings: 0");

    const std::vector<std::string> hashes = Lines(first.out);
    ASSERT_EQ(hashes.size(), 6u);  // every 30 frames, and at the last frame (165)
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        const std::string frame = i < 5 ? std::to_string(30 * (i + 1)) : "165";
        EXPECT_EQ(hashes[i].substr(0, hashes[i].rfind(' ')), "hash " + frame);
        EXPECT_EQ(hashes[i].size(), ("hash " + frame + " ").size() + 16) << hashes[i];
    }
    // At every log level.
    EXPECT_EQ(Play(folder.path(), SampleRun({"--hash-every", "30", "--log-level", "error"})).out, first.out);
}

TEST(DeterministicRun, TheSameSeedGivesTheSameHashesAndAnotherSeedOthers) {
    // A scene whose objects move to random points at their start.
    testsupport::TempAssets assets;
    assets.Scene("Scatter", R"({ "objects": [
        { "id": 1, "name": "Root", "components": [] },
        { "id": 2, "name": "Stone", "parent": 1,
          "components": [ { "type": "SampleScatter", "fields": { "radius": 4 } } ] },
        { "id": 3, "name": "Leaf", "components": [ { "type": "SampleScatter", "fields": { "radius": 2 } } ] } ] })");
    testsupport::TempFolder folder;
    auto args = [&](const char* seed) {
        return std::vector<std::string>{"--assets", assets.root().string(), "--scene", "Scatter", "--frames",
                                        "4",        "--hash-every",         "2",       "--seed",  seed};
    };
    const PlayerRun first = Play(folder.path(), args("7"));
    const PlayerRun again = Play(folder.path(), args("7"));
    const PlayerRun other = Play(folder.path(), args("8"));
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> a = Lines(first.out), b = Lines(other.out);
    ASSERT_EQ(a.size(), 2u) << first.out;  // frames 2 and 4, the last
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.err, first.err);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NE(a[0], b[0]);
    EXPECT_NE(a[1], b[1]);
}

TEST(DeterministicRun, TheLocalTimeFollowsTheVirtualClockFromTheStartDate) {
    testsupport::TempAssets assets;
    assets.Scene(
        "Clock",
        R"({ "objects": [ { "id": 1, "name": "Clock", "components": [ { "type": "SampleClock" } ] } ] })");
    testsupport::TempFolder folder;
    const std::vector<std::string> args = {"--assets", assets.root().string(), "--scene", "Clock", "--frames",
                                           "60"};
    std::vector<std::string> dated = args;
    dated.insert(dated.end(), {"--date", "2030-05-06T07:08:09Z"});
    const std::vector<std::string> log = Lines(Play(folder.path(), dated).err);
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(log, "[Info] [frame 1] clock: the local time is 2030-05-06 07:08:09.016"));
    EXPECT_TRUE(has(log, "[Info] [frame 60] clock: the local time is 2030-05-06 07:08:10.000"));
    const std::vector<std::string> plain = Lines(Play(folder.path(), args).err);
    EXPECT_TRUE(has(plain, "[Info] [frame 1] clock: the local time is 2026-01-01 00:00:00.016"));
}

TEST(DeterministicRun, ARecordedInputReplaysToTheSameFinalHash) {
    testsupport::TempFolder folder;
    const std::string record = (folder.path() / "record.txt").string();
    // Stops by its frame limit in the second scene, after the pause and resume.
    const PlayerRun recorded =
        Play(folder.path(), SampleRun({"--frames", "90", "--hash-every", "1000", "--record-input", record}));
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_EQ(Lines(recorded.err).back(),
              "[Info] Player: stopped after 90 frames (frame limit) in scene \"Sample Second\", errors: 0, "
              "warnings: 0");

    const std::vector<std::string> lines = Lines(apptest::ReadFile(record));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "90 quit");
    for (const char* command : {"10 down 540 960", "11 up", "42 move 260 1500", "20 key 0 down",
                                "71 key space up", "80 pause", "82 resume"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), command), lines.end()) << command;

    const PlayerRun replayed =
        Play(folder.path(), {"--assets", (test::SourceDir() / "assets").string(), "--scene", "Sample Boot",
                             "--input", record, "--hash-every", "1000"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(Lines(replayed.err).back(),
              "[Info] Player: stopped after 90 frames (quit requested) in scene \"Sample Second\", errors: "
              "0, warnings: 0");
    ASSERT_EQ(Lines(recorded.out).size(), 1u);
    EXPECT_EQ(replayed.out, recorded.out);

    // Without the input the run ends elsewhere: the hash sees what the input did.
    const PlayerRun plain =
        Play(folder.path(), {"--assets", (test::SourceDir() / "assets").string(), "--scene", "Sample Boot",
                             "--frames", "90", "--hash-every", "1000"});
    EXPECT_NE(plain.out, recorded.out);
}

}  // namespace
