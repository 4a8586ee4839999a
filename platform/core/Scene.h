#pragma once
// A loaded scene, by value: a handle the engine resolves.

#include <string>

namespace platform {

enum class LoadSceneMode { Single, Additive };

struct Scene {
    int handle = 0;  // 0: no scene
    std::string name;
    bool IsValid() const { return handle != 0; }
    bool isLoaded() const;
    bool operator==(const Scene& other) const { return handle == other.handle; }
};

}  // namespace platform
