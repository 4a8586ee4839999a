/*
 * Turns the state of a Progressor into visible output, one class per kind of display. The
 * Progressor keeps its targets in a list and calls UpdateTarget on them in list order, passing
 * itself, so a target pulls the numbers it needs instead of being handed them. The settings are
 * public fields, which Fields presents to a visitor under string keys. The classes declare no
 * field for the last progress shown, so what a target displays comes from the Progressor it is
 * given.
 */
#pragma once
// The displays of a progress bar: fill images, anchors, animator parameters,
// segment lists (colours, sprites, objects), texts and positions.

#include <string>
#include <vector>

#include "framework/ui/progress/ProgressTarget.h"
#include "platform/anim/Animator.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::UI::ProgressSystem {

// The image's fill amount follows the progress.
class ProgressTargetImage : public ProgressTarget {
public:
    // With the animated progress as default the fill glides in Smooth mode. In Instant mode it
    // equals the plain progress, because the Progressor then reads the animated value from value
    // itself.
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    platform::Ref<platform::Image> image;
    void Fields(platform::FieldVisitor& v) override {
        // The string is the key the visitor sees. Renaming the member does not rename the key, so
        // the two can drift apart.
        v("targetProgress", targetProgress);
        v("image", image);
    }
    void UpdateTarget(Progressor& progressor) override;
    // Overwrites whatever image was assigned before with the result of the component lookup.
    void Reset() override { image = GetComponent<platform::Image>(); }
};

// The fill rect's anchors cover the progress in one direction.
class ProgressTargetChangeAnchor : public ProgressTarget {
public:
    // The numbers run from 0 without gaps and match the positions in the EnumNames table at the
    // end of the file. A new direction needs its name at the same position there and a larger
    // array size.
    enum class Direction : std::int32_t {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3
    };
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    Direction direction = Direction::LeftToRight;
    platform::Ref<platform::RectTransform> fillRectTransform;
    void Fields(platform::FieldVisitor& v) override;
    void UpdateTarget(Progressor& progressor) override;
};

// A float parameter of an animator.
class ProgressTargetAnimator : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    platform::Ref<platform::Animator> animator;
    // The parameter is picked by name, so this has to match the one the animator defines.
    std::string parameterName = "progress";
    void Fields(platform::FieldVisitor& v) override {
        v("targetProgress", targetProgress);
        v("animator", animator);
        v("parameterName", parameterName);
    }
    void UpdateTarget(Progressor& progressor) override;
    void Reset() override { animator = GetComponent<platform::Animator>(); }
};

// How many of n segments are filled: none at 0, all at 1, otherwise
// progress x n rounded down and at least one.
int FilledSegments(float progress, std::size_t count);

// By the FilledSegments rule, five images at progress 0.5 give 2.5, so two are filled. At 0.1 the
// product is 0.5, which the minimum lifts to one, and at 0.99 it is 4.95, so the fifth waits for a
// full 1.
class ProgressTargetImageChangeColor : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    platform::Color emptyColor{0.5f, 0.5f, 0.5f, 1};
    platform::Color fillColor{0, 1, 0, 1};
    std::vector<platform::Ref<platform::Image>> listImage;
    void Fields(platform::FieldVisitor& v) override {
        v("targetProgress", targetProgress);
        v("emptyColor", emptyColor);
        v("fillColor", fillColor);
        v("listImage", listImage);
    }
    void UpdateTarget(Progressor& progressor) override;
};

class ProgressTargetImageChangeSprite : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    // Both sprites start unset, and this class declares no Reset to look them up, so they have to
    // be assigned.
    platform::Ref<platform::Sprite> emptySprite;
    platform::Ref<platform::Sprite> fillSprite;
    std::vector<platform::Ref<platform::Image>> listImage;
    void Fields(platform::FieldVisitor& v) override {
        v("targetProgress", targetProgress);
        v("emptySprite", emptySprite);
        v("fillSprite", fillSprite);
        v("listImage", listImage);
    }
    void UpdateTarget(Progressor& progressor) override;
};

