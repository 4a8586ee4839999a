#pragma once
// The lucky boxes, opened when a level ends with three keys saved: nine coin
// prizes shuffled into the boxes, each box opened for one saved key and paid
// at once. When no further box can be opened for want of keys, the accept
// button shows (with three more keys for a rewarded ad while at least two
// boxes are closed); accept flies the coins won into the HUD's counter and
// starts the next level.
//
// The shuffle draws from the engine's random source. A box list longer than
// the prizes is refused when the boxes are laid out (logged): no box opens and
// the accept button shows, so the screen can still be left. Main thread only.

#include <vector>

#include "framework/sound/SoundData.h"
#include "framework/ui/view/ViewAnim.h"
#include "game/popups/LuckyBoxUI.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace UI {

class LuckyBoxUIManager : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    platform::Ref<platform::TextLabel> textMaxPrize;
    std::vector<platform::Ref<LuckyBoxUI>> listBox;
    platform::Ref<platform::SceneObject> overlayBlockTouch;
    platform::Ref<platform::TextLabel> textCoinBar;
    platform::Ref<platform::Button> buttonMoreKey;
    platform::Ref<platform::Button> buttonAccept;
    Morvane::SoundSystem::SoundData soundOpenChess;
    // --- run time ---
    float coinEarned = 0;
    float coinBefore = 0;
    bool usedAllKeys = false;
    bool isClosing = false;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // UpdateCoinUI, Init, key indicator refresh, InitBoxes (the view's open handler).
    void OnViewOpen();
    // A box that may open: spends a key and credits its coins at once.
    void OnBoxOpen(LuckyBoxUI* box);
    void ButtonGetMore_OnClick();
    void ButtonAccept_OnClick();
    bool CheckCanOpen() const;
    void InitKeys();
    void SetOverlayBlockTouch(bool flag);

    // `prizes` in the order of one random integer drawn per prize (stable).
    static std::vector<float> Shuffle(std::vector<float> prizes);
    // Nearest whole number, halves to the even neighbour.
    static float RoundPrize(float prize);
    // True when the boxes were refused at the last laying out.
    bool BoxesRefused() const { return m_boxesRefused; }

private:
    void UpdateCoinUI();
    void Init();
    void InitBoxes();
    void ShowEndButtons();
    platform::Routine AcceptTimeline();

    bool m_boxesRefused = false;
};

}  // namespace UI
