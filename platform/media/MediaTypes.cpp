/*
 * Fills the registry with the media types once, together with the base links that tie two of them
 * to UI and texture types.
 */
#include "platform/media/MediaTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/media/RawImage.h"
#include "platform/media/Texture2D.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/UiTypes.h"

namespace platform {

void RegisterMediaTypes(ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("media")) return;
    // UI types come first, since RawImage is linked to its base MaskedGraphic below.
    RegisterUiTypes(registry);
    registry.Register<RawImage>("RawImage");
    registry.SetBase<RawImage, MaskedGraphic>();
    registry.Register<VideoPlayer>("VideoPlayer");
    registry.Register<VideoClip>("VideoClip");
    registry.Register<Texture2D>("Texture2D");
    registry.SetBase<Texture2D, Texture>();
}

}  // namespace platform
