// The HTTP client against a loopback server started by the test: replies,
// errors, refused schemes, a closed port and a routine waiting for a request.

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "platform/core/Engine.h"
#include "platform/web/HttpClient.h"
#include "platform/web/WebRequest.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

class LoopbackServer {
public:
    LoopbackServer() {
        server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hi " + req.get_param_value("q"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST(HttpClient, GetsBodiesAndReportsErrors) {
    LoopbackServer s;
    HttpResponse ok = HttpClient::Get(s.Url("/hello?q=a%26b"));
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.statusCode, 200);
    EXPECT_EQ(ok.text(), "hi a&b");

    HttpResponse missing = HttpClient::Get(s.Url("/missing"));
    EXPECT_EQ(missing.result, HttpResponse::Result::ProtocolError);
    EXPECT_EQ(missing.statusCode, 404);
    EXPECT_EQ(missing.text(), "nope");

    HttpRequestOptions small;
    small.maxBodyBytes = 100;
    HttpResponse big = HttpClient::Get(s.Url("/big"), small);
    EXPECT_EQ(big.result, HttpResponse::Result::ConnectionError);
    EXPECT_EQ(big.error, "reply larger than the allowed size");

    HttpResponse file = HttpClient::Get("file:///etc/passwd");
    EXPECT_EQ(file.result, HttpResponse::Result::ConnectionError);
    EXPECT_EQ(file.error, "only http and https addresses are allowed");
}

TEST(HttpClient, ClosedPortIsAConnectionError) {
    int port;
    {
        LoopbackServer s;
        port = s.port;
    }
    HttpResponse r = HttpClient::Get("http://127.0.0.1:" + std::to_string(port) + "/hello");
    EXPECT_EQ(r.result, HttpResponse::Result::ConnectionError);
    EXPECT_FALSE(r.error.empty());
}

Routine Fetch(std::shared_ptr<WebRequest> request, std::string* out) {
    co_yield request->Send();
    *out = request->text();
}

TEST(WebRequest, RoutineWaitsForTheReplyOnTheMainThread) {
    LoopbackServer s;
    Engine engine;
    auto host = engine.CreateObject("host")->AddComponent<Behaviour>();
    std::string got;
    auto request = WebRequest::Get(s.Url("/hello?q=x"));
    host->StartRoutine(Fetch(request, &got));
    for (int i = 0; i < 500 && got.empty(); ++i) {
        engine.RunFrame();
        if (got.empty()) std::this_thread::sleep_for(2ms);  // the reply crosses a real thread
    }
    EXPECT_EQ(got, "hi x");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->responseCode(), 200);
}

}  // namespace
