#pragma once
// The value records and enumerations of the localization system.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/FieldVisitor.h"

namespace Morvane::LocalizationSystem {

// A language of the setting: its id ("vi", compared lower-cased) and the name shown to people.
struct LocalizationLanguage {
    std::string id;
    std::string name;
    LocalizationLanguage() = default;
    LocalizationLanguage(std::string id_, std::string name_) : id(std::move(id_)), name(std::move(name_)) {}
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("name", name);
    }
};

// A text (or sprite, or texture) group: its id and name.
struct LocalizationGroup {
    std::int32_t id = 0;
    std::string name;
    LocalizationGroup() = default;
    LocalizationGroup(std::int32_t id_, std::string name_) : id(id_), name(std::move(name_)) {}
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("name", name);
    }
};

enum class TextGroup : std::int32_t { UI = 0, Name = 1, Description = 2, Language = 3 };
// Declared for the sprite groups; nothing uses it.
enum class SpriteGroup : std::int64_t { UI = 0, InGamePlay = 1 };

}  // namespace Morvane::LocalizationSystem

template <>
struct platform::EnumNames<Morvane::LocalizationSystem::TextGroup> {
    static constexpr std::array<const char*, 4> names{"UI", "Name", "Description", "Language"};
};
template <>
struct platform::EnumNames<Morvane::LocalizationSystem::SpriteGroup> {
    static constexpr std::array<const char*, 2> names{"UI", "InGamePlay"};
};
