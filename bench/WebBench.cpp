// A 1 MiB download from a loopback server: through the engine's web request
// (worker pool, polled like a routine would), through the blocking HTTP
// client, and through a bare libcurl easy transfer of the same bytes, which
// is the baseline a user would otherwise write.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <thread>
#include <vector>

#include "platform/web/HttpClient.h"
#include "platform/web/WebRequest.h"

namespace {

// 1 << 20 is 1,048,576 bytes. The same constant sizes the served blob, checks each reply and
// scales the throughput, so the three stay in step.
constexpr std::size_t kBytes = 1 << 20;

// The constructor returns only once the server is listening, so a caller can use url at once. The
// handler reads blob from the server's thread, so blob must stay unchanged while that thread runs.
struct Server {
    Server() : blob(kBytes, 'x') {
        // Repeats the alphabet: byte 25 is 'z' and byte 26 is 'a' again.
        for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>('a' + i % 26);
        server.Get("/blob", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(blob, "application/octet-stream");
        });
        // Binding comes before the thread starts, so the free port the system picked is already
        // known when url is built.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        url = "http://127.0.0.1:" + std::to_string(port) + "/blob";
    }
    ~Server() {
        // Stopping makes listen_after_bind return. Without it the join would wait forever, and
        // destroying an unjoined thread would end the program.
        server.stop();
        thread.join();
    }
    std::string blob;
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::string url;
};

// Built on the first call and shared by the three benchmarks until the program exits.
Server& Shared() {
    static Server s;
    return s;
}

void BM_Download_WebRequest(benchmark::State& state) {
    // Copying the URL before the loop also starts the server, which keeps its startup out of the
    // timing.
    const std::string url = Shared().url;
    for (auto _ : state) {
        auto request = platform::WebRequest::Get(url);
        auto wait = request->Send();
        while (wait->keepWaiting()) std::this_thread::yield();
        if (request->data().size() != kBytes) state.SkipWithError("short reply");
        benchmark::DoNotOptimize(request->data().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
// Real time, because the transfer runs on other threads while this one polls.
BENCHMARK(BM_Download_WebRequest)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Download_HttpClient(benchmark::State& state) {
    const std::string url = Shared().url;
    for (auto _ : state) {
        platform::HttpResponse r = platform::HttpClient::Get(url);
        if (r.body.size() != kBytes) state.SkipWithError("short reply");
        benchmark::DoNotOptimize(r.body.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Download_HttpClient)->Unit(benchmark::kMicrosecond)->UseRealTime();

// libcurl calls this once per received chunk, so it appends. Returning anything but size * count
// would make libcurl abort the transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::vector<std::uint8_t>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

void BM_Download_BareCurl(benchmark::State& state) {
    const std::string url = Shared().url;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    for (auto _ : state) {
        // A fresh body per pass: a reused one would hold 2 MiB after the second download and fail
        // the size check.
        std::vector<std::uint8_t> body;
        // A new handle per pass has no open connection to reuse, so each download also pays for
        // connecting.
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        // Blocks until the transfer ends, running Append on this thread.
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        if (body.size() != kBytes) state.SkipWithError("short reply");
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Download_BareCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
