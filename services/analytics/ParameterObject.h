#pragma once
// One event parameter: a name and a boxed value of any type, fixed at
// construction. The back ends send 32-bit and 64-bit integers, floats,
// doubles and texts, and drop any other type themselves; an empty value
// stands for null. A C string is kept as a text (a null one as null).

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::AnalyticsSystem {

class ParameterObject {
public:
    ParameterObject(std::string parameterName, std::any parameterValue);
    ParameterObject(std::string parameterName, const char* parameterValue);

    const std::string& name() const { return m_name; }
    const std::any& value() const { return m_value; }

private:
    std::string m_name;
    std::any m_value;
};

// Event parameters by name, in insertion order.
using DictParameter = std::vector<std::pair<std::string, std::any>>;

}  // namespace Morvane::AnalyticsSystem
