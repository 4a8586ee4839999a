#pragma once
// A caught exception as log text: the one place where any layer turns an
// exception it caught into words. Any thread.

#include <exception>
#include <string>
#include <string_view>

namespace platform {

class Object;

// The text for an exception that is not a std::exception (or for none at all).
inline constexpr std::string_view kUnknownException = "unknown exception";

// The what() text of `error`; `fallback` for a null one or one that is not a
// std::exception.
std::string ExceptionText(const std::exception_ptr& error, std::string_view fallback = kUnknownException);
// "<type name>: <what() text>" of `error`, as a full description; `fallback`
// as above.
std::string ExceptionDescription(const std::exception_ptr& error,
                                 std::string_view fallback = kUnknownException);

// Logs `error` as an exception entry with its ExceptionText; a null one logs nothing.
void LogException(const std::exception_ptr& error, const Object* context = nullptr,
                  std::string_view fallback = kUnknownException);
// Logs the exception being handled; call it inside a catch block only.
void LogCurrentException(const Object* context = nullptr, std::string_view fallback = kUnknownException);

}  // namespace platform
