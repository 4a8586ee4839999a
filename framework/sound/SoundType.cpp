/*
 * Indexes the name table by the enum's number after checking both bounds: 1 gives "SFX", 3 gives
 * "3".
 */
#include "framework/sound/SoundType.h"

namespace Morvane::SoundSystem {

std::string SoundTypeName(SoundType type) {
    const auto& names = platform::EnumNames<SoundType>::names;
    const auto i = static_cast<std::int64_t>(type);
    if (i >= 0 && i < static_cast<std::int64_t>(names.size())) return names[static_cast<std::size_t>(i)];
    return std::to_string(i);
}

}  // namespace Morvane::SoundSystem
