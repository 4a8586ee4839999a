/*
 * Plays animations by state name, ignoring a request for the current one, and returns to idle once
 * "land" has played through, which Update checks by normalizedTime reaching 1.
 */
#include "game/character/CharacterAnimController.h"

namespace CharacterSystem {

void CharacterAnimController::ChangeAnim(CharacterAnimType animType) {
    std::string name = CharacterAnimNameExtension::ToString(animType);
    if (name == currentAnim) return;
    if (platform::Animator* a = animator.Lock()) a->Play(name);
    currentAnim = std::move(name);
}

void CharacterAnimController::Update() {
    if (currentAnim != "land") return;
    platform::Animator* a = animator.Lock();
    if (a && a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1) ChangeAnim(CharacterAnimType::Idle);
}

}  // namespace CharacterSystem
