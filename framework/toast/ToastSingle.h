#pragma once
// One message view that shows queued messages one after another. The
// singleton is made on first use from engine data and lives across scene
// loads. Main thread only.

#include <deque>
#include <optional>
#include <string>

#include "framework/localization/LocalizationTypes.h"
#include "framework/toast/ToastMessage.h"
#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::ToastSystem {

class ToastSingle : public platform::Behaviour {
public:
    using Message = ToastMessage;

    // --- engine data ---
    platform::Ref<ViewAnimSystem::ViewAnim> m_viewAnimMessage;
    float m_defaultDuration = 0;
    platform::Color m_defaultTextColor = platform::Color::White();
    platform::Color m_defaultBGColor = platform::Color::Clear();
    platform::Ref<platform::TextLabel> m_textMessage;
    platform::Ref<platform::Image> m_background;
    // --- run time ---
    bool m_inited = false;
    std::deque<Message> m_listMessage;        // first in, first out
    std::optional<Message> m_messageShowing;  // the message on screen

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The singleton, copied from its template on first use; nullptr (logged)
    // when engine data has no template.
    static ToastSingle* Instance();
    static void Show(const std::string& message);
    static void Show(const Message& message);
    static Message CreateMessage(bool showBG);
    static void Show_L(const std::string& keyMessage,
                       LocalizationSystem::TextGroup textGroup = LocalizationSystem::TextGroup::UI);

    // Once: listens to the message view's closed event.
    void Init();
    // Queues the message while another one shows; shows it otherwise.
    void ShowMessage(const Message& message);

private:
    void ShowNow(const Message& message);
    void OnMessageClosed();
    std::uint64_t m_closedListener = 0;
};

}  // namespace Morvane::ToastSystem
