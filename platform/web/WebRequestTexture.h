#pragma once
// A GET whose reply is decoded as a PNG or JPEG image on the worker thread;
// bytes that are no usable image end the request as a data-processing error.
// The texture itself is made on the main thread, once, by GetContent.

#include <memory>
#include <string>

#include "platform/media/Texture2D.h"
#include "platform/web/WebRequest.h"

namespace platform {

class WebRequestTexture {
public:
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    // The downloaded texture of a successful texture request (the same one on
    // every call); nullptr otherwise. Main thread.
    static Texture2D* GetContent(const WebRequest& request);
};

}  // namespace platform
