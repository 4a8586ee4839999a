/*
 * Gives the shared retry logic an image show on a mesh: Awake stores the renderer's material, and
 * CrossAdv later writes the chosen texture into it.
 */
#include "services/crosspromo/CrossAdvImageMesh.h"

#include "platform/render/Renderer.h"
#include "services/crosspromo/CrossAdv.h"

namespace TundrelSDK::CrossAdv {

const std::string CrossAdvImageMesh::materialTextureHash = "_MainTex";

void CrossAdvImageMesh::Awake() {
    if (auto* renderer = GetComponent<platform::Renderer>()) mat = renderer->material();
    CrossAdPresenterBehaviour::Awake();
}

void CrossAdvImageMesh::RequestShow() {
    if (CrossAdv* ads = CrossAdv::Instance()) ads->ShowImage(this);
}

}  // namespace TundrelSDK::CrossAdv
