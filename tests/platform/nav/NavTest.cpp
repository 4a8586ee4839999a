// Navigation: a mesh built from a board with obstacles, agents that reach
// their destinations around obstacles, rebuilds after the board changed, and
// a crowd whose members keep apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

class NavTest : public ::testing::Test {
protected:
    // A 24 x 24 board whose top is at y = 0.
    NavMeshSurface* Board() {
        SceneObject* board = engine.CreateObject("Board");
        auto* box = board->AddComponent<BoxCollider>();
        box->size = {24, 1, 24};
        box->center = {0, -0.5f, 0};
        auto* surface = board->AddComponent<NavMeshSurface>();
        // The tests call BuildNavMesh themselves, once their walls are in place.
        surface->buildOnStart = false;
        return surface;
    }
    // Adds a box as a child of the board, with its position relative to the board. The tests build
    // the mesh after adding one, so that the wall counts as an obstacle.
    SceneObject* Wall(NavMeshSurface* board, Vector3 at, Vector3 size) {
        SceneObject* wall = engine.CreateObject("Wall");
        wall->transform()->SetParent(board->transform(), false);
        wall->transform()->set_localPosition(at);
        wall->AddComponent<BoxCollider>()->size = size;
        return wall;
    }
    NavMeshAgent* Agent(const std::string& name, Vector3 at) {
        SceneObject* o = engine.CreateObject(name);
        // The object is placed before it gets its agent, so the agent starts out at the right
        // spot.
        o->transform()->set_position(at);
        return o->AddComponent<NavMeshAgent>();
    }

    // Declared before the engine, which takes its root when it is built. Members are destroyed in
    // reverse order, so the folder outlasts the engine.
    testsupport::TempAssets assets;
    Engine engine{EngineOptions{assets.root()}};
};

}  // namespace

TEST_F(NavTest, AnAgentGoesAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    NavMeshSurface* board = Board();
    Wall(board, {0, 1, 0}, {10, 2, 1});  // across the straight line, x from -5 to 5
    ASSERT_TRUE(board->BuildNavMesh());
    // One agent at a time: each is destroyed at the end of its pass, so the next one does not have
    // to avoid it.
    for (float stopping : {0.0f, 1.0f, 2.5f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent* agent = Agent("A", {0, 0, -6});
        agent->stoppingDistance = stopping;
        ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
        EXPECT_TRUE(agent->hasPath());
        float widest = 0;
        for (int frame = 0; frame < 60 * 15; ++frame) {
            engine.RunFrame();
            Vector3 p = agent->transform()->position();
            widest = std::max(widest, std::abs(p.x));
            // Never inside the wall (grown by the agent radius).
            ASSERT_FALSE(std::abs(p.x) < 5 && std::abs(p.z) < 0.5f) << p.x << "," << p.z;
        }
        const float left = glm::length(agent->transform()->position() - Vector3(0, 0, 6));
        // With a stopping distance of 2.5 the agent must end between 1.25 and 2.8 from its target;
        // with 0 only the upper bound of 0.3 means anything.
        EXPECT_LE(left, stopping + 0.3f);
        EXPECT_GE(left, stopping * 0.5f);  // it stopped early instead of walking on to the point
        // Start and target both lie at x = 0, so going beyond 5 proves that it went round an end
        // of the wall.
        EXPECT_GT(widest, 5);
        EXPECT_NEAR(agent->remainingDistance(), left, 0.3f);
        engine.DestroyImmediate(agent->gameObject());
    }
}

TEST_F(NavTest, ARebuildFollowsTheChangedBoard) {
    NavMeshSurface* board = Board();
    ASSERT_TRUE(board->BuildNavMesh());
    NavWorld& world = engine.Module<NavWorld>();
    Vector3 onMesh;
    // The last argument limits how far from the point the mesh may be. The origin is on the open
    // board here; after the wall is built, the nearest floor is more than 0.5 away and the same
    // query fails.
    EXPECT_TRUE(world.SamplePosition({0, 0, 0}, onMesh, 0.25f));
    NavMeshAgent* agent = Agent("A", {0, 0, -6});
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    // Lets the agent set off on the straight path before the wall blocks it.
    engine.RunFrames(10);
    // A wall appears ahead; the agent keeps its destination across the rebuild.
    Wall(board, {0, 1, 0}, {10, 2, 1});
    ASSERT_TRUE(board->BuildNavMesh());
    EXPECT_FALSE(world.SamplePosition({0, 0, 0}, onMesh, 0.25f));
    // SetDestination is not called again, so the way round the wall below has to come from the
    // rebuild.
    EXPECT_TRUE(agent->hasPath());
    float widest = 0;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        engine.RunFrame();
        widest = std::max(widest, std::abs(agent->transform()->position().x));
    }
    EXPECT_GT(widest, 5);
    EXPECT_LT(glm::length(agent->transform()->position() - Vector3(0, 0, 6)), 0.3f);
}

