#pragma once
// The one entry through which the level flow, the board gifts and the
// screens open the game's views. This holds what the board and the battle
// use: the two board-gift popups and their HUD buttons. Opening a popup over
// the board switches the board's drag input off. A scene singleton (a second
// one destroys its own object). Main thread only.

#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace UI {

class UIController : public platform::Behaviour {
public:
    // The live controller, or nullptr.
    static UIController* Instance() { return instance.Lock(); }

    platform::Ref<platform::SceneObject> coinGiftUI;
    platform::Ref<platform::SceneObject> characterGiftUI;
    platform::Ref<platform::SceneObject> coinGiftButton;
    platform::Ref<platform::SceneObject> characterGiftButton;
    // What the character gift popup offers, set by SetCharacterGiftInfo.
    CharacterSystem::CharacterType characterGiftType = CharacterSystem::CharacterType::Null;
    int characterGiftLevel = 0;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void OpenCoinGiftUI();
    void OpenCharacterGiftUI();
    void SetCharacterGiftInfo(CharacterSystem::CharacterType ct, int level);
    void SetEnableCoinGiftButton(bool flag);
    void SetEnableCharacterGiftButton(bool flag);
    // World positions of the HUD gift buttons (the origin without a button).
    platform::Vector3 GetCoinGiftButtonPosition() const;
    platform::Vector3 GetCharacterGiftButtonPosition() const;

private:
    void OpenPopup(platform::SceneObject* popup);

    bool m_duplicate = false;
    static inline platform::Ref<UIController> instance;
};

}  // namespace UI
