#include "platform/web/WebRequest.h"

namespace platform {
namespace {

const HttpResponse& EmptyResponse() {
    static const HttpResponse empty;
    return empty;
}

}  // namespace

WebRequest::WebRequest(std::string url) : m_transfer(std::make_shared<Transfer>()) {
    m_transfer->url = std::move(url);
}

WebRequest::~WebRequest() {
    Abort();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

std::shared_ptr<CustomWait> WebRequest::Send() {
    std::call_once(m_sent, [this] {
        // The worker holds the transfer, not the request, so dropping the
        // request aborts it. The response is written before the done flag is
        // released, so a reader that sees done sees it whole.
        HttpRequestOptions sendOptions = options;
        sendOptions.abort = m_transfer->abort;
        HttpClient::GetAsync(
            m_transfer->url,
            [transfer = m_transfer, handler = downloadHandler](HttpResponse r) {
                if (r.ok() && handler) {
                    std::string problem = handler->Process(r.body);
                    if (!problem.empty()) {
                        r.result = HttpResponse::Result::DataProcessingError;
                        r.error = "Data Processing Error: " + problem;
                    }
                }
                transfer->response = std::move(r);
                transfer->done.store(true, std::memory_order_release);
            },
            sendOptions);
    });
    // The wait holds the transfer only: a request dropped while a routine
    // waits is aborted, and the wait then ends.
    struct TransferWait final : CustomWait {
        std::shared_ptr<Transfer> transfer;
        bool keepWaiting() override { return !transfer->done.load(std::memory_order_acquire); }
    };
    auto wait = std::make_shared<TransferWait>();
    wait->transfer = m_transfer;
    return wait;
}

void WebRequest::Abort() {
    m_transfer->abort->store(true, std::memory_order_release);
}

WebRequest::Result WebRequest::result() const {
    if (!isDone()) return Result::InProgress;
    switch (m_transfer->response.result) {
        case HttpResponse::Result::Success:
            return Result::Success;
        case HttpResponse::Result::ConnectionError:
            return Result::ConnectionError;
        case HttpResponse::Result::ProtocolError:
            return Result::ProtocolError;
        case HttpResponse::Result::DataProcessingError:
            return Result::DataProcessingError;
    }
    return Result::ConnectionError;
}

const std::vector<std::uint8_t>& WebRequest::data() const {
    return response().body;
}

const HttpResponse& WebRequest::response() const {
    return isDone() ? m_transfer->response : EmptyResponse();
}

}  // namespace platform
