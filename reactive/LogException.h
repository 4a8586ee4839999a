#pragma once
// Writes an exception to the engine log as an exception entry: its what()
// text, or "unknown exception" for anything that is not a std::exception.
// The one place where the reactive core and the layers above it log a failure
// they caught and go on from. Any thread.

#include <exception>

namespace platform {
class Object;
}

namespace Morvane::RxSystem {

// Logs the exception being handled; call it inside a catch block only.
void LogCurrentException(const platform::Object* context = nullptr);
// Logs a captured exception; a null one logs nothing.
void LogException(const std::exception_ptr& error, const platform::Object* context = nullptr);

}  // namespace Morvane::RxSystem
