// The video player's state on the virtual clock, sprites cut from run-time
// textures, and the raw-image element read from engine data.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/RawImage.h"
#include "platform/media/RuntimeAssets.h"
#include "platform/media/Texture2D.h"
#include "platform/media/VideoPlayer.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// Records the player's events as text, in the order they are raised. The listeners hold this
// object's address, so it must not move or go away while the player can still raise events.
struct Events {
    std::vector<std::string> seen;
    void Attach(VideoPlayer* p) {
        p->prepareCompleted.AddListener([this](VideoPlayer*) { seen.push_back("prepared"); });
        p->started.AddListener([this](VideoPlayer*) { seen.push_back("started"); });
        p->loopPointReached.AddListener([this](VideoPlayer*) { seen.push_back("end"); });
        p->errorReceived.AddListener([this](VideoPlayer*, std::string e) { seen.push_back("error: " + e); });
    }
};

TEST(VideoPlayer, PreparesOnALaterFramePlaysForTheLengthAndStops) {
    testsupport::TempFolder folder;
    const auto file = folder.path() / "promo.mp4";
    { std::ofstream(file) << "not decoded"; }
    Engine engine;
    auto* player = engine.CreateObject("video")->AddComponent<VideoPlayer>();
    // Set before the first frame, so that nothing but the calls below starts the player.
    player->playOnAwake = false;
    Events events;
    events.Attach(player);
    player->source = VideoSource::Url;
    player->url = file.string();
    // The file holds no video, so the clip's length is given here; length() reports it once the
    // player is prepared.
    player->urlLength = 1.0f;
    // Only asks for the preparation: it completes during the next frame, which is why isPrepared()
    // is still false right after the call.
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    engine.RunFrame();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_DOUBLE_EQ(player->length(), 1.0);
    player->Play();
    engine.AdvanceSeconds(0.5f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5, 0.05);
    // Together 1.1 seconds, past the 1 second of the clip: it ends once and, not looping, stops.
    engine.AdvanceSeconds(0.6f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(events.seen, (std::vector<std::string>{"prepared", "started", "end"}));
    // Stop also drops the preparation and rewinds, so the Play calls below start from an
    // unprepared player.
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->time(), 0);

    // A missing file is an error, not a crash; a looping clip keeps playing.
    events.seen.clear();
    player->url = (folder.path() / "missing.mp4").string();
    player->Play();
    engine.RunFrame();
    // The error is the only event: a clip that cannot be read is neither prepared nor started.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"error: Cannot read file."}));
    player->isLooping = true;
    player->url = file.string();
    player->Play();
    engine.RunFrame();
    engine.AdvanceSeconds(2.5f);
    EXPECT_TRUE(player->isPlaying());
    // About 2.5 seconds of a 1 second clip pass its end at 1 and at 2; looping raises the event
    // each time and playing goes on.
    EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "end"), 2);
}

// What dies with the texture is the sprite's handle to it. The sprite object itself lives on, as
// the weak reference to it shows.
TEST(Media, SpritesCoverRegionsOfRunTimeTexturesAndDieWithThem) {
    Engine engine;
    Texture2D* texture = Texture2D::Create(64, 32);
    Sprite* sprite = CreateSprite(texture, {0, 0, 64, 32}, {0.5f, 0.5f});
    Ref<Sprite> weak = sprite;
    Ref<Texture> weakTexture = texture;
    EXPECT_EQ(sprite->texture.Lock(), texture);
    EXPECT_EQ(sprite->rect.width, 64);
    EXPECT_TRUE(RuntimeAssets::Current().Destroy(texture));
    EXPECT_FALSE(weakTexture.Lock());
    EXPECT_FALSE(sprite->texture.Lock());  // the sprite's handle fails, it does not dangle
    EXPECT_TRUE(weak.Lock());
    // Destroying the same texture again is reported as false.
    EXPECT_FALSE(RuntimeAssets::Current().Destroy(texture));
}

TEST(Media, RawImageReadsItsTextureAndUvRectFromEngineData) {
    testsupport::TempAssets assets;
    // The scene below names this asset by its path, "Media/Cover", and the image's texture is
    // resolved from that.
    assets.Resource("Media/Cover", R"({"type": "Texture2D", "fields": {"width": 8, "height": 4}})");
    assets.Scene("Promo", R"({"objects": [{"id": 1, "name": "Cover", "components": [
        {"type": "RawImage", "fields": {"texture": {"asset": "Media/Cover"}, "uvRect": [0, 0, 0.5, 1]}}]}]})");
    EngineOptions options;
    options.assetsFolder = assets.root();
    Engine engine(options);
    // The scene's type names are looked up in the registry, so the types must be registered before
    // LoadScene.
    RegisterMediaTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Promo"));
    auto* image = engine.Find("Cover")->GetComponent<RawImage>();
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->texture());
    EXPECT_EQ(image->texture()->width, 8);
    EXPECT_EQ(image->mainTexture(), image->texture());
    // The four numbers of uvRect are x, y, width and height, so the third is the width.
    EXPECT_FLOAT_EQ(image->uvRect().width, 0.5f);
}

}  // namespace
