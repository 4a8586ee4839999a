#pragma once
// A countdown label: once per real second it shows the minutes and seconds
// left until `expirationTime` (local time) as "mm:ss"; at zero it shows
// "00:00", runs `onExpiration` once and ends. Main thread.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"
#include "platform/values/DateTime.h"

namespace UI {

class TimeLeftDisplay : public platform::Behaviour {
public:
    TimeLeftDisplay();

    // --- engine data ---
    platform::Ref<platform::TextLabel> textTime;
    platform::Event<> onExpiration;
    // --- run time: 99 days after construction until set ---
    platform::DateTime expirationTime;

    void Fields(platform::FieldVisitor& v) override;

    // expirationTime = fromTime + whole minutes.
    void SetExpirationTime(platform::DateTime fromTime, int durationMinutes);
    // Stops the component's routines and starts the countdown (it shows at once).
    void StartDisplay();

private:
    platform::Routine Countdown();
};

}  // namespace UI
