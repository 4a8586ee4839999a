#pragma once
// A registry of panels by lower-cased name, as the window and view managers
// keep it. Entries are weak: one whose panel was destroyed counts as missing
// everywhere and is replaced by the next registration. Main thread only.

#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/ui/panel/PanelTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/values/TextUtil.h"

namespace Morvane::PanelSystem {

template <class TPanel>
class PanelRegistry {
public:
    static std::string Key(std::string_view name) { return platform::ToLowerInvariant(name); }

    // The live panel under the name (compared lower-cased), or nullptr.
    TPanel* Find(std::string_view name) const {
        auto found = entries.find(Key(name));
        return found == entries.end() ? nullptr : found->second.Lock();
    }
    // Refuses (logging `duplicateText` as information) a name whose panel lives.
    bool Register(std::string_view name, TPanel* panel, std::string_view duplicateText) {
        const std::string key = Key(name);
        if (Find(key)) {
            platform::Log::Info(duplicateText);
            return false;
        }
        entries[key] = panel;
        return true;
    }
    void Store(std::string_view name, TPanel* panel) { entries[Key(name)] = panel; }
    // Live panels that are opening or opened, leaving out the entry `ignore` (lower-cased) when given.
    int CountOpen(const std::string* ignore = nullptr) const {
        const std::string skip = ignore ? Key(*ignore) : std::string();
        int count = 0;
        for (const auto& [key, ref] : entries) {
            if (ignore && key == skip) continue;
            const TPanel* panel = ref.Lock();
            if (panel && (panel->state() == PanelState::Opening || panel->state() == PanelState::Opened))
                ++count;
        }
        return count;
    }
    void Clear() { entries.clear(); }

    std::unordered_map<std::string, platform::Ref<TPanel>> entries;
};

}  // namespace Morvane::PanelSystem
