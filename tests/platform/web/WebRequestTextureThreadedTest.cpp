// Texture GETs against a loopback server: a PNG becomes a texture made on the
// main thread; bytes that are no image end as a data-processing error.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <thread>

#include "platform/core/Engine.h"
#include "platform/web/WebRequestTexture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestImages.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Polls for at least two seconds of sleeping, then returns the last state, so a stuck request
// fails the caller's assertion instead of hanging.
bool WaitDone(const WebRequest& r) {
    for (int i = 0; i < 1000 && !r.isDone(); ++i) std::this_thread::sleep_for(2ms);
    return r.isDone();
}

TEST(WebRequestTexture, ImagesBecomeTexturesAndOtherBytesADataProcessingError) {
    const auto png = testsupport::MakePng(7, 4);  // before the server, which serves it until it stops
    testsupport::LoopbackServer s;
    s.server().Get("/banner.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    s.server().Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>moved</html>", "text/html");
    });
    s.Start();
    Engine engine;

    auto good = WebRequestTexture::GetTexture(s.Url("/banner.png"));
    good->Send();
    ASSERT_TRUE(WaitDone(*good));
    EXPECT_EQ(good->result(), WebRequest::Result::Success);
    // Called from the test's own thread, which plays the main thread here, after the transfer has
    // ended.
    Texture2D* texture = WebRequestTexture::GetContent(*good);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 7);
    EXPECT_EQ(texture->height, 4);
    // The texture takes its name from the last part of the URL's path.
    EXPECT_EQ(texture->name(), "banner.png");
    EXPECT_EQ(WebRequestTexture::GetContent(*good), texture);  // made once

    auto bad = WebRequestTexture::GetTexture(s.Url("/page.png"));
    bad->Send();
    ASSERT_TRUE(WaitDone(*bad));
    // The transfer itself succeeded, as the status 200 below shows; only the decoding failed. The
    // separate result lets a caller tell an unusable image from a network failure.
    EXPECT_EQ(bad->result(), WebRequest::Result::DataProcessingError);
    EXPECT_EQ(bad->error(), "Data Processing Error: not a PNG or JPEG image");
    EXPECT_EQ(WebRequestTexture::GetContent(*bad), nullptr);
    EXPECT_EQ(bad->responseCode(), 200);
}

// Linux gives ru_maxrss in KiB, so dividing by 1024 gives MiB. It is the highest value so far and
// does not fall when memory is freed, so even a short-lived large allocation shows.
long PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

TEST(WebRequestTexture, AnImageDeclaringAHugeTextChunkFailsWithoutTakingTheMemory) {
    // 51 bytes: a PNG header, then a text chunk that declares almost 2 GiB.
    const auto bytes = testsupport::WithDeclaredChunk(testsupport::MakePng(7, 4), "zTXt", 0x7ffffff0u);
    testsupport::LoopbackServer s;
    s.server().Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(bytes.begin(), bytes.end()), "image/png");
    });
    s.Start();
    Engine engine;
    // Read after the server and engine are up, so their start-up is not charged to the request.
    const long before = PeakRssMiB();

    auto request = WebRequestTexture::GetTexture(s.Url("/icon.png"));
    request->Send();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::DataProcessingError);
    EXPECT_EQ(request->error(), "Data Processing Error: bad PNG: read beyond end of data");
    EXPECT_EQ(WebRequestTexture::GetContent(*request), nullptr);
    // Reserving and touching the declared size would add nearly 2048 MiB; 32 leaves room for the
    // ordinary cost of a request.
    EXPECT_LT(PeakRssMiB() - before, 32);
}

}  // namespace
