#pragma once
// Errors thrown by the value types (decimal, number text, composite formatting).
// The system's code tells three failures apart: a value out of range
// (OverflowError), malformed text (FormatError) and a zero divisor
// (DivideByZeroError).

#include <stdexcept>
#include <string>

namespace platform {

// A value does not fit the target type (decimal range, 32/64-bit integer range,
// NaN or an infinity converted to a decimal).
class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// Text that does not have the expected form (number text, composite format string).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Division of a decimal by zero.
class DivideByZeroError : public std::domain_error {
public:
    DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
    using std::domain_error::domain_error;
};

}  // namespace platform
