/*
 * Maps each error code to its name. IAPManager copies the name into errorMessage beside the code,
 * so changing a text here changes what receivers of its failure records read.
 */
#include "services/purchase/IAPError.h"

namespace Morvane::IAPSystem {

const char* IAPErrorName(IAPError error) {
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // new value without a name.
    switch (error) {
        case IAPError::None:
            return "None";
        case IAPError::NotInitialized:
            return "NotInitialized";
        case IAPError::ProductUnavailable:
            return "ProductUnavailable";
        case IAPError::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case IAPError::UserCancelled:
            return "UserCancelled";
        case IAPError::DuplicateTransaction:
            return "DuplicateTransaction";
        case IAPError::InAnotherProcess:
            return "InAnotherProcess";
        case IAPError::NotSupportCurrentPlatform:
            return "NotSupportCurrentPlatform";
        case IAPError::MethodNotImplemented:
            return "MethodNotImplemented";
        case IAPError::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

}  // namespace Morvane::IAPSystem
