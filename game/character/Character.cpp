/*
 * Exposes the character's identity, flags, height and level to the field visitor; the pool link
 * stays out.
 */
#include "game/character/Character.h"

namespace CharacterSystem {

void Character::Fields(platform::FieldVisitor& v) {
    v("id", id);
    v("characterType", characterType);
    v("isHavingEnemy", isHavingEnemy);
    v("isJumping", isJumping);
    v("willMoveToBoard", willMoveToBoard);
    v("actualY", actualY);
    v("level", level);
}

}  // namespace CharacterSystem
