#pragma once
// The untyped base of every wait token: the outcome flags, the fault, the lock.
//
// A wait token stands for one pending asynchronous result and finishes exactly
// once: with a result, canceled, or faulted (optional code, message, exception).
// Tokens are shared objects, made only by their factories (Create(),
// CreateHasResulted, CreateCanceled, CreateFaulted, CreateChild): a token
// finished on another thread hands itself to the main thread, so it must be
// shared. A step routine yields the shared_ptr as a custom wait.
//
// Threads: finishing and reading from any thread. The flags are atomics: an
// outcome's data is stored before its flag (release) and read after it
// (acquire), so getters need no lock. The token's reentrant lock is held only
// to test and store an outcome, register a callback, change the child list or
// make a job; never while a callback runs or another lock is taken.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/Routine.h"
#include "platform/core/Tasks.h"

namespace Morvane::RxSystem {

// Thrown by a result getter of a pending token.
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kTokenNotFinished = "WaitToken is not finished. Please wait!";
inline constexpr const char* kTokenCanceled = "No result because was canceled";
inline constexpr const char* kCannotSetResult = "WaitToken finished, cannot set result!";

class WaitTokenBase : public platform::CustomWait, public std::enable_shared_from_this<WaitTokenBase> {
protected:
    // Only the token classes can make one, so a token is never built outside
    // a factory (on the stack or by a bare std::make_shared).
    struct ConstructKey {
        explicit ConstructKey() = default;
    };

public:
    WaitTokenBase(ConstructKey, bool startWaitNow) : isStartedWait(startWaitNow) {}
    WaitTokenBase(const WaitTokenBase&) = delete;
    WaitTokenBase& operator=(const WaitTokenBase&) = delete;

    // What a step routine that yields the token polls: true while pending.
    bool keepWaiting() override { return !IsFinished(); }

    virtual bool IsFinished() const = 0;
    virtual bool HasResulted() const = 0;
    bool IsCanceled() const { return isCanceled.load(std::memory_order_acquire); }
    bool IsFaulted() const { return isFaulted.load(std::memory_order_acquire); }
    bool IsFaultedOrCanceled() const { return IsCanceled() || IsFaulted(); }
    bool HasResultedOrUnfinished() const { return HasResulted() || !IsFinished(); }
    bool IsUnfinished() const { return !IsFinished(); }
    bool IsStartedWait() const { return isStartedWait.load(std::memory_order_acquire); }
    bool IsWaiting() const { return IsStartedWait() && !IsFinished(); }
    void StartWait() { isStartedWait.store(true, std::memory_order_release); }

    // The fault's parts; absent unless the token is faulted.
    std::optional<std::int64_t> ErrorCode() const;
    std::optional<std::string> ErrorMessage() const;
    // Absent unless faulted: the raw exception, else one general error built
    // once from FaultToString() (every read returns the same object).
    std::exception_ptr Exception() const;
    // "Error Code: ...\n", "Error Message: ...\n", "Exception: ...\n" for the
    // parts present; logs and returns nothing when the token is not faulted.
    virtual std::optional<std::string> FaultToString() const;

    // Finish as canceled; a finished token only logs a warning.
    void Cancel();
    // Finish as faulted; a finished token only logs an error.
    void SetFault(std::optional<std::int64_t> errorCode, std::optional<std::string> errorMessage,
                  std::exception_ptr rawException);
    void SetFault(std::exception_ptr exception) {
        SetFault(std::nullopt, std::nullopt, std::move(exception));
    }
    void SetFault(std::int64_t errorCode) { SetFault(errorCode, std::nullopt, nullptr); }
    void SetFault(std::string errorMessage) { SetFault(std::nullopt, std::move(errorMessage), nullptr); }
    void SetFault(const char* errorMessage) {
        SetFault(std::nullopt, errorMessage ? std::optional<std::string>(errorMessage) : std::nullopt,
                 nullptr);
    }
    void SetFault(std::int64_t errorCode, std::string errorMessage) {
        SetFault(errorCode, std::move(errorMessage), nullptr);
    }
    // other.SetFault with this token's three fault fields as they are.
    void SetFaultToOther(WaitTokenBase& other) const;

    // The token's untyped job: a background job that ends once the token is
    // finished (its continuations then run on the worker pool). Created on
    // first request, the same job afterwards. It occupies no worker while the
    // token is pending: the finishing operation ends it.
    platform::Task WaitTaskBase();

    // A finish callback that does not need the token's concrete type (main
    // thread, like OnFinish).
    virtual void OnFinishUntyped(std::function<void()> action) = 0;

protected:
    // Stores the outcome under the lock; false (after logging) when finished.
    bool StoreCanceled();
    bool StoreFault(std::optional<std::int64_t> errorCode, std::optional<std::string> errorMessage,
                    std::exception_ptr rawException);
    // Called with the lock held, right after a cancel or fault was stored:
    // takes the finish callbacks and children for the After call.
    virtual void TakeFinishListsLocked() = 0;
    // Called after an outcome was stored (no lock held): finish callbacks, then children.
    virtual void AfterCanceled() = 0;
    virtual void AfterFaulted() = 0;
    // The job in `slot` (0: untyped, 1: typed), made on first request; already
    // ended when the token is finished.
    platform::Task JobFor(int slot);
    // Ends the jobs made so far; called once the outcome is stored (no lock held).
    void EndJobs();

    mutable std::recursive_mutex objectLock;
    std::atomic<bool> isStartedWait;
    std::atomic<bool> isCanceled{false};
    std::atomic<bool> isFaulted{false};
    // Fault fields: written once, before isFaulted.
    std::optional<std::int64_t> errorCode;
    std::optional<std::string> errorMessage;
    std::exception_ptr rawException;

private:
    mutable std::once_flag m_faultStringOnce;
    mutable std::exception_ptr faultStringException;
    // waitTaskBase and the typed waitTask, each ended by its completion source.
    std::optional<platform::TaskCompletionSource<>> m_jobSources[2];
};

}  // namespace Morvane::RxSystem
