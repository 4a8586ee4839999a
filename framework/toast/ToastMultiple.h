#pragma once
// Stacked toasts: each message is a new copy of the model view that opens,
// stays for the message's duration, closes and is destroyed; the toasts on
// screen slide up to make room for a new one. The singleton is made on first
// use from engine data and lives across scene loads. Main thread only.

#include <span>
#include <string>
#include <vector>

#include "framework/localization/LocalizationTypes.h"
#include "framework/toast/ToastMessage.h"
#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/values/CompositeFormat.h"

namespace Morvane::ToastSystem {

class ToastMultiple : public platform::Behaviour {
public:
    using Message = ToastMessage;

    // Gap between two stacked toasts, in canvas units.
    static constexpr float kSpacing = 20;
    static constexpr float kSlideSeconds = 0.3f;

    // --- engine data ---
    platform::Ref<platform::Canvas> m_canvas;            // switched on while toasts show
    platform::Ref<platform::RectTransform> m_container;  // parent of the copies
    platform::Ref<ViewAnimSystem::ViewAnim> m_messageModel;
    float m_defaultDuration = 0;
    platform::Color m_defaultTextColor = platform::Color::White();
    platform::Color m_defaultBGColor = platform::Color::Clear();
    platform::Ref<platform::TextLabel> m_textMessage;  // the model's text
    platform::Ref<platform::Image> m_background;       // the model's background
    // --- run time ---
    std::vector<platform::Ref<platform::RectTransform>> m_listViewMessageShowing;  // oldest first

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The singleton, copied from its template on first use; nullptr (logged)
    // when engine data has no template.
    static ToastMultiple* Instance();
    static void Show(const std::string& message);
    static void Show(const Message& message);
    // Default duration and text colour; the default background when showBG, else transparent.
    static Message CreateMessage(bool showBG);
    // The localized text of the key (none: the empty text), shown with background.
    static void Show_L(const std::string& keyMessage,
                       LocalizationSystem::TextGroup textGroup = LocalizationSystem::TextGroup::UI);
    // The localized text of the key in the UI group formatted with `args`; a
    // format error is logged and the text shows unformatted.
    static void Show_L_UI(const std::string& keyMessage, std::span<const platform::FormatArg> args);
    static void Show_L_UI(const std::string& keyMessage, std::initializer_list<platform::FormatArg> args) {
        Show_L_UI(keyMessage, std::span<const platform::FormatArg>(args.begin(), args.size()));
    }

    void ShowMessage(const Message& message);

private:
    void OnCopyClosed(platform::Ref<platform::RectTransform> rect,
                      platform::Ref<ViewAnimSystem::ViewAnim> copy);
    void SetCanvasActive(bool active);
};

}  // namespace Morvane::ToastSystem
