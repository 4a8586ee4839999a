/*
 * Shows messages one at a time in a single view that is reused, not copied. ShowMessage either
 * shows a message or queues it, depending on whether m_messageShowing is set. The view's closed
 * event clears that mark and shows the next message in the queue, so the queue advances only
 * through that event.
 */
#include "framework/toast/ToastSingle.h"

#include "framework/toast/ToastKind.h"
#include "framework/toast/ToastSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Morvane::ToastSystem {
void ToastSingle::Fields(platform::FieldVisitor& v) {
    platform::Behaviour::Fields(v);
    v("m_viewAnimMessage", m_viewAnimMessage);
    v("m_defaultDuration", m_defaultDuration);
    v("m_defaultTextColor", m_defaultTextColor);
    v("m_defaultBGColor", m_defaultBGColor);
    v("m_textMessage", m_textMessage);
    v("m_background", m_background);
}

void ToastSingle::Awake() {
    Detail::AdoptToast(this, "<color=red>Chỉ được có 1 Toast Single Instance tồn tại ---> Xóa</color>");
}

void ToastSingle::OnDestroy() {
    Detail::ReleaseToast(this);
}

ToastSingle* ToastSingle::Instance() {
    ToastSetting* setting = ToastSetting::Instance();
    return Detail::ToastInstance<ToastSingle>(setting ? setting->m_toastSingle.Lock() : nullptr,
                                              "Toast Single");
}

void ToastSingle::Init() {
    // Awake, ToastInstance and ShowNow can each lead here. A second listener would run
    // OnMessageClosed twice per close, and the second run would replace the message just shown
    // with the one after it.
    if (m_inited) return;
    m_inited = true;
    ViewAnimSystem::ViewAnim* view = m_viewAnimMessage.Lock();
    if (!view) return;
    platform::Ref<ToastSingle> self(this);
    m_closedListener = view->GetViewEvent().OnClosed().AddListener([self](ViewAnimSystem::ViewEventData) {
        if (ToastSingle* toast = self.Lock()) toast->OnMessageClosed();
    });
}

ToastSingle::Message ToastSingle::CreateMessage(bool showBG) {
    return Detail::CreateToastMessage<ToastSingle>(showBG);
}

void ToastSingle::Show(const std::string& message) {
    Detail::ShowToastText<ToastSingle>(message);
}

void ToastSingle::Show(const Message& message) {
    if (ToastSingle* instance = Instance()) instance->ShowMessage(message);
}

void ToastSingle::Show_L(const std::string& keyMessage, LocalizationSystem::TextGroup textGroup) {
    Show(Detail::LocalizedToastText(keyMessage, textGroup));
}

void ToastSingle::ShowMessage(const Message& message) {
    if (m_messageShowing) {
        m_listMessage.push_back(message);
        return;
    }
    ShowNow(message);
}

void ToastSingle::ShowNow(const Message& message) {
    Init();
    ViewAnimSystem::ViewAnim* view = m_viewAnimMessage.Lock();
    // Nothing is marked as showing in this case, so later messages are not queued behind one that
    // could never close.
    if (!view) {
        platform::Log::Error("Toast Single has no message view", this);
        return;
    }
    // Set before Open, so a message that arrives during the opening is queued.
    m_messageShowing = message;
    Detail::WriteToastMessage(*this, message);
    view->Open();
    // Asked at once: a close during the opening takes over from it.
    view->CloseInDuration(message.duration);
}

// With A showing and B and C queued, the close of A clears the mark, takes B off the queue and
// shows it; C waits for the close of B.
void ToastSingle::OnMessageClosed() {
    m_messageShowing.reset();
    if (m_listMessage.empty()) return;
    Message next = std::move(m_listMessage.front());
    m_listMessage.pop_front();
    ShowNow(next);
}

}  // namespace Morvane::ToastSystem
