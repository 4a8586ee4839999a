/*
 * Plays a scripted ad mediation SDK: calls go through TakeOrThrow, and the events that follow are
 * raised through Deliver. Loads and shows of full-screen ads take the unit's next queued script or
 * a default, while banner and MRec views also keep a state per unit. Scripts, views and settings
 * are guarded by m_mutex; the events and the initialized flag live in m_delivered, which pending
 * answers share. Configure fills the scripts and settings from JSON, and ResetState puts
 * everything back to the starting values.
 */
#include "platform/sdk/mediation/SimulatedMediationSdk.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {

const char* ToString(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Unknown:
            return "Unknown";
        case ConsentDialogState::Applies:
            return "Applies";
        case ConsentDialogState::DoesNotApply:
            return "DoesNotApply";
    }
    return "Unknown";
}

const char* ToString(AdViewPosition position) {
    static constexpr const char* names[] = {"TopLeft",    "TopCenter",    "TopRight",
                                            "CenterLeft", "Centered",     "CenterRight",
                                            "BottomLeft", "BottomCenter", "BottomRight"};
    const int i = static_cast<int>(position);
    // A number outside the nine positions is named "BottomCenter" instead of reading past the
    // table.
    return i >= 0 && i < 9 ? names[i] : "BottomCenter";
}

MediationSdk& MediationSdk::Instance() {
    return SdkSlot<MediationSdk>::Get(SimulatedMediationSdk::Get());
}
std::shared_ptr<MediationSdk> MediationSdk::Shared() {
    return SdkSlot<MediationSdk>::GetShared(SimulatedMediationSdk::Get());
}
void MediationSdk::Install(std::shared_ptr<MediationSdk> sdk) {
    SdkSlot<MediationSdk>::Install(std::move(sdk));
}

SimulatedMediationSdk& SimulatedMediationSdk::Get() {
    static SimulatedMediationSdk sdk;
    return sdk;
}

