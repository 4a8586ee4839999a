/*
 * Samples the local pose of a skeleton once per fixed step, saves the samples, plays them back or
 * turns them into curves. Start collects the bones, sets the fixed step and, when recording,
 * prepares the dump; FixedUpdate then waits out the delay and handles one sample per call until
 * m_finished is set. Both modes use m_sample as their position, and nothing here resets it.
 * Playback and Bake read whatever m_dump holds, either just recorded or given through SetDump.
 */
#include "framework/animation/AnimationBaker.h"

#include <cmath>

#include "framework/records/BINS.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void AnimationBaker::Fields(platform::FieldVisitor& v) {
    v("animator", animator);
    v("skeletonRoot", skeletonRoot);
    v("stateName", stateName);
    v("clipLength", clipLength);
    v("sampleRate", sampleRate);
    v("delay", delay);
    v("mode", mode);
    v("bakePosition", bakePosition);
    v("bakeRotation", bakeRotation);
    v("bakeScale", bakeScale);
    v("holdRootPosition", holdRootPosition);
    v("holdRootRotation", holdRootRotation);
    v("holdRootScale", holdRootScale);
}

std::string AnimationBaker::DumpFolderPath() {
    return platform::Application::persistentDataPath() + "/" + dumpFolder;
}

void AnimationBaker::CollectBones() {
    m_bones.clear();
    platform::Transform* root = skeletonRoot.Lock();
    if (!root) return;
    // Depth first, parents before children. The root gets the path "", a child of it "Hips" and a
    // child of that "Hips/Spine"; the empty check avoids a leading slash, since PlaySample hands
    // these paths to Find on the root.
    struct Walk {
        static void Visit(platform::Transform* t, const std::string& path, decltype(m_bones)& out) {
            out.emplace_back(path, platform::Ref<platform::Transform>(t));
            for (platform::Transform* c : t->children())
                Visit(c, path.empty() ? c->gameObject()->name() : path + "/" + c->gameObject()->name(), out);
        }
    };
    Walk::Visit(root, "", m_bones);
}

void AnimationBaker::Start() {
    CollectBones();
    // One fixed step equals one sample interval, so at 30 samples per second the step is 1/30 s; a
    // rate of zero or less leaves the step alone.
    if (sampleRate > 0) platform::Time::set_fixedDeltaTime(1.0f / static_cast<float>(sampleRate));
    if (mode == Mode::Record) {
        m_dump = AnimationBakerDump{};
        m_dump.clipName = stateName;
        m_dump.samplesPerSecond = sampleRate;
        // The + 1 counts both ends: 1 s at 30 samples per second gives 31 samples, numbered 0 to
        // 30.
        m_dump.totalSamples = static_cast<int>(std::floor(clipLength * static_cast<float>(sampleRate))) + 1;
        // Same order as m_bones, because RecordSample pairs the two lists by index.
        for (auto& [path, bone] : m_bones) m_dump.bones.push_back({path, {}});
    }
}

void AnimationBaker::FixedUpdate() {
    if (m_finished) return;
    // The step that reaches the delay still returns, so the first sample falls on the next one.
    if (m_waited < delay) {
        m_waited += platform::Time::fixedDeltaTime();
        return;
    }
    if (mode == Mode::Record)
        RecordSample();
    else
        PlaySample();
}

void AnimationBaker::RecordSample() {
    // The clip is evaluated exactly at the sample's time rather than where the
    // frame clock happens to be, so every sample lands on its grid point.
    if (auto* a = animator.Lock()) {
        float t = static_cast<float>(m_sample) / static_cast<float>(std::max(sampleRate, 1));
        a->speed = 1;
        // The start point is a fraction of the clip: sample 15 at 30 per second is 0.5 s, or 0.25
        // of a 2 s clip. The min absorbs rounding past the end, and the length check avoids
        // dividing by zero.
        a->Play(stateName, -1, clipLength > 0 ? std::min(t / clipLength, 1.0f) : 0.0f);
        a->Update(0);
    }
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        platform::Transform* t = m_bones[i].second.Lock();
        if (!t) continue;
        m_dump.bones[i].samples.push_back({t->localPosition(), t->localRotation(), t->localScale()});
    }
    if (++m_sample < m_dump.totalSamples) return;
    m_finished = true;
    platform::Log::Info("Animation baker: " + std::to_string(m_dump.totalSamples) + " samples");
    BINS::Save(m_dump, DumpFolderPath(), m_dump.clipName + dumpExtension);
}

void AnimationBaker::PlaySample() {
    if (m_sample >= m_dump.totalSamples) {
        m_finished = true;
        return;
    }
    for (const AnimationBakerBone& bone : m_dump.bones) {
        // A bone whose transform went away while recording has fewer samples than totalSamples.
        if (static_cast<std::size_t>(m_sample) >= bone.samples.size()) continue;
        platform::Transform* root = skeletonRoot.Lock();
        platform::Transform* t = !root ? nullptr : bone.path.empty() ? root : root->Find(bone.path);
        if (!t) continue;
        const AnimationBakerSample& s = bone.samples[static_cast<std::size_t>(m_sample)];
        t->set_localPosition(s.position);
        t->set_localRotation(s.rotation);
        t->set_localScale(s.scale);
    }
    ++m_sample;
}

std::unique_ptr<platform::AnimationClip> AnimationBaker::Bake() const {
    if (!bakePosition && !bakeRotation && !bakeScale) {
        platform::Log::Error("Can't bake animation file: no one property selected!");
        return nullptr;
    }
    if (m_dump.totalSamples <= 0 || m_dump.bones.empty() || m_dump.bones.front().samples.empty()) {
        platform::Log::Error("Current dump is empty, nothing to bake!");
        return nullptr;
    }
    auto clip = std::make_unique<platform::AnimationClip>();
    clip->set_name(m_dump.clipName);
    const float step = 1.0f / static_cast<float>(std::max(m_dump.samplesPerSecond, 1));
    // 31 samples span 30 intervals, so at 30 per second the clip is 1 s long and key i lies at i /
    // 30 s.
    clip->length = step * static_cast<float>(m_dump.totalSamples - 1);
    static const char* axes[] = {".x", ".y", ".z"};
    for (const AnimationBakerBone& bone : m_dump.bones) {
        const bool isRoot = bone.path.empty();
        auto add = [&](const char* property, auto value) {
            for (int axis = 0; axis < 3; ++axis) {
                platform::CurveBinding b{bone.path, "Transform", std::string(property) + axes[axis], {}};
                for (std::size_t i = 0; i < bone.samples.size(); ++i)
                    b.curve.AddKey(step * static_cast<float>(i), value(bone.samples[i], axis));
                clip->curves.push_back(std::move(b));
            }
        };
        // A held root axis keeps the value of the first sample.
        const AnimationBakerSample& first = bone.samples.front();
        if (bakePosition)
            add("localPosition", [&](const AnimationBakerSample& s, int a) {
                return (isRoot && holdRootPosition ? first : s).position[a];
            });
        if (bakeRotation)
            add("localEulerAngles", [&](const AnimationBakerSample& s, int a) {
                // The hold picks the quaternion before the conversion, so a held root gives three
                // flat curves.
                return platform::Math::EulerAngles((isRoot && holdRootRotation ? first : s).rotation)[a];
            });
        if (bakeScale)
            add("localScale", [&](const AnimationBakerSample& s, int a) {
                return (isRoot && holdRootScale ? first : s).scale[a];
            });
    }
    return clip;
}
