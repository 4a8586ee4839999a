#pragma once
// Reports every successful wallet change of the money stream: coin gains as
// "plus_coin", spendings as "minus_coin", and the same for gems, with the
// transaction's where, reason and whole amount. A transaction without both
// where and reason is refused by the analytics manager. Listens from its start
// to its destruction. Main thread.

#include "platform/core/Behaviour.h"
#include "reactive/IDisposable.h"

namespace DataSystem::Money {
class MoneyTransactionData;
}

class AnalyticsLogMoneyOnChanged : public platform::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    // One transaction of the stream. An amount outside the 32-bit range throws
    // before anything is sent (the stream logs it).
    static void OnMoneyTransaction(const DataSystem::Money::MoneyTransactionData& data);

    Morvane::RxSystem::DisposablePtr onMoneyTransactionDisposable;
};
