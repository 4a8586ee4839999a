/*
 * Puts alpha and scale on targets that may no longer exist, and builds the tweens that move them.
 * Each call locks its reference again, so a target destroyed between two calls is skipped.
 */
#include "framework/ui/anim/TweenPoses.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Morvane::PanelSystem::TweenPoses {

void SetAlpha(const platform::Ref<platform::CanvasGroup>& group, float alpha) {
    if (platform::CanvasGroup* g = group.Lock()) g->alpha = alpha;
}

void SetScale(const platform::Ref<platform::RectTransform>& content, float scale) {
    if (platform::RectTransform* c = content.Lock()) c->set_localScale(platform::Vector3(scale));
}

platform::Tween Fade(const platform::Ref<platform::CanvasGroup>& group, float endAlpha, float duration) {
    if (platform::CanvasGroup* g = group.Lock()) return platform::Tweens::Fade(g, endAlpha, duration);
    // The setter does nothing; only the length of this tween matters, so its completion comes when
    // the fade's would have.
    return platform::Tweens::Float(0, 1, duration, [](float) {});
}

platform::Tween Scale(const platform::Ref<platform::RectTransform>& content, float endScale, float duration) {
    if (platform::RectTransform* c = content.Lock()) return platform::Tweens::Scale(c, endScale, duration);
    return platform::Tweens::Float(0, 1, duration, [](float) {});
}

platform::Sequence Together(platform::Tween a, platform::Tween b, float duration) {
    platform::Sequence sequence = platform::Tweens::NewSequence();
    bool any = false;
    // A default-constructed tween is not active and is left out. The ping-pong window passes one
    // as its fade when it has no canvas group.
    if (a.IsActive()) {
        sequence.Insert(0, a);
        any = true;
    }
    if (b.IsActive()) {
        sequence.Insert(0, b);
        any = true;
    }
    // An empty sequence would have no length, so an interval keeps the duration.
    if (!any) sequence.AppendInterval(duration);
    return sequence;
}

platform::RectTransform* ChildRect(const platform::Component& component, std::string_view name) {
    platform::Transform* t = component.transform();
    // Also nullptr when the child exists but its transform is not a RectTransform.
    return t ? dynamic_cast<platform::RectTransform*>(t->Find(name)) : nullptr;
}

}  // namespace Morvane::PanelSystem::TweenPoses
