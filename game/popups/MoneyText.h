#pragma once
// The screens' money text: a float amount with its fraction dropped,
// abbreviated with K, M, B, T. Any thread.

#include <string>

namespace UI {

std::string MoneyText(double amount);
// The coin wallet's balance as money text.
std::string CoinBalanceText();
// The coin wallet's balance as a float, as the screens count it.
float CoinBalance();

}  // namespace UI
