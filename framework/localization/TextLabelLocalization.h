#pragma once
// A localized text for the rich text label on the same scene object; it also
// takes the current language's font and font material.

#include "framework/localization/TextLocalization.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::LocalizationSystem {

class TextLabelLocalization : public LocalizationComponents::TextLocalization {
public:
    bool m_useFontLocalization = true;
    std::int32_t m_fontId = 0;
    std::int32_t m_materialId = 0;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnLanguageChanged() override;
    std::string text() const override;
    void set_text(std::string value) override;

    // The label on the same object, found on first use and kept; a label is
    // added when the object has none.
    platform::TextLabel* textComponent() const;
    bool useFontLocalization() const { return m_useFontLocalization; }
    int fontId() const { return m_fontId; }
    int materialId() const { return m_materialId; }

    // Gives the label the current language's font, then its material; logs and
    // leaves the label as it is when either is missing.
    void UpdateFont();
    void SetFont(int fontId, int materialId);
    void SetFont(const std::string& fontName, const std::string& materialName);

private:
    mutable platform::Ref<platform::TextLabel> m_textComponent;
};

}  // namespace Morvane::LocalizationSystem