TEST_F(NavTest, ThirtyAgentsCrossingEachOtherKeepApart) {
    NavMeshSurface* board = Board();
    ASSERT_TRUE(board->BuildNavMesh());
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> targets;
    for (int i = 0; i < 30; ++i) {
        // Both groups of 15 stand at x = -7 to 7, one unit apart. Agents i and i + 15 share an x
        // and swap sides, so each pair meets head on.
        const float x = -7 + (i % 15);
        const bool south = i < 15;
        agents.push_back(Agent("A" + std::to_string(i), {x, 0, south ? -8.0f : 8.0f}));
        agents.back()->radius = 0.4f;
        targets.push_back({x, 0, south ? 8.0f : -8.0f});
    }
    // Destinations are set only when all the agents exist, so that both sides set off together.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(
            agents[static_cast<std::size_t>(i)]->SetDestination(targets[static_cast<std::size_t>(i)]));
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine.RunFrame();
        // Starting j at i + 1 takes each pair once: 435 pairs for 30 agents, checked after every
        // frame because a close pass may last only a moment.
        for (std::size_t i = 0; i < agents.size(); ++i)
            for (std::size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, glm::length(agents[i]->transform()->position() -
                                                        agents[j]->transform()->position()));
    }
    // Two radii (0.8) apart is touching: the crowd keeps them from coming closer.
    EXPECT_GT(closest, 0.75f);
    int arrived = 0;
    for (std::size_t i = 0; i < agents.size(); ++i)
        arrived += glm::length(agents[i]->transform()->position() - targets[i]) < 1.0f;
    // Three of the 30 may still be more than a unit from their target, as the crowd can hold some
    // of them up.
    EXPECT_GE(arrived, 27);
}

TEST_F(NavTest, StopResumeWarpAndResetPath) {
    NavMeshSurface* board = Board();
    ASSERT_TRUE(board->BuildNavMesh());
    NavMeshAgent* agent = Agent("A", {0, 0, -6});
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    engine.RunFrames(30);
    agent->Stop();
    // The position is taken only after this second run of frames; measured right after Stop, the
    // slowing down would count as movement.
    engine.RunFrames(60);  // it slows down to a halt
    const Vector3 held = agent->transform()->position();
    engine.RunFrames(30);
    EXPECT_LT(glm::length(agent->transform()->position() - held), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    // Stop kept the path, so Resume carries on to the old destination without a new
    // SetDestination.
    agent->Resume();
    engine.AdvanceSeconds(8);
    EXPECT_LT(glm::length(agent->transform()->position() - Vector3(0, 0, 6)), 0.3f);
    EXPECT_TRUE(agent->Warp({5, 0, 5}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().x, 5, 1e-3f);
    // After the warp no old path may pull the agent back, so it has to stay where it was put.
    engine.RunFrames(30);
    EXPECT_NEAR(agent->transform()->position().x, 5, 1e-3f);
    EXPECT_FALSE(agent->SetDestination({100, 0, 100}));  // off the mesh
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    // Called before a frame has run, so the agent hardly leaves x = 5 although a destination at -5
    // had been accepted.
    agent->ResetPath();
    engine.RunFrames(60);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().x, 5, 0.2f);
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavTest, SurfacesAndAgentsFromEngineData) {
    // The scene names its components by type, so both sets of types have to be registered before
    // it is loaded.
    RegisterPhysicsTypes(engine.registry());
    RegisterNavTypes(engine.registry());
    assets.Scene("Battle", R"({ "objects": [
      { "id": 1, "name": "Board", "components": [
          { "type": "BoxCollider", "fields": { "size": [12, 1, 12], "center": [0, -0.5, 0] } },
          { "type": "NavMeshSurface", "fields": { "agentRadius": 0.4 } } ] },
      { "id": 2, "name": "Fighter", "transform": { "localPosition": [-4, 0, -4] },
        "components": [ { "type": "NavMeshAgent", "fields": { "speed": 5, "stoppingDistance": 1 } } ] } ] })");
    ASSERT_TRUE(engine.LoadScene("Battle"));
    auto* agent = engine.Find("Fighter")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 5);
    // Loading does not start the components; the first frame does, and only then is there a mesh
    // for the agent to stand on.
    EXPECT_FALSE(agent->isOnNavMesh());  // the board builds at its start
    engine.RunFrame();
    EXPECT_TRUE(engine.Module<NavWorld>().hasNavMesh());
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({4, 0, 4}));
    // The way is 8 x sqrt(2), about 11.3 units, less the stopping distance of 1. At speed 5 that
    // takes a little over 2 seconds, so 5 leave room to speed up and slow down.
    engine.AdvanceSeconds(5);
    EXPECT_LE(glm::length(agent->transform()->position() - Vector3(4, 0, 4)), 1.3f);
}

TEST_F(NavTest, ABoardWithoutGeometryIsLoggedAndLeavesNoMesh) {
    SceneObject* o = engine.CreateObject("Empty");
    // The object has no collider, so the surface finds nothing to build from.
    auto* surface = o->AddComponent<NavMeshSurface>();
    LogCapture log;
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMeshSurface: no geometry to build a navigation mesh from"));
    EXPECT_FALSE(engine.Module<NavWorld>().hasNavMesh());
    // An agent may be created without a mesh; it is SetDestination that then reports failure.
    NavMeshAgent* agent = Agent("A", {0, 0, 0});
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
}
