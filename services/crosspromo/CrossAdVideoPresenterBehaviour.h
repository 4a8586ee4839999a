#pragma once
// What the two video presenters share: the video player on their object,
// which plays as soon as it is prepared and, at the video's end, makes the
// presenter ask for the next video show. Main thread.

#include "platform/media/VideoPlayer.h"
#include "services/crosspromo/CrossAdPresenterBehaviour.h"

namespace TundrelSDK::CrossAdv {

class CrossAdVideoPresenterBehaviour : public CrossAdPresenterBehaviour {
public:
    platform::Ref<platform::VideoPlayer> player;  // the video player on this object

    void Awake() override;
};

}  // namespace TundrelSDK::CrossAdv
