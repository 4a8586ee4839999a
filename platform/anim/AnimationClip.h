#pragma once
// An animation clip as engine data: its length, whether it loops, curves bound
// to serialized fields of the object's components (or of objects below it,
// by path), and named events at times.
//
// A binding names a component type ("Transform", "RectTransform", "Image",
// "CanvasGroup", ... or a registered base type) and a field of it, with a
// component for vectors and colours: "localPosition.x", "anchoredPosition.y",
// "localEulerAngles.z", "localScale.x", "color.a", "alpha", "fillAmount".

#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/math/AnimationCurve.h"

namespace platform {

struct CurveBinding {
    std::string path;      // "" for the animator's own object, else "Child/Grandchild"
    std::string type;      // registered component type name
    std::string property;  // field name, optionally ".x" / ".y" / ".z" / ".w" / ".r" / ".g" / ".b" / ".a"
    AnimationCurve curve;
    void Fields(FieldVisitor& v) {
        v("path", path);
        v("type", type);
        v("property", property);
        v("curve", curve);
    }
};

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    std::int32_t intParameter = 0;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("functionName", functionName);
        v("stringParameter", stringParameter);
        v("floatParameter", floatParameter);
        v("intParameter", intParameter);
    }
};

class AnimationClip : public Asset {
public:
    float length = 1;  // seconds
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;  // sorted by time once loaded

    void Fields(FieldVisitor& v) override;
};

}  // namespace platform
