/*
 * Shows each message as its own copy of the model view and keeps the copies stacked. The static
 * calls end in ShowMessage on the instance, which opens a copy at the model's place, slides the
 * older ones up and adds the new one to the list of showing toasts. The copy's closed event leads
 * to OnCopyClosed, which takes it off the list and destroys it. That list decides both where
 * toasts go and when the canvas is switched off.
 */
#include "framework/toast/ToastMultiple.h"

#include <algorithm>
#include <exception>

#include "framework/toast/ToastKind.h"
#include "framework/toast/ToastSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace Morvane::ToastSystem {
namespace {

// Null for a null component and for one whose transform is not a RectTransform; callers check for
// both at once.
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
    Detail::AdoptToast(this, "<color=red>Chỉ được có 1 Toast Multiple Instance tồn tại ---> Xóa</color>");
}

void ToastMultiple::OnDestroy() {
    Detail::ReleaseToast(this);
}

ToastMultiple* ToastMultiple::Instance() {
    ToastSetting* setting = ToastSetting::Instance();
    return Detail::ToastInstance<ToastMultiple>(setting ? setting->m_toastMultiple.Lock() : nullptr,
                                                "Toast Multiple");
}

ToastMultiple::Message ToastMultiple::CreateMessage(bool showBG) {
    return Detail::CreateToastMessage<ToastMultiple>(showBG);
}

void ToastMultiple::Show(const std::string& message) {
    Detail::ShowToastText<ToastMultiple>(message);
}

void ToastMultiple::Show(const Message& message) {
    if (ToastMultiple* instance = Instance()) instance->ShowMessage(message);
}

void ToastMultiple::Show_L(const std::string& keyMessage, LocalizationSystem::TextGroup textGroup) {
    Show(Detail::LocalizedToastText(keyMessage, textGroup));
}

void ToastMultiple::Show_L_UI(const std::string& keyMessage, std::span<const platform::FormatArg> args) {
    std::string text = Detail::LocalizedToastText(keyMessage, LocalizationSystem::TextGroup::UI);
    try {
        // The text is replaced only once Format has returned, so after an exception it still holds
        // the unformatted text for Show below.
        text = platform::Format(text, args);
    } catch (const std::exception& e) {
        platform::Log::Exception(e.what());
    }
    Show(text);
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
    // Written into the model first, because the copy made below takes its text and colours from
    // it.
    Detail::WriteToastMessage(*this, message);

    platform::Engine& engine = platform::Engine::Require();
    ViewAnimSystem::ViewAnim* copy = engine.Instantiate(model, container);
    if (!copy) return;
    platform::RectTransform* rect = RectOf(copy);
    platform::RectTransform* modelRect = RectOf(model);
    // The newest toast takes the model's place, which is also the base from which the stack is
    // measured.
    if (rect && modelRect) rect->set_anchoredPosition(modelRect->anchoredPosition());
    platform::Ref<platform::RectTransform> rectRef(rect);
    platform::Ref<ViewAnimSystem::ViewAnim> copyRef(copy);
    // A weak reference: a copy that closes after the toast object is gone finds nothing to call.
    platform::Ref<ToastMultiple> self(this);
    copy->GetViewEvent().OnClosed().AddListener([self, rectRef, copyRef](ViewAnimSystem::ViewEventData) {
        if (ToastMultiple* toast = self.Lock()) toast->OnCopyClosed(rectRef, copyRef);
    });

    copy->Open();
    copy->CloseDelay(message.duration);

    // Places are worked out from the model's position, not from where the toasts are now, so a
    // slide still under way does not shift the result. With the model at y 100, an oldest toast 60
    // high and a newer one 40 high, y becomes 100 + 80 + 60 = 240. The oldest goes to 240, the
    // newer to 240 - 80 = 160, and the new toast stays at 100.
    if (modelRect && !m_listViewMessageShowing.empty()) {
        // A toast's height is its size delta's y: toasts do not stretch vertically.
        float y = modelRect->anchoredPosition().y;
        for (const auto& showing : m_listViewMessageShowing)
            if (platform::RectTransform* r = showing.Lock()) y += r->sizeDelta().y + kSpacing;
        for (const auto& showing : m_listViewMessageShowing) {
            platform::RectTransform* r = showing.Lock();
            // Dead entries are passed over here just as in the sum above; counting them in only
            // one of the loops would put the other toasts at wrong heights.
            if (!r) continue;
            platform::Tweens::AnchorPosY(r, y, kSlideSeconds).SetUpdate(true);
            y -= r->sizeDelta().y + kSpacing;
        }
    }
    // Added after the slide, so the new toast is not moved by its own arrival.
    m_listViewMessageShowing.push_back(rectRef);
}

// Toasts that remain are not moved here; a gap left in the stack closes at the next ShowMessage,
// which places them all anew. The canvas goes off only when the list is empty, after the dead
// entries have been dropped, since one of those would otherwise keep it on.
void ToastMultiple::OnCopyClosed(platform::Ref<platform::RectTransform> rect,
                                 platform::Ref<ViewAnimSystem::ViewAnim> copy) {
    auto& list = m_listViewMessageShowing;
    list.erase(std::remove(list.begin(), list.end(), rect), list.end());
    // Copies destroyed some other way leave the list too.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r.IsAlive(); }),
               list.end());
    if (ViewAnimSystem::ViewAnim* view = copy.Lock()) platform::Engine::Require().Destroy(view->gameObject());
    if (list.empty()) SetCanvasActive(false);
}

}  // namespace Morvane::ToastSystem
