/*
 * Frees an owned asset by pointer: erasing its unique_ptr is what deletes it, and an unknown
 * pointer changes nothing.
 */
#include "platform/media/RuntimeAssets.h"

#include <algorithm>

namespace platform {

bool RuntimeAssets::Destroy(const Asset* asset) {
    auto it =
        std::find_if(m_assets.begin(), m_assets.end(), [asset](const auto& a) { return a.get() == asset; });
    if (it == m_assets.end()) return false;
    m_assets.erase(it);
    return true;
}

}  // namespace platform
