// The whole cross-promotion module against a loopback publisher: the list
// request with its query, three apps whose images and videos are downloaded
// one at a time and cached, the presenters' shared rotation on the virtual
// clock, one impression per successful show, and taps that open the link of
// the app shown last.

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/io/FileSystem.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/crosspromo/CrossAdvCache.h"
#include "services/crosspromo/CrossAdvImageMesh.h"
#include "services/crosspromo/CrossAdvImageUI.h"
#include "services/crosspromo/CrossAdvVideoMesh.h"
#include "services/crosspromo/CrossAdvVideoUI.h"
#include "tests/services/crosspromo/CrossAdvRig.h"
#include "tests/services/crosspromo/PublisherServer.h"

using namespace crosspromotest;
using namespace TundrelSDK::CrossAdv;
using namespace std::chrono_literals;

namespace {

class CrossAdvWholeModule : public ::testing::Test {
protected:
    void SetUp() override {
        server.SetList(
            200, PublisherServer::Reply({
                     server.App("a", {"/img/4x3/a/banner.png", "/img/5x2/a/wide.png"}, {"/vid/a/clip.mp4"}),
                     server.App("b", {"/img/2x2/b/icon.png"}, {"/vid/b/clip.mp4"}),
                     server.App("c", {"/img/3x3/c/icon.png"}, {}),
                 }));
        CrossAdvSettings::SetPublisherHost(server.Url("/"));
    }
    // Boots and waits for the fetch and every download to end.
    void Fetch() {
        ASSERT_TRUE(rig.Boot());
        ASSERT_TRUE(rig.RunUntilFetched());
        ASSERT_TRUE(CrossAdv::CrossAdvData && CrossAdv::CrossAdvData->size() == 3);
    }
    static const CrossAdvRespondData& Item(std::size_t i) { return *(*CrossAdv::CrossAdvData)[i]; }
    std::string TitleOf(const char* presenter) {
        return Find<CrossAdvImageUI>(*rig.engine, presenter)->txt_Name->text();
    }
    bool WaitImpressions(int a, int b, int c) {
        return rig.RunUntil([&] {
            return server.impressions("a") == a && server.impressions("b") == b &&
                   server.impressions("c") == c;
        });
    }