class ProgressTargetSetActiveGameObject : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    // A segment here is a whole scene object rather than an image, so there is no pair of empty
    // and filled looks to configure.
    std::vector<platform::Ref<platform::SceneObject>> listGameObject;
    void Fields(platform::FieldVisitor& v) override {
        v("targetProgress", targetProgress);
        v("listGameObject", listGameObject);
    }
    void UpdateTarget(Progressor& progressor) override;
};

// Text: textFormat with the chosen quantity times multiplier ("42%").
class ProgressTargetTextLabel : public ProgressTarget {
public:
    TargetVariable targetVariable = TargetVariable::AnimateProgress;
    // Applied before formatting: a progress of 0.42 becomes 42 and the format adds the sign. A
    // quantity already in display units needs a multiplier of 1 and a format without the percent
    // sign.
    float multiplier = 100;
    std::string textFormat = "{0:0}%";
    platform::Ref<platform::TextLabel> textLabel;
    void Fields(platform::FieldVisitor& v) override {
        v("targetVariable", targetVariable);
        v("multiplier", multiplier);
        v("textFormat", textFormat);
        v("textLabel", textLabel);
    }
    void UpdateTarget(Progressor& progressor) override;
    void Reset() override { textLabel = GetComponent<platform::TextLabel>(); }
};

// Text: textFormat with the value (or animated value) and the maximum ("3/10").
class ProgressTargetTextLabelValueAndMaxValueSimple : public ProgressTarget {
public:
    // Just the first number is a choice, as the maximum is shown in either case. The enumerator
    // numbers are positions in the names table below, so keep both in step.
    enum class TargetValue : std::int32_t { Value = 0, AnimateValue = 1 };
    TargetValue targetValue = TargetValue::AnimateValue;
    std::string textFormat = "{0:0}/{1:0}";
    platform::Ref<platform::TextLabel> textLabel;
    void Fields(platform::FieldVisitor& v) override;
    void UpdateTarget(Progressor& progressor) override;
    void Reset() override { textLabel = GetComponent<platform::TextLabel>(); }
};

// The moved rect's anchored position runs from A to B.
class ProgressTargetTwoAnchoredPosition : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    platform::Ref<platform::RectTransform> targetMove;
    // Both ends share the same default, so the rect has one and the same position at any progress
    // until one of them is set.
    platform::Vector3 anchoredPositionA{0};
    platform::Vector3 anchoredPositionB{0};
    void Fields(platform::FieldVisitor& v) override {
        v("targetProgress", targetProgress);
        v("targetMove", targetMove);
        v("anchoredPositionA", anchoredPositionA);
        v("anchoredPositionB", anchoredPositionB);
    }
    void UpdateTarget(Progressor& progressor) override;
};

// The moved transform's world position runs from point A to point B.
class ProgressTargetTwoPoint : public ProgressTarget {
public:
    TargetProgress targetProgress = TargetProgress::AnimateProgress;
    platform::Ref<platform::Transform> targetMove;
    // The ends are references to transforms rather than stored coordinates, so unlike
    // anchoredPositionA and anchoredPositionB they can themselves be moved in the scene.
    platform::Ref<platform::Transform> pointA;
    platform::Ref<platform::Transform> pointB;
    void Fields(platform::FieldVisitor& v) override {
        v("targetProgress", targetProgress);
        v("targetMove", targetMove);
        v("pointA", pointA);
        v("pointB", pointB);
    }
    void UpdateTarget(Progressor& progressor) override;
};

}  // namespace Morvane::UI::ProgressSystem

// A specialization of a platform template must stand in a namespace that encloses platform, hence
// global scope after the namespace above has closed.
template <>
struct platform::EnumNames<Morvane::UI::ProgressSystem::ProgressTargetChangeAnchor::Direction> {
    static constexpr std::array<const char*, 4> names{"LeftToRight", "RightToLeft", "BottomToTop",
                                                      "TopToBottom"};
};
template <>
struct platform::EnumNames<
    Morvane::UI::ProgressSystem::ProgressTargetTextLabelValueAndMaxValueSimple::TargetValue> {
    static constexpr std::array<const char*, 2> names{"Value", "AnimateValue"};
};
