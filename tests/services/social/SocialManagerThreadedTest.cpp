// The social manager where threads are crossed: SDK callbacks from a worker
// thread reach the manager and the engine only on the main thread, and the
// profile picture comes from a loopback web server.

#include <chrono>
#include <thread>

#include "platform/media/Texture2D.h"
#include "platform/sdk/SdkDelivery.h"
#include "tests/services/social/SocialFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestImages.h"

namespace Morvane::SocialSystem::testing {
namespace {

using namespace std::chrono_literals;
using platform::LogLevel;
using platform::sdk::Delivery;
using platform::sdk::Outcome;

class SocialThreadedTest : public SocialFixture {
protected:
    void SetUp() override {
        autoInit = false;
        SocialFixture::SetUp();
    }
    // Bounded real wait for something another thread does.
    template <class F>
    bool WaitFor(F done) {
        for (int i = 0; i < 2500 && !done(); ++i) std::this_thread::sleep_for(2ms);
        return done();
    }
    // Frames, with short real pauses, until the token has finished.
    template <class Token>
    bool RunUntilDone(const std::shared_ptr<Token>& token) {
        for (int i = 0; i < 2500 && !token->IsFinished(); ++i) {
            engine->RunFrame();
            std::this_thread::sleep_for(2ms);
        }
        return token->IsFinished();
    }
};

TEST_F(SocialThreadedTest, AWorkerCompletionChangesTheManagerAndCleansUpOnTheMainThreadOnly) {
    sdk().ApplySettings(nlohmann::json::parse(R"({ "createsEventSystem": true })"));
    sdk().Script("Init", {Outcome::Ok(), Delivery::FromWorker(5ms)});
    SocialManager::SetNecessariesForAdsTracking(true);
    manager()->Initialize();
    // The SDK's delay is virtual time: frames release its answer to a worker.
    for (int i = 0; i < 10 && platform::sdk::PendingWorkerDeliveries() > 0; ++i) engine->RunFrame();
    // The SDK is done on its thread; until the main thread runs a frame nothing has changed.
    ASSERT_TRUE(WaitFor([] { return platform::sdk::SimulatedSocialSdk::Get().IsInitialized(); }));
    std::this_thread::sleep_for(10ms);  // the completion callback has had time to run
    EXPECT_EQ(manager()->initStatus(), InitStatus::Initializing);
    EXPECT_EQ(LiveEventSystems().size(), 2u);
    EXPECT_EQ(sdk().recorder().Count("ActivateApp"), 0u);
    for (int i = 0; i < 500 && manager()->initStatus() != InitStatus::InitSuccess; ++i) {
        engine->RunFrame();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(manager()->initStatus(), InitStatus::InitSuccess);
    engine->RunFrame();  // the destroyed event system is removed at the end of the frame
    ASSERT_EQ(LiveEventSystems().size(), 1u);
    EXPECT_EQ(LiveEventSystems()[0]->gameObject()->name(), "Scene Event System");
    EXPECT_TRUE(sdk().advertiserTracking());
    EXPECT_EQ(sdk().recorder().Count("ActivateApp"), 1u);

    // A hide callback from the SDK's thread changes time on the main thread.
    sdk().SimulateHide(false, Delivery::FromWorker());
    ASSERT_TRUE(WaitFor([this] {
        engine->RunFrame();
        return platform::Time::timeScale() == 0.0f;
    }));
    sdk().SimulateHide(true, Delivery::FromWorker());
    ASSERT_TRUE(WaitFor([this] {
        engine->RunFrame();
        return platform::Time::timeScale() == 1.0f;
    }));
}

TEST_F(SocialThreadedTest, AWorkerLoginFinishesTheTokenOnTheMainThread) {
    manager()->Initialize();
    sdk().Script("LogInWithReadPermissions", {Outcome::Ok(), Delivery::FromWorker(2ms)});
    auto token = manager()->Login({"public_profile"});
    ASSERT_TRUE(RunUntilDone(token));
    EXPECT_TRUE(token->Result().Success);
}

class SocialPictureTest : public SocialThreadedTest {
protected:
    void SetUp() override {
        server.server().Get(R"(/(.+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
            seenId = req.matches[1];
            query = req.get_param_value("type") + " " + req.get_param_value("width") + "x" +
                    req.get_param_value("height");
            if (seenId == "missing") {
                res.status = 404;
                return;
            }
            const auto png = testsupport::MakePng(100, 100);
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        server.Start();
        graphHost = server.Url("");
        SocialThreadedTest::SetUp();
        manager()->Initialize();
    }
    void LogIn(const std::string& userId) {
        sdk().SetAccount(userId, "picture-token");
        ASSERT_TRUE(manager()->Login()->Result().Success);
    }

    std::string seenId;
    std::string query;
    // Last, so it stops first: its handler writes the members above.
    testsupport::LoopbackServer server;
};

TEST_F(SocialPictureTest, TheProfilePictureBecomesATextureAndASprite) {
    LogIn("10000000000001");
    auto texture = manager()->GetAvatarTexture();
    ASSERT_TRUE(RunUntilDone(texture));
    ASSERT_TRUE(texture->HasResulted());
    platform::Texture2D* t = texture->Result().Lock();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 100);
    EXPECT_EQ(t->height, 100);
    EXPECT_EQ(seenId, "10000000000001");
    EXPECT_EQ(query, "square 100x100");

    auto sprite = manager()->GetAvatarSprite();
    ASSERT_TRUE(RunUntilDone(sprite));
    platform::Sprite* s = sprite->Result().Lock();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect, (platform::Rect{0, 0, 100, 100}));
    EXPECT_EQ(s->pivot, platform::Vector2(0.5f, 0.5f));
}

TEST_F(SocialPictureTest, AUserIdWithPathCharactersStaysOneSegment) {
    LogIn("a/b?c");
    auto texture = manager()->GetAvatarTexture();
    ASSERT_TRUE(RunUntilDone(texture));
    EXPECT_TRUE(texture->HasResulted());
    EXPECT_EQ(seenId, "a/b?c");  // the server decoded the one escaped segment
    EXPECT_EQ(query, "square 100x100");
}

TEST_F(SocialPictureTest, A404IsLoggedAndFaultsBothTokens) {
    LogIn("missing");
    auto sprite = manager()->GetAvatarSprite();
    ASSERT_TRUE(RunUntilDone(sprite));
    EXPECT_TRUE(sprite->IsFaulted());
    EXPECT_EQ(sprite->ErrorMessage(), "HTTP/1.1 404 Not Found");
    const std::string url = server.Url("/missing/picture?type=square&width=100&height=100");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Get Avatar error : " + url + "\nError: HTTP/1.1 404 Not Found"))
        << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

}  // namespace
}  // namespace Morvane::SocialSystem::testing
