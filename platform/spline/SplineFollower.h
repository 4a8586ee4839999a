#pragma once
// Moves its object along a spline at a speed in scaled time, facing the
// direction of travel, within a clip range of the spline. An offset modifier
// shifts the object sideways and up in the path's own frame. Passing points
// joined to nodes raises the node event once a frame with every node passed
// in that frame, in travel order; arriving at the end of the clip range
// raises the end event once per arrival. Listeners may switch the spline or
// set the percent. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/spline/SplinePoint.h"

namespace platform {

class Node;
class SplineComputer;

// A lateral and vertical offset applied where the follower's percent lies in [start, end].
struct OffsetKey {
    Vector2 offset{0};
    double start = 0;
    double end = 1;
    float blend = 1;
    void Fields(FieldVisitor& v) {
        v("offset", offset);
        v("start", start);
        v("end", end);
        v("blend", blend);
    }
};

struct OffsetModifier {
    std::vector<OffsetKey> keys;
    void Fields(FieldVisitor& v) { v("keys", keys); }
    // The summed offset of the keys that cover a percent.
    Vector2 Evaluate(double percent) const;
};

// A node passed and the point of the follower's spline it joins.
struct NodeConnection {
    Ref<Node> node;
    int point = 0;
};

class SplineFollower : public Behaviour {
public:
    enum class UpdateMethod { Update = 0, FixedUpdate = 1 };

    bool follow = true;
    float followSpeed = 1;  // units a second of scaled time
    Spline::Direction direction = Spline::Direction::Forward;
    UpdateMethod updateMethod = UpdateMethod::Update;
    double startPosition = 0;  // clipped percent taken at creation
    bool applyPosition = true;
    bool applyRotation = true;
    OffsetModifier offsetModifier;

    // Every node passed in one frame, in travel order.
    Event<const std::vector<NodeConnection>&> onNode;
    // The percent at which the end of the clip range was reached.
    Event<double> onEndReached;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    SplineComputer* spline() const { return m_spline.Lock(); }
    // Changes the spline; the percent is kept.
    void set_spline(SplineComputer* s);

    double clipFrom() const { return m_clipFrom; }
    double clipTo() const { return m_clipTo; }
    void SetClipRange(double from, double to);
    // A spline percent as a percent of the clip range, and back.
    double ClipPercent(double percent) const;
    double UnclipPercent(double percent) const;

    // The percent within the clip range.
    double GetPercent() const { return ClipPercent(m_percent); }
    // Moves to a clipped percent at once, without node or end events.
    void SetPercent(double clippedPercent);
    // The sample of the spline at the follower's (unclipped) percent.
    const SplineSample& result() const { return m_result; }
    // The spline percent reached by travelling from a spline percent, kept in the clip range.
    double Travel(double start, float distance, Spline::Direction dir = Spline::Direction::Forward) const;
    // The world position at a clipped percent.
    Vector3 EvaluatePosition(double clippedPercent) const;
    // Re-evaluates at the current percent and moves the object there.
    void Rebuild();
    // Travels `distance` now as a frame would, with events.
    void Move(float distance);
    // The part of the current step's distance cut off at the end of the clip
    // range (0 when the step stayed inside it); read by node listeners that
    // carry the travel on along another spline.
    float stepRemainder() const { return m_stepRemainder; }

private:
    void Apply();
    Ref<SplineComputer> m_spline;
    double m_clipFrom = 0, m_clipTo = 1;
    double m_percent = 0;  // unclipped
    bool m_endSent = false;
    float m_stepRemainder = 0;
    SplineSample m_result;
    std::vector<std::pair<int, Node*>> m_passedScratch;
    std::vector<NodeConnection> m_passed;
};

}  // namespace platform
