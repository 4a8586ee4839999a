/*
 * Keeps one process-wide set of save settings that can be replaced until it is first read and is
 * fixed from then on.
 */
#include "savegame/security/SaveGameSettings.h"

#include <atomic>
#include <mutex>

#include "platform/core/Log.h"

namespace Morvane::SaveGameSystem::Security {

namespace {

std::mutex g_mutex;
std::atomic<bool> g_frozen{false};

SaveGameSettings& Storage() {
    static SaveGameSettings settings;
    return settings;
}

}  // namespace

const SaveGameSettings& SaveGameSettings::Current() {
    if (!g_frozen.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Set under the mutex, so an Override already running finishes its copy before any reader
        // gets the reference, and a later one sees the flag and is refused.
        g_frozen.store(true, std::memory_order_release);
    }
    return Storage();
}

bool SaveGameSettings::Override(const SaveGameSettings& settings) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_frozen.load(std::memory_order_acquire)) {
        platform::Log::Error("Save settings are already in use and cannot change");
        return false;
    }
    Storage() = settings;
    return true;
}

}  // namespace Morvane::SaveGameSystem::Security
