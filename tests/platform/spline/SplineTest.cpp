// Spline paths: lengths against a fine integration, travel round trips, node
// events when one frame passes several nodes, the end reached once, the
// lateral offset, and splines, nodes and followers read from engine data.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/spline/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A point with handles one third of the way to its neighbours, bent sideways by `bend`.
SplinePoint P(Vector3 at, Vector3 handle) {
    return {at, at - handle, at + handle, {0, 1, 0}};
}

class SplineTest : public ::testing::Test {
protected:
    SplineComputer* Curvy(SceneObject* o) {
        auto* s = o->AddComponent<SplineComputer>();
        s->SetPoints({P({0, 0, 0}, {0, 0, 3}), P({5, 1, 8}, {3, 0, 2}), P({-2, 0, 15}, {-4, 2, 1}),
                      P({0, -1, 25}, {0, 0, 5})},
                     Spline::Space::Local);
        return s;
    }
    // A straight path along world x with a point every 2 units.
    SplineComputer* Straight(const std::string& name, int points) {
        auto* s = engine.CreateObject(name)->AddComponent<SplineComputer>();
        std::vector<SplinePoint> pts;
        for (int i = 0; i < points; ++i) pts.push_back(P({2.0f * i, 0, 0}, {0.5f, 0, 0}));
        s->SetPoints(pts);
        return s;
    }
    testsupport::TempAssets assets;
    Engine engine{EngineOptions{assets.root()}};
};

// The length of a polyline of a million points along the path, from the
// world control points in double precision.
double FineLength(const SplineComputer& s, double from, double to) {
    const int n = 1000000;
    const int segments = s.pointCount() - 1;
    // The world points once: a million samples need no million world transforms.
    std::vector<SplinePoint> points;
    for (int i = 0; i <= segments; ++i) points.push_back(s.GetPoint(i));
    auto at = [&](double percent) {
        double x = percent * segments;
        int i = std::min(static_cast<int>(x), segments - 1);
        double t = x - i, u = 1 - t;
        const SplinePoint& a = points[i];
        const SplinePoint& b = points[i + 1];
        return u * u * u * glm::dvec3(a.position) + 3 * u * u * t * glm::dvec3(a.tangent2) +
               3 * u * t * t * glm::dvec3(b.tangent) + t * t * t * glm::dvec3(b.position);
    };
    double sum = 0;
    glm::dvec3 prev = at(from);
    for (int i = 1; i <= n; ++i) {
        glm::dvec3 p = at(from + (to - from) * i / n);
        sum += glm::length(p - prev);
        prev = p;
    }
    return sum;
}

}  // namespace

TEST_F(SplineTest, LengthsMatchAFineIntegrationWithinATenthOfAPercent) {
    SceneObject* o = engine.CreateObject("Track");
    o->transform()->set_position({3, 0, -2});
    o->transform()->set_eulerAngles({0, 30, 0});
    o->transform()->set_localScale({2, 1, 1.5f});
    SplineComputer* s = Curvy(o);
    for (auto [from, to] :
         std::vector<std::pair<double, double>>{{0, 1}, {0.1, 0.45}, {0.5, 0.9}, {0.33, 0.34}}) {
        SCOPED_TRACE(std::to_string(from) + "-" + std::to_string(to));
        double fine = FineLength(*s, from, to);
        EXPECT_NEAR(s->CalculateLength(from, to), fine, fine * 1e-3);
        EXPECT_FLOAT_EQ(s->CalculateLength(to, from), s->CalculateLength(from, to));
    }
    // Moving the object changes world lengths without an explicit rebuild.
    float before = s->CalculateLength();
    o->transform()->set_localScale({1, 1, 1});
    EXPECT_LT(s->CalculateLength(), before);
    EXPECT_NEAR(s->CalculateLength(), FineLength(*s, 0, 1), FineLength(*s, 0, 1) * 1e-3);
}

