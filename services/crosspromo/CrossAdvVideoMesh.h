#pragma once
// A 3D-mesh presenter of the promoted apps' cached videos: the video player
// on its object plays them in turn. No tap. Main thread.

#include "services/crosspromo/CrossAdVideoPresenterBehaviour.h"

namespace TundrelSDK::CrossAdv {

class CrossAdvVideoMesh : public CrossAdVideoPresenterBehaviour {
protected:
    void RequestShow() override;
};

}  // namespace TundrelSDK::CrossAdv
