/*
 * Offers static calls that write event counters and read them back for one day, a date range or
 * all time, with change messages for subscribers. The overloads take one name, a name with a
 * parameter, a list of pairs, or a list of names that use the default parameter. All of them share
 * the tree in the default save, so that save must be available before the first counter call.
 */
#pragma once
// Per-day and all-time counters of named user events, kept in the default save
// database under "userEventHistory": "date"/dd-MM-yyyy/event/parameter and
// "total"/event/parameter, each a float. Names and parameters are trimmed and
// lower-cased; a missing parameter is "_empty". Every change is announced on
// `onChanged`. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "platform/values/DateTime.h"
#include "platform/values/Decimal.h"
#include "reactive/Subject.h"
#include "savegame/tree/SGNodePtr.h"

namespace Morvane::UserEventHistorySystem {

// Tells which counter changed, not its amount or its day; a subscriber reads the new value back
// through UEHistory. Both texts are in normal form, so compare them with lower-case names.
struct OnUEHChangedData {
    std::string eventName;
    std::string eventParameter;
};

// One counter to include in a sum. An empty parameter selects the "_empty" entry, not all
// parameters of the event.
class UEHSearchData {
public:
    UEHSearchData() = default;
    UEHSearchData(std::string n, std::string p) : name(std::move(n)), parameter(std::move(p)) {}
    std::string name;
    std::string parameter;
};

class UEHistory {
public:
    // These three keys are part of the saved data: after a change, counters stored under the old
    // keys would no longer be found.
    static constexpr const char* userEventHistory_key = "userEventHistory";
    static constexpr const char* date_key = "date";
    static constexpr const char* total_key = "total";

    static RxSystem::Subject<OnUEHChangedData>& onChanged();

    // Today is taken from DateClock at the moment of the call, so amounts added before and after
    // its midnight go to different days.
    static void PlusAmountToday(std::string eventName, float amount);
    static void PlusAmountToday(std::string eventName, std::string eventParameter, float amount);
    static void PlusAmountToday(std::string eventName, int amount);
    static void PlusAmountToday(std::string eventName, const platform::Decimal& amount);
    // Adds to the day and to the total alike; a negative amount lowers both.
    static void PlusAmountOfDate(const platform::DateTime& date, std::string eventName,
                                 std::string eventParameter, float amount);
    static void PlusAmountOfDate(const platform::DateTime& date, std::string eventName, float amount);
    // Replaces the day's amount and moves the total by the difference, so repeating the same call
    // leaves both unchanged.
    static void SetAmountOfDate(const platform::DateTime& date, std::string eventName,
                                std::string eventParameter, float amount);
    static void SetAmountOfDate(const platform::DateTime& date, std::string eventName, float amount);

    static float GetAmountOfDate(const platform::DateTime& date, std::string eventName,
                                 std::string eventParameter);
    static float GetAmountOfDate(const platform::DateTime& date, std::string eventName);
    // The list is rewritten to normal form during the call, so pass a copy if the original
    // spelling is still needed.
    static float GetAmountOfDate(const platform::DateTime& date, std::vector<UEHSearchData>& listSearchData);
    static float GetAmountOfDate(const platform::DateTime& date,
                                 const std::vector<std::string>& listEventName);

    // Both end dates count, and their time of day is ignored.
    static float GetAmountInDateRange(const platform::DateTime& fromDate, const platform::DateTime& toDate,
                                      std::string eventName, std::string eventParameter);
    static float GetAmountInDateRange(const platform::DateTime& fromDate, const platform::DateTime& toDate,
                                      std::string eventName);
    static float GetAmountInDateRange(const platform::DateTime& fromDate, const platform::DateTime& toDate,
                                      std::vector<UEHSearchData>& listKeyToSearch);
    static float GetAmountInDateRange(const platform::DateTime& fromDate, const platform::DateTime& toDate,
                                      const std::vector<std::string>& listEventName);

    // Returns 0 for a blank name, as the other reads do, so 0 alone does not tell a rejected name
    // from an empty counter.
    static float GetTotalAmount(std::string eventName, std::string eventParameter);
    static float GetTotalAmount(std::string eventName);
    static float GetTotalAmount(std::vector<UEHSearchData>& listSearchData);
    static float GetTotalAmount(const std::vector<std::string>& listEventName);

    // Normal form of a name and a parameter, rewritten in place; false (with an
    // error log) for a name that is blank. (A C++ text cannot be absent, so the
    // absent-name case of other callers does not arise.)
    static bool ValidateAndTryFixNameAndParameter(std::string& eventName, std::string& eventParameter);
    // Gives true for a usable name; on false the text has been trimmed to nothing and must not
    // serve as a key.
    static bool ValidateAndTryFixName(std::string& eventName);

    // Keeps only day, month and year, so converting to text and back loses the time of day.
    static std::string DateToString(const platform::DateTime& date);
    // Empty when the text does not match the day format; the range reads rely on this to pass over
    // foreign keys.
    static std::optional<platform::DateTime> StringToDate(const std::string& text);

private:
    // The three node getters index into the save tree, each starting from the default save, so a
    // caller gets the node of the save in use at that moment.
    static SaveGameSystem::SGNodePtr UserEventHistoryNode();
    static SaveGameSystem::SGNodePtr DateNode();
    static SaveGameSystem::SGNodePtr TotalNode();
    static void PostOnChanged(const std::string& eventName, const std::string& eventParameter);
};

}  // namespace Morvane::UserEventHistorySystem

// The event names the program uses.
struct UEHLibrary {
    // These values are already trimmed and lower-case, so they equal the stored keys and can be
    // compared directly with the name in a change message. A new one should keep that form, and
    // changing a value starts a new counter while the old amounts stay under the old name.
    static inline const std::string plus_gem = "plus_gem";
    static inline const std::string plus_coin = "plus_coin";
    static inline const std::string minus_gem = "minus_gem";
    static inline const std::string minus_coin = "minus_coin";
    static inline const std::string online = "online";
    static inline const std::string watch_rewarded_ads = "watch_rewarded_ads";
    static inline const std::string watch_inter_ads = "watch_inter_ads";
    static inline const std::string purchase_iap = "purchase_iap";
    static inline const std::string minus_energy = "minus_energy";
};
