/*
 * Records a token's cancel or fault, reads it back, and ends the background jobs tied to the
 * token. Cancel and SetFault share one path: store the outcome and take the finish lists under the
 * lock, release it, then call the derived class's After hook. The first finisher to get the lock
 * wins; a later one is logged and changes nothing. Getters take no lock and depend on the flag
 * being set last.
 */
#include "reactive/WaitTokenBase.h"

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"

namespace Morvane::RxSystem {

std::optional<std::int64_t> WaitTokenBase::ErrorCode() const {
    return IsFaulted() ? errorCode : std::nullopt;
}

std::optional<std::string> WaitTokenBase::ErrorMessage() const {
    return IsFaulted() ? errorMessage : std::nullopt;
}

std::exception_ptr WaitTokenBase::Exception() const {
    if (!IsFinished() || !IsFaulted()) return nullptr;
    if (rawException) return rawException;
    // Several threads may read the exception at once through this const method. One builds the
    // error while the others wait, so the return below sees a completed pointer.
    std::call_once(m_faultStringOnce, [this] {
        faultStringException = std::make_exception_ptr(std::runtime_error(FaultToString().value_or("")));
    });
    return faultStringException;
}

std::optional<std::string> WaitTokenBase::FaultToString() const {
    if (!IsFinished()) {
        platform::Log::Error("Cannot get fault string because wait token is not finished");
        return std::nullopt;
    }
    if (!IsFaulted()) {
        platform::Log::Error("Cannot get fault string because wait token is not fault");
        return std::nullopt;
    }
    // Code 7 with message "x" gives "Error Code: 7\nError Message: x\n". A fault with no parts
    // gives an empty string, not nullopt.
    std::string text;
    if (errorCode) text += "Error Code: " + std::to_string(*errorCode) + "\n";
    if (errorMessage) text += "Error Message: " + *errorMessage + "\n";
    if (rawException) text += "Exception: " + platform::ExceptionDescription(rawException) + "\n";
    return text;
}

bool WaitTokenBase::StoreCanceled() {
    std::lock_guard lock(objectLock);
    if (IsFinished()) {
        platform::Log::Warning("WaitToken finished, cannot cancel!");
        return false;
    }
    isCanceled.store(true, std::memory_order_release);
    return true;
}

bool WaitTokenBase::StoreFault(std::optional<std::int64_t> code, std::optional<std::string> message,
                               std::exception_ptr exception) {
    std::lock_guard lock(objectLock);
    if (IsFinished()) {
        platform::Log::Error("WaitToken finished, cannot set fault!");
        return false;
    }
    errorCode = code;
    errorMessage = std::move(message);
    rawException = std::move(exception);
    isFaulted.store(true, std::memory_order_release);
    return true;
}

// The outcome and the finish lists are taken in one locked section (the lock
// is reentrant), so a callback registered meanwhile is either in the lists or
// sees the token finished.
void WaitTokenBase::Cancel() {
    {
        std::lock_guard lock(objectLock);
        // A losing cancel leaves here, so AfterCanceled does not run for a token that had already
        // finished.
        if (!StoreCanceled()) return;
        TakeFinishListsLocked();
    }
    AfterCanceled();
}

void WaitTokenBase::SetFault(std::optional<std::int64_t> code, std::optional<std::string> message,
                             std::exception_ptr exception) {
    {
        std::lock_guard lock(objectLock);
        if (!StoreFault(code, std::move(message), std::move(exception))) return;
        TakeFinishListsLocked();
    }
    AfterFaulted();
}

void WaitTokenBase::SetFaultToOther(WaitTokenBase& other) const {
    // The fields as they are: a token that is not faulted passes an empty fault.
    if (IsFaulted())
        other.SetFault(errorCode, errorMessage, rawException);
    else
        other.SetFault(std::nullopt, std::nullopt, nullptr);
}

// The slot indexes a two-element array unchecked, so it must be 0 or 1.
platform::Task WaitTokenBase::JobFor(int slot) {
    std::lock_guard lock(objectLock);
    auto& source = m_jobSources[slot];
    if (!source) {
        source.emplace();
        // The outcome is stored under this lock, so a token seen pending here
        // ends the job through EndJobs.
        if (IsFinished()) source->TrySetResult();
    }
    return source->GetTask();
}

void WaitTokenBase::EndJobs() {
    std::optional<platform::TaskCompletionSource<>> sources[2];
    {
        std::lock_guard lock(objectLock);
        sources[0] = m_jobSources[0];
        sources[1] = m_jobSources[1];
    }
    // JobFor may already have ended a job created between the storing of the outcome and the copy
    // above, so a second attempt has to be tolerated. Completing outside the lock keeps waiters
    // from running under it.
    for (auto& source : sources)
        if (source) source->TrySetResult();
}

platform::Task WaitTokenBase::WaitTaskBase() {
    return JobFor(0);
}

}  // namespace Morvane::RxSystem
