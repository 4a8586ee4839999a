#pragma once
// A web request of the engine: a GET sent on the worker pool whose outcome the
// main thread polls (isDone) or waits for in a routine
// (`co_yield request->Send();`). Keep the shared_ptr while it runs; dropping
// the last one, or Dispose(), aborts a transfer still running.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Routine.h"
#include "platform/web/HttpClient.h"

namespace platform {

// Turns the downloaded bytes of a successful reply into content, on the
// worker thread (an image decoder, for instance). Its state is read on the
// main thread once the request is done.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;
    // Empty on success; otherwise the reason, and the request ends as a
    // data-processing error.
    virtual std::string Process(const std::vector<std::uint8_t>& body) = 0;
};

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Starts the request once (later calls return a new wait on the same
    // request); the returned wait ends when it is done. Main thread.
    std::shared_ptr<CustomWait> Send();
    // Ends a running transfer early: the request is done with a connection
    // error "Request aborted". Any thread; does nothing once done.
    void Abort();
    // Aborts and marks the request released; its results stay readable.
    void Dispose() { Abort(); }

    bool isDone() const { return m_transfer->done.load(std::memory_order_acquire); }
    const std::string& url() const { return m_transfer->url; }
    // The results, valid once done (before: InProgress and empty values).
    Result result() const;
    long responseCode() const { return isDone() ? m_transfer->response.statusCode : 0; }
    std::string text() const { return isDone() ? m_transfer->response.text() : std::string(); }
    const std::vector<std::uint8_t>& data() const;
    std::string error() const { return isDone() ? m_transfer->response.error : std::string(); }
    const HttpResponse& response() const;

    // Set before Send: the time limit (timeout), body limit and redirects.
    HttpRequestOptions options;
    // Set before Send; runs on the worker after a successful reply.
    std::shared_ptr<DownloadHandler> downloadHandler;

private:
    struct Transfer {
        std::string url;
        HttpResponse response;
        bool processingFailed = false;
        std::atomic<bool> done{false};
        std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>>(false);
    };
    explicit WebRequest(std::string url);
    std::shared_ptr<Transfer> m_transfer;
    std::once_flag m_sent;
};

}  // namespace platform
