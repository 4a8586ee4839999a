// The exclusive lock on a lock file: one holder at a time (two holders in one
// process conflict as two processes do), free again once released or moved
// away, and the lock file left in place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/io/FileLock.h"

namespace fs = std::filesystem;

namespace {

fs::path LockFile() {
    return fs::temp_directory_path() /
           ("file_lock_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".lock");
}

}  // namespace

TEST(FileLock, OneHolderAtATime) {
    const fs::path path = LockFile();
    platform::FileLock first, second;
    ASSERT_TRUE(first.TryLock(path));
    EXPECT_TRUE(first.IsLocked());
    std::string error;
    bool busy = false;
    EXPECT_FALSE(second.TryLock(path, &error, &busy));
    EXPECT_TRUE(busy);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_FALSE(second.IsLocked());

    first.Unlock();
    EXPECT_TRUE(second.TryLock(path));
    EXPECT_TRUE(fs::exists(path));
    // Moved to a new owner, the lock stays held.
    platform::FileLock moved = std::move(second);
    EXPECT_TRUE(moved.IsLocked());
    EXPECT_FALSE(first.TryLock(path, nullptr, &busy));
    EXPECT_TRUE(busy);
    moved = platform::FileLock();
    EXPECT_TRUE(first.TryLock(path));
    first.Unlock();
    fs::remove(path);
}

TEST(FileLock, AFileThatCannotBeMadeIsAnErrorNotBusy) {
    platform::FileLock lock;
    std::string error;
    bool busy = true;
    EXPECT_FALSE(lock.TryLock(LockFile() / "no" / "such" / "folder", &error, &busy));
    EXPECT_FALSE(busy);
    EXPECT_FALSE(error.empty());
}
