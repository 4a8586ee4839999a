/*
 * Plays the review interface from scripted answers: a request or a launch returns its operation,
 * and the answer callback finishes it. The answer to a request hands out an id; the answer to a
 * launch checks that id and marks it as used. The id counter, the used ids and the launch count
 * are shared state under m_mutex.
 */
#include "platform/sdk/review/SimulatedReviewManager.h"

#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {
namespace {

// Indexed by the enum's value, so the order must match ReviewErrorCode: "PlayStoreNotFound" is at
// 2 in both. The loop in ErrorOf counts to 5, the length of this table.
constexpr const char* kCodes[] = {"NoError", "ErrorUnknown", "PlayStoreNotFound", "InvalidRequest",
                                  "InternalError"};

ReviewErrorCode ErrorOf(const Outcome& outcome) {
    if (outcome.kind != OutcomeKind::Ok) return ReviewErrorCode::ErrorUnknown;
    if (outcome.value.is_string())
        for (int i = 0; i < 5; ++i)
            if (outcome.value.get<std::string>() == kCodes[i]) return static_cast<ReviewErrorCode>(i);
    return outcome.value.is_null() ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorUnknown;
}

}  // namespace

const char* ToString(ReviewErrorCode code) {
    return kCodes[static_cast<int>(code)];
}

std::shared_ptr<ReviewManager> ReviewManager::Create() {
    ReviewManager& installed = SdkSlot<ReviewManager>::Get(SimulatedReviewManager::Get());
    // Managers share the process's one review state; the handle does not own it.
    return std::shared_ptr<ReviewManager>(std::shared_ptr<ReviewManager>{}, &installed);
}
void ReviewManager::Install(std::shared_ptr<ReviewManager> manager) {
    SdkSlot<ReviewManager>::Install(std::move(manager));
}

SimulatedReviewManager& SimulatedReviewManager::Get() {
    static SimulatedReviewManager manager;
    return manager;
}

std::shared_ptr<ReviewOperation<ReviewInfo>> SimulatedReviewManager::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation<ReviewInfo>>();
    AnswerCallback("RequestReviewFlow", {}, [this, operation](const Outcome& outcome) {
        ReviewErrorCode error = ErrorOf(outcome);
        ReviewInfo info;
        if (error == ReviewErrorCode::NoError) {
            std::lock_guard lock(m_mutex);
            // Ids start at 1, so the 0 that stays in info on an error can't pass the launch check.
            info.id = m_nextInfo++;
        }
        operation->Finish(error, info);
    });
    return operation;
}

std::shared_ptr<ReviewOperation<bool>> SimulatedReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewOperation<bool>>();
    AnswerCallback("LaunchReviewFlow", {std::int32_t{info.id}},
                   [this, operation, info](const Outcome& outcome) {
                       ReviewErrorCode error = ErrorOf(outcome);
                       if (error == ReviewErrorCode::NoError) {
                           std::lock_guard lock(m_mutex);
                           // After two answered requests m_nextInfo is 3, so ids 1 and 2 pass once
                           // each, while 0, 3 or a second launch with 1 gives InvalidRequest. The
                           // insert is both the test and the mark, and a launch scripted to fail
                           // doesn't reach it, so its information stays usable.
                           if (info.id <= 0 || info.id >= m_nextInfo || !m_used.insert(info.id).second)
                               error = ReviewErrorCode::InvalidRequest;
                           else
                               ++m_launched;
                       }
                       operation->Finish(error, error == ReviewErrorCode::NoError);
                   });
    return operation;
}

int SimulatedReviewManager::launchedFlows() const {
    std::lock_guard lock(m_mutex);
    return m_launched;
}

void SimulatedReviewManager::ResetState() {
    std::lock_guard lock(m_mutex);
    m_nextInfo = 1;
    m_used.clear();
    m_launched = 0;
}

}  // namespace platform::sdk
