#pragma once
// How many entries the engine log has received per level, for a run's summary.
// Any thread.

#include "platform/core/Log.h"

namespace platform {

// Entries logged at this level since the process started, those below the
// log's minimum level included.
long long LoggedCount(LogLevel level);

}  // namespace platform
