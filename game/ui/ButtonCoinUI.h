#pragma once
// The HUD's coin counter: the abbreviated coin balance, refreshed by every
// transaction of the money stream for as long as the counter lives. Main thread.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "reactive/IDisposable.h"

namespace platform {
class Decimal;
class TextLabel;
}  // namespace platform

namespace UI {

class ButtonCoinUI : public platform::Behaviour {
public:
    platform::Ref<platform::TextLabel> textCoin;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    // Shows the balance now.
    void UpdateUI();

private:
    Morvane::RxSystem::DisposablePtr m_subscription;
};

// A coin amount as the screens show it: the fraction dropped, abbreviated (K, M, B, T).
std::string AbbreviatedCoins(const platform::Decimal& amount);
// The same for a float amount.
std::string AbbreviatedCoins(float amount);

}  // namespace UI
