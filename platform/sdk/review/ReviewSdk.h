#pragma once
// The in-app review interface: request the review information, then launch
// the review flow with it. Each step is an operation a step routine yields
// (`co_yield operation;`) and then reads: its error code, and its result.

#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Routine.h"

namespace platform::sdk {

enum class ReviewErrorCode { NoError, ErrorUnknown, PlayStoreNotFound, InvalidRequest, InternalError };
const char* ToString(ReviewErrorCode code);

// One use: a flow launched with it uses it up.
struct ReviewInfo {
    int id = 0;
};

// An operation of the review interface; finished from any thread, read on the main thread.
template <class T>
class ReviewOperation final : public CustomWait {
public:
    bool keepWaiting() override { return !IsDone(); }
    bool IsDone() const {
        std::lock_guard lock(m_mutex);
        return m_done;
    }
    ReviewErrorCode Error() const {
        std::lock_guard lock(m_mutex);
        return m_error;
    }
    // The result; the type's default while not done or on an error.
    T GetResult() const {
        std::lock_guard lock(m_mutex);
        return m_result;
    }
    void Finish(ReviewErrorCode error, T result = {}) {
        std::lock_guard lock(m_mutex);
        if (m_done) return;
        m_done = true;
        m_error = error;
        m_result = std::move(result);
    }

private:
    mutable std::mutex m_mutex;
    bool m_done = false;
    ReviewErrorCode m_error = ReviewErrorCode::NoError;
    T m_result{};
};

class ReviewManager {
public:
    virtual ~ReviewManager() = default;
    virtual std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() = 0;
    // The flow's operation has no result of its own (only its error code).
    virtual std::shared_ptr<ReviewOperation<bool>> LaunchReviewFlow(const ReviewInfo& info) = 0;

    // A new review manager of the installed implementation.
    static std::shared_ptr<ReviewManager> Create();
    // Installs a factory of review managers; null goes back to the simulated one.
    static void Install(std::shared_ptr<ReviewManager> manager);
};

}  // namespace platform::sdk
