/*
 * Shows a message as a copy of the model view at a world position, lets it climb while it stays
 * and closes, and destroys it on its closed event. The static calls fill a Message from the
 * instance's defaults and the target's place, then hand it to ShowMessage on the instance. Places
 * are converted by a helper rect that moves between the target's canvas and the toast canvas. The
 * toast canvas is switched on for measuring and showing, and off again when the last copy has
 * closed.
 */
#include "framework/toast/ToastFlyUp.h"

#include "framework/toast/ToastKind.h"
#include "framework/toast/ToastSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace Morvane::ToastSystem {
void ToastFlyUp::Fields(platform::FieldVisitor& v) {
    platform::Behaviour::Fields(v);
    v("m_canvas", m_canvas);
    v("m_container", m_container);
    v("m_messageModel", m_messageModel);
    v("m_defaultDuration", m_defaultDuration);
    v("m_flyDistance", m_flyDistance);
    v("m_defaultTextColor", m_defaultTextColor);
    v("m_defaultBGColor", m_defaultBGColor);
    v("m_textMessage", m_textMessage);
    v("m_background", m_background);
}

void ToastFlyUp::Awake() {
    Detail::AdoptToast(this, "<color=red>Chỉ được có 1 Toast FlyUp Instance tồn tại ---> Xóa</color>");
}

void ToastFlyUp::OnDestroy() {
    Detail::ReleaseToast(this);
}

ToastFlyUp* ToastFlyUp::Instance() {
    // Without a setting, or without a fly-up template in it, null goes on to ToastInstance, which
    // then looks in the default template.
    ToastSetting* setting = ToastSetting::Instance();
    return Detail::ToastInstance<ToastFlyUp>(setting ? setting->m_toastFlyUp.Lock() : nullptr, "Toast FlyUp");
}

// One object can get here twice, from AdoptToast in Awake and again from ToastInstance, hence the
// flag. The anchors are set on the model itself, so copies made later start out with them.
void ToastFlyUp::Init() {
    if (m_inited) return;
    m_inited = true;
    if (ViewAnimSystem::ViewAnim* model = m_messageModel.Lock())
        if (auto* rect = dynamic_cast<platform::RectTransform*>(model->transform())) {
            rect->set_anchorMin({0, 0});
            rect->set_anchorMax({0, 0});
        }
}

ToastFlyUp::Message ToastFlyUp::CreateMessage(bool showBG) {
    return Detail::CreateToastMessage<ToastFlyUp>(showBG);
}

ToastFlyUp::Message ToastFlyUp::CreateMessage(platform::RectTransform* target, bool showBG) {
    Message m = CreateMessage(showBG);
    // With no target or no instance the position keeps its default of zero.
    if (ToastFlyUp* instance = Instance(); instance && target)
        m.position = instance->TransformCanvasPoint(target);
    return m;
}

void ToastFlyUp::Show(const std::string& message, platform::RectTransform* target) {
    Message m = CreateMessage(target, true);
    m.message = message;
    Show(m);
}

void ToastFlyUp::Show(const Message& message) {
    if (ToastFlyUp* instance = Instance()) instance->ShowMessage(message);
}

void ToastFlyUp::Show_L(const std::string& keyMessage, platform::RectTransform* target,
                        LocalizationSystem::TextGroup textGroup) {
    Show(Detail::LocalizedToastText(keyMessage, textGroup), target);
}

void ToastFlyUp::SetCanvasActive(bool active) {
    if (platform::RectTransform* canvas = m_canvas.Lock()) canvas->gameObject()->SetActive(active);
}

// Helper rect with anchors and pivot in the middle, so its anchored position is its offset from
// the centre of whichever canvas holds it. Only a weak reference is kept: once the helper is gone,
// the next call makes a new one.
platform::RectTransform* ToastFlyUp::RectSyncer() {
    if (platform::RectTransform* syncer = m_rectSyncer.Lock()) return syncer;
    platform::RectTransform* canvas = m_canvas.Lock();
    if (!canvas) return nullptr;
    platform::SceneObject* object = platform::Engine::Require().CreateObject(kRectSyncerName);
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->SetParent(canvas, false);
    rect->set_pivot({0.5f, 0.5f});
    rect->set_anchorMin({0.5f, 0.5f});
    rect->set_anchorMax({0.5f, 0.5f});
    m_rectSyncer = rect;
    return rect;
}

