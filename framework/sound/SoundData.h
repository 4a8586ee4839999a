#pragma once
// The reference to a sound that game components carry, set in engine data: a
// sound of a named sound database of the sound bank, or a clip set directly.
// Main thread.

#include <optional>
#include <string>

#include "framework/sound/SoundController.h"
#include "platform/audio/SoundBank.h"

namespace Morvane::SoundSystem {

class SoundData {
public:
    SoundData() = default;
    SoundData(std::string databaseName, std::string soundName)
        : soundBankData(std::move(databaseName), std::move(soundName)) {}

    platform::SoundReference soundBankData;

    // Plays the sound (fire and forget: the bank picks the clip, volume and
    // source). When it cannot start, the handle is empty.
    SoundController Play() const;
    // Through the sound manager's once-per-frame filter when a manager exists,
    // else the same as Play. Nothing when the filter refuses the sound.
    std::optional<SoundController> PlayIfNotInFrame() const;
    // Seconds of the clip set directly on the reference; 0 without one.
    float Length() const;

    void Fields(platform::FieldVisitor& v) { v("soundBankData", soundBankData); }
};

}  // namespace Morvane::SoundSystem