namespace {

// Gives nullopt for anything but the three exact texts, which start in lower case unlike those of
// ToString. The callers treat that differently: InitializeSdk falls back to m_consentState,
// Configure throws.
std::optional<ConsentDialogState> ParseConsentState(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if (text == "unknown") return ConsentDialogState::Unknown;
    if (text == "applies") return ConsentDialogState::Applies;
    if (text == "doesNotApply") return ConsentDialogState::DoesNotApply;
    return std::nullopt;
}

// A missing code keeps the fallback, but one of the wrong type throws, so a mistyped script is not
// taken for a default one. Message follows the same rule.
int Code(const nlohmann::json& data, int fallback) {
    if (!data.contains("code")) return fallback;
    if (!data["code"].is_number_integer()) throw std::invalid_argument("\"code\" must be a whole number");
    return data["code"].get<int>();
}

std::string Message(const nlohmann::json& data, std::string fallback) {
    if (!data.contains("message")) return fallback;
    if (!data["message"].is_string()) throw std::invalid_argument("\"message\" must be a text");
    return data["message"].get<std::string>();
}

std::string Outcome(const nlohmann::json& data, const char* fallback) {
    // This check has to come first: contains is false for a value that is no object, so a bare
    // text would otherwise pass as a script with the default outcome.
    if (!data.is_object()) throw std::invalid_argument("an ad script must be a record");
    if (!data.contains("outcome")) return fallback;
    if (!data["outcome"].is_string()) throw std::invalid_argument("\"outcome\" must be a text");
    return data["outcome"].get<std::string>();
}

// A load or show script: the outcome by name (the first name is the default),
// then the error and the delivery.
template <class Script, class Kind, std::size_t N>
Script ParseAdScript(const nlohmann::json& data, const std::pair<const char*, Kind> (&names)[N],
                     const char* what) {
    // The default-built script supplies the error code and message that remain when the data names
    // none.
    Script s;
    const std::string outcome = Outcome(data, names[0].first);
    RequireKnownKeys(data, {"outcome", "code", "message", "delivery", "frames", "delayMs"});
    bool known = false;
    for (const auto& [name, kind] : names) {
        if (outcome != name) continue;
        s.outcome = kind;
        known = true;
    }
    if (!known) {
        // Builds the quoted choices for the error text; for a load they read "loaded",
        // "loadFailed", "never".
        std::string list;
        for (const auto& [name, kind] : names)
            list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        throw std::invalid_argument(std::string("unknown ") + what + " outcome \"" + outcome + "\" (one of " +
                                    list + ")");
    }
    s.errorCode = Code(data, s.errorCode);
    s.errorMessage = Message(data, s.errorMessage);
    s.delivery = ParseDelivery(data);
    return s;
}

AdLoadScript ParseLoad(const nlohmann::json& data) {
    // "loaded" stands first and is therefore the default: an empty record {} is a successful load.
    // Reordering the pairs would change that default.
    static constexpr std::pair<const char*, AdLoadOutcome> names[] = {
        {"loaded", AdLoadOutcome::Loaded},
        {"loadFailed", AdLoadOutcome::LoadFailed},
        {"never", AdLoadOutcome::Never}};
    return ParseAdScript<AdLoadScript>(data, names, "load");
}

AdShowScript ParseShow(const nlohmann::json& data) {
    // The first pair is again the default, so a show script without an outcome displays the ad and
    // then hides it.
    static constexpr std::pair<const char*, AdShowOutcome> names[] = {
        {"displayedThenHidden", AdShowOutcome::DisplayedThenHidden},
        {"rewardThenHidden", AdShowOutcome::RewardThenHidden},
        {"hiddenThenReward", AdShowOutcome::HiddenThenReward},
        {"displayFailed", AdShowOutcome::DisplayFailed},
        {"never", AdShowOutcome::Never}};
    return ParseAdScript<AdShowScript>(data, names, "show");
}

template <class T, class Parse>
void ParseScripts(const nlohmann::json& data, std::deque<T>& into, Parse parse) {
    // One record counts as a list of one, and an empty array adds nothing. When parse throws
    // partway, the scripts before it are already in the queue, so callers pass a queue they can
    // discard.
    if (data.is_array()) {
        for (const auto& one : data) into.push_back(parse(one));
    } else {
        into.push_back(parse(data));
    }
}

// The unit's next queued script, or the default once its queue is empty. Under the SDK's lock.
template <class Script>
Script TakeNext(std::deque<Script>& queue, const Script& fallback) {
    // With one queued "loadFailed" and a default of "loaded", the first load fails and each later
    // one succeeds. The default is copied and never used up.
    if (queue.empty()) return fallback;
    Script s = std::move(queue.front());
    queue.pop_front();
    return s;
}

// A copy of the unit's view, if it has one. Under the SDK's lock.
std::optional<AdViewState> FindView(const std::map<std::string, AdViewState>& views,
                                    const std::string& adUnitId) {
    // Uses find rather than the index operator, so asking about a unit does not create a view for
    // it.
    auto it = views.find(adUnitId);
    return it == views.end() ? std::nullopt : std::optional<AdViewState>(it->second);
}

}  // namespace

void SimulatedMediationSdk::SetSdkKey(const std::string& sdkKey) {
    // The key goes in wrapped as Secret, not as a plain text argument, to keep to the interface's
    // rule that it is never logged. If the call throws, the previous key stays.
    TakeOrThrow("SetSdkKey", {Secret{sdkKey}});
    std::lock_guard lock(m_mutex);
    m_sdkKey = sdkKey;
    m_keySet = true;
}

void SimulatedMediationSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
    CallScript script = TakeOrThrow("InitializeSdk", {adUnitIds});
    if (script.outcome.kind != OutcomeKind::Ok) return;  // the SDK stays silent
    SdkConfiguration configuration;
    {
        std::lock_guard lock(m_mutex);
        // A state named by the call's script applies to this one answer and leaves m_consentState
        // unchanged. With a script value of "applies" and m_consentState Unknown, the event
        // reports Applies.
        configuration.consentDialogState = ParseConsentState(script.outcome.value).value_or(m_consentState);
    }
    Deliver(script.delivery, [delivered = m_delivered, configuration] {
        // Set before the event is raised, so a handler that calls IsInitialized already gets true.
        // The release store pairs with the acquire loads on other threads.
        delivered->initialized.store(true, std::memory_order_release);
        delivered->events.onSdkInitializedEvent.Invoke(configuration);
    });
}

