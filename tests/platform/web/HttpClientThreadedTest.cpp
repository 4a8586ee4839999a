// The HTTP client and the engine's web request against loopback servers
// started by the test: each result kind with its error text, the body and
// time limits, aborts, redirects (followed, refused for other schemes, never
// from https down to http), and a routine waiting on the main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/web/HttpClient.h"
#include "platform/web/WebRequest.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;
using namespace std::chrono_literals;
using testsupport::LoopbackServer;

namespace {

// The same routes serve the plain and the TLS server. Redirects given as a path stay on the server
// that answered, so "/hop" tests http on one and https on the other.
void AddRoutes(httplib::Server& server) {
    server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
        // The parameter arrives decoded: "q=a%26b" gives "a&b", where an unescaped & would have
        // ended the value.
        res.set_content("hi " + req.get_param_value("q"), "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(800ms);
        res.set_content("late", "text/plain");
    });
    server.Get("/slow-hop", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(300ms);
        res.set_redirect("/slow-hop-2");
    });
    server.Get("/slow-hop-2", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(300ms);
        res.set_content("late", "text/plain");
    });
    server.Get("/hop",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello?q=hop"); });
    // The target is a local file, so a client that followed any scheme would return its content as
    // the body.
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/x");
    });
    // Redirects to itself without end, so only the client's own limit on redirects can finish the
    // request.
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
}

struct Case {
    const char* path;
    HttpResponse::Result result;
    // For a redirect that is not followed this is the status of the last reply received, 302, not
    // 0.
    long status;
    const char* error;
    const char* body;
};

TEST(HttpClient, ResultKindsAndErrorTexts) {
    LoopbackServer s;
    AddRoutes(s.server());
    s.Start();
    const Case cases[] = {
        {"/hello?q=a%26b", HttpResponse::Result::Success, 200, "", "hi a&b"},
        {"/missing", HttpResponse::Result::ProtocolError, 404, "HTTP/1.1 404 Not Found", "nope"},
        {"/hop", HttpResponse::Result::Success, 200, "", "hi hop"},
        {"/to-file", HttpResponse::Result::ConnectionError, 302, "Unsupported Protocol", ""},
        {"/to-ftp", HttpResponse::Result::ConnectionError, 302, "Unsupported Protocol", ""},
        {"/loop", HttpResponse::Result::ConnectionError, 302, "Redirect limit exceeded", ""},
    };
    // A 404 still delivers its body, "nope", while a failed redirect leaves the body empty.
    for (const Case& c : cases) {
        HttpResponse r = HttpClient::Get(s.Url(c.path));
        EXPECT_EQ(r.result, c.result) << c.path;
        EXPECT_EQ(r.statusCode, c.status) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
        EXPECT_EQ(r.text(), c.body) << c.path;
    }
    // The final address is the one that answered after the redirect, not the one asked for.
    EXPECT_EQ(HttpClient::Get(s.Url("/hop")).finalUrl, s.Url("/hello?q=hop"));

    HttpRequestOptions small;
    small.maxBodyBytes = 100;
    HttpResponse big = HttpClient::Get(s.Url("/big"), small);
    // The 4096 bytes exceed the limit of 100, and the reply counts as failed rather than as a
    // success with a shortened body.
    EXPECT_EQ(big.result, HttpResponse::Result::ConnectionError);
    EXPECT_EQ(big.error, "reply larger than the allowed size");

    HttpRequestOptions quick;
    quick.timeout = 200ms;
    HttpResponse late = HttpClient::Get(s.Url("/slow"), quick);
    EXPECT_EQ(late.result, HttpResponse::Result::ConnectionError);
    EXPECT_EQ(late.error, "Request timeout");
    // The limit covers the redirects too: two hops of 300 ms each exceed 500 ms.
    quick.timeout = 500ms;
    HttpResponse lateHops = HttpClient::Get(s.Url("/slow-hop"), quick);
    EXPECT_EQ(lateHops.error, "Request timeout");

    // No server takes part here: two schemes are refused, one address has no scheme and one has no
    // host, and all four give the same error.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/hello", "http://"}) {
        HttpResponse refused = HttpClient::Get(url);
        EXPECT_EQ(refused.result, HttpResponse::Result::ConnectionError) << url;
        EXPECT_EQ(refused.error, "Unsupported Protocol") << url;
    }
}

TEST(HttpClient, ClosedPortIsAConnectionError) {
    // The port outlives the block but the server does not, which leaves an address where a
    // listener has just stopped.
    int port;
    {
        LoopbackServer s;
        s.Start();
        port = s.port();
    }
    HttpResponse r = HttpClient::Get("http://127.0.0.1:" + std::to_string(port) + "/hello");
    EXPECT_EQ(r.result, HttpResponse::Result::ConnectionError);
    EXPECT_EQ(r.error, "Cannot connect to destination host");
}

