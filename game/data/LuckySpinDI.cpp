/*
 * Reads and writes one saved date; both overloads use the same two keys, so a written value is
 * found again.
 */
#include "game/data/LuckySpinDI.h"

#include "game/data/SavedValue.h"

namespace DataSystem {

platform::DateTime LuckySpinDI::LastTimeFreeSpin() {
    return SavedValue(luckySpin_key, lastTimeFreeSpin_key).GetDateTime();
}
void LuckySpinDI::LastTimeFreeSpin(platform::DateTime value) {
    SavedValue(luckySpin_key, lastTimeFreeSpin_key).SetDateTime(value);
}

}  // namespace DataSystem
