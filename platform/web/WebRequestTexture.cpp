/*
 * Attaches a handler that decodes on the worker to a plain request, then finds it again by
 * dynamic_cast to build the texture from the decoded image.
 */
#include "platform/web/WebRequestTexture.h"

namespace platform {
namespace {

class TextureHandler final : public DownloadHandler {
public:
    std::string Process(const std::vector<std::uint8_t>& body) override {
        std::string why;
        image = ImageDecoder::Decode(body, &why);
        return image ? std::string() : why;
    }
    std::optional<DecodedImage> image;  // written on the worker before the request is done
    Ref<Texture2D> texture;             // made on the main thread
};

}  // namespace

std::shared_ptr<WebRequest> WebRequestTexture::GetTexture(std::string url) {
    auto request = WebRequest::Get(std::move(url));
    request->downloadHandler = std::make_shared<TextureHandler>();
    return request;
}

Texture2D* WebRequestTexture::GetContent(const WebRequest& request) {
    auto* handler = dynamic_cast<TextureHandler*>(request.downloadHandler.get());
    // result() must be asked before image is read: its acquire load of done makes the worker's
    // write visible here.
    if (!handler || request.result() != WebRequest::Result::Success || !handler->image) return nullptr;
    if (Texture2D* made = handler->texture.Lock()) return made;
    Texture2D* texture = Texture2D::Create(*handler->image);
    // Names the texture after the last slash, "b.png" for "a/b.png"; without a slash, npos + 1
    // wraps to 0 and keeps the whole text.
    texture->set_name(request.url().substr(request.url().rfind('/') + 1));
    handler->texture = texture;
    return texture;
}

}  // namespace platform
