#pragma once
// Assets made at run time (downloaded textures, sprites cut from them): owned
// by the current engine until Destroy or the engine's end, reached elsewhere
// through weak handles. Main thread only.

#include <memory>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"

namespace platform {

class RuntimeAssets final : public EngineModule {
public:
    explicit RuntimeAssets(Engine&) {}
    static RuntimeAssets& Current() { return Engine::Require().Module<RuntimeAssets>(); }

    template <class T>
    T* Add(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        m_assets.push_back(std::move(asset));
        return raw;
    }
    // Frees the asset now; its handles fail from then on. False when not owned here.
    bool Destroy(const Asset* asset);
    std::size_t count() const { return m_assets.size(); }

private:
    std::vector<std::unique_ptr<Asset>> m_assets;
};

}  // namespace platform
