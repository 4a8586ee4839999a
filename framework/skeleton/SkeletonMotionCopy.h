#pragma once
// Copies one skeleton's bone motion onto another: the source names its bones
// by a standard-name key; each frame the follower sets the world rotation of
// its matching bones to the source's (times an offset) and moves its root
// after the source's root.

#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace Morvane::SkeletonMotionCopy {

class BoneData {
public:
    int hashStandardName = 0;
    platform::Ref<platform::Transform> boneTransform;
    int HashStandardName() const { return hashStandardName; }
    platform::Transform* BoneTransform() const { return boneTransform.Lock(); }
    void SetBoneTransform(platform::Transform* t) { boneTransform = t; }
    void Fields(platform::FieldVisitor& v) {
        v("hashStandardName", hashStandardName);
        v("boneTransform", boneTransform);
    }
};

class BoneDataWithOffset : public BoneData {
public:
    platform::Vector3 offsetRotation{0};  // Euler degrees
    platform::Quaternion OffsetRotation() const { return platform::Math::Euler(offsetRotation); }
    void SetOffsetRotation(const platform::Quaternion& q) { offsetRotation = platform::Math::EulerAngles(q); }
    void Fields(platform::FieldVisitor& v) {
        BoneData::Fields(v);
        v("offsetRotation", offsetRotation);
    }
};

struct RootBoneDataWithOffset {
    platform::Ref<platform::Transform> transform;
    platform::Vector3 offsetPosition{0};
    platform::Vector3 offsetRotation{0};  // Euler degrees
    platform::Vector3 offsetScale{1};
    void Fields(platform::FieldVisitor& v) {
        v("transform", transform);
        v("offsetPosition", offsetPosition);
        v("offsetRotation", offsetRotation);
        v("offsetScale", offsetScale);
    }
};

struct BindBoneData {
    platform::Ref<platform::Transform> sourceTransform;
    platform::Ref<platform::Transform> followTransform;
    platform::Quaternion offsetRotation{1, 0, 0, 0};
};

class SkeletonMotionSource : public platform::Behaviour {
public:
    std::vector<BoneData> listBoneData;
    platform::Ref<platform::Transform> rootBone;

    void Fields(platform::FieldVisitor& v) override {
        v("listBoneData", listBoneData);
        v("rootBone", rootBone);
    }
    // Maps the keys to the bones; a duplicate key fails the creation (logged).
    void Awake() override;
    platform::Transform* RootBone() const { return rootBone.Lock(); }
    platform::Transform* GetBoneTransformByHashStandardName(int hashStandardName) const;

private:
    std::unordered_map<int, BoneData> dictBoneData;
};

class SkeletonMotionFollower : public platform::Behaviour {
public:
    platform::Ref<SkeletonMotionSource> motionSource;
    std::vector<BoneDataWithOffset> listBoneData;
    RootBoneDataWithOffset rootBoneData;

    void Fields(platform::FieldVisitor& v) override {
        v("motionSource", motionSource);
        v("listBoneData", listBoneData);
        v("rootBoneData", rootBoneData);
    }
    // The follower's own animator would fight the copy: it is switched off.
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    SkeletonMotionSource* MotionSource() const { return motionSource.Lock(); }
    const RootBoneDataWithOffset& RootBoneData() const { return rootBoneData; }
    void SetMotionSourceAndUpdateData(SkeletonMotionSource* source);
    void UpdateListBindBoneData();
    const std::vector<BindBoneData>& bindings() const { return listBindBoneData; }

private:
    std::vector<BindBoneData> listBindBoneData;
};

}  // namespace Morvane::SkeletonMotionCopy
