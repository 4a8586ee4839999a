#pragma once
// A scroll view: a content rectangle moved inside a viewport. Normalized
// positions run 0..1 (0 left / bottom, 1 right / top) over the overflow.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the scroll rect's own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void set_normalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const { return Get(0); }
    void set_horizontalNormalizedPosition(float v) { Set(0, v); }
    float verticalNormalizedPosition() const { return Get(1); }
    void set_verticalNormalizedPosition(float v) { Set(1, v); }

    void Fields(FieldVisitor& v) override;

private:
    RectTransform* View() const;
    float Get(int axis) const;
    void Set(int axis, float v);
};

}  // namespace platform
