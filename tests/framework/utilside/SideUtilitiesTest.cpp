// The side utilities: the frame counter on the virtual clock, the binary
// record files, the skeleton motion copy and the animation baker.

#include <gtest/gtest.h>

#include "framework/util/AnimationBaker.h"
#include "framework/util/BINS.h"
#include "framework/util/FPSCounter.h"
#include "framework/util/SkeletonMotionCopy.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// At 60 frames a second, 29 frames are about 0.48 s, just short of the period, and 32 are about
// 0.53 s, just past it.
TEST(FPSCounter, ShowsTheRateEveryHalfSecond) {
    Engine engine;
    SceneObject* o = engine.CreateObject("fps");
    auto* label = o->AddComponent<TextLabel>();
    auto* counter = o->AddComponent<Morvane::Utilities::FPSCounter>();
    engine.RunFrames(29);  // the first half second has not passed yet
    EXPECT_EQ(label->text(), "");
    engine.RunFrames(3);
    EXPECT_NE(label->text(), "") << "updated after half a second";
    // The first period also counts its starting frame; from then on each holds 30 frames.
    engine.RunFrames(30);
    EXPECT_EQ(label->text(), "60 FPS");
    EXPECT_EQ(counter->currentFps(), 60);
}

// The label is written once per half second of real time, whatever the frame
// rate: the frames between two writes are the rate times the period.
TEST(FPSCounter, WritesItsLabelEveryHalfSecondWithTheRateOfThatPeriod) {
    // Two rates tell a period measured in time from one measured in frames: half a second is 30
    // frames at 60 and 16 frames at 32.
    for (const auto& [frameSeconds, fps] : {std::pair{1.0f / 60, 60}, std::pair{1.0f / 32, 32}}) {
        SCOPED_TRACE(fps);
        EngineOptions options;
        options.virtualFrameSeconds = frameSeconds;
        Engine engine(options);
        SceneObject* o = engine.CreateObject("fps");
        auto* label = o->AddComponent<TextLabel>();
        o->AddComponent<Morvane::Utilities::FPSCounter>();
        std::vector<int> writtenAt;
        // Three seconds hold about six periods. The check below asks for five writes, which leaves
        // room for the longer first one.
        for (int frame = 0; frame < fps * 3; ++frame) {
            engine.RunFrame();
            if (!label->text().empty()) writtenAt.push_back(frame);
            label->set_text("");  // so the next write shows
        }
        ASSERT_GE(writtenAt.size(), 5u);
        // Only the gaps between writes are compared, so the frame on which the first write falls
        // does not matter.
        for (std::size_t i = 1; i < writtenAt.size(); ++i)
            EXPECT_EQ(writtenAt[i] - writtenAt[i - 1], fps / 2) << i;
        // The loop leaves the label empty. Writes are fps / 2 frames apart, so this many frames
        // must contain exactly one, and the text read next is fresh.
        engine.RunFrames(fps / 2);
        EXPECT_EQ(label->text(), std::to_string(fps) + " FPS");
    }
}

// A record for the file tests. Fields lists each member under a name, and the same listing serves
// saving and loading, so a member left out of it would not survive the round trip.
struct Dump {
    std::string clipName;
    int samplesPerSecond = 0;
    std::vector<float> samples;
    void Fields(FieldVisitor& v) {
        v("clipName", clipName);
        v("samplesPerSecond", samplesPerSecond);
        v("samples", samples);
    }
};

// The folder does not exist yet, so Save has to create it. The floats are exact in binary, which
// allows comparing them with plain equality after loading.
TEST(BINS, SavesAndLoadsARecordAndLogsMissingFiles) {
    testsupport::TempFolder dir;
    LogCapture log;
    Dump d{"walk", 30, {0.5f, 1.25f, -2}};
    const std::string folder = dir.str() + "/AnimationDump";
    BINS::Save(d, folder, "walk.anm");
    EXPECT_TRUE(log.Contains("Folder created:" + folder));
    EXPECT_TRUE(log.Contains("Save:" + folder + "/walk.anm"));
    auto back = BINS::Load<Dump>(folder, "walk.anm");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->clipName, "walk");
    EXPECT_EQ(back->samplesPerSecond, 30);
    EXPECT_EQ(back->samples, d.samples);

    // A missing file is an expected case: the result is empty and a line is logged, with no
    // exception.
    EXPECT_FALSE(BINS::Load<Dump>(dir.str() + "/none.anm"));
    EXPECT_TRUE(log.Contains("Can't find file:" + dir.str() + "/none.anm"));
}

