/*
 * Connects a localized text to the label on its scene object and gives that label the font and
 * material chosen by two ids. The text overrides pass strings to and from the label, while
 * UpdateFont fetches the assets from LocalizationManager; both reach the label through
 * textComponent. The manager's font lookups must be filled before UpdateFont runs, otherwise it
 * logs an error and changes nothing.
 */
#include "framework/localization/TextLabelLocalization.h"

#include "framework/localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Morvane::LocalizationSystem {

using platform::Log;

void TextLabelLocalization::Fields(platform::FieldVisitor& v) {
    TextLocalization::Fields(v);
    v("m_useFontLocalization", m_useFontLocalization);
    v("m_fontId", m_fontId);
    v("m_materialId", m_materialId);
}

platform::TextLabel* TextLabelLocalization::textComponent() const {
    if (platform::TextLabel* label = m_textComponent.Lock()) return label;
    platform::SceneObject* object = gameObject();
    if (!object) return nullptr;
    platform::TextLabel* label = object->GetComponent<platform::TextLabel>();
    // The label is required beside this component: add it when engine data forgot it.
    if (!label && !object->isTemplate()) label = object->AddComponent<platform::TextLabel>();
    // A null result, as for a template object without a label, is stored too, and the next call
    // searches again.
    m_textComponent = label;
    return label;
}

std::string TextLabelLocalization::text() const {
    platform::TextLabel* label = textComponent();
    return label ? label->text() : std::string();
}

void TextLabelLocalization::set_text(std::string value) {
    if (platform::TextLabel* label = textComponent()) label->set_text(std::move(value));
}

void TextLabelLocalization::Start() {
    TextLocalization::Start();
    // The flag covers the font as well as the text: with it off, Start leaves the label's font
    // alone.
    if (m_updateTextOnStart) UpdateFont();
}

void TextLabelLocalization::OnLanguageChanged() {
    UpdateText();
    UpdateFont();
}

void TextLabelLocalization::UpdateFont() {
    if (!m_useFontLocalization) return;
    platform::FontAsset* font = LocalizationManager::GetFontAsset(m_fontId);
    if (!font) {
        Log::Error("Font asset is empty, the font is not set. Font id: " + std::to_string(m_fontId),
                   gameObject());
        return;
    }
    // Both assets are fetched before the label is touched, so a missing material cannot leave it
    // with the new font and the old material.
    platform::Material* material = LocalizationManager::GetFontMaterialAsset(m_fontId, m_materialId);
    if (!material) {
        Log::Error(
            "Font material is empty, the material is not set. Material id: " + std::to_string(m_materialId),
            gameObject());
        return;
    }
    platform::TextLabel* label = textComponent();
    if (!label) return;
    label->set_font(font);
    label->set_fontSharedMaterial(material);
}

void TextLabelLocalization::SetFont(int fontId, int materialId) {
    // The ids are kept even when UpdateFont fails or font localization is off, so a later language
    // change uses them.
    m_fontId = fontId;
    m_materialId = materialId;
    UpdateFont();
}

void TextLabelLocalization::SetFont(const std::string& fontName, const std::string& materialName) {
    // The font comes first because material names are looked up within it. Just the resulting ids
    // are stored: after a language change the same numbers are used and the names are not resolved
    // again.
    m_fontId = LocalizationManager::GetFontIdByName(fontName);
    m_materialId = LocalizationManager::GetMaterialIdByName(m_fontId, materialName);
    UpdateFont();
}

}  // namespace Morvane::LocalizationSystem