    PublisherServer server;
    CrossAdvRig rig;
};

TEST_F(CrossAdvWholeModule, FetchesTheListThenEveryImageAndVideoInOrderAndCachesThem) {
    Fetch();
    ASSERT_EQ(server.listTargets(),
              std::vector<std::string>{"/api/v1/adv-cross?bundle=com.morvane.runner&platform=android"});
    EXPECT_TRUE(
        rig.log.Contains(platform::LogLevel::Info,
                         "[Tundrel] Cross Ads Fetching url: " +
                             server.Url("/api/v1/adv-cross?bundle=com.morvane.runner&platform=android")));
    EXPECT_EQ(server.mediaRequests(),
              (std::vector<std::string>{"/img/4x3/a/banner.png", "/img/5x2/a/wide.png", "/vid/a/clip.mp4",
                                        "/img/2x2/b/icon.png", "/vid/b/clip.mp4", "/img/3x3/c/icon.png"}));

    const CrossAdvRespondData& a = Item(0);
    EXPECT_EQ(a.title, "Title a");
    ASSERT_EQ(a.Textures.size(), 2u);
    ASSERT_EQ(a.Sprites.size(), 2u);
    EXPECT_EQ(a.Textures[0]->width, 4);
    EXPECT_EQ(a.Textures[0]->height, 3);
    EXPECT_EQ(a.Textures[1]->width, 5);
    platform::Sprite* sprite = a.Sprites[1].Lock();
    EXPECT_EQ(sprite->texture.Lock(), a.Textures[1].Lock());
    EXPECT_EQ(sprite->rect.width, 5);
    EXPECT_EQ(sprite->rect.height, 2);
    EXPECT_EQ(sprite->pivot.x, 0);
    EXPECT_EQ(sprite->pivot.y, 0);

    // The decoded pixels are cached under a name made from the URL.
    ASSERT_EQ(a.PathImageLocal.size(), 2u);
    const std::string banner = server.Url("/img/4x3/a/banner.png");
    EXPECT_EQ(a.PathImageLocal[0], (rig.ImageFolder() / CrossAdvCache::FileName(banner)).string());
    EXPECT_EQ(platform::FileSystem::ReadAllBytes(a.PathImageLocal[0]), a.Textures[0]->GetRawTextureData());
    EXPECT_EQ(a.Textures[0]->GetRawTextureData().size(), 4u * 3u * 4u);
    // Videos are cached as downloaded.
    ASSERT_EQ(a.PathVideoLocal.size(), 1u);
    EXPECT_EQ(platform::FileSystem::ReadAllText(a.PathVideoLocal[0]), "video:/vid/a/clip.mp4");
    EXPECT_EQ(a.UrlVideoValid, std::vector<std::string>{server.Url("/vid/a/clip.mp4")});
    EXPECT_TRUE(Item(2).PathVideoLocal.empty());
    EXPECT_EQ(platform::FileSystem::ListFiles(rig.ImageFolder()).size(), 4u);
    EXPECT_EQ(platform::FileSystem::ListFiles(rig.VideoFolder()).size(), 2u);
}

TEST_F(CrossAdvWholeModule, AnImagePresenterShowsEachAppInTurnEvery3SecondsAndATapOpensTheLastOne) {
    Fetch();
    int successes = 0;
    CrossAdv::OnShowAdsSuccess.AddListener([&](ICrossAdPresenter*) { ++successes; });
    ASSERT_TRUE(rig.Load("Promo", SceneOf(ImageUIObjects(1, "Promo"))));
    auto* promo = Find<CrossAdvImageUI>(*rig.engine, "Promo");
    EXPECT_EQ(promo->can_show->alpha, 0.0f);
    rig.engine->RunFrame();  // its start: the fetch has ended, so it shows at once
    EXPECT_TRUE(promo->ShowSuccess);
    EXPECT_EQ(promo->can_show->alpha, 1.0f);
    EXPECT_TRUE(promo->can_show->blocksRaycasts && promo->can_show->interactable);
    EXPECT_EQ(TitleOf("Promo"), "Title a");
    EXPECT_EQ(promo->txt_Button->text(), "Play a");
    platform::Sprite* shown = promo->img_Target->sprite();
    EXPECT_TRUE(shown == Item(0).Sprites[0].Lock() || shown == Item(0).Sprites[1].Lock());

    rig.engine->AdvanceSeconds(2.9f);
    EXPECT_EQ(TitleOf("Promo"), "Title a");
    rig.engine->AdvanceSeconds(0.15f);
    EXPECT_EQ(TitleOf("Promo"), "Title b");
    EXPECT_EQ(promo->img_Target->sprite(), Item(1).Sprites[0].Lock());
    rig.engine->AdvanceSeconds(3);
    EXPECT_EQ(TitleOf("Promo"), "Title c");
    rig.engine->AdvanceSeconds(3);
    EXPECT_EQ(TitleOf("Promo"), "Title a");
    EXPECT_EQ(successes, 4);
    EXPECT_TRUE(WaitImpressions(2, 1, 1));

    ASSERT_TRUE(promo->btn_AdClick->Click());
    EXPECT_EQ(platform::Application::openedUrls(), std::vector<std::string>{"https://store.example/a"});
    EXPECT_TRUE(rig.log.Contains("https://store.example/a"));
    EXPECT_EQ(promo->btn_AdClick->onClick.runtimeListenerCount(), 1u);
}

TEST_F(CrossAdvWholeModule, TwoImagePresentersShareThePositionSoEachSkipsTheAppTheOtherTook) {
    Fetch();
    ASSERT_TRUE(rig.Load("Promo", SceneOf(ImageUIObjects(1, "First") + "," + ImageUIObjects(10, "Second"))));
    rig.engine->RunFrame();
    EXPECT_EQ(TitleOf("First"), "Title a");
    EXPECT_EQ(TitleOf("Second"), "Title b");
    rig.engine->AdvanceSeconds(3.05f);
    EXPECT_EQ(TitleOf("First"), "Title c");
    EXPECT_EQ(TitleOf("Second"), "Title a");
}

TEST_F(CrossAdvWholeModule, VideoAndMeshPresentersPlayCachedFilesAndMoveOnAtTheVideosEnd) {
    Fetch();
    std::map<ICrossAdPresenter*, int> successes;
    CrossAdv::OnShowAdsSuccess.AddListener([&](ICrossAdPresenter* p) { ++successes[p]; });
    ASSERT_TRUE(
        rig.Load("Promo", SceneOf(VideoUIObject(1, "VideoUI") + "," + VideoMeshObject(2, "VideoMesh") + "," +
                                  ImageMeshObject(3, "ImageMesh"))));
    auto* videoUI = Find<CrossAdvVideoUI>(*rig.engine, "VideoUI");
    auto* videoMesh = Find<CrossAdvVideoMesh>(*rig.engine, "VideoMesh");
    auto* imageMesh = Find<CrossAdvImageMesh>(*rig.engine, "ImageMesh");
    rig.engine->RunFrame();  // starts: app a for the UI video, b for the mesh video, a's image for the mesh
    EXPECT_EQ(videoUI->player->url, Item(0).PathVideoLocal[0]);
    EXPECT_EQ(videoMesh->player->url, Item(1).PathVideoLocal[0]);
    EXPECT_EQ(videoUI->can_show->alpha, 1.0f);
    platform::Texture* texture = imageMesh->mat->GetTexture(CrossAdvImageMesh::materialTextureHash);
    EXPECT_TRUE(texture == Item(0).Textures[0].Lock() || texture == Item(0).Textures[1].Lock());
    rig.engine->RunFrames(2);  // prepared, then playing
    EXPECT_TRUE(videoUI->player->isPlaying());
    EXPECT_TRUE(videoMesh->player->isPlaying());

    // At the end of the 10 s videos: the UI presenter's next turn is app c,
    // which has no video (skipped, but its link replaces a's); the mesh
    // presenter's turn is app a.
    rig.engine->AdvanceSeconds(10.1f);
    EXPECT_EQ(videoMesh->player->url, Item(0).PathVideoLocal[0]);
    EXPECT_EQ(videoUI->player->url, Item(0).PathVideoLocal[0]);
    EXPECT_FALSE(videoUI->player->isPlaying());
    EXPECT_EQ(successes[videoUI], 1);
    EXPECT_EQ(successes[videoMesh], 2);
    EXPECT_EQ(successes[imageMesh], 1);
    // Impressions: a for the UI video and the mesh video's second show, b once; none for the mesh image.
    EXPECT_TRUE(WaitImpressions(2, 1, 0));
    ASSERT_TRUE(videoUI->btn_AdClick->Click());
    EXPECT_EQ(platform::Application::openedUrls(), std::vector<std::string>{"https://store.example/c"});
}

TEST_F(CrossAdvWholeModule, ShowsAskedForDuringTheFetchWaitAndAPresenterDestroyedMeanwhileIsSkipped) {
    server.SetList(200,
                   PublisherServer::Reply(
                       {server.App("a", {"/img/4x3/a.png"}, {}), server.App("b", {"/img/2x2/b.png"}, {})}),
                   300ms);
    ASSERT_TRUE(rig.Boot());
    ASSERT_TRUE(rig.Load("Promo", SceneOf(ImageUIObjects(1, "First") + "," + ImageUIObjects(10, "Second"))));
    rig.engine->RunFrame();
    ASSERT_FALSE(CrossAdv::fetchDone);
    auto* first = Find<CrossAdvImageUI>(*rig.engine, "First");
    auto* second = Find<CrossAdvImageUI>(*rig.engine, "Second");
    EXPECT_EQ(first->can_show->alpha, 0.0f);
    rig.engine->Destroy(first->gameObject());
    rig.engine->RunFrame();
    ASSERT_TRUE(rig.RunUntilFetched());
    rig.engine->RunFrame();
    // The destroyed presenter's turn did not take an app: the other one shows the first.
    EXPECT_EQ(second->txt_Name->text(), "Title a");
    EXPECT_TRUE(second->ShowSuccess);
    EXPECT_TRUE(WaitImpressions(1, 0, 0));
}

}  // namespace
