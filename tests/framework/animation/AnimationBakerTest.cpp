// The animation baker: recording, saving, baking and playing back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/animation/AnimationBaker.h"
#include "framework/records/BINS.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// A skeleton whose arm moves from x = 0 to x = 1 over one second.
struct BakerScene {
    // The asset files and the Animator registration have to come before LoadScene, which reads the
    // scene by name and creates the component from its type string.
    BakerScene() {
        // Both tangents equal the slope between the keys, (1 - 0) / (1 - 0) = 1, so the curve is a
        // straight line and x equals the time in seconds.
        assets.Resource("Anim/Swing", R"({ "type": "AnimationClip", "fields": { "length": 1, "curves": [
            { "path": "Arm", "type": "Transform", "property": "localPosition.x",
              "curve": { "keys": [ { "time": 0, "value": 0, "outTangent": 1 }, { "time": 1, "value": 1, "inTangent": 1 } ] } } ] } })");
        assets.Resource("Anim/Body", R"({ "type": "AnimatorController", "fields": {
            "layers": [ { "states": [ { "name": "Swing", "clip": { "asset": "Anim/Swing" } } ] } ] } })");
        assets.Scene("Bake", R"({ "objects": [
          { "id": 1, "name": "Body", "components": [
              { "type": "Animator", "fields": { "controller": { "asset": "Anim/Body" } } } ] },
          { "id": 2, "name": "Arm", "parent": 1 } ] })");
        // This path is static state of Application, so it is pointed at a temporary folder before
        // the baker saves.
        platform::Application::SetPersistentDataPath(data.str());
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        platform::RegisterAnimTypes(engine->registry());
        EXPECT_TRUE(engine->LoadScene("Bake"));
        body = engine->Find("Body");
    }
    // Builds the object inactive and activates it last, so the baker does not start with half its
    // fields set. The returned pointer belongs to the engine.
    AnimationBaker* AddBaker(AnimationBaker::Mode mode) {
        SceneObject* o = engine->CreateObject("baker");
        o->SetActive(false);
        auto* baker = o->AddComponent<AnimationBaker>();
        baker->animator = body->GetComponent<Animator>();
        baker->skeletonRoot = body->transform();
        baker->stateName = "Swing";
        baker->clipLength = 1;
        // Four samples a second over a one-second clip give 4 * 1 + 1 = 5 samples, since both ends
        // count.
        baker->sampleRate = 4;
        baker->mode = mode;
        o->SetActive(true);
        return baker;
    }
    // Members are destroyed in reverse order, so the engine goes before the folders it reads and
    // writes. The body pointer is only borrowed from the engine.
    testsupport::TempAssets assets;
    testsupport::TempFolder data;
    std::unique_ptr<Engine> engine;
    SceneObject* body = nullptr;
};

TEST(AnimationBaker, RecordsOneSamplePerFixedStepSavesTheDumpAndBakes) {
    BakerScene s;
    LogCapture log;
    AnimationBaker* baker = s.AddBaker(AnimationBaker::Mode::Record);
    // The frame limit turns a baker that never finishes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 200 && !baker->finished(); ++i) s.engine->RunFrame();
    ASSERT_TRUE(baker->finished());
    const AnimationBakerDump& dump = baker->dump();
    EXPECT_EQ(dump.totalSamples, 5);
    ASSERT_EQ(dump.bones.size(), 2u);
    EXPECT_EQ(dump.bones[1].path, "Arm");
    std::vector<float> xs;
    for (auto& sample : dump.bones[1].samples) xs.push_back(sample.position.x);
    EXPECT_EQ(xs, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(log.Contains("Animation baker: 5 samples"));
    // Reading the file back shows that the dump is already on disk once finished() is true; its
    // name comes from stateName.
    auto saved = BINS::Load<AnimationBakerDump>(AnimationBaker::DumpFolderPath(), "Swing.anm");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->bones[1].samples.size(), 5u);

    auto clip = baker->Bake();
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    // Scale is not baked by default; with it the count would be 18.
    EXPECT_EQ(clip->curves.size(), 12u) << "position and rotation, three axes, two bones";

    baker->bakePosition = baker->bakeRotation = baker->bakeScale = false;
    EXPECT_FALSE(baker->Bake());
    EXPECT_TRUE(log.Contains("Can't bake animation file: no one property selected!"));
    // One property is selected again, so the empty dump is the only reason left for Bake to return
    // null.
    baker->bakePosition = true;
    baker->SetDump({});
    EXPECT_FALSE(baker->Bake());
    EXPECT_TRUE(log.Contains("Current dump is empty, nothing to bake!"));
}

TEST(AnimationBaker, PlaysADumpBackOntoTheSkeleton) {
    BakerScene s;
    // An enabled Animator would keep writing the Swing pose to the same arm.
    s.body->GetComponent<Animator>()->set_enabled(false);
    AnimationBaker* baker = s.AddBaker(AnimationBaker::Mode::Playback);
    // The root has an empty path and two default poses. The arm goes to x = 5 and then 7, values
    // the Swing clip never reaches, so 7 must come from the last sample.
    AnimationBakerDump dump{"Swing", 4, 2, {{"", {{}, {}}}, {"Arm", {{{5, 0, 0}}, {{7, 0, 0}}}}}};
    baker->SetDump(dump);
    for (int i = 0; i < 200 && !baker->finished(); ++i) s.engine->RunFrame();
    EXPECT_FLOAT_EQ(s.engine->Find("Arm")->transform()->localPosition().x, 7.0f);
}

}  // namespace
