/*
 * Turns a coin balance into short text and keeps one label showing it. Start draws the balance
 * once and then redraws on each money transaction, so nothing is polled per frame, and OnDestroy
 * ends that subscription.
 */
#include "game/ui/ButtonCoinUI.h"

#include <cmath>

#include "framework/text/BigIntegerExtension.h"
#include "game/money/MoneyDI.h"
#include "platform/ui/TextLabel.h"
#include "platform/values/Decimal.h"
#include "reactive/SubscribeExtension.h"

namespace UI {

std::string AbbreviatedCoins(const platform::Decimal& amount) {
    std::string text = amount.ToString();
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) text.resize(dot);
    // Cutting the fraction from -0.4 leaves "-0", which must read as a plain zero.
    if (text == "-0") text = "0";
    return BigIntegerExtension::Abbreviated(platform::BigInteger::Parse(text));
}

std::string AbbreviatedCoins(float amount) {
    // NaN and infinity have no integer value, so they show as 0 and never reach the BigInteger
    // conversion.
    if (!std::isfinite(amount)) return "0";
    return BigIntegerExtension::Abbreviated(platform::BigInteger(std::trunc(static_cast<double>(amount))));
}

void ButtonCoinUI::Fields(platform::FieldVisitor& v) {
    v("textCoin", textCoin);
}

void ButtonCoinUI::Start() {
    UpdateUI();
    // Tied to this counter: a destroyed counter is never called again.
    m_subscription = Morvane::RxSystem::SubscribeUntilDestroy(
        DataSystem::Money::MoneyDI::Coin().onTransaction(),
        [this](const DataSystem::Money::MoneyTransactionData&) { UpdateUI(); }, this);
}

void ButtonCoinUI::OnDestroy() {
    // Start may not have run, so the subscription can still be empty here.
    if (m_subscription) m_subscription->Dispose();
    m_subscription.reset();
}

void ButtonCoinUI::UpdateUI() {
    if (platform::TextLabel* label = textCoin.Lock())
        label->set_text(AbbreviatedCoins(DataSystem::Money::MoneyDI::Coin().Amount()));
}

}  // namespace UI
