#pragma once
// A text bound to a key of a text group: it shows the key's text in the
// current language at start (when asked) and after every language change.
// Subclasses say where the text goes. One per scene object. Main thread only.

#include <any>
#include <string>
#include <vector>

#include "framework/localization/LocalizationEventDispatcher.h"
#include "framework/localization/LocalizationTypes.h"
#include "platform/core/Behaviour.h"

namespace Morvane::LocalizationSystem::LocalizationComponents {

class TextLocalization : public platform::Behaviour {
public:
    // --- engine data ---
    bool m_useTextLocalization = true;  // false: never changes its text
    std::string m_key;
    std::int32_t m_groupId = 0;
    bool m_updateTextOnStart = true;
    bool m_camel = false;                   // capitalise every word
    bool m_upperCaseFirstChar = false;      // only when m_camel is false
    std::vector<std::string> m_parameters;  // format arguments; empty: none
    // --- run time ---
    LanguageChangedCallback actionOnLanguageChanged;  // the persistent listener registered at start

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override {}
    // Registers the persistent listener, then updates when m_updateTextOnStart.
    void Start() override;
    void OnDestroy() override;
    virtual void OnLanguageChanged();
    // Shows the key's text (formatted with the parameters, then cased); keeps
    // the current text when the key has none. Logs a missing key.
    virtual void UpdateText();
    virtual std::string text() const = 0;
    virtual void set_text(std::string value) = 0;

    bool useTextLocalization() const { return m_useTextLocalization; }
    const std::string& key() const { return m_key; }
    void set_key(std::string value);
    int groupId() const { return m_groupId; }
    void set_groupId(int value);
    TextGroup group() const { return static_cast<TextGroup>(m_groupId); }
    void set_group(TextGroup value) { set_groupId(static_cast<int>(value)); }
    std::string groupName() const;
    // The id of the group of that name (-1 when none), then one update.
    void set_groupName(const std::string& value);

    // Stores the parameters' texts (none or an empty list: none) without updating.
    void SetParametersNoUpdate(const std::vector<std::string>& parameters);
    void SetParameters(const std::vector<std::string>& parameters);
    // Each stores what it is given, then updates once.
    void SetKey(const std::string& key, const std::vector<std::string>& parameters);
    void SetKey(const std::string& key, int groupId);
    void SetKey(const std::string& key, TextGroup group);
    void SetKey(const std::string& key, int groupId, const std::vector<std::string>& parameters);
    void SetKey(const std::string& key, TextGroup group, const std::vector<std::string>& parameters);

    // Upper-cases the first character and every non-blank after a blank (code 32); lowers nothing.
    static std::string ConvertToCamel(const std::string& input);
    static std::string UpperCaseFirstChar(const std::string& input);

private:
    void RemoveListener();
};

}  // namespace Morvane::LocalizationSystem::LocalizationComponents
