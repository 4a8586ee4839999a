/*
 * Reads and writes the consent choice as one integer in the save tree. Both directions go through
 * StatusNode, which walks from the default database to the root and on to the child. When a step
 * gives null, a read answers NotDetermined and a write does nothing.
 */
#include "ads/consent/GdrpDI.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace Morvane::AdsSystem {

namespace {

SaveGameSystem::SGNodePtr StatusNode() {
    auto db = SaveGameSystem::SaveGame::Default();
    if (!db) return nullptr;
    SaveGameSystem::SGNodePtr root = (*db)[GdrpDI::gdrp_key];
    return root ? (*root)[GdrpDI::gdrpStatus_key] : nullptr;
}

}  // namespace

const char* ToString(GdrpStatus status) {
    switch (status) {
        case GdrpStatus::NotDetermined:
            return "NotDetermined";
        case GdrpStatus::Denied:
            return "Denied";
        case GdrpStatus::Authorized:
            return "Authorized";
    }
    // Reached by a value outside the enum, which is possible because GetGdrpStatus casts the saved
    // integer as it stands.
    return "NotDetermined";
}

GdrpStatus GdrpDI::GetGdrpStatus() {
    SaveGameSystem::SGNodePtr node = StatusNode();
    if (!node) return GdrpStatus::NotDetermined;
    try {
        return static_cast<GdrpStatus>(node->GetInt(0));
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Cannot read the saved consent status: ") + e.what());
        return GdrpStatus::NotDetermined;
    }
}

void GdrpDI::SetGdrpStatus(GdrpStatus status) {
    // Saves the enumerator's own number, so renumbering GdrpStatus would change the meaning of
    // existing saves.
    if (SaveGameSystem::SGNodePtr node = StatusNode()) node->SetInt(static_cast<int>(status));
}

}  // namespace Morvane::AdsSystem
