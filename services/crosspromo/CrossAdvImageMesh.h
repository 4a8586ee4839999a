#pragma once
// A 3D-mesh presenter of the promoted apps' images: a downloaded texture
// becomes the main texture of its renderer's material. No labels, no tap,
// no impression. Main thread.

#include <string>

#include "platform/render/Material.h"
#include "services/crosspromo/CrossAdPresenterBehaviour.h"

namespace TundrelSDK::CrossAdv {

class CrossAdvImageMesh : public CrossAdPresenterBehaviour {
public:
    // The material of the renderer on this object (its own copy).
    platform::Ref<platform::Material> mat;
    // The shader property that receives the texture.
    static const std::string materialTextureHash;

    void Awake() override;

protected:
    void RequestShow() override;
};

}  // namespace TundrelSDK::CrossAdv
