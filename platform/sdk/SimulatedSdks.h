#pragma once
// All simulated SDKs at once: reset them for a test, or configure them from
// engine data, one record per SDK under its name:
//   {"backend": {"calls": {"CheckAndFixDependenciesAsync": {"outcome": "ok",
//                "value": "Available", "delivery": "frames", "frames": 30}}},
//    "remoteConfig": {"values": {"level_enable_inter": 3}}, "social": {...}, ...}
// Names: backend, push, remoteConfig, analytics, engineAnalytics,
// attribution, social, store, review, mediation.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/SimulatedSdk.h"

namespace platform::sdk {

class SimulatedSdks {
public:
    // Every simulated SDK, in the order above.
    static std::vector<SimulatedSdk*> All();
    // Resets every simulated SDK, drops queued main-thread answers and puts
    // the simulated implementations back in place of any installed one.
    static void ResetAll();
    // Applies settings to the SDKs they name; throws std::invalid_argument
    // naming the SDK and the field for an unknown name or a bad value.
    static void ApplySettings(const nlohmann::json& settings);
    // Applies settings to every SDK and resets them all again: the whole check
    // of ApplySettings, for before any SDK is in use (the player's settings
    // file before its first frame). Throws as ApplySettings.
    static void CheckSettings(const nlohmann::json& settings);

    // Settings nest no deeper than this (records and lists within each other).
    static constexpr int kMaxSettingsDepth = 32;
    // Reads settings text: JSON, a record, nested at most kMaxSettingsDepth
    // deep (checked before parsing, so no input exhausts the stack). False
    // otherwise, with the reason in `error` when given.
    static bool ParseSettings(std::string_view text, nlohmann::json& settings, std::string* error = nullptr);
};

}  // namespace platform::sdk
