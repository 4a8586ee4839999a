#pragma once
// Plays a character model's animations by type on its animator; asking for
// the state already playing does not restart it, and "land" turns into
// "idle" once its clip has played through. Main thread only.

#include <string>

#include "game/character/CharacterAnimType.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

namespace CharacterSystem {

class CharacterAnimController : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> animator;
    // The state last played; empty until the first.
    std::string currentAnim;

    void Fields(platform::FieldVisitor& v) override { v("animator", animator); }

    void Awake() override { Init(); }
    void Update() override;

    // Plays Idle, as at creation.
    void Init() { ChangeAnim(CharacterAnimType::Idle); }
    void ChangeAnim(CharacterAnimType animType);
};

}  // namespace CharacterSystem
