/*
 * Runs a countdown routine that compares a fixed end time with the clock, updates a label and
 * fires an event at the end.
 */
#include "game/popups/TimeLeftDisplay.h"

#include <cstdio>

#include "platform/values/DateClock.h"

namespace UI {

TimeLeftDisplay::TimeLeftDisplay() : expirationTime(platform::DateTime::Now().AddDays(99)) {}

void TimeLeftDisplay::Fields(platform::FieldVisitor& v) {
    v("textTime", textTime);
    v("onExpiration", onExpiration);
}

void TimeLeftDisplay::SetExpirationTime(platform::DateTime fromTime, int durationMinutes) {
    expirationTime = fromTime.AddMinutes(durationMinutes);
}

void TimeLeftDisplay::StartDisplay() {
    // Without this, a second start would leave two countdowns running, and onExpiration would fire
    // once for each.
    StopAllRoutines();
    StartRoutine(Countdown());
}

platform::Routine TimeLeftDisplay::Countdown() {
    while (true) {
        // Worked out from the clock on each pass, so late wake-ups do not add up and a new
        // expirationTime takes effect on the next one.
        const platform::TimeSpan remaining = expirationTime - platform::DateTime::Now();
        if (remaining.Ticks() <= 0) break;
        // Only the minutes and seconds components: hours are not shown.
        char text[16];
        // With 1 h 5 min 9 s left, the label reads "05:09".
        std::snprintf(text, sizeof text, "%02d:%02d", remaining.Minutes(), remaining.Seconds());
        if (platform::TextLabel* label = textTime.Lock()) label->set_text(text);
        co_yield platform::WaitForRealSeconds{1};
    }
    if (platform::TextLabel* label = textTime.Lock()) label->set_text("00:00");
    onExpiration.Invoke();
}

}  // namespace UI
