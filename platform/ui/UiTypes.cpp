/*
 * Gives the registry a name for each UI type, its base type where one is declared, and a few
 * setters that can be called by name. The strings are separate from the C++ names, so renaming a
 * class leaves them unchanged.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRaycaster.h"

namespace platform {

void RegisterUiTypes(ComponentRegistry& registry) {
    // The first call claims the module name; a repeated call stops here, before the render types
    // too.
    if (!registry.MarkModuleRegistered("ui")) return;
    RegisterRenderTypes(registry);
    registry.Register<RectTransform>("RectTransform");
    registry.SetBase<RectTransform, Transform>();
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<UiRaycaster>("UiRaycaster");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<FontAsset>("FontAsset");
    registry.Register<Font>("Font");

    // From here on, a base is registered before the types that name it in SetBase: Graphic, then
    // MaskedGraphic, then Image.
    registry.Register<Graphic>("Graphic");
    registry.Register<MaskedGraphic>("MaskedGraphic");
    registry.SetBase<MaskedGraphic, Graphic>();
    registry.Register<Image>("Image");
    registry.SetBase<Image, MaskedGraphic>();
    registry.Register<TextLabel>("TextLabel");
    registry.SetBase<TextLabel, MaskedGraphic>();
    // set_text takes a string, so this adapter passes on the text member of the dynamic value.
    registry.Method<TextLabel>("SetText",
                               std::function<void(TextLabel&, const DynamicValue&)>(
                                   [](TextLabel& t, const DynamicValue& a) { t.set_text(a.text); }));
    registry.Register<Text>("Text");
    registry.SetBase<Text, MaskedGraphic>();

    registry.Register<Selectable>("Selectable");
    registry.Method<Selectable>("set_interactable", &Selectable::set_interactable);
    registry.Register<Button>("Button");
    registry.SetBase<Button, Selectable>();
    registry.Register<Slider>("Slider");
    registry.SetBase<Slider, Selectable>();
    // Calling this by name notifies like a call from code: set_value raises onValueChanged when
    // the value changes.
    registry.Method<Slider>("set_value", &Slider::set_value);
    registry.Register<Toggle>("Toggle");
    registry.SetBase<Toggle, Selectable>();
    registry.Method<Toggle>("set_isOn", &Toggle::set_isOn);
    registry.Register<InputField>("InputField");
    registry.SetBase<InputField, Selectable>();
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<ColorPicker>("ColorPicker");
}

}  // namespace platform
