// The junction rule: a follower arriving at a node on its first connection
// goes on along the last, one arriving on another connection goes on along
// the first, carrying the distance travelled past the node, also when one
// step passes several nodes; single-connection nodes, repeated reports and a
// report without nodes change nothing.

#include <gtest/gtest.h>

#include "tests/game/TrackFixture.h"

namespace PlayerSystem {
namespace {

using gametest::ExpectNear;
using platform::Vector3;

class PathFollowerTest : public gametest::TrackFixture {
protected:
    // A main line of 5 points along z (one unit apart) and a branch of 5
    // points along x crossing it: the node at the crossing joins
    // [main 2, branch 2]; a second node sits on main point 3 alone.
    void SetUp() override {
        TrackFixture::SetUp();
        platform::SceneObject* mainObject = engine->CreateObject("Main");
        main = MakeSpline(mainObject, 5, 1);
        platform::SceneObject* branchObject = engine->CreateObject("Branch");
        branchObject->transform()->set_position({-2, 0, 2});
        branchObject->transform()->set_rotation(platform::Math::Euler({0, 90, 0}));
        branch = MakeSpline(branchObject, 5, 1);
        junction = MakeNode("Junction", main, 2);
        junction->AddConnection(branch, 2);
        lone = MakeNode("Lone", main, 3);
        platform::SceneObject* o = engine->CreateObject("Player");
        follower = o->AddComponent<platform::SplineFollower>();
        follower->follow = false;
        path = o->AddComponent<PathFollower>();
        follower->set_spline(main);
    }
    platform::SplineComputer* main = nullptr;
    platform::SplineComputer* branch = nullptr;
    platform::Node* junction = nullptr;
    platform::Node* lone = nullptr;
    PathFollower* path = nullptr;
};

TEST_F(PathFollowerTest, AnOvershootAcrossSeveralNodesInOneStepContinuesOnTheNextPathByTheOvershoot) {
    follower->SetPercent(main->Travel(0, 1.5f));  // z 1.5
    follower->Move(2.0f);  // passes the junction (z 2) and the lone node (z 3) in one step
    ASSERT_EQ(follower->spline(), branch);
    EXPECT_EQ(path->lastJunctionNode.Lock(), junction);
    // 1.5 past the junction, along the branch (+x from the joint).
    ExpectNear(follower->transform()->position(), {1.5f, 0, 2}, 2e-3f);
    EXPECT_NEAR(branch->CalculateLength(0.5, follower->UnclipPercent(follower->GetPercent())), 1.5f, 2e-3f);
}

TEST_F(PathFollowerTest, ArrivingOnAnyOtherConnectionGoesOnAlongTheFirst) {
    // Along the branch through its point 2, which is the junction's connection 1.
    follower->set_spline(branch);
    follower->SetPercent(branch->Travel(0, 1.5f));
    follower->Move(0.75f);  // 0.25 past the junction
    ASSERT_EQ(follower->spline(), main);
    // Switched onto the main line at point 2 and carried forward by the overshoot.
    ExpectNear(follower->transform()->position(), {0, 0, 2.25f}, 2e-3f);
}

TEST_F(PathFollowerTest, SingleConnectionNodesRepeatedNodesAndEmptyReportsChangeNothing) {
    platform::LogCapture log;
    follower->SetPercent(main->Travel(0, 2.5f));
    follower->Move(1.0f);  // the lone node: one connection
    EXPECT_EQ(follower->spline(), main);
    EXPECT_EQ(path->lastJunctionNode.Lock(), lone);

    // A second report of the junction right after the first is ignored.
    follower->SetPercent(main->Travel(0, 2.0f));
    path->OnNodePassed({{junction, 2}});
    ASSERT_EQ(follower->spline(), branch);
    follower->set_spline(main);
    follower->SetPercent(main->Travel(0, 2.0f));
    path->OnNodePassed({{junction, 2}});
    EXPECT_EQ(follower->spline(), main);

    path->OnNodePassed({});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "PathFollower: a node-passed report without nodes is ignored"));
    EXPECT_EQ(follower->spline(), main);
}

TEST_F(PathFollowerTest, AStepPastTheEndOfAModuleGoesOnAlongTheNextByWhatItCouldNotTravel) {
    ModuleSystem::ModuleConnector* track = MakeTrack({10, 6});
    track->ConnectAllModules();
    follower->set_spline(track->GetStartSpline());
    follower->SetPercent(track->GetStartSpline()->Travel(0, 9.7f));
    follower->Move(1.0f);  // 0.3 to the joint, 0.7 on the next module
    ASSERT_EQ(follower->spline(), track->GetEndSpline());
    EXPECT_NEAR(track->GetEndSpline()->CalculateLength(0, follower->UnclipPercent(follower->GetPercent())),
                0.7f, 2e-3f);
}

TEST_F(PathFollowerTest, AJoinedTrackIsRunToItsEndAcrossEveryJoint) {
    ModuleSystem::ModuleConnector* track = MakeTrack({10, 6, 8});
    track->ConnectAllModules();
    PlayerController* player = MakePlayer(3, 10);
    player->SetPath(track->GetStartSpline());
    player->RestartRoad();
    int ends = 0;
    follower->onEndReached.AddListener([&ends](double) { ++ends; });
    player->SetFollowing(true);
    for (int frame = 0; frame < 60 * 3 && ends == 0; ++frame) engine->RunFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(follower->spline(), track->GetEndSpline());
    ExpectNear(player->transform()->position(), track->listModule[2]->endNodePosition(), 1e-2f);
}

}  // namespace
}  // namespace PlayerSystem
