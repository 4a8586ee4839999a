#include "platform/web/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {
namespace {

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::vector<std::uint8_t>* body;
    std::size_t limit;
    bool overflow = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

bool AllowedScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpRequestOptions& options) {
    HttpResponse response;
    if (!AllowedScheme(url)) {
        response.error = "only http and https addresses are allowed";
        return response;
    }
    InitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot create an HTTP handle";
        return response;
    }
    Sink sink{&response.body, options.maxBodyBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
    curl_easy_cleanup(curl);

    if (code != CURLE_OK) {
        response.result = HttpResponse::Result::ConnectionError;
        response.error = sink.overflow ? "reply larger than the allowed size"
                         : errorBuffer[0] ? std::string(errorBuffer)
                                          : std::string(curl_easy_strerror(code));
        response.body.clear();
        return response;
    }
    if (response.statusCode >= 400) {
        response.result = HttpResponse::Result::ProtocolError;
        response.error = "HTTP/1.1 " + std::to_string(response.statusCode);
        return response;
    }
    response.result = HttpResponse::Result::Success;
    return response;
}

Task HttpClient::GetAsync(std::string url, std::function<void(HttpResponse)> done, HttpRequestOptions options) {
    return Task::Run([url = std::move(url), done = std::move(done), options] {
        HttpResponse r = Get(url, options);
        if (done) done(std::move(r));
    });
}

}  // namespace platform
