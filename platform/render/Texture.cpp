#include "platform/render/Texture.h"

namespace platform {

Texture* Texture::whiteTexture() {
    static Texture* white = [] {
        auto* t = new Texture();  // lives for the process, like the engine's built-in texture
        t->set_name("White");
        t->width = 4;
        t->height = 4;
        return t;
    }();
    return white;
}

}  // namespace platform
