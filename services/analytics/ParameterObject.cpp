/*
 * Builds a parameter and brings C strings to one stored form, std::string, whether they come
 * directly or already boxed. Later code can therefore test for a single text type, and the text no
 * longer depends on the caller's buffer.
 */
#include "services/analytics/ParameterObject.h"

namespace Morvane::AnalyticsSystem {

namespace {
// const char* and char* are different types to any_cast, so each needs its own test.
std::any Normalized(std::any value) {
    if (const char* const* text = std::any_cast<const char*>(&value))
        return *text ? std::any(std::string(*text)) : std::any();
    if (char* const* text = std::any_cast<char*>(&value))
        return *text ? std::any(std::string(*text)) : std::any();
    return value;
}
}  // namespace

ParameterObject::ParameterObject(std::string parameterName, std::any parameterValue)
    : m_name(std::move(parameterName)), m_value(Normalized(std::move(parameterValue))) {}

ParameterObject::ParameterObject(std::string parameterName, const char* parameterValue)
    : m_name(std::move(parameterName)),
      m_value(parameterValue ? std::any(std::string(parameterValue)) : std::any()) {}

}  // namespace Morvane::AnalyticsSystem
