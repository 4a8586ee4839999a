#pragma once
// The hub where the run, the battle and the level flow meet. The player
// streams are made on first use and live for the process; the money and
// event-history views are the streams of their own modules, read-only.
// Main thread delivery (the streams' own rules).

#include <string>

#include "framework/history/UEHistory.h"
#include "game/campaign/LevelCompleteInfo.h"
#include "game/money/MoneyTransactionData.h"
#include "reactive/Subject.h"

namespace DataSystem {

struct GlobalStream {
    struct Player {
        // The crowd died on the track.
        static Morvane::RxSystem::Subject<>& onPlayerDead();
        // The crowd reached the end of the track; carries the saved current level.
        static Morvane::RxSystem::Subject<int>& onCharacterRoadCompleted();
        // The battle ended.
        static Morvane::RxSystem::Subject<LevelCompleteInfo>& onPlayerCompleteLevel();
    };
    struct Money {
        // Every successful change of a wallet (MoneyDI::onTransaction).
        static Morvane::RxSystem::Observable<DataSystem::Money::MoneyTransactionData>& onTransaction();
    };
    struct UserEventHistory {
        // Every change of an event-history counter (UEHistory::onChanged).
        static Morvane::RxSystem::Observable<Morvane::UserEventHistorySystem::OnUEHChangedData>& onChanged();
    };
};

}  // namespace DataSystem
