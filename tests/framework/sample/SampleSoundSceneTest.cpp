// The sample's sound object as the player's first scene holds it, with the
// sound data of the assets folder: key 1 fades the background music in and
// key 0 plays a click through the effects group.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/sample/FrameworkSampleModule.h"
#include "framework/sound/AudioManager.h"
#include "framework/sound/AudioSourceControllerPool.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"
#include "tests/support/TempAssets.h"

namespace fs = std::filesystem;
using namespace Morvane::SoundSystem;
using Morvane::AudioSystem::AudioSourceController;
using Morvane::SaveGameSystem::SaveGame;

namespace {

// Runs the sample's sound object in a scene of its own and drives it only through key input. The
// sound folders and the scene description are copied from the source tree into a temporary assets
// folder, cut down to the one object under test, and loaded by a real engine. Each key is held for
// one frame, then the clock is advanced and the music source, the click's controller and the
// controller pool are checked. Static state of the save game and the pool outlives the engine, so
// it is reset after the engine's scope has closed.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The source tree's assets folder: the test runs in the source folder, or below it.
fs::path SourceAssets() {
    for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "assets" / "scenes" / "Boot.json")) return dir / "assets";
        // The parent of a root path is the root itself and never becomes empty, so without this
        // exit the loop would not end when no folder matches.
        if (dir == dir.parent_path()) break;
    }
    // An empty path means not found; the test asserts on it before building any other path from
    // it.
    return {};
}

TEST(SampleSoundSceneTest, KeyOnePlaysTheBackgroundMusicAndKeyZeroAClick) {
    const fs::path source = SourceAssets();
    ASSERT_FALSE(source.empty()) << "no assets folder above " << fs::current_path();
    testsupport::TempAssets assets;
    testsupport::TempFolder data;
    for (const char* folder : {"Sound", "SoundBank"})
        fs::copy(source / "resources" / folder, assets.root() / "resources" / folder,
                 fs::copy_options::recursive);
    // Only the sound object of the first scene: the other sample components belong to other modules.
    nlohmann::json boot = nlohmann::json::parse(ReadText(source / "scenes" / "Sample Boot.json"));
    nlohmann::json scene = {{"objects", nlohmann::json::array()}};
    // Each match is copied whole, so the component fields tested are the ones in the sample scene.
    for (auto& o : boot["objects"])
        if (o["name"] == "Sound") scene["objects"].push_back(o);
    // A renamed or duplicated object stops the test here instead of giving a confusing failure
    // later.
    ASSERT_EQ(scene["objects"].size(), 1u);
    assets.Scene("Boot", scene.dump());

    platform::LogCapture log;
    // Save data goes to a temporary folder, set before the engine exists so that no component can
    // use another path first.
    SaveGame::SetPersistentDataPath(data.str());
    Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
    {
        platform::Engine engine(platform::EngineOptions{assets.root()});
        Morvane::RegisterFrameworkSampleTypes(engine.registry());
        ASSERT_TRUE(engine.LoadScene("Boot"));
        engine.RunFrame();
        SoundManager* manager = SoundManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(log.Contains("Load SoundSetting done!"));

        engine.input().wanted().keys = {"1"};
        engine.RunFrame();
        // Left in the set, the key would still be down in the frames that follow.
        engine.input().wanted().keys.clear();
        platform::AudioSource* music = manager->bgMusicPlaying();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->clip()->name(), "Sample Theme");
        EXPECT_EQ(music->outputAudioMixerGroup.Lock(),
                  engine.resources().Load<platform::AudioMixerGroup>("Sound/Mixer Music"));
        // At 2.1 seconds the fade is over, so the volume is compared with the exact target, not
        // with a range.
        engine.AdvanceSeconds(2.1f);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FLOAT_EQ(music->volume, 0.8f);

        engine.input().wanted().keys = {"0"};
        engine.RunFrame();
        engine.input().wanted().keys.clear();
        auto controllers = engine.FindObjectsOfType<AudioSourceController>();
        // The music does not appear in this list: the one controller found belongs to the click.
        ASSERT_EQ(controllers.size(), 1u);
        EXPECT_EQ(controllers[0]->gameObject()->name(), "[ASC] Sample Click");
        EXPECT_TRUE(controllers[0]->AudioSource()->isPlaying());
        EXPECT_EQ(controllers[0]->OutputAudioMixerGroup(),
                  engine.resources().Load<platform::AudioMixerGroup>("Sound/Mixer SFX"));
        engine.AdvanceSeconds(0.5f);
        EXPECT_EQ(controllers.size(), 1u);
        EXPECT_EQ(Morvane::AudioSystem::AudioSourceControllerPool::Count(), 1u);  // the click ended
        EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    }
    SaveGame::ResetForTesting();
    Morvane::AudioSystem::AudioSourceControllerPool::ResetForTests();
}

}  // namespace
