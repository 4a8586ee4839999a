#pragma once
// Finds the backend SDK's own exception inside the aggregate exception of a
// failed task, searching nested aggregates to a bounded depth. Pure, any thread.

#include <exception>

#include "platform/core/Tasks.h"

namespace Morvane::BackendSystem {

class BackendExceptionUtility {
public:
    // The first inner exception, in order, whose type is exactly the SDK's
    // exception type; nested aggregates are searched where they stand, while
    // `deQuyCount` (the nesting depth of `exception`, 0 for the outermost)
    // is at most 49. Null when there is none.
    static std::exception_ptr GetBackendException(const platform::AggregateException& exception);
    static std::exception_ptr GetBackendException(const platform::AggregateException& exception,
                                                  int deQuyCount);
};

}  // namespace Morvane::BackendSystem
