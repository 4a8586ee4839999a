/*
 * Hands out shared streams by reference. The three player subjects are function-local statics, so
 * publishers and subscribers reach the same object whichever calls first. The money and history
 * accessors hold nothing themselves and forward the stream that the owning module returns.
 */
#include "game/campaign/GlobalStream.h"

#include "game/money/MoneyDI.h"

namespace DataSystem {

Morvane::RxSystem::Subject<>& GlobalStream::Player::onPlayerDead() {
    static Morvane::RxSystem::Subject<> subject;
    return subject;
}

Morvane::RxSystem::Subject<int>& GlobalStream::Player::onCharacterRoadCompleted() {
    static Morvane::RxSystem::Subject<int> subject;
    return subject;
}

Morvane::RxSystem::Subject<LevelCompleteInfo>& GlobalStream::Player::onPlayerCompleteLevel() {
    static Morvane::RxSystem::Subject<LevelCompleteInfo> subject;
    return subject;
}

Morvane::RxSystem::Observable<DataSystem::Money::MoneyTransactionData>& GlobalStream::Money::onTransaction() {
    return DataSystem::Money::MoneyDI::onTransaction();
}

Morvane::RxSystem::Observable<Morvane::UserEventHistorySystem::OnUEHChangedData>&
GlobalStream::UserEventHistory::onChanged() {
    return Morvane::UserEventHistorySystem::UEHistory::onChanged();
}

}  // namespace DataSystem
