/*
 * Keeps the hover flag and the content's scale in step; without content only the flag changes.
 */
#include "game/board/CharacterDeleteArea.h"

namespace BattleBoardSystem {

void CharacterDeleteArea::SetHover(bool hover) {
    isHover = hover;
    if (platform::Transform* t = content.Lock()) t->set_localScale(platform::Vector3(hover ? 1.1f : 1.0f));
}

}  // namespace BattleBoardSystem