// Unlike a missing file, one that cannot be read as a record logs an error and then throws, so
// callers have to tell the two cases apart.
TEST(BINS, DamagedFileIsLoggedAndThrown) {
    testsupport::TempFolder dir;
    LogCapture log;
    const std::string path = dir.str() + "/bad.anm";
    ASSERT_TRUE(FileSystem::WriteAllText(path, "not cbor at all"));
    EXPECT_ANY_THROW(BINS::Load<Dump>(path));
    bool logged = false;
    // rfind with position 0 only looks at the start of the line, so this is a prefix test. The
    // reason that follows is left out of the comparison.
    for (auto& t : log.Texts(LogLevel::Error)) logged |= t.rfind("Failed to deserialize. Reason: ", 0) == 0;
    EXPECT_TRUE(logged);
}

// Bones are paired by hashStandardName. Each frame the follower takes the source bone's rotation,
// applies its own offset, and moves its root from the source's root.
TEST(SkeletonMotionCopy, FollowerCopiesRotationsWithOffsetsAndMovesItsRoot) {
    using namespace Morvane::SkeletonMotionCopy;
    Engine engine;
    engine.registry().Register<Animator>("Animator");
    SceneObject* src = engine.CreateObject("source");
    // Source and follower are filled in while inactive, so their components first start with all
    // references in place.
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
    // Activating the follower switches its Animator off. Two writers on the same bones would
    // otherwise overwrite each other's pose.
    EXPECT_FALSE(animator->enabled());

    engine.RunFrame();
    // One binding out of two entries: 7 exists on both sides, 9 only on the follower.
    ASSERT_EQ(follower->bindings().size(), 1u);
    srcArm->set_eulerAngles({30, 0, 0});
    srcRoot->set_localPosition({1, 0, 0});
    engine.RunFrame();
    // The source rotation stands on the left, so the offset is applied in the bone's own frame.
    // Swapping the factors gives a different rotation.
    Quaternion expected = Math::Euler({30, 0, 0}) * Math::Euler({0, 90, 0});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(arm->rotation(), expected)), 1.0f, 1e-5f);
    // The offset is added before scaling: x is (1 + 0) * 2 = 2 and y is (0 + 1) * 2 = 2. Scaling
    // first would give y = 1.
    EXPECT_NEAR(root->localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(root->localPosition().y, 2.0f, 1e-5f);
    // The unmatched bone keeps its identity rotation. The constructor takes w first.
    EXPECT_EQ(leg->rotation(), Quaternion(1, 0, 0, 0));
}

}  // namespace

