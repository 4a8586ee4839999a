#pragma once
// A development tool placed beside an animated character: records every bone's
// local pose at a fixed sample rate while the animator plays a state, saves
// the dump as a binary file, plays a dump back onto the skeleton, and bakes a
// dump into an animation clip held in memory (no clip file is written here).

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace platform {
class Animator;
}

struct AnimationBakerSample {
    platform::Vector3 position{0};
    platform::Quaternion rotation{1, 0, 0, 0};
    platform::Vector3 scale{1};
    void Fields(platform::FieldVisitor& v) {
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

struct AnimationBakerBone {
    std::string path;  // below the skeleton root, "" for the root itself
    std::vector<AnimationBakerSample> samples;
    void Fields(platform::FieldVisitor& v) {
        v("path", path);
        v("samples", samples);
    }
};

struct AnimationBakerDump {
    std::string clipName;
    int samplesPerSecond = 0;
    int totalSamples = 0;
    std::vector<AnimationBakerBone> bones;
    void Fields(platform::FieldVisitor& v) {
        v("clipName", clipName);
        v("samplesPerSecond", samplesPerSecond);
        v("totalSamples", totalSamples);
        v("bones", bones);
    }
};

class AnimationBaker : public platform::Behaviour {
public:
    enum class Mode { Record = 0, Playback = 1 };
    static constexpr const char* dumpFolder = "Assets/AnimationBaker/AnimationDump/";
    static constexpr const char* dumpExtension = ".anm";

    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Transform> skeletonRoot;
    std::string stateName;  // the animator state that plays the clip
    float clipLength = 1;   // seconds
    int sampleRate = 30;    // samples per second; also the fixed step while it runs
    float delay = 0;        // seconds of fixed steps before the first sample
    Mode mode = Mode::Record;
    bool bakePosition = true, bakeRotation = true, bakeScale = false;
    bool holdRootPosition = false, holdRootRotation = false, holdRootScale = false;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

    // Where dumps go: the dump folder under the persistent data folder.
    static std::string DumpFolderPath();
    const AnimationBakerDump& dump() const { return m_dump; }
    void SetDump(AnimationBakerDump dump) { m_dump = std::move(dump); }
    bool finished() const { return m_finished; }
    // Curves per bone for the selected properties; null (with a log) when
    // nothing is selected or the dump is empty.
    std::unique_ptr<platform::AnimationClip> Bake() const;

private:
    void CollectBones();
    void RecordSample();
    void PlaySample();

    std::vector<std::pair<std::string, platform::Ref<platform::Transform>>> m_bones;
    AnimationBakerDump m_dump;
    int m_sample = 0;
    float m_waited = 0;
    bool m_finished = false;
};

template <>
struct platform::EnumNames<AnimationBaker::Mode> {
    static constexpr std::array names{"Record", "Playback"};
};
