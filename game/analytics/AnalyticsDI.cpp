/*
 * Reads and writes the milestone flags through a local helper that builds a handle for one key
 * under the shared root. Handles are made per call, so no flag is cached here.
 */
#include "game/analytics/AnalyticsDI.h"

#include "game/data/SavedValue.h"

namespace {
DataSystem::SavedValue Value(const char* key) {
    return DataSystem::SavedValue(AnalyticsDI::analytics_key, key);
}
}  // namespace

bool AnalyticsDI::IsEvent10Fired() {
    return Value(event10fired_key).GetBool(false);
}

bool AnalyticsDI::IsEvent15Fired() {
    return Value(event15fired_key).GetBool(false);
}

void AnalyticsDI::SetEvent10Fired() {
    Value(event10fired_key).SetBool(true);
}

void AnalyticsDI::SetEvent15Fired() {
    Value(event15fired_key).SetBool(true);
}
