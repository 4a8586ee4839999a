/*
 * Keeps a component's text in step with the current language. Start registers a persistent
 * callback with LocalizationManager; a language change then reaches UpdateText through
 * OnLanguageChanged, and the setters end in the same UpdateText, except SetParametersNoUpdate.
 * UpdateText looks the key up, formats the result, applies the casing and hands it to the
 * subclass's set_text. The handle in actionOnLanguageChanged links the registration to its
 * removal, which OnDestroy triggers.
 */
#include "framework/localization/TextLocalization.h"

#include <exception>
#include <memory>

#include "framework/localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/values/CompositeFormat.h"
#include "platform/values/TextUtil.h"

namespace Morvane::LocalizationSystem::LocalizationComponents {

using platform::Log;

namespace {

constexpr const char* kDestroyedLine =
    "<color=red>Element Language này đã bị destroy ---> Remove Action</color>";

}  // namespace

void TextLocalization::Fields(platform::FieldVisitor& v) {
    platform::Behaviour::Fields(v);
    v("m_useTextLocalization", m_useTextLocalization);
    v("m_key", m_key);
    v("m_groupId", m_groupId);
    v("m_updateTextOnStart", m_updateTextOnStart);
    v("m_camel", m_camel);
    v("m_upperCaseFirstChar", m_upperCaseFirstChar);
    v("m_parameters", m_parameters);
}

void TextLocalization::Start() {
    // The listener holds a weak handle: a component gone without its OnDestroy
    // (never possible after Start, but cheap to guard) removes the listener
    // instead of being touched.
    auto callback = std::make_shared<LanguageChangedAction>();
    // Weak, because the function stored in callback captures it: a shared capture would make the
    // function own itself and never be freed.
    std::weak_ptr<LanguageChangedAction> weak = callback;
    *callback = [self = platform::Ref<TextLocalization>(this), weak] {
        if (TextLocalization* live = self.Lock(); live && !live->IsDestroyed()) {
            live->OnLanguageChanged();
            return;
        }
        Log::Info(kDestroyedLine);
        if (auto handle = weak.lock()) LocalizationManager::UnListenOnLanguageChangedPersistent(handle);
    };
    // The returned handle is kept for RemoveListener. Registration does not depend on
    // m_updateTextOnStart, so later language changes arrive even when the first update is turned
    // off.
    actionOnLanguageChanged = LocalizationManager::ListenOnLanguageChangedPersistent(callback);
    if (m_updateTextOnStart) UpdateText();
}

void TextLocalization::OnDestroy() {
    RemoveListener();
}

void TextLocalization::RemoveListener() {
    // An empty handle means Start never ran or the listener is already removed, as when UpdateText
    // found the component destroyed before OnDestroy came.
    if (!actionOnLanguageChanged) return;
    LocalizationManager::UnListenOnLanguageChangedPersistent(actionOnLanguageChanged);
    actionOnLanguageChanged.reset();
}

void TextLocalization::OnLanguageChanged() {
    UpdateText();
}

void TextLocalization::UpdateText() {
    if (!m_useTextLocalization) return;
    if (IsDestroyed()) {
        Log::Info(kDestroyedLine);
        RemoveListener();
        return;
    }
    if (m_key.empty()) {
        Log::Info("Haven't entered the key for this text component: " + gameObject()->name(), gameObject());
        return;
    }
    std::optional<std::string> found = LocalizationManager::GetText(m_key, m_groupId);
    if (!found) return;
    std::string value = std::move(*found);
    if (!m_parameters.empty()) {
        // When formatting throws, the assignment never takes place, so value still holds the
        // unformatted text, which is then cased and shown.
        try {
            std::vector<platform::FormatArg> args(m_parameters.begin(), m_parameters.end());
            value = platform::Format(value, std::span<const platform::FormatArg>(args));
        } catch (const std::exception& e) {
            Log::Exception(e.what(), this);
        }
    }
    // Casing comes after formatting, so it also covers inserted parameters: a text that reads "hi
    // bob" once filled in becomes "Hi Bob" with m_camel, but "Hi bob" with only
    // m_upperCaseFirstChar.
    if (m_camel)
        value = ConvertToCamel(value);
    else if (m_upperCaseFirstChar)
        value = UpperCaseFirstChar(value);
    set_text(std::move(value));
}

void TextLocalization::set_key(std::string value) {
    m_key = std::move(value);
    UpdateText();
}

void TextLocalization::set_groupId(int value) {
    m_groupId = value;
    UpdateText();
}

std::string TextLocalization::groupName() const {
    return LocalizationManager::GetGroupTextNameById(m_groupId);
}

void TextLocalization::set_groupName(const std::string& value) {
    m_groupId = LocalizationManager::GetGroupTextIdByName(value);
    UpdateText();
}

void TextLocalization::SetParametersNoUpdate(const std::vector<std::string>& parameters) {
    m_parameters = parameters;
}

void TextLocalization::SetParameters(const std::vector<std::string>& parameters) {
    SetParametersNoUpdate(parameters);
    UpdateText();
}

void TextLocalization::SetKey(const std::string& key, const std::vector<std::string>& parameters) {
    m_key = key;
    SetParametersNoUpdate(parameters);
    UpdateText();
}

// Assigns both fields directly: set_groupId followed by set_key would update twice, the first time
// looking up the old key in the new group.
void TextLocalization::SetKey(const std::string& key, int groupId) {
    m_groupId = groupId;
    m_key = key;
    UpdateText();
}

void TextLocalization::SetKey(const std::string& key, TextGroup group) {
    SetKey(key, static_cast<int>(group));
}

void TextLocalization::SetKey(const std::string& key, int groupId,
                              const std::vector<std::string>& parameters) {
    m_groupId = groupId;
    m_key = key;
    SetParametersNoUpdate(parameters);
    UpdateText();
}

void TextLocalization::SetKey(const std::string& key, TextGroup group,
                              const std::vector<std::string>& parameters) {
    SetKey(key, static_cast<int>(group), parameters);
}

std::string TextLocalization::ConvertToCamel(const std::string& input) {
    // Decoded so that each index is a whole code point; a letter such as đ takes two bytes in
    // UTF-8. With "a bc", index 0 is raised as the first character and index 2 because a blank
    // precedes it, giving "A Bc".
    std::u32string chars = platform::Utf8Decode(input);
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (i == 0 || (chars[i - 1] == U' ' && chars[i] != U' '))
            chars[i] = platform::ToUpperInvariant(chars[i]);
    return platform::Utf8Encode(chars);
}

std::string TextLocalization::UpperCaseFirstChar(const std::string& input) {
    // Empty input has no chars[0] to raise.
    if (input.empty()) return input;
    std::u32string chars = platform::Utf8Decode(input);
    chars[0] = platform::ToUpperInvariant(chars[0]);
    return platform::Utf8Encode(chars);
}

}  // namespace Morvane::LocalizationSystem::LocalizationComponents
