/*
 * Reads and writes the cheat flags through a SavedValue built anew for each call, so no copy of a
 * flag is held here. Cheat mode alone has a subject to tell listeners of a set; the other two
 * flags must be asked for when needed.
 */
#include "game/cheat/CheatDI.h"

#include "game/data/SavedValue.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace CheatSystem {

namespace {

bool Read(const char* key) {
    return DataSystem::SavedValue(CheatDI::cheat_key, key).GetBool(false);
}

void Write(const char* key, bool value) {
    DataSystem::SavedValue(CheatDI::cheat_key, key).SetBool(value);
}

}  // namespace

Morvane::SaveGameSystem::SGNodePtr CheatDI::CheatNode() {
    return Morvane::SaveGameSystem::SaveGame::Default()[cheat_key];
}

bool CheatDI::CheatStatus() {
    return Read(cheatStatus_key);
}
void CheatDI::CheatStatus(bool enabled) {
    Write(cheatStatus_key, enabled);
    // The flag is stored before the event goes out, so a listener that calls CheatStatus() finds
    // the value the event carries.
    onCheatStatusChanged().Emit(CheatStatusData{CheatStatus()});
}
bool CheatDI::DisableAdsStatus() {
    return Read(disableAds_key);
}
void CheatDI::DisableAdsStatus(bool disabled) {
    Write(disableAds_key, disabled);
}
bool CheatDI::IsHidingUI() {
    return Read(hideUI_key);
}
void CheatDI::IsHidingUI(bool hiding) {
    Write(hideUI_key, hiding);
}

// Created on first use and shared by all callers, so subscribing does not depend on the order of
// static initialisation.
Morvane::RxSystem::Subject<CheatDI::CheatStatusData>& CheatDI::onCheatStatusChanged() {
    static Morvane::RxSystem::Subject<CheatStatusData> subject;
    return subject;
}

}  // namespace CheatSystem
