#include "framework/toast/ToastMultiple.h"

#include <algorithm>
#include <exception>

#include "framework/localization/LocalizationManager.h"
#include "framework/toast/ToastSetting.h"
#include "framework/toast/ToastTemplate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace Morvane::ToastSystem {
namespace {

platform::Ref<ToastMultiple> g_instance;

platform::RectTransform* RectOf(platform::Component* c) {
    return c ? dynamic_cast<platform::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

void ToastMultiple::Fields(platform::FieldVisitor& v) {
    platform::Behaviour::Fields(v);
    v("m_canvas", m_canvas);
    v("m_container", m_container);
    v("m_messageModel", m_messageModel);
    v("m_defaultDuration", m_defaultDuration);
    v("m_defaultTextColor", m_defaultTextColor);
    v("m_defaultBGColor", m_defaultBGColor);
    v("m_textMessage", m_textMessage);
    v("m_background", m_background);
}

void ToastMultiple::Awake() {
    ToastMultiple* current = g_instance.Lock();
    if (!current || current == this) {
        g_instance = this;
        platform::Engine::Require().DontDestroyOnLoad(gameObject());
        return;
    }
    platform::Log::Info("<color=red>Chỉ được có 1 Toast Multiple Instance tồn tại ---> Xóa</color>");
    platform::Engine::Require().Destroy(gameObject());
}

void ToastMultiple::OnDestroy() {
    if (g_instance.Lock() == this) g_instance.Reset();
}

ToastMultiple* ToastMultiple::Instance() {
    if (ToastMultiple* existing = g_instance.Lock()) return existing;
    ToastSetting* setting = ToastSetting::Instance();
    ToastMultiple* copy =
        Detail::CopyToastTemplate<ToastMultiple>(setting ? setting->m_toastMultiple.Lock() : nullptr, "Toast Multiple");
    if (!copy) return nullptr;
    // A template kept inactive never ran Awake: the copy is the instance all the same.
    if (!g_instance.Lock()) {
        g_instance = copy;
        platform::Engine::Require().DontDestroyOnLoad(copy->gameObject());
    }
    return g_instance.Lock();
}

ToastMultiple::Message ToastMultiple::CreateMessage(bool showBG) {
    Message m;
    if (ToastMultiple* instance = Instance()) {
        m.duration = instance->m_defaultDuration;
        m.textColor = instance->m_defaultTextColor;
        m.backgroundColor = showBG ? instance->m_defaultBGColor : platform::Color::Clear();
    }
    return m;
}

void ToastMultiple::Show(const std::string& message) {
    Message m = CreateMessage(true);
    m.message = message;
    Show(m);
}

void ToastMultiple::Show(const Message& message) {
    if (ToastMultiple* instance = Instance()) instance->ShowMessage(message);
}

void ToastMultiple::Show_L(const std::string& keyMessage, LocalizationSystem::TextGroup textGroup) {
    Message m = CreateMessage(true);
    m.message = LocalizationSystem::LocalizationManager::GetText(keyMessage, textGroup).value_or("");
    Show(m);
}

void ToastMultiple::Show_L_UI(const std::string& keyMessage, std::span<const platform::FormatArg> args) {
    Message m = CreateMessage(true);
    m.message =
        LocalizationSystem::LocalizationManager::GetText(keyMessage, LocalizationSystem::TextGroup::UI).value_or("");
    try {
        m.message = platform::Format(m.message, args);
    } catch (const std::exception& e) {
        platform::Log::Exception(e.what());
    }
    Show(m);
}

void ToastMultiple::SetCanvasActive(bool active) {
    if (platform::Canvas* canvas = m_canvas.Lock()) canvas->gameObject()->SetActive(active);
}

void ToastMultiple::ShowMessage(const Message& message) {
    ViewAnimSystem::ViewAnim* model = m_messageModel.Lock();
    platform::RectTransform* container = m_container.Lock();
    if (!model || !container) {
        platform::Log::Error("Toast Multiple has no message model or container", this);
        return;
    }
    SetCanvasActive(true);
    if (platform::TextLabel* text = m_textMessage.Lock()) {
        text->set_text(message.message);
        text->color = message.textColor;
    }
    if (platform::Image* background = m_background.Lock()) background->color = message.backgroundColor;

    platform::Engine& engine = platform::Engine::Require();
    ViewAnimSystem::ViewAnim* copy = engine.Instantiate(model, container);
    if (!copy) return;
    platform::RectTransform* rect = RectOf(copy);
    platform::RectTransform* modelRect = RectOf(model);
    if (rect && modelRect) rect->set_anchoredPosition(modelRect->anchoredPosition());
    platform::Ref<platform::RectTransform> rectRef(rect);
    platform::Ref<ViewAnimSystem::ViewAnim> copyRef(copy);
    platform::Ref<ToastMultiple> self(this);
    copy->GetViewEvent().OnClosed().AddListener([self, rectRef, copyRef](ViewAnimSystem::ViewEventData) {
        if (ToastMultiple* toast = self.Lock()) toast->OnCopyClosed(rectRef, copyRef);
    });

    copy->Open();
    copy->CloseDelay(message.duration);

    if (modelRect && !m_listViewMessageShowing.empty()) {
        // A toast's height is its size delta's y: toasts do not stretch vertically.
        float y = modelRect->anchoredPosition().y;
        for (const auto& showing : m_listViewMessageShowing)
            if (platform::RectTransform* r = showing.Lock()) y += r->sizeDelta().y + kSpacing;
        for (const auto& showing : m_listViewMessageShowing) {
            platform::RectTransform* r = showing.Lock();
            if (!r) continue;
            platform::Tweens::AnchorPosY(r, y, kSlideSeconds).SetUpdate(true);
            y -= r->sizeDelta().y + kSpacing;
        }
    }
    m_listViewMessageShowing.push_back(rectRef);
}

void ToastMultiple::OnCopyClosed(platform::Ref<platform::RectTransform> rect,
                                 platform::Ref<ViewAnimSystem::ViewAnim> copy) {
    auto& list = m_listViewMessageShowing;
    list.erase(std::remove(list.begin(), list.end(), rect), list.end());
    // Copies destroyed some other way leave the list too.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r.IsAlive(); }), list.end());
    if (ViewAnimSystem::ViewAnim* view = copy.Lock()) platform::Engine::Require().Destroy(view->gameObject());
    if (list.empty()) SetCanvasActive(false);
}

}  // namespace Morvane::ToastSystem
