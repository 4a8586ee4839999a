/*
 * Ties the player to the show cycle: a show only prepares a clip, prepareCompleted starts it, and
 * loopPointReached requests the next show.
 */
#include "services/crosspromo/CrossAdVideoPresenterBehaviour.h"

namespace TundrelSDK::CrossAdv {

void CrossAdVideoPresenterBehaviour::Awake() {
    player = GetComponent<platform::VideoPlayer>();
    CrossAdPresenterBehaviour::Awake();
    platform::VideoPlayer* p = player.Lock();
    // The base listeners are already in place, so show events still arrive without a player.
    if (!p) return;
    platform::Ref<CrossAdVideoPresenterBehaviour> self(this);
    p->prepareCompleted.AddListener([](platform::VideoPlayer* source) { source->Play(); });
    p->loopPointReached.AddListener([self](platform::VideoPlayer*) {
        if (CrossAdVideoPresenterBehaviour* presenter = self.Lock()) presenter->RequestShow();
    });
}

}  // namespace TundrelSDK::CrossAdv