bool SimulatedMediationSdk::IsInitialized() {
    // Asking is a call like the others, so it can be scripted to throw.
    TakeOrThrow("IsInitialized", {});
    return m_delivered->initialized.load(std::memory_order_acquire);
}

void SimulatedMediationSdk::SetHasUserConsent(bool hasUserConsent) {
    TakeOrThrow("SetHasUserConsent", {hasUserConsent});
    std::lock_guard lock(m_mutex);
    m_hasUserConsent = hasUserConsent;
}

// The public load, show and view methods only choose the format and the call name. The name must
// match the method, since it is what TakeOrThrow and the warnings receive.
void SimulatedMediationSdk::LoadInterstitial(const std::string& adUnitId) {
    LoadFullScreen(Format::Interstitial, "LoadInterstitial", adUnitId);
}
void SimulatedMediationSdk::ShowInterstitial(const std::string& adUnitId) {
    ShowFullScreen(Format::Interstitial, "ShowInterstitial", adUnitId);
}
void SimulatedMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    LoadFullScreen(Format::Rewarded, "LoadRewardedAd", adUnitId);
}
void SimulatedMediationSdk::ShowRewardedAd(const std::string& adUnitId) {
    ShowFullScreen(Format::Rewarded, "ShowRewardedAd", adUnitId);
}
void SimulatedMediationSdk::LoadAppOpenAd(const std::string& adUnitId) {
    LoadFullScreen(Format::AppOpen, "LoadAppOpenAd", adUnitId);
}
void SimulatedMediationSdk::ShowAppOpenAd(const std::string& adUnitId) {
    ShowFullScreen(Format::AppOpen, "ShowAppOpenAd", adUnitId);
}
void SimulatedMediationSdk::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    CreateView(Format::Banner, "CreateBanner", adUnitId, position);
}
void SimulatedMediationSdk::ShowBanner(const std::string& adUnitId) {
    SetViewVisible(Format::Banner, "ShowBanner", adUnitId, true);
}
void SimulatedMediationSdk::HideBanner(const std::string& adUnitId) {
    SetViewVisible(Format::Banner, "HideBanner", adUnitId, false);
}
void SimulatedMediationSdk::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    CreateView(Format::MRec, "CreateMRec", adUnitId, position);
}
void SimulatedMediationSdk::ShowMRec(const std::string& adUnitId) {
    SetViewVisible(Format::MRec, "ShowMRec", adUnitId, true);
}
void SimulatedMediationSdk::HideMRec(const std::string& adUnitId) {
    SetViewVisible(Format::MRec, "HideMRec", adUnitId, false);
}

void SimulatedMediationSdk::ShowMediationDebugger() {
    TakeOrThrow("ShowMediationDebugger", {});
    std::lock_guard lock(m_mutex);
    ++m_debuggerShown;
}

void SimulatedMediationSdk::WarnIfNotInitialized(const char* call) {
    // Only warns: the caller goes on, and its events are still delivered.
    if (!m_delivered->initialized.load(std::memory_order_acquire))
        Log::Warning(std::string("Mediation SDK: ") + call + " was called before the SDK was initialized");
}

AdLoadScript SimulatedMediationSdk::NextLoad(const std::string& adUnitId) {
    std::lock_guard lock(m_mutex);
    // The index operator makes an empty queue for a unit without scripts, and TakeNext then
    // returns the default. Queues are keyed by unit id alone, so full-screen loads and view
    // creations with the same id draw from the same one.
    return TakeNext(m_loads[adUnitId], m_defaultLoad);
}

