/*
 * Adds, sets and sums float counters held in the default save's tree. A write brings name and
 * parameter to normal form, updates the day's entry and the running total together, and announces
 * the change last. Reads use the same normal form, so " Online" and "online" reach one entry.
 * Overloads without a parameter pass an empty one, which normalising turns into the default key.
 * Nodes are looked up from the save root on every call and are not kept between calls.
 */
#include "framework/history/UEHistory.h"

#include "platform/core/Log.h"
#include "platform/values/DateClock.h"
#include "platform/values/TextUtil.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace Morvane::UserEventHistorySystem {

using platform::DateTime;
using SaveGameSystem::SaveGame;
using SaveGameSystem::SGNodePtr;

namespace {
constexpr const char* kEmptyParameter = "_empty";
// Day keys are written and parsed with this one format. Stored days in another format would no
// longer parse, and range sums would skip them.
constexpr const char* kDayFormat = "dd-MM-yyyy";

// The float of name/parameter under a node, created empty when missing.
SGNodePtr Entry(const SGNodePtr& under, const std::string& name, const std::string& parameter) {
    return (*(*under)[name])[parameter];
}
}  // namespace

RxSystem::Subject<OnUEHChangedData>& UEHistory::onChanged() {
    // Built on the first call and shared by all later ones, so subscribers and emitters meet on
    // the same subject whatever the start-up order.
    static RxSystem::Subject<OnUEHChangedData> subject;
    return subject;
}

bool UEHistory::ValidateAndTryFixName(std::string& eventName) {
    // The caller's text is rewritten even when the result is false: a name of only spaces comes
    // back empty.
    eventName = platform::ToLowerInvariant(platform::Trim(eventName));
    if (eventName.empty()) {
        platform::Log::Error("EventName cannot empty!");
        return false;
    }
    return true;
}

bool UEHistory::ValidateAndTryFixNameAndParameter(std::string& eventName, std::string& eventParameter) {
    if (!ValidateAndTryFixName(eventName)) return false;
    eventParameter = platform::ToLowerInvariant(platform::Trim(eventParameter));
    // An omitted parameter needs a key of its own, because amounts are stored one level below the
    // event name. Passing "_empty" explicitly reaches the same entry.
    if (eventParameter.empty()) eventParameter = kEmptyParameter;
    return true;
}

std::string UEHistory::DateToString(const DateTime& date) {
    return date.ToString(kDayFormat);
}

std::optional<DateTime> UEHistory::StringToDate(const std::string& text) {
    return DateTime::TryParseExact(text, kDayFormat);
}

SGNodePtr UEHistory::UserEventHistoryNode() {
    return (*SaveGame::Default())[userEventHistory_key];
}
SGNodePtr UEHistory::DateNode() {
    return (*UserEventHistoryNode())[date_key];
}
SGNodePtr UEHistory::TotalNode() {
    return (*UserEventHistoryNode())[total_key];
}

void UEHistory::PostOnChanged(const std::string& eventName, const std::string& eventParameter) {
    onChanged().Emit(OnUEHChangedData{eventName, eventParameter});
}

// ------------------------------------------------------------------ writes

void UEHistory::PlusAmountToday(std::string eventName, float amount) {
    PlusAmountOfDate(platform::DateClock::Now(), std::move(eventName), amount);
}
void UEHistory::PlusAmountToday(std::string eventName, std::string eventParameter, float amount) {
    PlusAmountOfDate(platform::DateClock::Now(), std::move(eventName), std::move(eventParameter), amount);
}
void UEHistory::PlusAmountToday(std::string eventName, int amount) {
    // The cast is exact for whole numbers up to 16,777,216; larger ones may be rounded to the
    // nearest float.
    PlusAmountToday(std::move(eventName), static_cast<float>(amount));
}
void UEHistory::PlusAmountToday(std::string eventName, const platform::Decimal& amount) {
    PlusAmountToday(std::move(eventName), amount.ToFloat());
}