TEST_F(SplineTest, TravelAndPercentRoundTrip) {
    SplineComputer* s = Curvy(engine.CreateObject("Track"));
    const float total = s->CalculateLength();
    for (double start : {0.0, 0.2, 0.5, 0.77}) {
        for (float d : {0.01f, 1.0f, 3.7f, 10.0f}) {
            SCOPED_TRACE(std::to_string(start) + " + " + std::to_string(d));
            double end = s->Travel(start, d);
            if (s->CalculateLength(start, 1) < d) {
                EXPECT_EQ(end, 1.0);  // stops at the end
                continue;
            }
            EXPECT_NEAR(s->CalculateLength(start, end), d, 1e-3f);
            EXPECT_NEAR(s->Travel(end, d, Spline::Direction::Backward), start, 1e-5);
        }
    }
    EXPECT_EQ(s->Travel(0.3, total * 2, Spline::Direction::Backward), 0.0);
    EXPECT_DOUBLE_EQ(s->GetPointPercent(2), 2.0 / 3.0);
    ExpectVec(s->EvaluatePosition(s->GetPointPercent(2)), {-2, 0, 15});
    // The rotation faces along the path with the points' normal as up.
    SplineSample start = s->Evaluate(0);
    ExpectVec(start.forward, {0, 0, 1});
    ExpectVec(start.rotation() * Vector3(0, 1, 0), {0, 1, 0});
}

TEST_F(SplineTest, OneFrameThatPassesSeveralNodesReportsThemAllInTravelOrder) {
    SplineComputer* s = Straight("Path", 8);  // points at x = 0, 2, ..., 14
    std::vector<Node*> nodes;
    for (int i : {1, 2, 3, 6}) {
        SceneObject* n = engine.CreateObject("N" + std::to_string(i));
        n->transform()->set_position({2.0f * i, 0, 0});
        nodes.push_back(n->AddComponent<Node>());
        nodes.back()->AddConnection(s, i);
    }
    SceneObject* runner = engine.CreateObject("Runner");
    auto* f = runner->AddComponent<SplineFollower>();
    f->set_spline(s);
    f->followSpeed = 7 * 60;  // 7 units in one frame of 1/60 s
    std::vector<std::vector<std::string>> events;
    f->onNode.AddListener([&](const std::vector<NodeConnection>& passed) {
        std::vector<std::string> names;
        for (const NodeConnection& c : passed)
            names.push_back(c.node->gameObject()->name() + "@" + std::to_string(c.point));
        events.push_back(names);
    });
    engine.RunFrame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::vector<std::string>{"N1@1", "N2@2", "N3@3"}));
    EXPECT_NEAR(runner->transform()->position().x, 7, 1e-3f);
    engine.RunFrame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], (std::vector<std::string>{"N6@6"}));
    // Backward, the same nodes come in the other order.
    events.clear();
    f->direction = Spline::Direction::Backward;
    engine.RunFrame();
    engine.RunFrame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (std::vector<std::string>{"N6@6"}));
    EXPECT_EQ(events[1], (std::vector<std::string>{"N3@3", "N2@2", "N1@1"}));
    // Setting the percent raises nothing.
    events.clear();
    f->direction = Spline::Direction::Forward;
    f->SetPercent(1);
    f->SetPercent(0);
    EXPECT_TRUE(events.empty());
    // A node connection moves its point onto the node.
    nodes[0]->transform()->set_position({2, 1, 0});
    nodes[0]->UpdateConnectedComputers();
    ExpectVec(s->GetPointPosition(1), {2, 1, 0});
}

TEST_F(SplineTest, TheEndIsReachedOncePerArrival) {
    SplineComputer* s = Straight("Path", 3);
    auto* f = engine.CreateObject("Runner")->AddComponent<SplineFollower>();
    f->set_spline(s);
    f->followSpeed = 10;
    std::vector<double> ends;
    f->onEndReached.AddListener([&](double p) { ends.push_back(p); });
    engine.AdvanceSeconds(2);
    EXPECT_EQ(ends, (std::vector<double>{1.0}));
    EXPECT_DOUBLE_EQ(f->GetPercent(), 1);
    f->SetPercent(0.5);
    engine.AdvanceSeconds(1);
    EXPECT_EQ(ends.size(), 2u);
    // A clip range ends the run at its own end; percents are of the range.
    f->SetClipRange(0, 0.5);
    f->SetPercent(0);
    engine.AdvanceSeconds(1);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_DOUBLE_EQ(ends.back(), 0.5);
    EXPECT_DOUBLE_EQ(f->GetPercent(), 1);
    EXPECT_DOUBLE_EQ(f->result().percent, 0.5);
    EXPECT_DOUBLE_EQ(f->UnclipPercent(f->ClipPercent(0.25)), 0.25);
}

