/*
 * Searches an aggregate's inner exceptions depth first by rethrowing each one and letting the
 * catch clauses sort it by type. The pointer returned is the one stored in the aggregate.
 */
#include "services/backend/BackendExceptionUtility.h"

#include <typeinfo>

#include "platform/sdk/backend/BackendSdk.h"

namespace Morvane::BackendSystem {

namespace {
constexpr int kMaxDepth = 49;
}

std::exception_ptr BackendExceptionUtility::GetBackendException(
    const platform::AggregateException& exception) {
    return GetBackendException(exception, 0);
}

std::exception_ptr BackendExceptionUtility::GetBackendException(const platform::AggregateException& exception,
                                                                int deQuyCount) {
    for (const std::exception_ptr& inner : exception.InnerExceptions()) {
        if (!inner) continue;
        try {
            std::rethrow_exception(inner);
        } catch (const platform::AggregateException& nested) {
            // Level 49 may still open a nested aggregate as level 50; level 50 examines its own
            // exceptions but opens no further aggregates. This bounds the recursion.
            if (deQuyCount <= kMaxDepth) {
                if (std::exception_ptr found = GetBackendException(nested, deQuyCount + 1)) return found;
            }
        } catch (const platform::sdk::BackendException& e) {
            // Exactly the SDK's type: an exception derived from it does not count.
            if (typeid(e) == typeid(platform::sdk::BackendException)) return inner;
        } catch (...) {
        }
    }
    return nullptr;
}

}  // namespace Morvane::BackendSystem
