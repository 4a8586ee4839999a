/*
 * Walks a clip's fields, then sorts its events by time.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace platform {

void AnimationClip::Fields(FieldVisitor& v) {
    v("length", length);
    v("loop", loop);
    v("curves", curves);
    v("events", events);
    // Stable: events at equal times keep their listed order when fired.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace platform