// Carries the target's offset from one canvas centre to the other. A target 100 right of and 40
// above the centre of its canvas gives the helper the anchored position (100, 40); the same pair
// set under the toast canvas gives the world position to return. The offset is kept in canvas
// units, not as a share of the canvas size.
platform::Vector3 ToastFlyUp::TransformCanvasPoint(platform::RectTransform* target) {
    if (!target) return platform::Vector3(0);
    platform::Canvas* fromCanvas = target->GetComponentInParent<platform::Canvas>();
    platform::RectTransform* from = fromCanvas ? fromCanvas->rectTransform() : nullptr;
    SetCanvasActive(true);
    platform::RectTransform* syncer = RectSyncer();
    platform::RectTransform* canvas = m_canvas.Lock();
    // When one of the three rects is missing, the target's own world position is returned
    // unconverted.
    if (!syncer || !canvas || !from) return target->position();
    syncer->SetParent(from, false);
    syncer->set_position(target->position());
    const platform::Vector3 anchored = syncer->anchoredPosition3D();
    // Moving the helper back also keeps it from staying behind as a child of the target's canvas.
    syncer->SetParent(canvas, false);
    syncer->set_anchoredPosition3D(anchored);
    return syncer->position();
}

void ToastFlyUp::ShowMessage(const Message& message) {
    ViewAnimSystem::ViewAnim* model = m_messageModel.Lock();
    platform::RectTransform* container = m_container.Lock();
    if (!model || !container) {
        platform::Log::Error("Toast FlyUp has no message model or container", this);
        return;
    }
    SetCanvasActive(true);
    // Must come before Instantiate: the text and colours go into the model, and the copy takes
    // them from there.
    Detail::WriteToastMessage(*this, message);

    platform::Engine& engine = platform::Engine::Require();
    ViewAnimSystem::ViewAnim* copy = engine.Instantiate(model, container);
    if (!copy) return;
    copy->transform()->set_position(message.position);
    // The closed event may fire after the toast, its container or the copy is gone, so the
    // listener holds references that it locks again instead of raw pointers.
    platform::Ref<ViewAnimSystem::ViewAnim> copyRef(copy);
    platform::Ref<ToastFlyUp> self(this);
    platform::Ref<platform::RectTransform> containerRef(container);
    copy->GetViewEvent().OnClosed().AddListener([self, copyRef, containerRef](ViewAnimSystem::ViewEventData) {
        platform::RectTransform* parent = containerRef.Lock();
        // Counted before Destroy, while the closing copy is still a child: 1 means nothing else is
        // left in the container. With two copies up, the first to close sees 2 and leaves the
        // canvas on, the second sees 1 and switches it off.
        const bool last = parent && parent->children().size() == 1;
        if (ViewAnimSystem::ViewAnim* view = copyRef.Lock())
            platform::Engine::Require().Destroy(view->gameObject());
        if (ToastFlyUp* toast = self.Lock(); toast && last) toast->SetCanvasActive(false);
    });
    copy->Open();
    copy->CloseInDuration(message.duration);
    if (auto* rect = dynamic_cast<platform::RectTransform*>(copy->transform())) {
        // The climb lasts through the stay and the closing. From y 100 with a fly distance of 50
        // it ends at 150; a duration of 2 and a close duration of 0.5 make it take 2.5.
        const float end = rect->anchoredPosition().y + m_flyDistance;
        platform::Tweens::AnchorPosY(rect, end, message.duration + copy->CloseDuration())
            .SetEase(platform::Ease::Linear)
            .SetUpdate(true);
    }
}

}  // namespace Morvane::ToastSystem
