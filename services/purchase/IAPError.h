#pragma once
// Why a purchase or restore request did not succeed. The manager itself
// reports only NotInitialized, InAnotherProcess and Unknown; store services
// report the others.

namespace Morvane::IAPSystem {

enum class IAPError {
    None = 0,
    NotInitialized = 1,
    ProductUnavailable = 2,
    ExistingPurchasePending = 3,
    UserCancelled = 4,
    DuplicateTransaction = 6,
    InAnotherProcess = 7,
    NotSupportCurrentPlatform = 8,
    MethodNotImplemented = 9,
    Unknown = 999,
};

// The value's name as written above ("InAnotherProcess"); the number's text for a value not listed.
const char* IAPErrorName(IAPError error);

}  // namespace Morvane::IAPSystem
