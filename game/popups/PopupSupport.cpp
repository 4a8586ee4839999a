/*
 * Formats money amounts as label text and reads the coin wallet for the popups, as double for the
 * text and as float for the number.
 */
#include "game/popups/PopupSupport.h"

#include <cmath>

#include "framework/sound/SoundData.h"
#include "framework/text/BigIntegerExtension.h"
#include "game/money/MoneyDI.h"

namespace UI {

std::string MoneyText(double amount) {
    // NaN and infinity have no integer value, so they leave before the BigInteger is built.
    if (!std::isfinite(amount)) return "0";
    return BigIntegerExtension::Abbreviated(platform::BigInteger(amount));
}

std::string CoinBalanceText() {
    return MoneyText(DataSystem::Money::MoneyDI::Coin().Amount().ToDouble());
}

float CoinBalance() {
    return DataSystem::Money::MoneyDI::Coin().Amount().ToFloat();
}

void PlayIfSet(const Morvane::SoundSystem::SoundData& sound) {
    // Either a clip or a bank sound name is enough for the sound to count as set.
    const platform::SoundReference& reference = sound.soundBankData;
    if (reference.audioClip.Lock() || !reference.soundName.empty()) sound.Play();
}

}  // namespace UI