AdShowScript SimulatedMediationSdk::NextShow(const std::string& adUnitId) {
    std::lock_guard lock(m_mutex);
    // Only full-screen shows draw from these queues; showing a banner or MRec does not.
    return TakeNext(m_shows[adUnitId], m_defaultShow);
}

AdInfo SimulatedMediationSdk::Info(Format format, const std::string& adUnitId) const {
    // The order must follow Format, whose number is the index.
    static constexpr const char* formats[] = {"INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"};
    // The lock is taken here, so call this without holding m_mutex, as SetViewVisible does by
    // closing its locked block first.
    std::lock_guard lock(m_mutex);
    return AdInfo{adUnitId, formats[static_cast<int>(format)], m_networkName, m_revenue};
}

FullScreenAdSdkEvents& SimulatedMediationSdk::FullScreenEvents(Format format) {
    if (format == Format::Rewarded) return m_delivered->events.rewarded;
    if (format == Format::AppOpen) return m_delivered->events.appOpen;
    // Any format other than Rewarded and AppOpen ends here, so pass only full-screen formats.
    // ViewEvents likewise treats everything but MRec as a banner.
    return m_delivered->events.interstitial;
}

ViewAdSdkEvents& SimulatedMediationSdk::ViewEvents(Format format) {
    return format == Format::MRec ? m_delivered->events.mRec : m_delivered->events.banner;
}

// A template because the full-screen and view event structs are unrelated types that share the
// names of the loaded and load-failed events.
template <class FormatEvents>
void SimulatedMediationSdk::AnswerLoad(FormatEvents& events, Format format, const std::string& adUnitId) {
    // The script is taken before its outcome is looked at, so a "never" entry uses up its place in
    // the queue: "never" followed by "loaded" leaves the first load unanswered and answers the
    // second.
    const AdLoadScript script = NextLoad(adUnitId);
    if (script.outcome == AdLoadOutcome::Never) return;
    // The ad's details are fixed at the call. A later SetRevenue or SetNetworkName does not alter
    // an answer still waiting to be delivered.
    const AdInfo info = Info(format, adUnitId);
    // The answer holds the events through the shared state they live in.
    Deliver(script.delivery, [held = Hold(events), info, adUnitId, script] {
        if (script.outcome == AdLoadOutcome::Loaded)
            held->onAdLoadedEvent.Invoke(adUnitId, info);
        else
            held->onAdLoadFailedEvent.Invoke(adUnitId, ErrorInfo{script.errorCode, script.errorMessage});
    });
}

void SimulatedMediationSdk::LoadFullScreen(Format format, const char* call, const std::string& adUnitId) {
    // Comes before AnswerLoad, so a call that throws uses up no load script. The returned call
    // script is dropped: outcome and delivery come from the unit's load script.
    TakeOrThrow(call, {adUnitId});
    WarnIfNotInitialized(call);
    AnswerLoad(FullScreenEvents(format), format, adUnitId);
}

void SimulatedMediationSdk::ShowFullScreen(Format format, const char* call, const std::string& adUnitId) {
    // As with loads, a throw leaves the unit's show queue untouched.
    TakeOrThrow(call, {adUnitId});
    WarnIfNotInitialized(call);
    const AdShowScript script = NextShow(adUnitId);
    if (script.outcome == AdShowOutcome::Never) return;
    FullScreenAdSdkEvents& events = FullScreenEvents(format);
    const AdInfo info = Info(format, adUnitId);
    // Captured as a flag because the answer needs to know only whether a reward can be given.
    const bool rewarded = format == Format::Rewarded;
    Deliver(script.delivery, [held = Hold(events), info, adUnitId, script, rewarded] {
        // A failed display raises this one event: no displayed, revenue, reward or hidden event
        // follows.
        if (script.outcome == AdShowOutcome::DisplayFailed) {
            held->onAdDisplayFailedEvent.Invoke(adUnitId, ErrorInfo{script.errorCode, script.errorMessage},
                                                info);
            return;
        }
        // For a rewarded ad, "rewardThenHidden" gives displayed, revenue paid, reward, hidden;
        // "hiddenThenReward" swaps the last two, so handlers can be tried with a reward that
        // arrives after closing. For the other formats both scripts give displayed, revenue paid,
        // hidden.
        held->onAdDisplayedEvent.Invoke(adUnitId, info);
        held->onAdRevenuePaidEvent.Invoke(adUnitId, info);
        const Reward reward{"coin", 1};
        if (rewarded && script.outcome == AdShowOutcome::RewardThenHidden)
            held->onAdReceivedRewardEvent.Invoke(adUnitId, reward, info);
        held->onAdHiddenEvent.Invoke(adUnitId, info);
        if (rewarded && script.outcome == AdShowOutcome::HiddenThenReward)
            held->onAdReceivedRewardEvent.Invoke(adUnitId, reward, info);
    });
}

