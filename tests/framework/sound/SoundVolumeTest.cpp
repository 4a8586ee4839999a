// The saved volume levels and their mixer parameters: the level-to-decibel
// line with its snapped ends, what is stored under "sound_setting", the
// levels applied when the manager starts, and a save and reload.

#include "framework/sound/SoundSettingDI.h"
#include "tests/framework/sound/SoundFixture.h"

using namespace Morvane::SoundSystem;
using Morvane::SaveGameSystem::SaveGame;
using soundtest::SoundFixture;

namespace {

using SoundVolumeTest = SoundFixture;

// Between the snapped ends the line is 30 * (level - 1): 0.25 gives -22.5 and 0.98 gives -0.6. The
// low end jumps to -80 where the line would reach about -30. Levels outside 0 to 1 act like the
// nearest end.
TEST_F(SoundVolumeTest, LevelsMapToDecibelsWithSnappedEnds) {
    MakeManager();
    struct Case {
        float level;
        float decibels;
    };
    const Case cases[] = {
        {0.0f, -80.0f},  {0.005f, -80.0f}, {0.01f, -80.0f},  // 0.01f is just below 0.01: snapped to silence
        {0.02f, -29.4f}, {0.25f, -22.5f},  {0.5f, -15.0f},  {0.98f, -0.6f},
        {0.99f, 0.0f},  // 0.99f is just above 0.99: snapped to full volume
        {0.995f, 0.0f},  {1.0f, 0.0f},     {1.7f, 0.0f},    {-0.3f, -80.0f},
    };
    for (const Case& c : cases) {
        SoundManager::SetSoundVolume(SoundType::Music, c.level, false);
        EXPECT_NEAR(Decibels("Music"), c.decibels, 1e-4) << "level " << c.level;
    }
    // All the calls above passed false for saving, so the key was never written.
    EXPECT_TRUE(SettingNode("music_volume")->GetNodeType() == Morvane::SaveGameSystem::NodeType::Undefined);
}

TEST_F(SoundVolumeTest, SavedLevelsAreSnappedWholePercentagesAndUnsavedOnesLeaveTheStore) {
    MakeManager();
    SoundManager::SetSoundVolume(SoundType::Music, 0.005f, true);
    // The fallback of -1 tells a missing value from a saved 0.
    EXPECT_EQ(SettingNode("music_volume")->GetInt(-1), 0);
    EXPECT_FLOAT_EQ(Decibels("Music"), -80.0f);

    SoundManager::SetSoundVolume(SoundType::SFX, 0.995f, true);
    EXPECT_EQ(SettingNode("sfx_volume")->GetInt(-1), 100);
    EXPECT_FLOAT_EQ(Decibels("SFX"), 0.0f);

    SoundManager::SetSoundVolume(SoundType::UI, 0.5f, false);
    EXPECT_FLOAT_EQ(Decibels("UI"), -15.0f);
    // With nothing saved for UI, reading gives the default of full volume although the mixer
    // stands at -15.
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::UI), 1.0f);

    // Written directly the level is only truncated; through the manager it is snapped first.
    SoundSettingDI::SetUIVolume(0.999f);
    // 0.999 is 99.9 percent and loses its fraction; the manager turns 0.999 into 1 first and so
    // stores 100.
    EXPECT_EQ(SettingNode("ui_volume")->GetInt(-1), 99);
    SoundManager::SetSoundVolume(SoundType::UI, 0.999f, true);
    EXPECT_EQ(SettingNode("ui_volume")->GetInt(-1), 100);

    // 0.29f lies slightly below 0.29 but must still store 29, not 28, while 0.555 really drops to
    // 55. The last two are clamped.
    const std::pair<float, int> stored[] = {{0.555f, 55}, {0.29f, 29}, {0.07f, 7}, {1.5f, 100}, {-1.0f, 0}};
    for (auto [level, percent] : stored) {
        SoundSettingDI::SetMusicVolume(level);
        EXPECT_EQ(SettingNode("music_volume")->GetInt(-1), percent) << level;
    }
    SoundSettingDI::SetMusicVolume(0.42f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::Music), 0.42f);
}

