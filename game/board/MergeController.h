#pragma once
// The board's drag and drop: a touch picks up the character of a cell, the
// held touch drags it over the board plane and highlights the cell below,
// and the touch-up sells it over the sell area or drops it (move, merge or
// return). Buying, gifts and the cheat enemies put characters on cells.
// During the merge phase every completed buy, sell, move and merge saves the
// board and the surplus counts at once, so a closed app never loses a bought
// character whose coins were taken, nor brings back a sold one. A scene
// singleton (a second one destroys its own object). Main thread only.

#include "game/board/CharacterDeleteArea.h"
#include "game/board/MergeCellManager.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Plane.h"

namespace BattleBoardSystem {

class MergeController : public platform::Behaviour {
public:
    // The highest level reached by merging.
    static constexpr int maxCharacterLevel = 9;

    // The live controller, or nullptr.
    static MergeController* Instance() { return instance.Lock(); }

    std::int32_t cellLayerMask = 0;
    float priceMultiplier = 0;
    float levelPriceBonus = 0;
    // Input is read only while true (the level flow and popups switch it).
    bool enableCheckMergeInput = false;
    platform::Ref<CharacterSystem::Character> characterToMove;
    platform::Ref<MergeCellManager> firstSelectedCell;
    platform::Ref<MergeCellManager> currentSelectedCell;
    platform::Ref<CharacterDeleteArea> currentCharactertDeleteArea;
    // Horizontal, one unit above the controller; dragged characters move on it.
    platform::Plane boardPlane;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // The first empty cell gets (ct, level) with its spawn effect; false on a full board.
    bool AddCharacterToBoard(CharacterSystem::CharacterType ct, int level);
    // A special character on the first empty cell, else on the first cell of
    // lowest level that holds no special character, whose content it covers.
    void AddSpecialCharacter(CharacterSystem::CharacterType ct, int level);
    // Cheat mode: (ct, level) on the first empty enemy cell.
    void AddEnemy(CharacterSystem::CharacterType ct, int level);
    void UpdateMergeableCells();
    // Before the fight: a character still dragged under a held touch goes
    // back to its cell; then every highlight goes off.
    void ClearBoard();

    void OnTouchDown();
    void OnTouchHold();
    // Sells the dragged character over the sell area; false when it did not.
    bool CheckToDeleteCharacter();
    // Drops the dragged character on the cell under the touch.
    void CheckToMergeCharacter();

private:
    // The cell under the touch, the hit telling whether anything was hit.
    MergeCellManager* CellUnderTouch(bool& hitSomething) const;
    static void ReturnToCell(CharacterSystem::Character* character);
    void ClearSelection();
    // Saves the board and the surplus counts while the merge phase runs.
    static void SaveInMergePhase();

    bool m_duplicate = false;
    static inline platform::Ref<MergeController> instance;
};

}  // namespace BattleBoardSystem