void SimulatedMediationSdk::CreateView(Format format, const char* call, const std::string& adUnitId,
                                       AdViewPosition position) {
    // The position is recorded by its name, as text.
    TakeOrThrow(call, {adUnitId, std::string(ToString(position))});
    WarnIfNotInitialized(call);
    {
        std::lock_guard lock(m_mutex);
        // Creates the state on first use. Creating the same unit again keeps its entry and
        // visibility, moves it to the new position and raises the count by one. The view is stored
        // before the load is answered, so it exists even when the load fails.
        AdViewState& view = (format == Format::MRec ? m_mRecs : m_banners)[adUnitId];
        view.position = position;
        ++view.creations;
    }
    AnswerLoad(ViewEvents(format), format, adUnitId);
}

void SimulatedMediationSdk::SetViewVisible(Format format, const char* call, const std::string& adUnitId,
                                           bool visible) {
    CallScript script = TakeOrThrow(call, {adUnitId});
    WarnIfNotInitialized(call);
    {
        std::lock_guard lock(m_mutex);
        auto& views = format == Format::MRec ? m_mRecs : m_banners;
        auto it = views.find(adUnitId);
        // Showing or hiding needs an earlier create for the same unit and format; a banner does
        // not count for an MRec with the same id.
        if (it == views.end()) {
            Log::Warning(std::string("Mediation SDK: ") + call + " of a unit without a view");
            return;
        }
        if (it->second.visible == visible) return;  // no change, no event
        // Changed before the outcome is checked, so a script that is not Ok suppresses the events
        // but not the new visibility.
        it->second.visible = visible;
    }
    if (script.outcome.kind != OutcomeKind::Ok) return;
    ViewAdSdkEvents& events = ViewEvents(format);
    const AdInfo info = Info(format, adUnitId);
    // Timing comes from the call's own script here, not from a show script.
    Deliver(script.delivery, [held = Hold(events), info, adUnitId, visible] {
        // Each change to visible pays revenue again: show, hide, show raises expanded and revenue
        // paid twice, with one collapsed between them. A second show in a row raises nothing.
        if (visible) {
            held->onAdExpandedEvent.Invoke(adUnitId, info);
            held->onAdRevenuePaidEvent.Invoke(adUnitId, info);
        } else {
            held->onAdCollapsedEvent.Invoke(adUnitId, info);
        }
    });
}

// Raises a revenue event directly, with no load, show or view needed. The amount is the argument,
// not m_revenue, while the network name is the configured one.
void SimulatedMediationSdk::SimulateRevenuePaid(const std::string& adFormat, const std::string& adUnitId,
                                                double revenue, Delivery delivery) {
    MediationSdkEvents& events = m_delivered->events;
    // Stays null when no format matches, which is how an unknown name is found before anything is
    // delivered. The names are the seven compared below, matched exactly.
    AdUnitEvent* event = nullptr;
    if (adFormat == "BANNER") event = &events.banner.onAdRevenuePaidEvent;
    if (adFormat == "INTER") event = &events.interstitial.onAdRevenuePaidEvent;
    if (adFormat == "REWARDED") event = &events.rewarded.onAdRevenuePaidEvent;
    if (adFormat == "APPOPEN") event = &events.appOpen.onAdRevenuePaidEvent;
    if (adFormat == "MREC") event = &events.mRec.onAdRevenuePaidEvent;
    if (adFormat == "CROSS_PROMO") event = &events.crossPromoRevenuePaidEvent;
    if (adFormat == "REWARDED_INTER") event = &events.rewardedInterstitialRevenuePaidEvent;
    if (!event) throw std::invalid_argument("unknown ad format \"" + adFormat + "\"");
    AdInfo info;
    {
        std::lock_guard lock(m_mutex);
        info = AdInfo{adUnitId, adFormat, m_networkName, revenue};
    }
    // Holds just the chosen event, so the delivery does not depend on this call's local pointer.
    Deliver(delivery, [held = Hold(*event), adUnitId, info] { held->Invoke(adUnitId, info); });
}

