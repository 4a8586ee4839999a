/*
 * Keeps the shown-ad counters and the remove-ads flag in the default save, as children of one ads
 * node. Nothing is cached: each read or write looks its node up again through Node. Without a
 * node, reads give 0 or false and writes are dropped.
 */
#include "ads/policy/AdsDI.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace Morvane::AdsSystem {

namespace {

using SaveGameSystem::SaveGame;
using SaveGameSystem::SGNodePtr;

// Null when there is no default save, or when the ads root or the child comes back null; callers
// must check.
SGNodePtr Node(const char* key) {
    auto db = SaveGame::Default();
    if (!db) return nullptr;
    SGNodePtr root = (*db)[AdsDI::ads_key];
    return root ? (*root)[key] : nullptr;
}

// A damaged value (text or a record where a number belongs) reads as the
// default with a log line, so a bad save cannot stop the ads.
int ReadInt(const char* key) {
    SGNodePtr node = Node(key);
    if (!node) return 0;
    try {
        return node->GetInt(0);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Cannot read the saved ads value \"") + key + "\": " + e.what());
        return 0;
    }
}

void WriteInt(const char* key, int value) {
    if (SGNodePtr node = Node(key)) node->SetInt(value);
}

}  // namespace

int AdsDI::InterShown() {
    return ReadInt(numberOfIntersShown_key);
}
void AdsDI::SetInterShown(int count) {
    WriteInt(numberOfIntersShown_key, count);
}
int AdsDI::RewardedShown() {
    return ReadInt(numberOfRewardedShown_key);
}
void AdsDI::SetRewardedShown(int count) {
    WriteInt(numberOfRewardedShown_key, count);
}
void AdsDI::IncreaseNumberOfInterShown() {
    // Reads, then writes: a saved 4 becomes 5. Without a save the read gives 0 and the write is
    // dropped, so the count stays 0.
    SetInterShown(InterShown() + 1);
}
void AdsDI::IncreaseNumberOfRewardedShown() {
    SetRewardedShown(RewardedShown() + 1);
}

bool AdsDI::IsRemovedAdsForever() {
    SGNodePtr node = Node(remove_ads_forever_key);
    // A missing or unreadable flag counts as ads not removed.
    if (!node) return false;
    try {
        return node->GetBool(false);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Cannot read the saved ads value \"") + remove_ads_forever_key +
                             "\": " + e.what());
        return false;
    }
}

void AdsDI::SetRemovedAdsForeverStatus(bool status) {
    if (SGNodePtr node = Node(remove_ads_forever_key)) node->SetBool(status);
    // Sends the value read back, not the argument: without a save, passing true still emits false.
    // Listeners are called even when the value did not change.
    onRemoveAdsForeverChanged.Emit(RemoveAdsForeverChangedData{IsRemovedAdsForever()});
}

}  // namespace Morvane::AdsSystem
