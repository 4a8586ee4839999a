// Joining road modules: scattered modules snap end to end and share their
// joint nodes; a single module is both start and end; the board lands on the
// last end; a module missing a reference is logged and left out.

#include <gtest/gtest.h>

#include "tests/game/TrackFixture.h"

namespace ModuleSystem {
namespace {

using gametest::ExpectNear;
using platform::Vector3;

// The tests build a track from a list of module lengths, alter it where the case needs it, call
// ConnectAllModules once and then read the result back from node positions, node connections and
// the track's start and end splines. Changes to listModule, to a module's references or to
// battleBoardPrefab have to come before that call, because it does the joining, the board
// placement and the logging.
class ModuleConnectorTest : public gametest::TrackFixture {};

TEST_F(ModuleConnectorTest, ScatteredModulesJoinEndToEndAndShareEachJointNode) {
    ModuleConnector* track = MakeTrack({10, 6, 8});
    track->ConnectAllModules();
    ASSERT_EQ(track->listModule.size(), 3u);
    // Three modules give two joints, 0 to 1 and 1 to 2. Adding to i avoids subtracting from the
    // unsigned size, which would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < track->listModule.size(); ++i) {
        SCOPED_TRACE(i);
        ModuleManager* first = track->listModule[i].Lock();
        ModuleManager* second = track->listModule[i + 1].Lock();
        ExpectNear(second->startNodePosition(), first->endNodePosition());
        // Checked apart from the nodes, since node transforms could meet while the spline points
        // they stand for do not.
        ExpectNear(second->spline->GetPointPosition(0),
                   first->spline->GetPointPosition(first->endNodeIndex()));
        const auto& connections = first->endNode->GetConnections();
        // The order of the connections matters to a follower: arriving on the first, it goes on
        // along the last. At the first joint that leads from the last point of the module of
        // length 10 to point 0 of the one of length 6.
        ASSERT_EQ(connections.size(), 2u);
        EXPECT_EQ(connections[0].spline.Lock(), first->spline.Lock());
        EXPECT_EQ(connections[0].pointIndex, first->endNodeIndex());
        EXPECT_EQ(connections[1].spline.Lock(), second->spline.Lock());
        EXPECT_EQ(connections[1].pointIndex, 0);
        // The first module's end node now serves the joint for both, so the second module's own
        // start node is switched off.
        EXPECT_FALSE(second->startNode->gameObject()->activeFlag());
        // The joined path runs straight on, facing the way the first module ends.
        const Vector3 a = first->spline->Evaluate(1).forward;
        const Vector3 b = second->spline->Evaluate(0).forward;
        // For unit directions 1 means the same heading; a module joined back to front would give
        // -1 although its end points met.
        EXPECT_NEAR(glm::dot(a, b), 1, 1e-3);
    }
    // Total length: each spline kept its own shape.
    EXPECT_NEAR(track->GetStartSpline()->CalculateLength(), 10, 1e-2);
    EXPECT_NEAR(track->GetEndSpline()->CalculateLength(), 8, 1e-2);
    EXPECT_EQ(track->GetStartSpline(), track->listModule[0]->spline.Lock());
    EXPECT_EQ(track->GetEndSpline(), track->listModule[2]->spline.Lock());
}

TEST_F(ModuleConnectorTest, OneModuleIsStartAndEndAndTheBoardLandsOnItsEndNode) {
    // A board template whose start path is a module of its own.
    assets.Resource("Prefab/Board", R"({ "objects": [
      { "id": 1, "name": "Board", "transform": { "localPosition": [5, 5, 5] }, "components": [] },
      { "id": 2, "name": "Start Path", "parent": 1, "transform": { "localPosition": [0, 0, -4] },
        "components": [ { "type": "ModuleNormal", "fields": {
          "runningPath": { "ref": 3 }, "startNode": { "ref": 5, "component": "Node" },
          "endNode": { "ref": 6, "component": "Node" } } } ] },
      { "id": 3, "name": "Running Path", "parent": 2, "components": [] },
      { "id": 4, "name": "Spline", "parent": 3, "components": [ { "type": "SplineComputer", "fields": {
          "points": [ { "position": [0, 0, 0], "tangent": [0, 0, -1], "tangent2": [0, 0, 1] },
                      { "position": [0, 0, 3], "tangent": [0, 0, 2], "tangent2": [0, 0, 4] } ] } } ] },
      { "id": 5, "name": "Start", "parent": 4, "components": [ { "type": "Node", "fields": {} } ] },
      { "id": 6, "name": "End", "parent": 4, "transform": { "localPosition": [0, 0, 3] },
        "components": [ { "type": "Node", "fields": {} } ] } ] })");
    ModuleConnector* track = MakeTrack({12});
    track->battleBoardPrefab = engine->resources().Load<platform::SceneObject>("Prefab/Board");
    // Stops here if the template did not load, as the board checks below would then fail for an
    // unrelated reason.
    ASSERT_TRUE(track->battleBoardPrefab.IsAlive());
    track->ConnectAllModules();
    EXPECT_EQ(track->GetStartSpline(), track->GetEndSpline());
    ModuleManager* only = track->listModule[0].Lock();
    // The end node keeps just its own spline: the board's start path is placed against it but not
    // connected, so a follower arriving there has no other path to switch to.
    EXPECT_EQ(only->endNode->GetConnections().size(), 1u);
    platform::SceneObject* board = track->battleBoard.Lock();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform()->parent(), track->transform());
    // The board object has no components of its own, so this finds the module on its Start Path
    // child.
    auto* startPath = board->GetComponentInChildren<ModuleManager>();
    // In the template the start node stands at (5, 5, 1): the board at (5, 5, 5) with the path 4
    // back along z. Putting the board's own origin on the end node would therefore miss by 4
    // units.
    ExpectNear(startPath->startNodePosition(), only->endNodePosition());
    ExpectNear(startPath->startNodeTransform()->forward(), only->endNodeTransform()->forward());
}

TEST_F(ModuleConnectorTest, AModuleMissingAReferenceIsLoggedAndLeftOut) {
    platform::LogCapture log;
    ModuleConnector* track = MakeTrack({10, 6, 8});
    ModuleManager* broken = track->listModule[1].Lock();
    // Both references are cleared, yet the message expected below names the endNode.
    broken->endNode.Reset();
    broken->spline.Reset();
    // Becomes index 3, the zero-based number the log message gives.
    track->listModule.emplace_back();  // an empty slot
    // Entries 0 and 2 are the usable ones, so the modules of length 10 and 8 have to meet
    // directly.
    track->ConnectAllModules();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Road module \"Module\" lacks its endNode and is left out of the track"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Track \"Track\": module 3 of listModule is missing and is left out"));
    // The others join around it.
    ExpectNear(track->listModule[2]->startNodePosition(), track->listModule[0]->endNodePosition());
    EXPECT_EQ(track->GetEndSpline(), track->listModule[2]->spline.Lock());  // past the empty slot
}

TEST_F(ModuleConnectorTest, ATrackWithoutModulesIsLogged) {
    platform::LogCapture log;
    ModuleConnector* track = MakeTrack({});
    track->ConnectAllModules();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Track \"Track\" has no usable road module"));
    // With nothing to join the call still returns, and the start spline is null, which users of
    // the track have to allow for.
    EXPECT_EQ(track->GetStartSpline(), nullptr);
}

}  // namespace
}  // namespace ModuleSystem
