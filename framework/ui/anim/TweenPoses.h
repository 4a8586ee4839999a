#pragma once
// Poses and tweens of panel animations on optional targets: a missing canvas
// group or content is skipped, and a tween of a missing target is a plain
// wait of the same length, so the animation still finishes.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Morvane::PanelSystem::TweenPoses {

void SetAlpha(const platform::Ref<platform::CanvasGroup>& group, float alpha);
// Uniform on the three axes.
void SetScale(const platform::Ref<platform::RectTransform>& content, float scale);
platform::Tween Fade(const platform::Ref<platform::CanvasGroup>& group, float endAlpha, float duration);
platform::Tween Scale(const platform::Ref<platform::RectTransform>& content, float endScale, float duration);
// A sequence with both tweens inserted at time 0 (unset ones left out), lasting `duration`.
platform::Sequence Together(platform::Tween a, platform::Tween b, float duration);
// The rect of the child `name` of a component's object, or nullptr.
platform::RectTransform* ChildRect(const platform::Component& component, std::string_view name);

}  // namespace Morvane::PanelSystem::TweenPoses
