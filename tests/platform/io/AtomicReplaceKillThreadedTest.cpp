// A writer process is killed at random moments while it keeps replacing one
// file; after every kill the file (and its backup) must hold one complete
// version. Crosses processes, hence the threaded label.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/io/AtomicFile.h"
#include "platform/io/FileSystem.h"

namespace platform {
namespace {

// A version is a 12-byte header (magic, version, payload length) and a
// payload generated from the version, so any torn or mixed file is caught by
// regenerating the version the header names.
constexpr std::uint32_t kMagic = 0x31525641;  // "AVR1"

std::vector<std::uint8_t> MakeVersion(std::uint32_t version) {
    const std::uint32_t length = 1 + (version * 7919u) % 48'000u;
    std::vector<std::uint8_t> bytes(12 + length);
    std::memcpy(bytes.data(), &kMagic, 4);
    std::memcpy(bytes.data() + 4, &version, 4);
    std::memcpy(bytes.data() + 8, &length, 4);
    std::uint32_t x = version * 2654435761u + 1;
    for (std::uint32_t i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[12 + i] = static_cast<std::uint8_t>(x >> 24);
    }
    return bytes;
}

// The version these bytes hold completely, or nullopt.
std::optional<std::uint32_t> CompleteVersion(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12) return std::nullopt;
    std::uint32_t magic, version;
    std::memcpy(&magic, bytes.data(), 4);
    std::memcpy(&version, bytes.data() + 4, 4);
    if (magic != kMagic || bytes != MakeVersion(version)) return std::nullopt;
    return version;
}

// Tells the parent through `ready` once its first version is in place, so
// that the kill falls among later writes whatever the start-up time.
[[noreturn]] void WriterLoop(const std::string& path, std::uint32_t firstVersion, bool keepBackup,
                             int ready) {
    for (std::uint32_t v = firstVersion;; ++v) {
        if (!AtomicReplace(path, MakeVersion(v), {.keepBackup = keepBackup})) _exit(3);
        if (v == firstVersion) {
            const char byte = 1;
            if (::write(ready, &byte, 1) != 1) _exit(4);
        }
    }
}

// Waits at most five seconds for the child's signal.
bool WaitReady(int ready) {
    pollfd fd{ready, POLLIN, 0};
    char byte = 0;
    return ::poll(&fd, 1, 5000) == 1 && ::read(ready, &byte, 1) == 1;
}

TEST(AtomicReplaceKillThreadedTest, AKilledWriterAlwaysLeavesOneCompleteVersion) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    const std::string path = (root / "db.dat").string();
    ASSERT_TRUE(AtomicReplace(path, MakeVersion(0)));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3'000);

    const auto start = std::chrono::steady_clock::now();
    std::uint32_t lastVersion = 0;
    std::uint32_t versionsWritten = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        const bool keepBackup = round % 2 == 1;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriterLoop(path, lastVersion + 1, keepBackup, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        const bool ready = WaitReady(pipeFds[0]);
        ::close(pipeFds[0]);
        if (ready) ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(ready) << "round " << round << ": the writer did not start";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << status;

        const auto main = FileSystem::ReadAllBytes(path);
        ASSERT_TRUE(main.has_value()) << "round " << round << ": the target is missing";
        const auto version = CompleteVersion(*main);
        ASSERT_TRUE(version.has_value())
            << "round " << round << ": torn target of " << main->size() << " bytes";
        ASSERT_GT(*version, lastVersion) << "round " << round << ": the first version of this writer is lost";
        if (keepBackup) {
            if (const auto backup = ReadBackup(path)) {
                const auto backupVersion = CompleteVersion(*backup);
                ASSERT_TRUE(backupVersion.has_value()) << "round " << round << ": torn backup";
                ASSERT_LE(*backupVersion, *version);
            }
        }
        versionsWritten += *version - lastVersion;
        lastVersion = *version;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // More versions than rounds: the kills also fell in writes after the first.
    EXPECT_GT(versionsWritten, static_cast<std::uint32_t>(kRounds)) << "in " << seconds << " s";
    // Only the target, its backup and temporaries of killed writers remain.
    for (const std::string& file : FileSystem::ListFiles(root)) {
        const std::string name = std::filesystem::path(file).filename().string();
        EXPECT_TRUE(name == "db.dat" || name == "db.dat.bak" || name.rfind("db.dat.tmp-", 0) == 0 ||
                    name.rfind("db.dat.bak.tmp-", 0) == 0)
            << name;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace platform
