// Bad replies and bad media against a loopback publisher: whatever goes wrong,
// the fetch ends (fetchDone), the failure is logged, nothing is written
// outside the cache folders, and the presenters stay hidden or show what did
// arrive.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "services/crosspromo/CrossAdvImageUI.h"
#include "services/crosspromo/CrossAdvVideoUI.h"
#include "tests/services/crosspromo/CrossAdvRig.h"
#include "tests/services/crosspromo/PublisherServer.h"

using namespace crosspromotest;
using namespace TundrelSDK::CrossAdv;

namespace {

// One row of the table: arrange prepares the server, and the fields after it are the outcome
// compared once the presenter has had its first frame. Rows are filled by position, so a new field
// has to go into the same place in every row.
struct Case {
    const char* name;
    // Sets the reply (and any setting) up on the server.
    std::function<void(PublisherServer&)> arrange;
    // An empty list asks for nothing: the rows with empty or missing data name no line, and any
    // further lines that get logged are not compared.
    std::vector<std::string> logs;  // lines that must be logged (exact texts)
    const char* shownTitle;         // what the image presenter shows; nullptr: stays hidden
    // Compared both ways, so false means that no failure may have been logged at all.
    bool failureEvent;              // a show failure was raised ("show ads failed")
    std::size_t imageFiles;
    std::size_t videoFiles;
};

using nlohmann::json;

// Starting a server picks a port that really was free, and the local server is destroyed on
// return, so a connection to that address is refused. The address is built before that happens.
std::string ClosedPortHost() {
    testsupport::LoopbackServer closed;
    closed.Start();
    return closed.Url("");
}

TEST(CrossAdvFailures, EveryWayOutSetsFetchDoneLogsAndKeepsFilesInTheCache) {
    // Made before the table because the "closed port" row captures it by reference and reads it
    // when its turn comes.
    const std::string closedHost = ClosedPortHost();
    const Case cases[] = {
        {"list 500",
         [](PublisherServer& s) { s.SetList(500, "{}"); },
         {"[Tundrel] Cross Ads fetch failed: HTTP/1.1 500 Internal Server Error"},
         nullptr,
         true,
         0,
         0},
        {"list 404",
         [](PublisherServer& s) { s.SetList(404, "nothing here"); },
         {"[Tundrel] Cross Ads fetch failed: HTTP/1.1 404 Not Found"},
         nullptr,
         true,
         0,
         0},
        {"closed port",
         [&](PublisherServer&) { CrossAdvSettings::SetPublisherHost(closedHost); },
         {"[Tundrel] Cross Ads fetch failed: Cannot connect to destination host"},
         nullptr,
         true,
         0,
         0},
        {"malformed JSON",
         [](PublisherServer& s) { s.SetList(200, R"({"data": [{"title": )"); },
         {"[Tundrel] Cross Ads reply could not be read: the reply is not valid JSON"},
         nullptr,
         true,
         0,
         0},
        {"not a record",
         [](PublisherServer& s) { s.SetList(200, "[]"); },
         {"[Tundrel] Cross Ads reply could not be read: the reply is not a JSON record"},
         nullptr,
         true,
         0,
         0},
        {"empty data",
         [](PublisherServer& s) { s.SetList(200, R"({"status": 1, "data": []})"); },
         {},
         nullptr,
         true,
         0,
         0},
        {"missing data",
         [](PublisherServer& s) { s.SetList(200, R"({"status": 1})"); },
         {},
         nullptr,
         true,
         0,
         0},
        {"oversized list",
         [](PublisherServer& s) {
             // One app's record is already longer than 64 bytes, so the list itself is refused.
             // The rig's destructor resets the settings at the end of the row, which keeps the
             // tiny limit away from the rows after it.
             CrossAdvLimits limits;
             limits.maxReplyBytes = 64;
             CrossAdvSettings::SetLimits(limits);
             s.SetList(200, PublisherServer::Reply({s.App("a", {"/img/4x3/a.png"}, {})}));
         },
         {"[Tundrel] Cross Ads fetch failed: reply larger than the allowed size"},
         nullptr,
         true,
         0,
         0},
        // An item without media is passed over in silence: no event, nothing shown.
        {"item without media",
         [](PublisherServer& s) { s.SetList(200, R"({"data": [{"title": "Bare"}, 3]})"); },
         {"[Tundrel] Cross Ads left out 1 entries of the reply's data that are not records"},
         nullptr,
         false,
         0,
         0},
        // Same last segment in two apps: two files, each app's own pixels.
        {"same file name",
         [](PublisherServer& s) {
             // Names taken from the last segment alone would let app b overwrite app a and leave
             // one image and one video; the two of each expected below rule that out.
             s.SetList(200,
                       PublisherServer::Reply({s.App("a", {"/img/4x3/a/banner.png"}, {"/vid/a/clip.mp4"}),
                                               s.App("b", {"/img/2x5/b/banner.png"}, {"/vid/b/clip.mp4"})}));
         },
         {},
         "Title a",
         false,
         2,
         2},
        // Last segments "", ".." and one with a query: each its own hashed file.
        {"odd last segments",
         [](PublisherServer& s) {
             s.SetList(
                 200,
                 PublisherServer::Reply({s.App(
                     "a", {"/img/4x3/", "/img/4x3/..", "/img/4x3/banner.png?v=2", "/img/4x3/banner.png?v=3"},
                     {"/vid/", "/vid/a/..", "/vid/a/clip.mp4?v=2"})}));
         },
         {},
         "Title a",
         false,
         3,
         3},
        // Other schemes are never fetched or opened; the rest of the item still works.
        {"non-http schemes",
         [](PublisherServer& s) {
             // The refused URLs stand before the good one, so a download loop that stopped at the
             // first refusal would leave no image instead of one. The only video is refused, hence
             // no video file.
             json app = s.App("a", {"file:///etc/passwd", "ftp://127.0.0.1/x.png", "/img/4x3/a.png"},
                              {"file:///etc/hostname"});
             // No log line is expected for this link: it matters at a tap, and this row never
             // taps.
             app["click_url"] = "javascript:alert(1)";
             // An impression belongs to a successful show, so its line in the log also depends on
             // the good image above being shown.
             app["imp_url"] = "file:///tmp/impression";
             s.SetList(200, PublisherServer::Reply({app}));
         },
         {"[Tundrel] Cross Ads skipped a media URL that is not http or https: file:///etc/passwd",
          "[Tundrel] Cross Ads skipped a media URL that is not http or https: ftp://127.0.0.1/x.png",
          "[Tundrel] Cross Ads skipped a media URL that is not http or https: file:///etc/hostname",
          "[Tundrel] Cross Ads skipped an impression URL that is not http or https: file:///tmp/impression"},
         "Title a",
         false,
         1,
         0},
        {"oversized media",
         [](PublisherServer& s) {
             // The same large body is asked for once as an image and once as a video, so both
             // limits are needed. A small file follows it in each list, and the one image and one
             // video expected show that the rest is still downloaded.
             CrossAdvLimits limits;
             limits.maxImageBytes = 10000;
             limits.maxVideoBytes = 10000;
             CrossAdvSettings::SetLimits(limits);
             s.SetList(200, PublisherServer::Reply(
                                {s.App("a", {"/huge", "/img/4x3/a.png"}, {"/huge", "/vid/a.mp4"})}));
         },
         {"Error while Receiving: reply larger than the allowed size"},
         "Title a",
         false,
         1,
         1},
        {"media that fail",
         [](PublisherServer& s) {
             // App a ends with no usable image, one body being no picture and the other a 404. The
             // presenter's first turn falls on a, so it stays hidden without a failure event even
             // though b's image is cached; b's turn would come 3 seconds later.
             s.SetList(200, PublisherServer::Reply({s.App("a", {"/vid/not-an-image.png", "/missing.png"}, {}),
                                                    s.App("b", {"/img/2x2/b.png"}, {"/missing.mp4"})}));
         },
         {"Error while Receiving: HTTP/1.1 404 Not Found"},
         nullptr,
         false,
         1,
         0},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the rig so that it outlives it: the rig's destructor waits for running
        // tasks, and those may still be talking to this server.
        PublisherServer server;
        CrossAdvRig rig;
        // Set before arrange, because the "closed port" row replaces this host with its own.
        CrossAdvSettings::SetPublisherHost(server.Url(""));
        c.arrange(server);
        // Starts the fetch, so the host, the limits and the reply must all be in place by now.
        ASSERT_TRUE(rig.Boot());
        ASSERT_TRUE(rig.RunUntilFetched());
        ASSERT_TRUE(rig.Load("Promo", SceneOf(ImageUIObjects(1, "Promo"))));
        // The presenter starts in this frame; as the fetch has already ended, its first show is
        // decided here.
        rig.engine->RunFrame();
        auto* promo = Find<CrossAdvImageUI>(*rig.engine, "Promo");
        if (c.shownTitle) {
            EXPECT_TRUE(promo->ShowSuccess);
            EXPECT_EQ(promo->can_show->alpha, 1.0f);
            EXPECT_EQ(promo->txt_Name->text(), c.shownTitle);
        } else {
            EXPECT_FALSE(promo->ShowSuccess);
            EXPECT_EQ(promo->can_show->alpha, 0.0f);
            // The label is still empty, so a hidden presenter has not been half filled either.
            EXPECT_EQ(promo->txt_Name->text(), "");
        }
        EXPECT_EQ(rig.log.Contains("show ads failed"), c.failureEvent);
        for (const std::string& line : c.logs) EXPECT_TRUE(rig.log.Contains(line)) << line;

        // Every file written is directly in one of the two cache folders.
        std::size_t images = 0, videos = 0;
        // Walks the whole persistent data folder, not just the two cache folders, so a name that
        // climbed out of them but stayed in the data folder is found.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(rig.data.path())) {
            if (entry.is_directory()) continue;
            const auto parent = entry.path().parent_path();
            // The comparison adds 1 or 0. Only the direct parent counts, so a file in a subfolder
            // of a cache folder fails the check below.
            images += parent == rig.ImageFolder();
            videos += parent == rig.VideoFolder();
            EXPECT_TRUE(parent == rig.ImageFolder() || parent == rig.VideoFolder()) << entry.path();
        }
        EXPECT_EQ(images, c.imageFiles);
        EXPECT_EQ(videos, c.videoFiles);
    }
}

