/*
 * Takes a pooled character through its life: level model, animation, walk to the board, death and
 * return to the pool. Animations go to the model of the current level, so `level` decides which
 * animator plays. ResetAllProperties readies a reused member and shows again the model that the
 * death routine hid.
 */
#include "game/character/NormalCharacter.h"

#include "framework/pool/Pool.h"
#include "game/character/CharacterAnimController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace CharacterSystem {

void NormalCharacter::Fields(platform::FieldVisitor& v) {
    Character::Fields(v);
    v("characterLevelManager", characterLevelManager);
    v("dieVfx", dieVfx);
}

void NormalCharacter::Destroy(bool playVfx) {
    StartRoutine(DeathTimeline(playVfx));
}

platform::Routine NormalCharacter::DeathTimeline(bool playVfx) {
    // Without a living pool there is nowhere to return to, so the models stay visible and no
    // effect plays.
    if (characterPool.expired()) co_return;
    platform::ParticleSystem* vfx = dieVfx.Lock();
    if (playVfx && vfx) vfx->Play();
    if (CharacterLevelManager* levels = characterLevelManager.Lock()) levels->SetLevel(-1);
    // A 2 s effect gives a wait of 1.25 s. The duration counts even if the effect was not played;
    // with no effect, or one of 0.75 s or less, the routine yields once and then returns the
    // member.
    const float wait = (vfx ? vfx->main.duration : 0.0f) - 0.75f;
    if (wait > 0)
        co_yield platform::WaitForRealSeconds{wait};
    else
        co_yield nullptr;
    PutInPool();
}

void NormalCharacter::PutInPool() {
    if (auto pool = characterPool.lock()) pool->PutIn(platform::Ref<Character>(this));
}

void NormalCharacter::DestroyInstantly() {
    PutInPool();
}

float NormalCharacter::GetSize() const {
    const auto* capsule = GetComponent<platform::CapsuleCollider>();
    return capsule ? capsule->radius : 0.0f;
}

void NormalCharacter::ResetAllProperties() {
    willMoveToBoard = false;
    isHavingEnemy = false;
    if (auto* body = GetComponent<platform::Rigidbody>())
        body->constraints = platform::RigidbodyConstraints::FreezeAll;
    transform()->set_localRotation(platform::Quaternion(1, 0, 0, 0));
    // The level goes first, so that its model is shown before Idle is played on it.
    SetLevel(level);
    SetAnim(CharacterAnimType::Idle);
}

void NormalCharacter::SetLevel(int lv) {
    level = lv;
    if (CharacterLevelManager* levels = characterLevelManager.Lock()) levels->SetLevel(lv);
}

void NormalCharacter::SetAnim(CharacterAnimType animType) {
    CharacterLevelManager* levels = characterLevelManager.Lock();
    platform::SceneObject* model = levels ? levels->GetCharacterAtLevel(level) : nullptr;
    if (!model) return;
    if (auto* anim = model->GetComponent<CharacterAnimController>()) anim->ChangeAnim(animType);
}

void NormalCharacter::MoveToPosition(platform::Vector3 position) {
    platform::Tweens::Move(transform(), position, moveFromRoadToCellDuration);
}

void NormalCharacter::MoveToPositionCallback(platform::Vector3 position, std::function<void()> callback) {
    // Turns towards the target before the tween starts moving the character; MoveToPosition leaves
    // the facing as it is.
    transform()->LookAt(position);
    platform::Tweens::Move(transform(), position, moveFromRoadToCellDuration).OnComplete(std::move(callback));
}

}  // namespace CharacterSystem
