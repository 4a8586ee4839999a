#pragma once
// A text shown at the place of a UI element that flies up while it closes.
// The singleton is made on first use from engine data and lives across scene
// loads. Main thread only.

#include <string>

#include "framework/localization/LocalizationTypes.h"
#include "framework/toast/ToastMessage.h"
#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::ToastSystem {

class ToastFlyUp : public platform::Behaviour {
public:
    struct Message : ToastMessage {
        platform::Vector3 position{0};  // world position on the toast canvas
    };

    static constexpr const char* kRectSyncerName = "Toast Fly Up - Rect Syncer";

    // --- engine data ---
    platform::Ref<platform::RectTransform> m_canvas;  // rect of the toast canvas
    platform::Ref<platform::RectTransform> m_container;
    platform::Ref<ViewAnimSystem::ViewAnim> m_messageModel;
    float m_defaultDuration = 2;
    float m_flyDistance = 50;  // canvas units
    platform::Color m_defaultTextColor = platform::Color::White();
    platform::Color m_defaultBGColor = platform::Color::Clear();
    platform::Ref<platform::TextLabel> m_textMessage;
    platform::Ref<platform::Image> m_background;
    // --- run time ---
    platform::Ref<platform::RectTransform> m_rectSyncer;  // made on first use
    bool m_inited = false;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The singleton, copied from its template on first use; nullptr (logged)
    // when engine data has no template.
    static ToastFlyUp* Instance();
    static void Show(const std::string& message, platform::RectTransform* target);
    static void Show(const Message& message);
    static Message CreateMessage(bool showBG);
    // Also fills the position from the target.
    static Message CreateMessage(platform::RectTransform* target, bool showBG);
    static void Show_L(const std::string& keyMessage, platform::RectTransform* target,
                       LocalizationSystem::TextGroup textGroup = LocalizationSystem::TextGroup::UI);

    // Once: anchors the model at the lower-left corner of its parent.
    void Init();
    // The world position on the toast canvas that keeps the target's offset
    // from the centre of the target's own canvas.
    platform::Vector3 TransformCanvasPoint(platform::RectTransform* target);
    void ShowMessage(const Message& message);

private:
    platform::RectTransform* RectSyncer();
    void SetCanvasActive(bool active);
};

}  // namespace Morvane::ToastSystem
