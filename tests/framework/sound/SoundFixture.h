/*
 * Writes JSON assets to a temp folder, starts an engine on them and logs in to a save database, so
 * a test body begins with a running engine and no sound manager. A test that needs the manager
 * calls MakeManager, which applies the stored levels to the mixer in the frame it runs. Decibels
 * then reads the mixer side of a change and SettingNode the stored side, so the two can be checked
 * apart. TearDown clears the state that lives outside the engine, then the engine itself.
 */
#pragma once
// A small sound world for the sound layer's tests: a mixer with the three
// volume parameters, a sound bank database with a few tracks and effects, a
// save database in a temp folder (writer thread off) and the dispatcher.

#include <gtest/gtest.h>

#include <memory>

#include "framework/scene/SceneTransitionerEvents.h"
#include "framework/sound/AudioSourceControllerPool.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundModule.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "reactive/MorvaneRx.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"
#include "tests/support/TempAssets.h"

namespace soundtest {

using Morvane::SaveGameSystem::SaveGame;

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Resource("Audio/Mixer", R"({ "type": "AudioMixer", "fields": { "exposedParameters": [
            { "name": "Music" }, { "name": "SFX" }, { "name": "UI" } ] } })");
        assets.Resource(
            "Audio/Music",
            R"({ "type": "AudioMixerGroup", "fields": { "audioMixer": { "asset": "Audio/Mixer" } } })");
        assets.Resource(
            "Audio/SFX",
            R"({ "type": "AudioMixerGroup", "fields": { "audioMixer": { "asset": "Audio/Mixer" } } })");
        for (const char* clip : {"Theme A", "Theme B"})
            assets.Resource(std::string("Audio/") + clip,
                            R"({ "type": "AudioClip", "fields": { "length": 60 } })");
        for (const char* clip : {"Click", "Hit 1", "Hit 2", "Hit 3"})
            assets.Resource(std::string("Audio/") + clip,
                            R"({ "type": "AudioClip", "fields": { "length": 0.5 } })");
        // The entries differ on purpose: Click has one clip, Hit three and Silent none, and only
        // ThemeA names a mixer group.
        assets.Resource("SoundBank/Main",
                        R"({ "type": "SoundDatabase", "fields": { "databaseName": "Main", "sounds": [
            { "soundName": "ThemeA", "clips": [ { "asset": "Audio/Theme A" } ], "volume": [0.8, 0.8],
              "outputAudioMixerGroup": { "asset": "Audio/Music" } },
            { "soundName": "ThemeB", "clips": [ { "asset": "Audio/Theme B" } ], "volume": [0.6, 0.6] },
            { "soundName": "Click", "clips": [ { "asset": "Audio/Click" } ] },
            { "soundName": "Hit", "clips": [ { "asset": "Audio/Hit 1" }, { "asset": "Audio/Hit 2" }, { "asset": "Audio/Hit 3" } ] },
            { "soundName": "Silent", "clips": [] } ] } })");
        // Runs before the engine is created, so assets a derived fixture adds are on disk when the
        // engine opens the folder.
        WriteMoreAssets();
        SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        Morvane::SoundSystem::RegisterSoundTypes(engine->registry());
        engine->LoadEmptyScene("Sound");
        Morvane::RxSystem::MorvaneRx::AutoInitialize();
        engine->RunFrame();
        SaveGame::Login();
    }
    // These resets reach static state that would otherwise carry listeners and saved data into the
    // next test.
    void TearDown() override {
        SaveGame::ResetForTesting();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        Morvane::SceneTransitionerSystem::SceneTransitionerEvents::ResetForTests();
        Morvane::AudioSystem::AudioSourceControllerPool::ResetForTests();
        engine.reset();
    }
    virtual void WriteMoreAssets() {}

    platform::AudioMixer* Mixer() { return engine->resources().Load<platform::AudioMixer>("Audio/Mixer"); }
    // A manager on its own object, started (its saved levels applied).
    Morvane::SoundSystem::SoundManager* MakeManager() {
        auto* manager =
            engine->CreateObject("SoundManager")->AddComponent<Morvane::SoundSystem::SoundManager>();
        // The mixer must be set before the frame below, because the manager's start writes the
        // saved levels to it.
        manager->audioMixer = Mixer();
        engine->RunFrame();
        return manager;
    }
    float Decibels(const std::string& parameter) {
        // A value no level maps to, so a failed lookup cannot pass for a real one.
        float value = 12345;
        EXPECT_TRUE(Mixer()->GetFloat(parameter, value)) << parameter;
        return value;
    }
    // Needs a logged-in database. A key that was never saved still gives a node, of type
    // Undefined.
    Morvane::SaveGameSystem::SGNodePtr SettingNode(const char* key) {
        return (*(*SaveGame::Default())["sound_setting"])[key];
    }

    // Members are destroyed in reverse order, so the engine goes before the log capture and the
    // folders it uses.
    testsupport::TempAssets assets;
    testsupport::TempFolder data;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace soundtest