void SimulatedMediationSdk::ScriptLoad(const std::string& adUnitId, AdLoadScript script) {
    std::lock_guard lock(m_mutex);
    // Appended, so several scripts for one unit play in the order they were added, one per load.
    m_loads[adUnitId].push_back(std::move(script));
}
void SimulatedMediationSdk::ScriptShow(const std::string& adUnitId, AdShowScript script) {
    std::lock_guard lock(m_mutex);
    m_shows[adUnitId].push_back(std::move(script));
}
void SimulatedMediationSdk::SetDefaultLoad(AdLoadScript script) {
    std::lock_guard lock(m_mutex);
    m_defaultLoad = std::move(script);
}
void SimulatedMediationSdk::SetDefaultShow(AdShowScript script) {
    std::lock_guard lock(m_mutex);
    m_defaultShow = std::move(script);
}
void SimulatedMediationSdk::SetConsentDialogState(ConsentDialogState state) {
    std::lock_guard lock(m_mutex);
    // Read only by InitializeSdk, so a change after that call does not reach the event it has
    // prepared.
    m_consentState = state;
}
void SimulatedMediationSdk::SetNetworkName(std::string name) {
    std::lock_guard lock(m_mutex);
    m_networkName = std::move(name);
}
void SimulatedMediationSdk::SetRevenue(double revenue) {
    std::lock_guard lock(m_mutex);
    m_revenue = revenue;
}

std::optional<bool> SimulatedMediationSdk::hasUserConsent() const {
    std::lock_guard lock(m_mutex);
    // Empty until SetHasUserConsent has been called, which keeps "not asked yet" apart from a
    // refusal.
    return m_hasUserConsent;
}
bool SimulatedMediationSdk::sdkKeyIsSet() const {
    std::lock_guard lock(m_mutex);
    return m_keySet;
}
bool SimulatedMediationSdk::KeyEquals(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    // Lets a caller compare the key without handing it out. Before a key is set the answer is
    // false, even for an empty text.
    return m_keySet && m_sdkKey == key;
}
std::optional<AdViewState> SimulatedMediationSdk::BannerView(const std::string& adUnitId) const {
    std::lock_guard lock(m_mutex);
    return FindView(m_banners, adUnitId);
}
std::optional<AdViewState> SimulatedMediationSdk::MRecView(const std::string& adUnitId) const {
    std::lock_guard lock(m_mutex);
    return FindView(m_mRecs, adUnitId);
}
int SimulatedMediationSdk::debuggerShown() const {
    std::lock_guard lock(m_mutex);
    return m_debuggerShown;
}

