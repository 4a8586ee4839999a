#pragma once
// The user's consent choice as it is saved.

namespace Morvane::AdsSystem {

enum class GdrpStatus { NotDetermined = 0, Denied = 1, Authorized = 2 };

const char* ToString(GdrpStatus status);

}  // namespace Morvane::AdsSystem
