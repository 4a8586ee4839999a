#pragma once
// A web request of the engine: a GET sent off the main thread whose outcome
// the main thread polls (isDone) or waits for in a routine
// (`co_yield request->Send();`). Keep the shared_ptr while it runs.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Routine.h"
#include "platform/web/HttpClient.h"

namespace platform {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);

    // Starts the request once; the returned wait ends when it is done.
    std::shared_ptr<CustomYieldInstruction> Send();
    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    const std::string& url() const { return m_url; }
    // Valid once done.
    const HttpResponse& response() const { return m_response; }
    HttpResponse::Result result() const { return m_response.result; }
    long responseCode() const { return m_response.statusCode; }
    std::string text() const { return m_response.text(); }
    const std::vector<std::uint8_t>& data() const { return m_response.body; }
    const std::string& error() const { return m_response.error; }
    HttpRequestOptions options;

private:
    explicit WebRequest(std::string url) : m_url(std::move(url)) {}
    std::string m_url;
    std::once_flag m_sent;
    HttpResponse m_response;
    std::atomic<bool> m_done{false};
};

}  // namespace platform