void UEHistory::PlusAmountOfDate(const DateTime& date, std::string eventName, float amount) {
    PlusAmountOfDate(date, std::move(eventName), std::string(), amount);
}

void UEHistory::PlusAmountOfDate(const DateTime& date, std::string name, std::string parameter,
                                 float amount) {
    // A blank name ends the call before any node is touched, so nothing is stored and nothing is
    // announced.
    if (!ValidateAndTryFixNameAndParameter(name, parameter)) return;
    // Indexing by the date text creates the day on its first write; a new entry then starts from
    // its empty value.
    SGNodePtr day = Entry((*DateNode())[DateToString(date)], name, parameter);
    day->SetFloat(day->GetFloat() + amount);
    SGNodePtr total = Entry(TotalNode(), name, parameter);
    total->SetFloat(total->GetFloat() + amount);
    // Emitted after both entries are stored, so a subscriber that reads the counters sees the new
    // amounts. It receives the normalised texts, not the caller's spelling.
    PostOnChanged(name, parameter);
}

void UEHistory::SetAmountOfDate(const DateTime& date, std::string eventName, float amount) {
    SetAmountOfDate(date, std::move(eventName), std::string(), amount);
}

void UEHistory::SetAmountOfDate(const DateTime& date, std::string name, std::string parameter, float amount) {
    if (!ValidateAndTryFixNameAndParameter(name, parameter)) return;
    SGNodePtr day = Entry((*DateNode())[DateToString(date)], name, parameter);
    // Read before the overwrite, because the total is corrected by the difference.
    const float old = day->GetFloat();
    day->SetFloat(amount);
    // The total stays the sum of the days.
    SGNodePtr total = Entry(TotalNode(), name, parameter);
    // With a day at 4 and a total of 10, setting the day to 7 gives (7 - 4) + 10 = 13. Setting 0
    // takes the day's share out of the total.
    total->SetFloat((amount - old) + total->GetFloat());
    PostOnChanged(name, parameter);
}

// ------------------------------------------------------------------ one day

float UEHistory::GetAmountOfDate(const DateTime& date, std::string eventName) {
    return GetAmountOfDate(date, std::move(eventName), std::string());
}

float UEHistory::GetAmountOfDate(const DateTime& date, std::string name, std::string parameter) {
    if (!ValidateAndTryFixNameAndParameter(name, parameter)) return 0;
    SGNodePtr day;
    // An unrecorded day gives 0 here, before Entry can add nodes beneath it. On a recorded day, a
    // missing name or parameter is added by the read.
    if (!DateNode()->TryGetChild(DateToString(date), day)) return 0;
    return Entry(day, name, parameter)->GetFloat();
}

// Normalises the caller's list in place, which is why it is not const. Blank names are logged and
// left out of the sum; a pair listed twice counts twice.
float UEHistory::GetAmountOfDate(const DateTime& date, std::vector<UEHSearchData>& listSearchData) {
    SGNodePtr day;
    if (!DateNode()->TryGetChild(DateToString(date), day)) return 0;
    float sum = 0;
    for (UEHSearchData& s : listSearchData)
        if (ValidateAndTryFixNameAndParameter(s.name, s.parameter))
            sum += Entry(day, s.name, s.parameter)->GetFloat();
    return sum;
}

float UEHistory::GetAmountOfDate(const DateTime& date, const std::vector<std::string>& listEventName) {
    SGNodePtr day;
    if (!DateNode()->TryGetChild(DateToString(date), day)) return 0;
    float sum = 0;
    // Each name is copied because normalising rewrites it and the list is const. Only the default
    // parameter is summed, so amounts stored under other parameters are not included.
    for (std::string name : listEventName) {
        std::string parameter = kEmptyParameter;
        if (ValidateAndTryFixNameAndParameter(name, parameter))
            sum += Entry(day, name, parameter)->GetFloat();
    }
    return sum;
}

// ------------------------------------------------------------------ ranges

