/*
 * Turns an exception into one log entry: the current one is captured first, then rethrown locally,
 * since an exception_ptr gives no direct access to its text.
 */
#include "reactive/LogException.h"

#include "platform/core/Log.h"

namespace Morvane::RxSystem {

void LogCurrentException(const platform::Object* context) {
    LogException(std::current_exception(), context);
}

void LogException(const std::exception_ptr& error, const platform::Object* context) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        platform::Log::Exception(e.what(), context);
    } catch (...) {
        platform::Log::Exception("unknown exception", context);
    }
}

}  // namespace Morvane::RxSystem