TEST_F(SoundVolumeTest, AnEmptyStoreReadsFullVolumeAndTheManagerStartsAtZeroDecibels) {
    // Reading a level works before a manager exists.
    for (SoundType t : {SoundType::Music, SoundType::SFX, SoundType::UI})
        EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(t), 1.0f);
    Mixer()->SetFloat("Music", -50);  // to see that the start applies the level
    MakeManager();
    for (const char* p : {"Music", "SFX", "UI"}) EXPECT_FLOAT_EQ(Decibels(p), 0.0f) << p;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Load SoundSetting done!"));
}

TEST_F(SoundVolumeTest, LevelsSurviveASaveAndReopenAndAreAppliedByTheNextManager) {
    SoundManager* first = MakeManager();
    SoundManager::SetSoundVolume(SoundType::Music, 0.5f, true);
    SoundManager::SetSoundVolume(SoundType::SFX, 0.0f, true);
    SoundManager::SetSoundVolume(SoundType::UI, 0.75f, true);
    Morvane::RxSystem::MorvaneRx::onApplicationPause.Emit(true);  // a pause writes every change at once
    // Drops the database held in memory, so the levels read below can only come from disk. The
    // path has to be set again before logging in.
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(data.str());
    SaveGame::Login();
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::Music), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::SFX), 0.0f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::UI), 0.75f);

    // The first manager must be gone before the next is made, or the newcomer would remove itself.
    engine->DestroyImmediate(first->gameObject());
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    // Clears what the first manager set, so the values checked below must come from the new one's
    // start.
    for (const char* p : {"Music", "SFX", "UI"}) Mixer()->ClearFloat(p);
    MakeManager();
    EXPECT_FLOAT_EQ(Decibels("Music"), -15.0f);
    EXPECT_FLOAT_EQ(Decibels("SFX"), -80.0f);
    EXPECT_FLOAT_EQ(Decibels("UI"), -7.5f);
}

TEST_F(SoundVolumeTest, AnUnknownSoundTypeLogsItsValueAndChangesNothing) {
    MakeManager();
    const auto unknown = static_cast<SoundType>(7);
    // An unknown type reads as 0, unlike a known type with nothing saved, which reads as 1.
    EXPECT_EQ(SoundManager::GetSoundVolume(unknown), 0.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Chưa code loại soundtype này: 7"));
    SoundManager::SetSoundVolume(unknown, 0.5f, true);
    // One message from the read and one from the write, so the write reports the type just once.
    EXPECT_EQ(log.Count("Chưa code loại soundtype này: 7"), 2);
    for (const char* p : {"Music", "SFX", "UI"}) EXPECT_FLOAT_EQ(Decibels(p), 0.0f);
}

TEST_F(SoundVolumeTest, ADamagedSavedLevelReadsAsFullOrClampedVolume) {
    // Text where a number belongs counts as nothing saved and gives full volume; 250 and -5 are
    // numbers and are clamped to 1 and 0.
    SettingNode("music_volume")->SetString("loud");
    SettingNode("sfx_volume")->SetInt(250);
    SettingNode("ui_volume")->SetInt(-5);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::Music), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::SFX), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(SoundType::UI), 0.0f);
    MakeManager();  // starts without throwing
    EXPECT_FLOAT_EQ(Decibels("Music"), 0.0f);
}

TEST_F(SoundVolumeTest, WithoutAManagerTheLevelIsSavedAndTheMixerCallLogs) {
    SoundManager::SetSoundVolume(SoundType::Music, 0.3f, true);
    // Saving does not depend on the manager; only the mixer half of the call fails, with an error
    // in the log.
    EXPECT_EQ(SettingNode("music_volume")->GetInt(-1), 30);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, SoundManager::kNoInstanceMessage));
}

TEST_F(SoundVolumeTest, ASecondManagerRemovesItselfAndTheFirstOutlivesASceneLoad) {
    SoundManager* first = MakeManager();
    // A Ref can be asked whether its object still lives, which a plain pointer could not answer
    // after the object is destroyed.
    platform::Ref<platform::SceneObject> second = engine->CreateObject("Another");
    second->AddComponent<SoundManager>();
    engine->RunFrame();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(SoundManager::Instance(), first);
    // A scene load destroys ordinary objects, so the manager's object has to be kept across it.
    engine->LoadEmptyScene("Next");
    EXPECT_EQ(SoundManager::Instance(), first);
}

}  // namespace
