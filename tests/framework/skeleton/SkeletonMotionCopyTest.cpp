// The skeleton motion copy.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/skeleton/SkeletonMotionCopy.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

// Sets up a source and a follower skeleton by hand and checks one frame of copying. Bones are
// paired by hash, so a follower bone without a partner gets no binding. The pairs are made once
// both objects are active; each later frame then carries the source's pose over with the
// follower's offsets.
TEST(SkeletonMotionCopy, FollowerCopiesRotationsWithOffsetsAndMovesItsRoot) {
    using namespace Morvane::SkeletonMotionCopy;
    Engine engine;
    engine.registry().Register<Animator>("Animator");
    SceneObject* src = engine.CreateObject("source");
    // The object stays inactive until its fields are filled, so activation finds the root and the
    // bone list in place. The follower below is built the same way.
    src->SetActive(false);
    Transform* srcRoot = engine.CreateObject("srcRoot")->transform();
    Transform* srcArm = engine.CreateObject("srcArm")->transform();
    auto* source = src->AddComponent<SkeletonMotionSource>();
    source->rootBone = srcRoot;
    source->listBoneData = {BoneData{7, srcArm}};
    src->SetActive(true);

    SceneObject* fol = engine.CreateObject("follower");
    fol->SetActive(false);
    auto* animator = fol->AddComponent<Animator>();
    Transform* arm = engine.CreateObject("arm")->transform();
    Transform* leg = engine.CreateObject("leg")->transform();
    Transform* root = engine.CreateObject("root")->transform();
    auto* follower = fol->AddComponent<SkeletonMotionFollower>();
    BoneDataWithOffset armData;
    armData.hashStandardName = 7;
    armData.boneTransform = arm;
    armData.offsetRotation = {0, 90, 0};
    BoneDataWithOffset legData;
    legData.hashStandardName = 9;  // the source has no such bone: skipped
    legData.boneTransform = leg;
    follower->listBoneData = {armData, legData};
    follower->rootBoneData.transform = root;
    follower->rootBoneData.offsetPosition = {0, 1, 0};
    follower->rootBoneData.offsetScale = {2, 2, 2};
    follower->motionSource = source;
    fol->SetActive(true);
    // Activating the follower switches off the animator on its object, which would otherwise
    // compete for the same bones.
    EXPECT_FALSE(animator->enabled());

    engine.RunFrame();
    // Only hash 7 exists on both sides, so two listed bones give one binding.
    ASSERT_EQ(follower->bindings().size(), 1u);
    srcArm->set_eulerAngles({30, 0, 0});
    srcRoot->set_localPosition({1, 0, 0});
    engine.RunFrame();
    // The offset is the right-hand factor, so it turns the bone in its own axes; swapping the
    // factors gives another rotation.
    Quaternion expected = Math::Euler({30, 0, 0}) * Math::Euler({0, 90, 0});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(arm->rotation(), expected)), 1.0f, 1e-5f);
    // The offset is added before scaling: x is (1 + 0) * 2 = 2 and y is (0 + 1) * 2 = 2. Scaling
    // first would leave y at 1.
    EXPECT_NEAR(root->localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(root->localPosition().y, 2.0f, 1e-5f);
    // The unmatched leg keeps the identity rotation, written here with w first.
    EXPECT_EQ(leg->rotation(), Quaternion(1, 0, 0, 0));
}

}  // namespace
