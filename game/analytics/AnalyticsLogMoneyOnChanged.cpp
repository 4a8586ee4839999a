/*
 * Listens to the wallet's transaction stream and turns each successful change into one analytics
 * event. The handler first picks a plus and minus sender by money type, then one of the two by
 * direction, and only then reads the amount and texts. The subscription handle is the component's
 * only state: Start fills it and OnDestroy releases it.
 */
#include "game/analytics/AnalyticsLogMoneyOnChanged.h"

#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/money/MoneyDI.h"
#include "platform/core/Log.h"
#include "reactive/SubscribeExtension.h"

using DataSystem::Money::MoneyTransactionData;
using DataSystem::Money::MoneyTransactionResult;
using DataSystem::Money::MoneyTransactionType;
using DataSystem::Money::MoneyType;

void AnalyticsLogMoneyOnChanged::Start() {
    // The handle must be kept, as OnDestroy ends the listening through it. The handler is static,
    // so the stream holds no pointer to this component through it.
    onMoneyTransactionDisposable =
        Morvane::RxSystem::Subscribe(DataSystem::Money::MoneyDI::onTransaction(), &OnMoneyTransaction);
}

void AnalyticsLogMoneyOnChanged::OnDestroy() {
    // The handle is empty if Start never ran. Resetting it afterwards makes a second call do
    // nothing.
    if (onMoneyTransactionDisposable) onMoneyTransactionDisposable->Dispose();
    onMoneyTransactionDisposable.reset();
}

void AnalyticsLogMoneyOnChanged::OnMoneyTransaction(const MoneyTransactionData& data) {
    // A refused transaction is not a gain or a spending, so it leaves no event.
    if (data.result != MoneyTransactionResult::Success) return;
    using Send = void (*)(std::int32_t, const std::optional<std::string>&, const std::optional<std::string>&);
    Send plus = nullptr;
    Send minus = nullptr;
    switch (data.moneyType) {
        case MoneyType::Coin:
            plus = &AnalyticsLogEventLibrary::PlusCoin;
            minus = &AnalyticsLogEventLibrary::MinusCoin;
            break;
        case MoneyType::Gem:
            plus = &AnalyticsLogEventLibrary::PlusGem;
            minus = &AnalyticsLogEventLibrary::MinusGem;
            break;
        default:
            // A money type without senders is logged and left unreported; a new type needs its own
            // case above.
            platform::Log::Error("Chưa code loại money này: " + DataSystem::Money::ToName(data.moneyType));
            return;
    }
    Send send = nullptr;
    if (data.transactionType == MoneyTransactionType::Increase)
        send = plus;
    else if (data.transactionType == MoneyTransactionType::Decrease)
        send = minus;
    // Still null means that the direction is neither an increase nor a decrease.
    if (!send) {
        platform::Log::Error("Chưa code loại transaction type này: " +
                             DataSystem::Money::ToName(data.transactionType));
        return;
    }
    // Read before anything is sent: a bad amount or entry stops the whole report.
    const std::int32_t amount = data.amount.ToInt32();
    const std::optional<std::string> where = data.where();
    const std::optional<std::string> reason = data.reason();
    // The direction shows in the event name alone: a successful gem decrease with amount 30 calls
    // MinusGem with 30, and the amount's sign is not touched here.
    send(amount, where, reason);
}
