/*
 * Static accessors that forward to the settings of the current engine's RenderModule and hold no
 * state themselves. Each call looks the module up again, so reads and writes follow whichever
 * engine is current at that moment.
 */
#pragma once
// The current engine's render settings (fog and ambient light): state only.

#include "platform/render/RenderModule.h"

namespace platform {

class RenderSettings {
public:
    static bool fog() { return S().fog; }
    static void set_fog(bool v) { S().fog = v; }
    // Colours come back by value: changing one channel means reading, editing and passing the
    // whole colour to the setter.
    static Color fogColor() { return S().fogColor; }
    static void set_fogColor(const Color& c) { S().fogColor = c; }
    static FogMode fogMode() { return S().fogMode; }
    static void set_fogMode(FogMode m) { S().fogMode = m; }
    static float fogDensity() { return S().fogDensity; }
    static void set_fogDensity(float d) { S().fogDensity = d; }
    static float fogStartDistance() { return S().fogStartDistance; }
    static void set_fogStartDistance(float d) { S().fogStartDistance = d; }
    static float fogEndDistance() { return S().fogEndDistance; }
    static void set_fogEndDistance(float d) { S().fogEndDistance = d; }
    static Color ambientLight() { return S().ambientLight; }
    static void set_ambientLight(const Color& c) { S().ambientLight = c; }

private:
    // Must return a reference: the setters assign through it, and a copy would lose their writes.
    static RenderSettingsState& S() { return RenderModule::Current().settings; }
};

}  // namespace platform
