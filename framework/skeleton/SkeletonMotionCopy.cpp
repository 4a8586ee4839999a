/*
 * Pairs a follower's bones with the source bones that carry the same hash, then copies the motion
 * on each late update. The source must have filled its dictionary in Awake before the follower's
 * Start looks bones up. The pairs are a snapshot, so later edits to the follower's bone list need
 * UpdateListBindBoneData to take effect.
 */
#include "framework/skeleton/SkeletonMotionCopy.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace Morvane::SkeletonMotionCopy {

void SkeletonMotionSource::Awake() {
    dictBoneData.clear();
    for (const BoneData& b : listBoneData)
        if (!dictBoneData.emplace(b.hashStandardName, b).second)
            throw std::runtime_error("An item with the same key has already been added. Key: " +
                                     std::to_string(b.hashStandardName));
}

platform::Transform* SkeletonMotionSource::GetBoneTransformByHashStandardName(int hashStandardName) const {
    auto it = dictBoneData.find(hashStandardName);
    return it == dictBoneData.end() ? nullptr : it->second.BoneTransform();
}

void SkeletonMotionFollower::OnEnable() {
    if (auto* animator = GetComponent<platform::Animator>()) animator->set_enabled(false);
}

void SkeletonMotionFollower::Start() {
    SetMotionSourceAndUpdateData(motionSource.Lock());
}

void SkeletonMotionFollower::SetMotionSourceAndUpdateData(SkeletonMotionSource* source) {
    motionSource = source;
    // Without a source the old pairs are dropped here, because UpdateListBindBoneData returns
    // early on null and would keep them.
    if (!source) {
        listBindBoneData.clear();
        return;
    }
    UpdateListBindBoneData();
}

void SkeletonMotionFollower::UpdateListBindBoneData() {
    SkeletonMotionSource* source = motionSource.Lock();
    if (!source) {
        platform::Log::Info("Cannot update bind bone data because motion source is null");
        return;
    }
    listBindBoneData.clear();
    for (const BoneDataWithOffset& b : listBoneData) {
        platform::Transform* from = source->GetBoneTransformByHashStandardName(b.hashStandardName);
        // A follower bone whose key the source lacks gets no pair, so the copy leaves its rotation
        // alone.
        if (!from) continue;
        listBindBoneData.push_back({from, b.BoneTransform(), b.OffsetRotation()});
    }
}

void SkeletonMotionFollower::LateUpdate() {
    SkeletonMotionSource* source = motionSource.Lock();
    if (!source) return;
    for (const BindBoneData& bind : listBindBoneData) {
        platform::Transform* from = bind.sourceTransform.Lock();
        platform::Transform* to = bind.followTransform.Lock();
        if (from && to) to->set_rotation(from->rotation() * bind.offsetRotation);
    }
    platform::Transform* sourceRoot = source->RootBone();
    platform::Transform* root = rootBoneData.transform.Lock();
    if (sourceRoot && root) {
        // The position offset is added before rotating and the scale comes last: with source (0,
        // 1, 0), offset (0, 0.5, 0), no rotation and scale 2, the root lands at local (0, 3, 0).
        platform::Vector3 moved = platform::Math::Euler(rootBoneData.offsetRotation) *
                                  (sourceRoot->localPosition() + rootBoneData.offsetPosition);
        root->set_localPosition(rootBoneData.offsetScale * moved);
    }
}

}  // namespace Morvane::SkeletonMotionCopy
