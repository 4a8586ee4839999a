/*
 * Shows a progressor's state on images, anchors, animators, labels, scene objects and positions.
 * An UpdateTarget call resolves its weak references, reads a quantity, mostly through
 * ProgressUtility, and writes it straight to the display; what is gone is skipped. The three list
 * displays share FilledSegments, which turns progress into the number of leading entries to fill.
 * Updates store nothing in the display component itself, so each call works from the progressor's
 * current values alone.
 */
#include "framework/ui/progress/ProgressTargets.h"

#include <cmath>

#include "framework/ui/progress/Progressor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/values/CompositeFormat.h"

namespace Morvane::UI::ProgressSystem {

float ProgressUtility::GetTargetProgressValue(const Progressor& p, TargetProgress targetProgress) {
    switch (targetProgress) {
        case TargetProgress::Progress:
            return p.Progress();
        case TargetProgress::AnimateProgress:
            return p.AnimateProgress();
        case TargetProgress::InverseProgress:
            return p.InverseProgress();
        case TargetProgress::InverseAnimateProgress:
            return p.InverseAnimateProgress();
    }
    // Reached only by a number outside the four cases, since each of them returns.
    platform::Log::Error("Not code for targetProgress: " + std::to_string(static_cast<int>(targetProgress)),
                         &p);
    return p.Progress();
}

float ProgressUtility::GetTargetVariableValue(const Progressor& p, TargetVariable targetVariable) {
    switch (targetVariable) {
        case TargetVariable::MinValue:
            return p.MinValue();
        case TargetVariable::MaxValue:
            return p.MaxValue();
        case TargetVariable::Value:
            return p.Value();
        case TargetVariable::AnimateValue:
            return p.AnimateValue();
        case TargetVariable::Progress:
            return p.Progress();
        case TargetVariable::AnimateProgress:
            return p.AnimateProgress();
        case TargetVariable::InverseProgress:
            return p.InverseProgress();
        case TargetVariable::InverseAnimateProgress:
            return p.InverseAnimateProgress();
    }
    platform::Log::Error("Not code for targetVariable: " + std::to_string(static_cast<int>(targetVariable)),
                         &p);
    return p.Progress();
}

// The quantity is passed on as read; unlike the two position displays, this one does not clamp it.
void ProgressTargetImage::UpdateTarget(Progressor& progressor) {
    if (platform::Image* i = image.Lock())
        i->set_fillAmount(ProgressUtility::GetTargetProgressValue(progressor, targetProgress));
}

void ProgressTargetChangeAnchor::Fields(platform::FieldVisitor& v) {
    v("targetProgress", targetProgress);
    v("direction", direction);
    v("fillRectTransform", fillRectTransform);
}

// The fill is expressed through anchors, as a share of the parent's rectangle, so the bar follows
// the parent's size without a new update.
void ProgressTargetChangeAnchor::UpdateTarget(Progressor& progressor) {
    platform::RectTransform* rect = fillRectTransform.Lock();
    if (!rect) return;
    const float p = ProgressUtility::GetTargetProgressValue(progressor, targetProgress);
    // These zeros are what an unknown direction leaves: the error is logged and the rectangle
    // still collapses to a point in the parent's corner.
    platform::Vector2 min{0, 0}, max{0, 0};
    switch (direction) {
        case Direction::LeftToRight:
            min = {0, 0};
            max = {p, 1};
            break;
        case Direction::RightToLeft:
            // The right edge stays put and the left one moves: progress 0.25 gives anchors from x
            // = 0.75 to 1, the last quarter. TopToBottom does the same with y.
            min = {1 - p, 0};
            max = {1, 1};
            break;
        case Direction::BottomToTop:
            min = {0, 0};
            max = {1, p};
            break;
        case Direction::TopToBottom:
            min = {0, 1 - p};
            max = {1, 1};
            break;
        default:
            platform::Log::Error("Not code for direction: " + std::to_string(static_cast<int>(direction)),
                                 this);
    }
    rect->set_anchorMin(min);
    rect->set_anchorMax(max);
    // With no extra size or offset the rectangle matches its anchors exactly; a leftover sizeDelta
    // would make the bar longer or shorter than the progress.
    rect->set_sizeDelta({0, 0});
    rect->set_anchoredPosition({0, 0});
}

void ProgressTargetAnimator::UpdateTarget(Progressor& progressor) {
    if (platform::Animator* a = animator.Lock())
        a->SetFloat(parameterName, ProgressUtility::GetTargetProgressValue(progressor, targetProgress));
}

// Rounds down, but keeps one segment for any progress above 0. With 5 segments, 0.5 gives
// floor(2.5) = 2, while 0.1 gives floor(0.5) = 0 and is raised to 1.
int FilledSegments(float progress, std::size_t count) {
    float q = progress;
    // Values a rounding error away from an end snap to it. Otherwise progress just under 1 would
    // leave the last segment empty, and a tiny remainder above 0 would fill the first.
    if (platform::Math::Approximately(progress, 0))
        q = 0;
    else if (platform::Math::Approximately(progress, 1))
        q = 1;
    // The count is not limited to the list: progress 1.2 with 5 segments gives 6, and negative
    // progress gives a negative count. The callers' index comparison turns these into all filled
    // and none filled.
    int n = static_cast<int>(std::floor(q * static_cast<float>(count)));
    if (n == 0 && q > 0) n = 1;
    return n;
}

void ProgressTargetImageChangeColor::UpdateTarget(Progressor& progressor) {
    if (listImage.empty()) return;
    const int n =
        FilledSegments(ProgressUtility::GetTargetProgressValue(progressor, targetProgress), listImage.size());
    // The index is cast to int because a negative count compared as unsigned would become huge and
    // fill every image.
    for (std::size_t i = 0; i < listImage.size(); ++i)
        if (platform::Image* image = listImage[i].Lock())
            image->color = static_cast<int>(i) < n ? fillColor : emptyColor;
}

void ProgressTargetImageChangeSprite::UpdateTarget(Progressor& progressor) {
    if (listImage.empty()) return;
    const int n =
        FilledSegments(ProgressUtility::GetTargetProgressValue(progressor, targetProgress), listImage.size());
    // A lost image keeps its place in the count: with 2 segments filled and the second image gone,
    // only the first shows the fill sprite.
    for (std::size_t i = 0; i < listImage.size(); ++i)
        if (platform::Image* image = listImage[i].Lock())
            image->set_sprite(static_cast<int>(i) < n ? fillSprite.Lock() : emptySprite.Lock());
}

void ProgressTargetSetActiveGameObject::UpdateTarget(Progressor& progressor) {
    if (listGameObject.empty()) return;
    const int n = FilledSegments(ProgressUtility::GetTargetProgressValue(progressor, targetProgress),
                                 listGameObject.size());
    // Live entries are set both ways on every update, so falling progress hides objects again and
    // a change made elsewhere is overwritten.
    for (std::size_t i = 0; i < listGameObject.size(); ++i)
        if (platform::SceneObject* o = listGameObject[i].Lock()) o->SetActive(static_cast<int>(i) < n);
}

void ProgressTargetTextLabel::UpdateTarget(Progressor& progressor) {
    platform::TextLabel* label = textLabel.Lock();
    if (!label) return;
    // The multiplier applies before formatting, so progress 0.42 with a multiplier of 100 reaches
    // the text as 42.
    const float quantity = ProgressUtility::GetTargetVariableValue(progressor, targetVariable) * multiplier;
    label->set_text(platform::Format(textFormat, quantity));
}

void ProgressTargetTextLabelValueAndMaxValueSimple::Fields(platform::FieldVisitor& v) {
    v("targetValue", targetValue);
    v("textFormat", textFormat);
    v("textLabel", textLabel);
}

void ProgressTargetTextLabelValueAndMaxValueSimple::UpdateTarget(Progressor& progressor) {
    platform::TextLabel* label = textLabel.Lock();
    if (!label) return;
    // Any setting other than Value shows the animated value, without a log line. The format
    // receives the shown value as {0} and the maximum as {1}.
    const float shown = targetValue == TargetValue::Value ? progressor.Value() : progressor.AnimateValue();
    label->set_text(platform::Format(textFormat, shown, progressor.MaxValue()));
}

void ProgressTargetTwoAnchoredPosition::UpdateTarget(Progressor& progressor) {
    platform::RectTransform* rect = targetMove.Lock();
    if (!rect) return;
    // Clamping keeps the rectangle between the two positions: progress 1.2 stops at B.
    const float p =
        platform::Math::Clamp01(ProgressUtility::GetTargetProgressValue(progressor, targetProgress));
    // From x = 100 to x = 300, progress 0.25 gives 100 + 200 * 0.25 = 150.
    rect->set_anchoredPosition3D(anchoredPositionA + (anchoredPositionB - anchoredPositionA) * p);
}

void ProgressTargetTwoPoint::UpdateTarget(Progressor& progressor) {
    platform::Transform* moved = targetMove.Lock();
    platform::Transform* a = pointA.Lock();
    platform::Transform* b = pointB.Lock();
    if (!moved || !a || !b) return;
    const float p =
        platform::Math::Clamp01(ProgressUtility::GetTargetProgressValue(progressor, targetProgress));
    // Both points are read again at each call, so one that has moved takes effect at the next
    // update, not before.
    moved->set_position(a->position() + (b->position() - a->position()) * p);
}

}  // namespace Morvane::UI::ProgressSystem
