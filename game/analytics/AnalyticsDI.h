#pragma once
// The attribution milestones' once-flags under the save root "analytics" of
// the default database: each is set right after its attribution event was
// sent and never cleared. A damaged saved flag reads as not fired. Main thread.

class AnalyticsDI {
public:
    static constexpr const char* analytics_key = "analytics";
    static constexpr const char* event10fired_key = "event10fired";
    static constexpr const char* event15fired_key = "event15fired";

    // False while nothing is saved.
    static bool IsEvent10Fired();
    static bool IsEvent15Fired();
    // Store true.
    static void SetEvent10Fired();
    static void SetEvent15Fired();
};
