#include "framework/toast/ToastSingle.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/toast/ToastSetting.h"
#include "framework/toast/ToastTemplate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Morvane::ToastSystem {
namespace {

platform::Ref<ToastSingle> g_instance;

}  // namespace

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
    ToastSingle* current = g_instance.Lock();
    if (!current || current == this) {
        g_instance = this;
        platform::Engine::Require().DontDestroyOnLoad(gameObject());
    } else {
        platform::Log::Info("<color=red>Chỉ được có 1 Toast Single Instance tồn tại ---> Xóa</color>");
        platform::Engine::Require().Destroy(gameObject());
    }
    Init();
}

void ToastSingle::OnDestroy() {
    if (g_instance.Lock() == this) g_instance.Reset();
}

ToastSingle* ToastSingle::Instance() {
    if (ToastSingle* existing = g_instance.Lock()) return existing;
    ToastSetting* setting = ToastSetting::Instance();
    ToastSingle* copy =
        Detail::CopyToastTemplate<ToastSingle>(setting ? setting->m_toastSingle.Lock() : nullptr, "Toast Single");
    if (!copy) return nullptr;
    if (!g_instance.Lock()) {
        g_instance = copy;
        platform::Engine::Require().DontDestroyOnLoad(copy->gameObject());
    }
    ToastSingle* instance = g_instance.Lock();
    instance->Init();
    return instance;
}

void ToastSingle::Init() {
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
    Message m;
    if (ToastSingle* instance = Instance()) {
        m.duration = instance->m_defaultDuration;
        m.textColor = instance->m_defaultTextColor;
        m.backgroundColor = showBG ? instance->m_defaultBGColor : platform::Color::Clear();
    }
    return m;
}

void ToastSingle::Show(const std::string& message) {
    Message m = CreateMessage(true);
    m.message = message;
    Show(m);
}

void ToastSingle::Show(const Message& message) {
    if (ToastSingle* instance = Instance()) instance->ShowMessage(message);
}

void ToastSingle::Show_L(const std::string& keyMessage, LocalizationSystem::TextGroup textGroup) {
    Message m = CreateMessage(true);
    m.message = LocalizationSystem::LocalizationManager::GetText(keyMessage, textGroup).value_or("");
    Show(m);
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
    if (!view) {
        platform::Log::Error("Toast Single has no message view", this);
        return;
    }
    m_messageShowing = message;
    if (platform::TextLabel* text = m_textMessage.Lock()) {
        text->set_text(message.message);
        text->color = message.textColor;
    }
    if (platform::Image* background = m_background.Lock()) background->color = message.backgroundColor;
    view->Open();
    // Asked at once: a close during the opening takes over from it.
    view->CloseInDuration(message.duration);
}

void ToastSingle::OnMessageClosed() {
    m_messageShowing.reset();
    if (m_listMessage.empty()) return;
    Message next = std::move(m_listMessage.front());
    m_listMessage.pop_front();
    ShowNow(next);
}

}  // namespace Morvane::ToastSystem
