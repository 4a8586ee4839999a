/*
 * Hands out the two wallets and routes calls made by item id to them. Both wallets hold the same
 * stream, so one subscription to onTransaction() hears coin and gem changes alike, and the
 * record's moneyType tells them apart. The toasts are separate from that stream: a caller passes
 * the record it got back, which is how refused requests, never emitted by the wallets, can be
 * shown too.
 */
#include "game/money/MoneyDI.h"

#include <memory>
#include <stdexcept>

#include "framework/localization/LocalizationManager.h"
#include "framework/toast/ToastMultiple.h"
#include "platform/core/Log.h"

namespace DataSystem::Money {

namespace {

std::shared_ptr<MoneyTransactionSubject>& SharedStream() {
    // Built on the first call, so whichever of onTransaction(), Coin() or Gem() runs first creates
    // the stream and the others find the same one.
    static std::shared_ptr<MoneyTransactionSubject> stream = std::make_shared<MoneyTransactionSubject>();
    return stream;
}

std::string Text(const char* key) {
    // A key without a text gives an empty string, so the toast is still requested, with no words.
    return Morvane::LocalizationSystem::LocalizationManager::GetText(key).value_or("");
}

// The caller picks the not-enough key because it is the one text that differs per wallet.
void Notify(const MoneyTransactionData& info, bool notifyWhenSuccess, const char* notEnoughKey) {
    const std::string success = Text("thanh toan thanh cong");
    const std::string notEnough = Text(notEnoughKey);
    const std::string error = Text("da co loi xay ra, thu lai sau");
    const std::string cancelled = Text("giao dich bi huy");
    using Morvane::ToastSystem::ToastMultiple;
    switch (info.result) {
        case MoneyTransactionResult::Success:
            // Silent success still returns here; it must not fall through to the not-enough toast.
            if (notifyWhenSuccess) ToastMultiple::Show(success);
            return;
        case MoneyTransactionResult::NotEnough:
            ToastMultiple::Show(notEnough);
            return;
        case MoneyTransactionResult::Cancel:
            ToastMultiple::Show(cancelled);
            return;
        case MoneyTransactionResult::Error:
            ToastMultiple::Show(error);
            return;
        // Reached by a record whose result is still Null, meaning no wallet has settled it.
        default:
            platform::Log::Error("Chưa code loại MoneyChangeResult này: " + ToName(info.result));
            return;
    }
}

}  // namespace

MoneyTransactionSubject& MoneyDI::onTransaction() {
    return *SharedStream();
}

MoneyCoin& MoneyDI::Coin() {
    // The wallet keeps its own reference to the stream, so the stream lives at least as long as
    // the wallet, even during shutdown.
    static MoneyCoin coin(SharedStream());
    return coin;
}

MoneyGem& MoneyDI::Gem() {
    static MoneyGem gem(SharedStream());
    return gem;
}

bool MoneyDI::IsMoneyId(const std::string& id) {
    return id == Coin().Id() || id == Gem().Id();
}

MoneyNormal& MoneyDI::Wallet(const std::string& gameItemID) {
    if (gameItemID == Coin().Id()) return Coin();
    if (gameItemID == Gem().Id()) return Gem();
    // Thrown before any wallet is touched, so no balance changes. The match is exact: "coin" finds
    // the wallet, "Coin" ends here.
    throw std::invalid_argument("Not support this money: " + gameItemID);
}

MoneyTransactionData MoneyDI::PlusMoney(const std::string& gameItemID, const platform::Decimal& amount,
                                        MoneyParametersPtr parameters) {
    // The pointer is moved, not the dictionary, so the returned record shares the caller's
    // entries.
    return Wallet(gameItemID).Plus(amount, std::move(parameters));
}

MoneyTransactionData MoneyDI::PlusMoney(const std::string& gameItemID, const platform::Decimal& amount,
                                        const std::string& where, const std::string& reason) {
    return Wallet(gameItemID).Plus(amount, where, reason);
}

MoneyTransactionData MoneyDI::MinusMoney(const std::string& gameItemID, const platform::Decimal& amount,
                                         MoneyParametersPtr parameters) {
    return Wallet(gameItemID).Minus(amount, std::move(parameters));
}

MoneyTransactionData MoneyDI::MinusMoney(const std::string& gameItemID, const platform::Decimal& amount,
                                         const std::string& where, const std::string& reason) {
    return Wallet(gameItemID).Minus(amount, where, reason);
}

void MoneyDI::NotifyMoneyTransactionData(const MoneyTransactionData& transactionInfo,
                                         bool notifyWhenSuccess) {
    switch (transactionInfo.moneyType) {
        case MoneyType::Coin:
            Notify(transactionInfo, notifyWhenSuccess, "ban khong du coin");
            return;
        case MoneyType::Gem:
            Notify(transactionInfo, notifyWhenSuccess, "ban khong du gem");
            return;
        default:
            platform::Log::Error("Chưa code loại MoneyType này: " + ToName(transactionInfo.moneyType));
            return;
    }
}

}  // namespace DataSystem::Money
