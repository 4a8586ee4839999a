#pragma once
// A curve of keys with tangents, evaluated as cubic Hermite segments between
// neighbouring keys. Outside the keys the curve clamps, loops or ping-pongs.
// A plain value: it lives in the fields of components and assets, which read
// it through any field visitor (`v("name", field)`).

#include <array>
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
    template <class Visitor>
    void Fields(Visitor& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };
// The names engine data may use for a wrap mode; value i has name i.
inline constexpr std::array<const char*, 3> kWrapModeNames{"Clamp", "Loop", "PingPong"};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 when there are no keys; the key's value with one key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }
    // Inserts a key in time order; returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // Keys read from data are put in time order.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("keys", m_keys);
        v("preWrapMode", preWrapMode);
        v("postWrapMode", postWrapMode);
        Sort();
    }

private:
    void Sort();
    std::vector<Keyframe> m_keys;
};

}  // namespace platform
