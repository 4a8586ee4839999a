/*
 * Passes a show request on to the CrossAdv instance's ShowVideo, or drops it when there is no
 * instance.
 */
#include "services/crosspromo/CrossAdvVideoMesh.h"

#include "services/crosspromo/CrossAdv.h"

namespace TundrelSDK::CrossAdv {

void CrossAdvVideoMesh::RequestShow() {
    if (CrossAdv* ads = CrossAdv::Instance()) ads->ShowVideo(this);
}

}  // namespace TundrelSDK::CrossAdv
