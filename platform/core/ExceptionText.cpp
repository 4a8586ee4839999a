/*
 * Turns a captured exception into text by rethrowing it and catching it by type; the logging calls
 * pass that text on to the log.
 */
#include "platform/core/ExceptionText.h"

#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/values/TypeName.h"

namespace platform {

std::string ExceptionText(const std::exception_ptr& error, std::string_view fallback) {
    if (!error) return std::string(fallback);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return std::string(fallback);
    }
}

std::string ExceptionDescription(const std::exception_ptr& error, std::string_view fallback) {
    if (!error) return std::string(fallback);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // e refers to a polymorphic type, so typeid names the class actually thrown, not
        // std::exception.
        return TypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return std::string(fallback);
    }
}

void LogException(const std::exception_ptr& error, const Object* context, std::string_view fallback) {
    // Needed because ExceptionText answers null with the fallback, which would then be logged.
    if (!error) return;
    Log::Exception(ExceptionText(error, fallback), context);
}

void LogCurrentException(const Object* context, std::string_view fallback) {
    LogException(std::current_exception(), context, fallback);
}

}  // namespace platform