// Settings are applied one after another, so an error in a later one leaves the earlier ones in
// force.
void SimulatedMediationSdk::Configure(const nlohmann::json& settings) {
    if (settings.contains("consentDialogState")) {
        auto state = ParseConsentState(settings["consentDialogState"]);
        // Stricter than InitializeSdk, which falls back silently: here an unreadable state is an
        // error.
        if (!state)
            throw std::invalid_argument(
                "\"consentDialogState\" must be \"unknown\", \"applies\" or \"doesNotApply\"");
        SetConsentDialogState(*state);
    }
    if (settings.contains("networkName")) {
        if (!settings["networkName"].is_string())
            throw std::invalid_argument("\"networkName\" must be a text");
        SetNetworkName(settings["networkName"].get<std::string>());
    }
    if (settings.contains("revenue")) {
        // Whole numbers are accepted too; 2 is stored as 2.0.
        if (!settings["revenue"].is_number()) throw std::invalid_argument("\"revenue\" must be a number");
        SetRevenue(settings["revenue"].get<double>());
    }
    if (settings.contains("load")) SetDefaultLoad(ParseLoad(settings["load"]));
    if (settings.contains("show")) SetDefaultShow(ParseShow(settings["show"]));
    if (settings.contains("adUnits")) {
        const auto& units = settings["adUnits"];
        if (!units.is_object()) throw std::invalid_argument("\"adUnits\" must be a record");
        for (auto it = units.begin(); it != units.end(); ++it) {
            if (!it.value().is_object())
                throw std::invalid_argument("adUnits." + it.key() + " must be a record");
            // Both lists are parsed into local queues first, so a bad "show" entry leaves none of
            // this unit's "load" entries queued. Units handled before it stay queued.
            std::deque<AdLoadScript> loads;
            std::deque<AdShowScript> shows;
            try {
                RequireKnownKeys(it.value(), {"load", "show"});
                if (it.value().contains("load")) ParseScripts(it.value()["load"], loads, ParseLoad);
                if (it.value().contains("show")) ParseScripts(it.value()["show"], shows, ParseShow);
            } catch (const std::invalid_argument& e) {
                // Puts the unit in front of the parser's message, since the parser does not know
                // it; for unit "u1" the text starts with "adUnits.u1: ".
                throw std::invalid_argument("adUnits." + it.key() + ": " + e.what());
            }
            // Adds to scripts already waiting for the unit instead of replacing them.
            for (auto& s : loads) ScriptLoad(it.key(), std::move(s));
            for (auto& s : shows) ScriptShow(it.key(), std::move(s));
        }
    }
}

void SimulatedMediationSdk::ResetState() {
    // The events object is kept and its handler lists are emptied, so handlers must be added again
    // after a reset. An event added to one of these structs needs its own Clear here.
    MediationSdkEvents& events = m_delivered->events;
    events.onSdkInitializedEvent.Clear();
    for (FullScreenAdSdkEvents* e : {&events.interstitial, &events.rewarded, &events.appOpen}) {
        e->onAdLoadedEvent.Clear();
        e->onAdLoadFailedEvent.Clear();
        e->onAdDisplayedEvent.Clear();
        e->onAdDisplayFailedEvent.Clear();
        e->onAdReceivedRewardEvent.Clear();
        e->onAdHiddenEvent.Clear();
        e->onAdRevenuePaidEvent.Clear();
    }
    for (ViewAdSdkEvents* e : {&events.banner, &events.mRec}) {
        e->onAdLoadedEvent.Clear();
        e->onAdLoadFailedEvent.Clear();
        e->onAdExpandedEvent.Clear();
        e->onAdCollapsedEvent.Clear();
        e->onAdRevenuePaidEvent.Clear();
    }
    events.crossPromoRevenuePaidEvent.Clear();
    events.rewardedInterstitialRevenuePaidEvent.Clear();
    m_delivered->initialized.store(false, std::memory_order_release);
    // Taken only now because the steps above do not need it: each event has its own mutex and the
    // initialized flag is atomic.
    std::lock_guard lock(m_mutex);
    m_hasUserConsent.reset();
    m_sdkKey.clear();
    m_keySet = false;
    m_consentState = ConsentDialogState::Unknown;
    m_networkName = "Simulated Network";
    // Until SetRevenue is called after a reset, ads that take the configured amount report 0.001.
    m_revenue = 0.001;
    m_debuggerShown = 0;
    m_defaultLoad = {};
    m_defaultShow = {};
    // Drops scripts not yet played, so the next load or show of any unit uses the default restored
    // above.
    m_loads.clear();
    m_shows.clear();
    m_banners.clear();
    m_mRecs.clear();
}

}  // namespace platform::sdk
