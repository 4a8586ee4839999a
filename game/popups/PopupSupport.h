#pragma once
// The popups' shared helpers: money text (a float amount with its fraction
// dropped, abbreviated with K, M, B, T), the coin balance, optional sounds.
// Main thread.

#include <string>

namespace Morvane::SoundSystem {
class SoundData;
}

namespace UI {

std::string MoneyText(double amount);
// The coin wallet's balance as money text.
std::string CoinBalanceText();
// The coin wallet's balance as a float, as the screens count it.
float CoinBalance();
// Plays the sound when engine data set one (an unset sound stays silent, unlogged).
void PlayIfSet(const Morvane::SoundSystem::SoundData& sound);

}  // namespace UI