namespace {
// Calls `f` for every stored day whose date lies in [from, to] (dates only).
// A day key that is not a date is skipped: it cannot lie in any range.
template <class F>
void ForDaysInRange(const SGNodePtr& dates, const DateTime& from, const DateTime& to, F&& f) {
    // Dropping the time of day makes both ends inclusive: a range from 18:00 one day to 09:00 the
    // next covers both days. A reversed range visits nothing, so its sum is 0.
    const DateTime lo = from.Date(), hi = to.Date();
    if (lo > hi) return;
    auto children = dates->GetEnumerator();
    for (const SGNodePtr& day : children) {
        // Keys are compared as dates because their text starts with the day: "05-03" sorts before
        // "06-02" although it is the later date.
        auto when = UEHistory::StringToDate(day->Key());
        if (!when || *when < lo || *when > hi) continue;
        f(day);
    }
}
}  // namespace

float UEHistory::GetAmountInDateRange(const DateTime& fromDate, const DateTime& toDate,
                                      std::string eventName) {
    return GetAmountInDateRange(fromDate, toDate, std::move(eventName), std::string());
}

float UEHistory::GetAmountInDateRange(const DateTime& fromDate, const DateTime& toDate, std::string name,
                                      std::string parameter) {
    if (!ValidateAndTryFixNameAndParameter(name, parameter)) return 0;
    float sum = 0;
    // The callback may add entries below a day, but not days themselves, so the list of days being
    // walked keeps its members.
    ForDaysInRange(DateNode(), fromDate, toDate,
                   [&](const SGNodePtr& day) { sum += Entry(day, name, parameter)->GetFloat(); });
    return sum;
}

float UEHistory::GetAmountInDateRange(const DateTime& fromDate, const DateTime& toDate,
                                      std::vector<UEHSearchData>& listKeyToSearch) {
    float sum = 0;
    ForDaysInRange(DateNode(), fromDate, toDate, [&](const SGNodePtr& day) {
        // Normalising runs again for each day in range. Repeating it does not change a valid pair,
        // but a blank name is logged once per day, and with no day in range the list stays as it
        // was.
        for (UEHSearchData& s : listKeyToSearch)
            if (ValidateAndTryFixNameAndParameter(s.name, s.parameter))
                sum += Entry(day, s.name, s.parameter)->GetFloat();
    });
    return sum;
}

float UEHistory::GetAmountInDateRange(const DateTime& fromDate, const DateTime& toDate,
                                      const std::vector<std::string>& listEventName) {
    float sum = 0;
    // Each name walks the stored days separately and is normalised in a copy, leaving the caller's
    // list untouched.
    for (const std::string& name : listEventName) sum += GetAmountInDateRange(fromDate, toDate, name);
    return sum;
}

// ------------------------------------------------------------------ totals

float UEHistory::GetTotalAmount(std::string eventName) {
    return GetTotalAmount(std::move(eventName), std::string());
}

float UEHistory::GetTotalAmount(std::string name, std::string parameter) {
    if (!ValidateAndTryFixNameAndParameter(name, parameter)) return 0;
    // Reads the running total kept by the writes instead of adding up days, so the cost does not
    // grow with the length of the history.
    return Entry(TotalNode(), name, parameter)->GetFloat();
}

float UEHistory::GetTotalAmount(std::vector<UEHSearchData>& listSearchData) {
    float sum = 0;
    for (UEHSearchData& s : listSearchData)
        if (ValidateAndTryFixNameAndParameter(s.name, s.parameter))
            sum += Entry(TotalNode(), s.name, s.parameter)->GetFloat();
    return sum;
}

float UEHistory::GetTotalAmount(const std::vector<std::string>& listEventName) {
    float sum = 0;
    // Sums the default parameter of each name; a repeated name is added again.
    for (const std::string& name : listEventName) sum += GetTotalAmount(name);
    return sum;
}

}  // namespace Morvane::UserEventHistorySystem
