/*
 * Builds a request address from a configured host, fetches it on a worker and extracts the
 * translated text from the JSON reply. TranslateText and TranslateListText both go through
 * RunAsync and Translate, so a failure at any step surfaces when the caller reads the future. The
 * host is shared state behind a mutex and must be set before a request runs, since BuildUrl reads
 * it on the worker at that moment.
 */
#include "framework/translation/WebTranslateAPI.h"

#include <nlohmann/json.hpp>

#include "platform/core/Tasks.h"
#include "platform/values/TextUtil.h"
#include "platform/web/HttpClient.h"
#include "platform/web/Url.h"

namespace Morvane::Utilities {
namespace {

// Guards g_host, which workers read while another thread may be setting it.
std::mutex g_mutex;
std::string g_host;

// https anywhere; plain http only towards this machine (tests). The host is
// parsed, so "http://127.evil.example" or "http://127.0.0.1@evil.example" is
// not taken for a loopback address.
bool AllowedHost(const std::string& host) {
    std::optional<platform::UrlParts> parts = platform::ParseUrl(host);
    if (!parts) return false;
    return parts->scheme == "https" || (parts->scheme == "http" && platform::IsLoopbackHost(parts->host));
}

// Blocks until the reply is there, so it is called from inside RunAsync work.
std::string Translate(const std::string& source, const std::string& target, const std::string& text) {
    const std::string url = WebTranslateAPI::BuildUrl(source, target, text);
    platform::HttpResponse reply = platform::HttpClient::Get(url);
    if (!reply.ok()) throw TranslateError("translation request failed: " + reply.error);
    return WebTranslateAPI::GetTextTranslatedFromJson(reply.text());
}

// Returns at least one piece, and keeps empty ones: a text ending in the mark yields an empty last
// piece. The mark must not be empty, or start would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& mark) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(mark, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + mark.size();
    }
}

// Runs `work` on the worker pool and hands its value or its error to a future.
template <class T, class F>
std::future<T> RunAsync(F work) {
    // Shared with the task, because this function may return before the work is done.
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> future = promise->get_future();
    platform::Task::Run([promise, work = std::move(work)]() mutable {
        try {
            promise->set_value(work());
        } catch (...) {
            // Catches everything, so that the future rethrows the error in the caller instead of
            // it escaping into the pool.
            promise->set_exception(std::current_exception());
        }
    });
    return future;
}

}  // namespace

// Trailing slashes go because urlTemplate starts with one. The address is not checked here;
// BuildUrl does that for each request.
void WebTranslateAPI::SetHost(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    std::lock_guard lock(g_mutex);
    g_host = std::move(host);
}

std::string WebTranslateAPI::Host() {
    std::lock_guard lock(g_mutex);
    return g_host;
}

std::string WebTranslateAPI::BuildUrl(const std::string& sourceLanguage, const std::string& targetLanguage,
                                      const std::string& text) {
    const std::string host = Host();
    if (host.empty()) throw TranslateError("translation host not set");
    if (!AllowedHost(host)) throw TranslateError("translation host must be an https address");
    // Every value is escaped, the language ids too, so none can add to the query.
    std::string path = urlTemplate;
    // Replaces the first match. The template must contain the placeholder, or replace throws
    // std::out_of_range. The text is filled in last, so nothing in it is searched for
    // placeholders.
    auto fill = [&path](const std::string& placeholder, const std::string& value) {
        path.replace(path.find(placeholder), placeholder.size(), platform::UriEscapeDataString(value));
    };
    fill("{0}", sourceLanguage);
    fill("{1}", targetLanguage);
    fill("{2}", text);
    return host + path;
}

std::string WebTranslateAPI::GetTextTranslatedFromJson(const std::string& json) {
    // With exceptions switched off, bad JSON comes back as a discarded value and can be reported
    // as a TranslateError like any other wrong shape.
    nlohmann::json reply = nlohmann::json::parse(json, nullptr, false);
    if (reply.is_discarded() || !reply.is_array() || reply.empty() || !reply[0].is_array())
        throw TranslateError("malformed translation reply");
    std::string out;
    // A reply of [[["Hallo ","Hello "],["Welt","world"]]] gives "Hallo Welt". An empty first array
    // gives an empty string.
    for (const auto& segment : reply[0]) {
        if (!segment.is_array() || segment.empty() || !segment[0].is_string())
            throw TranslateError("malformed translation reply");
        out += segment[0].get<std::string>();
    }
    return out;
}

std::future<std::string> WebTranslateAPI::TranslateText(std::string sourceLanguage,
                                                        std::string targetLanguage, std::string text) {
    // Captured by copy, since the parameters are gone by the time the worker uses them.
    return RunAsync<std::string>([=] { return Translate(sourceLanguage, targetLanguage, text); });
}

std::future<std::vector<std::string>> WebTranslateAPI::TranslateListText(std::string sourceLanguage,
                                                                         std::string targetLanguage,
                                                                         std::vector<std::string> texts) {
    return RunAsync<std::vector<std::string>>([=] {
        std::string joined;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i) joined += splitMark;
            joined += texts[i];
        }
        std::vector<std::string> pieces = Split(Translate(sourceLanguage, targetLanguage, joined), splitMark);
        // Three texts travel with two marks and must return as three pieces. A text that itself
        // contains the mark also breaks the count. Failing is better than pairing translations
        // with the wrong texts.
        if (pieces.size() != texts.size())
            throw TranslateError("translated list came back with " + std::to_string(pieces.size()) +
                                 " texts instead of " + std::to_string(texts.size()));
        return pieces;
    });
}

}  // namespace Morvane::Utilities