TEST_F(SplineTest, AStepCutOffAtTheEndKeepsWhatItCouldNotTravel) {
    SplineComputer* s = Straight("Path", 3);  // 4 units long
    auto* f = engine.CreateObject("Runner")->AddComponent<SplineFollower>();
    f->follow = false;
    f->set_spline(s);
    f->SetPercent(s->Travel(0, 3.5f));
    float seen = -1;
    f->onEndReached.AddListener([&](double) { seen = f->stepRemainder(); });
    f->Move(1.25f);
    EXPECT_NEAR(seen, 0.75f, 1e-3);  // already known to the listeners
    EXPECT_NEAR(f->stepRemainder(), 0.75f, 1e-3);
    f->SetPercent(0);
    EXPECT_EQ(f->stepRemainder(), 0);
    f->Move(1);
    EXPECT_EQ(f->stepRemainder(), 0);
}

TEST_F(SplineTest, TheOffsetMovesTheObjectSidewaysInTheSplinesFrame) {
    SplineComputer* s = Straight("Path", 3);  // forward is world +x
    SceneObject* runner = engine.CreateObject("Runner");
    auto* f = runner->AddComponent<SplineFollower>();
    f->offsetModifier.keys.push_back({});
    f->set_spline(s);
    f->SetPercent(0.5);
    ExpectVec(runner->transform()->position(), {2, 0, 0});
    f->offsetModifier.keys[0].offset = {1.5f, 0.25f};
    f->SetPercent(0.5);
    // Right of a path heading +x (Y up, left-handed) is world -z; up stays up.
    ExpectVec(runner->transform()->position(), {2, 0.25f, -1.5f});
    ExpectVec(runner->transform()->forward(), {1, 0, 0});
    // A child keeps its place in the moving frame, as the crowd under the player does.
    SceneObject* child = engine.CreateObject("Member");
    child->transform()->SetParent(runner->transform(), false);
    child->transform()->set_localPosition({0.5f, 0, 0});
    ExpectVec(child->transform()->position(), {2, 0.25f, -2});
}

TEST_F(SplineTest, SplinesNodesAndFollowersFromEngineData) {
    RegisterSplineTypes(engine.registry());
    assets.Scene("Road", R"({ "objects": [
      { "id": 1, "name": "Module", "transform": { "localPosition": [0, 0, 10] },
        "components": [ { "type": "SplineComputer", "fields": { "space": "Local", "points": [
            { "position": [0, 0, 0], "tangent": [0, 0, -1], "tangent2": [0, 0, 1], "normal": [0, 1, 0] },
            { "position": [0, 0, 6], "tangent": [0, 0, 5], "tangent2": [0, 0, 7], "normal": [0, 1, 0] } ] } } ] },
      { "id": 2, "name": "End", "transform": { "localPosition": [0, 0, 16] },
        "components": [ { "type": "Node", "fields": { "connections": [ { "spline": { "ref": 1, "component": "SplineComputer" }, "pointIndex": 1 } ] } } ] },
      { "id": 3, "name": "Player",
        "components": [ { "type": "SplineFollower", "fields": { "spline": { "ref": 1, "component": "SplineComputer" },
            "followSpeed": 3, "offsetModifier": { "keys": [ { "offset": [0.5, 0] } ] } } } ] } ] })");
    ASSERT_TRUE(engine.LoadScene("Road"));
    auto* s = engine.Find("Module")->GetComponent<SplineComputer>();
    auto* f = engine.Find("Player")->GetComponent<SplineFollower>();
    ASSERT_TRUE(s && f);
    EXPECT_EQ(s->pointCount(), 2);
    EXPECT_EQ(s->GetNode(1), engine.Find("End")->GetComponent<Node>());
    ExpectVec(s->GetPointPosition(1), {0, 0, 16});
    EXPECT_NEAR(s->CalculateLength(), 6, 1e-4f);
    ExpectVec(engine.Find("Player")->transform()->position(), {0.5f, 0, 10});
    int nodes = 0;
    f->onNode.AddListener([&](const std::vector<NodeConnection>&) { ++nodes; });
    engine.AdvanceSeconds(3);
    EXPECT_EQ(nodes, 1);
    ExpectVec(engine.Find("Player")->transform()->position(), {0.5f, 0, 16});
}
