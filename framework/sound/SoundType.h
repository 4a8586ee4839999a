#pragma once
// The three volume channels of the sound layer, and the kinds of fade the
// current background track can be running.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/FieldVisitor.h"

namespace Morvane::SoundSystem {

enum class SoundType : std::int32_t { Music = 0, SFX = 1, UI = 2 };

enum class FadeVolumeType : std::int32_t { None = 0, Play = 1, Pause = 2, Resume = 3 };

// The name of a value for log lines; a value outside the enumeration is its number.
std::string SoundTypeName(SoundType type);

}  // namespace Morvane::SoundSystem

namespace platform {
template <>
struct EnumNames<Morvane::SoundSystem::SoundType> {
    static constexpr std::array<const char*, 3> names{"Music", "SFX", "UI"};
};
template <>
struct EnumNames<Morvane::SoundSystem::FadeVolumeType> {
    static constexpr std::array<const char*, 4> names{"None", "Play", "Pause", "Resume"};
};
}  // namespace platform