// The list holds one app, so the image and the video presenter both show it and both carry its
// link.
TEST(CrossAdvFailures, ALinkOfAnotherSchemeIsNotOpenedByATap) {
    PublisherServer server;
    CrossAdvRig rig;
    CrossAdvSettings::SetPublisherHost(server.Url(""));
    json app = server.App("a", {"/img/4x3/a.png"}, {"/vid/a.mp4"});
    app["click_url"] = "file:///etc/passwd";
    server.SetList(200, PublisherServer::Reply({app}));
    ASSERT_TRUE(rig.Boot());
    ASSERT_TRUE(rig.RunUntilFetched());
    // The image presenter's objects take ids 1 to 4, so the video starts at 10 to keep ids apart.
    ASSERT_TRUE(rig.Load("Promo", SceneOf(ImageUIObjects(1, "Image") + "," + VideoUIObject(10, "Video"))));
    rig.engine->RunFrame();
    auto* image = Find<CrossAdvImageUI>(*rig.engine, "Image");
    auto* video = Find<CrossAdvVideoUI>(*rig.engine, "Video");
    ASSERT_TRUE(image->ShowSuccess && video->ShowSuccess);
    // Click succeeds because the button works and its listener runs; the link is turned down after
    // that, inside the listener.
    EXPECT_TRUE(image->btn_AdClick->Click());
    EXPECT_TRUE(video->btn_AdClick->Click());
    EXPECT_TRUE(platform::Application::openedUrls().empty());
    // One line for each of the two taps.
    EXPECT_EQ(rig.log.Count("file:///etc/passwd"), 2);
}

}  // namespace
