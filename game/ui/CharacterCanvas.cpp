/*
 * Sets a health bar's height once from the character's level, then on every frame copies the main
 * camera's rotation to the holder and puts it back at its recorded local position.
 */
#include "game/ui/CharacterCanvas.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace UI {

void CharacterCanvas::Awake() {
    const CharacterSystem::Character* c = character.Lock();
    platform::RectTransform* bar = healthBar.Lock();
    if (c && bar) {
        // Levels index the list from 0: with three heights, levels 0 to 2 are valid, while level 3
        // logs an error and leaves the bar where it was.
        if (c->level >= 0 && c->level < static_cast<int>(listHeightOffset.size())) {
            platform::Vector2 p = bar->anchoredPosition();
            p.y = listHeightOffset[static_cast<std::size_t>(c->level)];
            bar->set_anchoredPosition(p);
        } else {
            platform::Log::Error("CharacterCanvas has no height offset for level " + std::to_string(c->level),
                                 this);
        }
    }
    originalPosition = transform()->localPosition();
}

void CharacterCanvas::Update() {
    if (const platform::Camera* cam = platform::Camera::main())
        transform()->set_rotation(cam->transform()->rotation());
    transform()->set_localPosition(originalPosition);
}

}  // namespace UI
