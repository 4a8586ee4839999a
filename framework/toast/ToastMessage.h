#pragma once
// One toast to show: its text, how long it stays, and its colours. A plain
// value, copied freely; the toast kinds make it with their defaults.

#include <string>

#include "platform/math/Math.h"

namespace Morvane::ToastSystem {

struct ToastMessage {
    std::string message;
    float duration = 0;
    platform::Color textColor = platform::Color::White();
    platform::Color backgroundColor = platform::Color::Clear();
};

}  // namespace Morvane::ToastSystem
