#pragma once
// One card of the character collection: the character's preview, damage and
// health, locked or unlocked. Main thread.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class CharacterCardUI : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::SceneObject> lockedGroup;
    platform::Ref<platform::SceneObject> unlockedGroup;
    platform::Ref<platform::Image> imagePreviewLocked;
    platform::Ref<platform::Image> imagePreviewUnlocked;
    platform::Ref<platform::TextLabel> textHealth;
    platform::Ref<platform::TextLabel> textDamage;

    void Fields(platform::FieldVisitor& v) override;

    // The same sprite in both previews; damage and health rounded to whole numbers.
    void SetInfo(const platform::Sprite* previewSprite, float damage, float health);
    // unlockedGroup shown when unlocked, lockedGroup otherwise.
    void SetUnlocked(bool isUnlocked);
    bool IsUnlocked() const;
};

}  // namespace UI
