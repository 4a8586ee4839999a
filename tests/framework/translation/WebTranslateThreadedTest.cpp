// The translation client against a loopback server: the request is checked
// byte for byte, and replies, lists, altered separators, HTTP errors, a
// closed port and malformed replies give a value or a clear error.

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "framework/translation/WebTranslateAPI.h"
#include "tests/support/LoopbackServer.h"

using Morvane::Utilities::TranslateError;
using Morvane::Utilities::WebTranslateAPI;
using namespace std::chrono_literals;

namespace {

class FakeService {
public:
    FakeService() {
        server.Get("/translate_a/single", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            targets.push_back(req.target);
            res.status = status;
            res.set_content(reply, "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
        WebTranslateAPI::SetHost("http://127.0.0.1:" + std::to_string(port));
    }
    ~FakeService() {
        server.stop();
        thread.join();
        WebTranslateAPI::SetHost("");
    }
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex);
        return targets;
    }

    httplib::Server server;
    std::mutex mutex;
    std::vector<std::string> targets;
    std::string reply;
    int status = 200;
    int port = 0;
    std::thread thread;
};

// A shared future keeps the reply's state (and the error in it) until the
// caller lets it go, while std::future::get lets go as the error leaves it.
// The tests hold it until after they have read a thrown error: the worker may
// drop its promise last, and only the state's release orders the test's reads
// of the error before the worker destroys it (the error's own reference count
// lives in libstdc++, where ThreadSanitizer cannot see it).
template <class T>
T Await(const std::shared_future<T>& f) {
    EXPECT_EQ(f.wait_for(5s), std::future_status::ready);
    return f.get();
}
// For calls that are to succeed.
template <class T>
T Await(std::future<T>&& f) {
    return Await(f.share());
}

TEST(WebTranslate, RequestEscapesEveryValueAndJoinsTheSegments) {
    FakeService s;
    s.reply =
        R"([[["Xin ","Hello ",null,null,1],["chào & bạn","you",null,null,1],["!","!",null,null,1]],null,"en"])";
    EXPECT_EQ(Await(WebTranslateAPI::TranslateText("en", "vi&x=1", "Hello + you #1 & all")),
              "Xin chào & bạn!");
    ASSERT_EQ(s.Targets().size(), 1u);
    EXPECT_EQ(
        s.Targets()[0],
        "/translate_a/single?client=gtx&sl=en&tl=vi%26x%3D1&dt=t&q=Hello%20%2B%20you%20%231%20%26%20all");
}

TEST(WebTranslate, ListTravelsAsOneTextAndSplitsBack) {
    FakeService s;
    s.reply = R"([[["một{$$$$$}","one{$$$$$}"],["{$$$$$}hai","two"]]])";
    auto list = Await(WebTranslateAPI::TranslateListText("en", "vi", {"one", "", "two"}));
    EXPECT_EQ(list, (std::vector<std::string>{"một", "", "hai"}));
    EXPECT_EQ(
        s.Targets()[0],
        "/translate_a/single?client=gtx&sl=en&tl=vi&dt=t&q=one%7B%24%24%24%24%24%7D%7B%24%24%24%24%24%7Dtwo");

    s.reply = R"([[["một"]]])";
    auto single = Await(WebTranslateAPI::TranslateListText("en", "vi", {"one"}));
    EXPECT_EQ(single, std::vector<std::string>{"một"});
}

struct FailureCase {
    const char* name;
    int status;
    const char* reply;
    const char* error;  // beginning of the error text
    bool list = false;  // sends a list of two texts instead of one text
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class WebTranslateFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WebTranslateFailures, FailTheFutureWithAClearError) {
    const FailureCase c = GetParam();
    FakeService s;
    s.status = c.status;
    s.reply = c.reply;
    std::shared_future<std::vector<std::string>> list;
    std::shared_future<std::string> text;
    if (c.list)
        list = WebTranslateAPI::TranslateListText("en", "vi", {"a", "b"}).share();
    else
        text = WebTranslateAPI::TranslateText("en", "vi", "x").share();
    try {
        if (c.list)
            Await(list);
        else
            Await(text);
        ADD_FAILURE() << "no error";
    } catch (const TranslateError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebTranslateFailures,
    ::testing::Values(FailureCase{"http_error", 503, "busy", "translation request failed: HTTP/1.1 503"},
                      FailureCase{"not_json", 200, "<html>", "malformed translation reply"},
                      FailureCase{"wrong_shape", 200, R"({"a": 1})", "malformed translation reply"},
                      FailureCase{"segment_not_text", 200, R"([[[1, 2]]])", "malformed translation reply"},
                      FailureCase{"altered_separator", 200, R"([[["a{$$$$ $}b"]]])",
                                  "translated list came back with 1 texts instead of 2", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebTranslate, ClosedPortAndMissingOrPlainHostFail) {
    int port;
    {
        FakeService s;
        port = s.port;
    }
    WebTranslateAPI::SetHost("http://127.0.0.1:" + std::to_string(port));
    auto closed = WebTranslateAPI::TranslateText("en", "vi", "x").share();
    EXPECT_THROW(Await(closed), TranslateError);
    WebTranslateAPI::SetHost("");
    auto missing = WebTranslateAPI::TranslateText("en", "vi", "x").share();
    EXPECT_THROW(Await(missing), TranslateError);
    WebTranslateAPI::SetHost("http://example.invalid");
    EXPECT_THROW(WebTranslateAPI::BuildUrl("en", "vi", "x"), TranslateError);
    WebTranslateAPI::SetHost("");
}

// Plain http is allowed only towards a real loopback address: look-alikes
// are refused before any request is sent (a broken rule would try to resolve
// them and fail with a different text).
TEST(WebTranslate, PlainHttpHostMustBeARealLoopbackAddress) {
    for (const char* host :
         {"http://127.evil.example", "http://127.0.0.1.evil.example", "http://127.0.0.1@evil.example",
          "http://localhost.evil.example", "http://[::2]", "ftp://127.0.0.1", "127.0.0.1:80"}) {
        WebTranslateAPI::SetHost(host);
        auto f = WebTranslateAPI::TranslateText("en", "vi", "x").share();
        try {
            Await(f);
            ADD_FAILURE() << host;
        } catch (const TranslateError& e) {
            EXPECT_STREQ(e.what(), "translation host must be an https address") << host;
        }
    }
    for (const char* host : {"http://127.0.0.1:9", "http://127.45.6.7", "http://localhost:9",
                             "http://[::1]:9", "https://translate.example"}) {
        WebTranslateAPI::SetHost(host);
        EXPECT_NO_THROW(WebTranslateAPI::BuildUrl("en", "vi", "x")) << host;
    }
    WebTranslateAPI::SetHost("");
}

// An https service that redirects to plain http is not followed.
TEST(WebTranslate, HttpsHostRedirectingToHttpFails) {
    FakeService plain;
    plain.reply = R"([[["plain"]]])";
    testsupport::LoopbackServer secure(true);
    const std::string target = "http://127.0.0.1:" + std::to_string(plain.port);
    secure.server().Get("/translate_a/single", [target](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(target + req.target);
    });
    secure.Start();
    WebTranslateAPI::SetHost("https://127.0.0.1:" + std::to_string(secure.port()));
    auto f = WebTranslateAPI::TranslateText("en", "vi", "x").share();
    try {
        Await(f);
        ADD_FAILURE() << "followed the redirect";
    } catch (const TranslateError& e) {
        EXPECT_STREQ(e.what(), "translation request failed: Redirect from https to http refused");
    }
    EXPECT_TRUE(plain.Targets().empty());
}

}  // namespace
