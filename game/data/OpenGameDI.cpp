/*
 * Keeps launch counters in saved values, each property reading and writing its own key under a
 * shared root. IncreaseNumberOfTimeOpenGame updates them together once per launch.
 */
#include "game/data/OpenGameDI.h"

#include "game/data/SavedValue.h"
#include "platform/values/DateClock.h"

namespace DataSystem {

namespace {
SavedValue Value(const char* key) {
    return SavedValue(OpenGameDI::openGame_key, key);
}
}  // namespace

int OpenGameDI::NumberOfTimeOpenGame() {
    return Value(numberOfTimeOpenGame_key).GetInt(0);
}
void OpenGameDI::NumberOfTimeOpenGame(int value) {
    Value(numberOfTimeOpenGame_key).SetInt(value);
}
int OpenGameDI::NumberOfDayOpenGame() {
    return Value(numberOfDayOpenGame_key).GetInt(0);
}
void OpenGameDI::NumberOfDayOpenGame(int value) {
    Value(numberOfDayOpenGame_key).SetInt(value);
}
platform::DateTime OpenGameDI::LastTimeOpenGame() {
    return Value(lastTimeOpenGame_key).GetDateTime();
}
void OpenGameDI::LastTimeOpenGame(platform::DateTime value) {
    Value(lastTimeOpenGame_key).SetDateTime(value);
}

void OpenGameDI::IncreaseNumberOfTimeOpenGame() {
    NumberOfTimeOpenGame(NumberOfTimeOpenGame() + 1);
    const platform::DateTime now = platform::DateClock::Now();
    // Compares dates, not elapsed time: 23:50 followed by 00:10 counts a day, 08:00 followed by
    // 20:00 does not.
    if (now.Date() > LastTimeOpenGame().Date()) NumberOfDayOpenGame(NumberOfDayOpenGame() + 1);
    // Must stay last, because the day check above needs the previous launch time.
    LastTimeOpenGame(now);
}

}  // namespace DataSystem
