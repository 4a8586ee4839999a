/*
 * Enters the cheat tools' component types, their setting asset and a few callable methods in the
 * component registry, under names given as text. The names stand apart from the C++ symbols:
 * renaming a class or method in code leaves the registered name as it was, and data that uses the
 * name depends on that.
 */
#include "game/cheat/CheatModule.h"

#include <functional>

#include "game/cheat/AskPassUI.h"
#include "game/cheat/ButtonPickColor.h"
#include "game/cheat/ButtonPickHue.h"
#include "game/cheat/ButtonShowCheat.h"
#include "game/cheat/ButtonWithPickColor.h"
#include "game/cheat/CheatSetting.h"
#include "game/cheat/CheatUIManager.h"
#include "game/cheat/HuePicker.h"
#include "game/cheat/HueSlider.h"
#include "game/cheat/PopupColorPickerManager.h"
#include "game/cheat/PopupHuePickerManager.h"
#include "platform/core/ComponentRegistry.h"

namespace CheatSystem {

void RegisterCheatTypes(platform::ComponentRegistry& registry) {
    // A second call for the same registry stops here, so nothing is registered twice.
    if (!registry.MarkModuleRegistered("game_cheat")) return;
    registry.Register<CheatSetting>("CheatSetting");
    registry.Register<ButtonShowCheat>("ButtonShowCheat");
    registry.Register<AskPassUI>("AskPassUI");
    registry.Register<CheatUIManager>("CheatUIManager");
    registry.Register<PopupColorPickerManager>("PopupColorPickerManager");
    registry.Register<PopupHuePickerManager>("PopupHuePickerManager");
    registry.Register<ButtonPickColor>("ButtonPickColor");
    registry.Register<ButtonPickHue>("ButtonPickHue");
    registry.Register<ButtonWithPickColor>("ButtonWithPickColor");
    registry.Register<HuePicker>("HuePicker");
    // These methods have a single overload each, so a plain member pointer is enough; HueSlider's
    // OnValueChanged below has two and needs a function that picks one by the argument's kind.
    registry.Method<HuePicker>("SetHue", &HuePicker::SetHue);
    registry.Method<HuePicker>("OnSliderChanged", &HuePicker::OnSliderChanged);
    registry.Register<HueSlider>("HueSlider");
    registry.Method<HueSlider>("Set", &HueSlider::Set);
    // A number argument is the slider's value; a text one is typed text, which changes nothing.
    registry.Method<HueSlider>("OnValueChanged",
                               std::function<void(HueSlider&, const platform::DynamicValue&)>(
                                   [](HueSlider& s, const platform::DynamicValue& a) {
                                       // Every kind other than Text takes the number path and is
                                       // narrowed to float.
                                       if (a.kind == platform::DynamicValue::Kind::Text)
                                           s.OnValueChanged(a.text);
                                       else
                                           s.OnValueChanged(static_cast<float>(a.number));
                                   }));
}

}  // namespace CheatSystem