TEST(HttpClient, HttpsRedirectsNeverGoDownToHttp) {
    LoopbackServer plain;
    AddRoutes(plain.server());
    plain.Start();
    LoopbackServer secure(true);
    AddRoutes(secure.server());
    // Taken after `plain` has started and copied into the handler below.
    const std::string downgrade = plain.Url("/hello?q=plain");
    secure.server().Get("/down", [downgrade](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(downgrade);
    });
    secure.Start();
    // Upgrading is fine: http to https is followed.
    const std::string upgrade = secure.Url("/hello?q=tls");
    // This route is added last because its target is the address of the secure server, taken once
    // that server has started.
    plain.server().Get(
        "/up", [upgrade](const httplib::Request&, httplib::Response& res) { res.set_redirect(upgrade); });

    // Proves first that the TLS connection itself works, so the refusal further down cannot come
    // from a failed handshake.
    HttpResponse direct = HttpClient::Get(secure.Url("/hello?q=tls"));
    ASSERT_TRUE(direct.ok()) << direct.error;
    EXPECT_EQ(direct.text(), "hi tls");
    EXPECT_EQ(HttpClient::Get(secure.Url("/hop")).text(), "hi hop");
    EXPECT_EQ(HttpClient::Get(plain.Url("/up")).text(), "hi tls");

    HttpResponse down = HttpClient::Get(secure.Url("/down"));
    EXPECT_EQ(down.result, HttpResponse::Result::ConnectionError);
    EXPECT_EQ(down.error, "Redirect from https to http refused");
    // Following the redirect would have given "hi plain"; the empty body shows that nothing from
    // the http server was passed on.
    EXPECT_TRUE(down.body.empty());
}

// The request is taken by value so that the coroutine frame shares its ownership while suspended.
// `out` is a plain pointer, so the string must outlive the routine.
Routine Fetch(std::shared_ptr<WebRequest> request, std::string* out) {
    co_yield request->Send();
    *out = request->text();
}

TEST(WebRequest, RoutineWaitsForTheReplyOnTheMainThread) {
    LoopbackServer s;
    AddRoutes(s.server());
    s.Start();
    Engine engine;
    auto host = engine.CreateObject("host")->AddComponent<Behaviour>();
    std::string got;
    auto request = WebRequest::Get(s.Url("/hello?q=x"));
    // A request reports InProgress even before it is sent, so this value alone does not mean that
    // a transfer is running.
    EXPECT_EQ(request->result(), WebRequest::Result::InProgress);
    host->StartRoutine(Fetch(request, &got));
    // The routine resumes only while frames run, so the loop keeps running them. It gives up after
    // 500 rounds, at least a second of sleeping, and the check below then reports the missing
    // text.
    for (int i = 0; i < 500 && got.empty(); ++i) {
        engine.RunFrame();
        if (got.empty()) std::this_thread::sleep_for(2ms);  // the reply crosses a real thread
    }
    EXPECT_EQ(got, "hi x");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
}

// A reply that trickles for seconds, reporting when the client went away.
struct Trickle {
    // Both fields are written on a server thread and read by the test's thread, hence atomic.
    std::atomic<bool> clientGone{false};
    std::atomic<int> chunks{0};
    void Route(httplib::Server& server) {
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                // With a client that stays, 100 chunks 30 ms apart take about three seconds, long
                // enough to be interrupted midway.
                for (int i = 0; i < 100; ++i) {
                    // The server learns that the client has gone only when it tries to send.
                    // Returning false then ends the reply as failed.
                    if (!sink.is_writable() || !sink.write("chunk", 5)) {
                        clientGone = true;
                        return false;
                    }
                    ++chunks;
                    std::this_thread::sleep_for(30ms);
                }
                sink.done();
                return true;
            });
        });
    }
};

// Sleeps for at least two seconds in total before giving up. The condition is evaluated once more
// at the end, so a change during the last sleep still counts.
bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 1000 && !condition(); ++i) std::this_thread::sleep_for(2ms);
    return condition();
}

TEST(WebRequest, AbortMidTransferEndsItAsAbortedAndDroppingTheRequestAbortsToo) {
    Trickle trickle;  // declared first so the server, still streaming to it, stops before it goes
    LoopbackServer s;
    trickle.Route(s.server());
    s.Start();
    auto request = WebRequest::Get(s.Url("/trickle"));
    auto wait = request->Send();
    // More than one chunk has been written by now, so the abort meets a running transfer and not a
    // connection still being opened.
    ASSERT_TRUE(WaitFor([&] { return trickle.chunks > 1; }));
    request->Abort();
    // The abort need not have taken effect when the call returns, so its end is awaited.
    ASSERT_TRUE(WaitFor([&] { return request->isDone(); }));
    EXPECT_FALSE(wait->keepWaiting());
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    // Chunks that had already arrived are not handed out after an abort.
    EXPECT_TRUE(request->data().empty());

    // A separate counter and server keep the first transfer's chunks and closed connection out of
    // this half.
    Trickle second;
    LoopbackServer s2;
    second.Route(s2.server());
    s2.Start();
    auto dropped = WebRequest::Get(s2.Url("/trickle"));
    // The wait is held apart from the request and must not keep it alive, or the reset below would
    // not drop the last owner.
    auto droppedWait = dropped->Send();
    ASSERT_TRUE(WaitFor([&] { return second.chunks > 1; }));
    dropped.reset();  // the last owner goes: the transfer stops, the routine's wait ends
    EXPECT_TRUE(WaitFor([&] { return !droppedWait->keepWaiting(); }));
    EXPECT_TRUE(WaitFor([&] { return second.clientGone.load(); }));
    // A transfer that ran to its end would have counted all 100 chunks.
    EXPECT_LT(second.chunks, 100);
}

}  // namespace