namespace {

// A skeleton whose arm moves from x = 0 to x = 1 over one second.
struct BakerScene {
    // Both tangents are 1, so the curve is a straight line and the arm's x equals the time in
    // seconds. The recorded values can be read off directly.
    BakerScene() {
        assets.Resource("Anim/Swing", R"({ "type": "AnimationClip", "fields": { "length": 1, "curves": [
            { "path": "Arm", "type": "Transform", "property": "localPosition.x",
              "curve": { "keys": [ { "time": 0, "value": 0, "outTangent": 1 }, { "time": 1, "value": 1, "inTangent": 1 } ] } } ] } })");
        assets.Resource("Anim/Body", R"({ "type": "AnimatorController", "fields": {
            "layers": [ { "states": [ { "name": "Swing", "clip": { "asset": "Anim/Swing" } } ] } ] } })");
        assets.Scene("Bake", R"({ "objects": [
          { "id": 1, "name": "Body", "components": [
              { "type": "Animator", "fields": { "controller": { "asset": "Anim/Body" } } } ] },
          { "id": 2, "name": "Arm", "parent": 1 } ] })");
        // Dumps are written below the persistent data path, so it points to a temporary folder
        // before a baker runs.
        platform::Application::SetPersistentDataPath(data.str());
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        platform::RegisterAnimTypes(engine->registry());
        EXPECT_TRUE(engine->LoadScene("Bake"));
        body = engine->Find("Body");
    }
    // The baker is created inactive and activated last, so that it starts with its mode and
    // references already set.
    AnimationBaker* AddBaker(AnimationBaker::Mode mode) {
        SceneObject* o = engine->CreateObject("baker");
        o->SetActive(false);
        auto* baker = o->AddComponent<AnimationBaker>();
        baker->animator = body->GetComponent<Animator>();
        baker->skeletonRoot = body->transform();
        baker->stateName = "Swing";
        baker->clipLength = 1;
        // Four samples a second over a clip of one second are 0.25 s apart. With both ends
        // included that makes 1 * 4 + 1 = 5 samples.
        baker->sampleRate = 4;
        baker->mode = mode;
        o->SetActive(true);
        return baker;
    }
    // The two folders are declared before the engine and so are destroyed after it, which keeps
    // the files in place while the engine lives.
    testsupport::TempAssets assets;
    testsupport::TempFolder data;
    std::unique_ptr<Engine> engine;
    SceneObject* body = nullptr;
};

TEST(AnimationBaker, RecordsOneSamplePerFixedStepSavesTheDumpAndBakes) {
    BakerScene s;
    LogCapture log;
    AnimationBaker* baker = s.AddBaker(AnimationBaker::Mode::Record);
    // The limit of 200 frames turns a baker that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && !baker->finished(); ++i) s.engine->RunFrame();
    ASSERT_TRUE(baker->finished());
    const AnimationBakerDump& dump = baker->dump();
    EXPECT_EQ(dump.totalSamples, 5);
    ASSERT_EQ(dump.bones.size(), 2u);
    EXPECT_EQ(dump.bones[1].path, "Arm");
    std::vector<float> xs;
    for (auto& sample : dump.bones[1].samples) xs.push_back(sample.position.x);
    // Multiples of 0.25 are exact in binary, so plain equality works here.
    EXPECT_EQ(xs, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(log.Contains("Animation baker: 5 samples"));
    auto saved = BINS::Load<AnimationBakerDump>(AnimationBaker::DumpFolderPath(), "Swing.anm");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->bones[1].samples.size(), 5u);

    auto clip = baker->Bake();
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    // 2 bones * 2 properties * 3 axes = 12 curves. Scale adds none, as it is not selected at this
    // point.
    EXPECT_EQ(clip->curves.size(), 12u) << "position and rotation, three axes, two bones";

    baker->bakePosition = baker->bakeRotation = baker->bakeScale = false;
    EXPECT_FALSE(baker->Bake());
    EXPECT_TRUE(log.Contains("Can't bake animation file: no one property selected!"));
    // A property is selected again so that the empty dump is the only reason left for the bake to
    // fail.
    baker->bakePosition = true;
    baker->SetDump({});
    EXPECT_FALSE(baker->Bake());
    EXPECT_TRUE(log.Contains("Current dump is empty, nothing to bake!"));
}

TEST(AnimationBaker, PlaysADumpBackOntoTheSkeleton) {
    BakerScene s;
    // The Animator would keep writing the swing to the arm and hide the values played back.
    s.body->GetComponent<Animator>()->set_enabled(false);
    AnimationBaker* baker = s.AddBaker(AnimationBaker::Mode::Playback);
    // Two samples per bone: the root, with an empty path, holds defaults, and the arm goes from x
    // = 5 to x = 7. The last sample stays on the skeleton, so 7 is expected at the end.
    AnimationBakerDump dump{"Swing", 4, 2, {{"", {{}, {}}}, {"Arm", {{{5, 0, 0}}, {{7, 0, 0}}}}}};
    baker->SetDump(dump);
    for (int i = 0; i < 200 && !baker->finished(); ++i) s.engine->RunFrame();
    EXPECT_FLOAT_EQ(s.engine->Find("Arm")->transform()->localPosition().x, 7.0f);
}

}  // namespace
