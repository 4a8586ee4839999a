#include "platform/web/WebRequest.h"

namespace platform {
namespace {
struct DoneWait final : CustomYieldInstruction {
    std::shared_ptr<WebRequest> request;
    explicit DoneWait(std::shared_ptr<WebRequest> r) : request(std::move(r)) {}
    bool keepWaiting() override { return !request->isDone(); }
};
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

std::shared_ptr<CustomYieldInstruction> WebRequest::Send() {
    std::call_once(m_sent, [this] {
        // The worker keeps the request alive; the response is written before
        // the done flag is released, so a reader that sees done sees it whole.
        HttpClient::GetAsync(m_url, [self = shared_from_this()](HttpResponse r) {
            self->m_response = std::move(r);
            self->m_done.store(true, std::memory_order_release);
        }, options);
    });
    return std::make_shared<DoneWait>(shared_from_this());
}

}  // namespace platform
