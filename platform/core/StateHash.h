#pragma once
// A run's state hash, for checking that runs with the same seed, assets and
// input are the same: 64-bit FNV-1a over what the state-hash inputs feed it,
// in a fixed order and byte layout, so a value is the same on every run and
// machine. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"

namespace platform {

class StateHash {
public:
    void Bytes(const void* data, std::size_t size);
    // The length first, so that "ab" then "c" differs from "a" then "bc".
    void Text(std::string_view text);
    void Integer(std::int64_t value);  // eight bytes, least significant first
    // Rounded to a grid of kQuantum, so float noise finer than that cannot
    // flip the hash; NaN and the infinities hash as markers of their own.
    void Quantised(double value);
    void Position(const Vector3& position);

    std::uint64_t value() const { return m_value; }
    // Sixteen lower-case hexadecimal digits.
    std::string Hex() const;

    static constexpr double kQuantum = 1.0 / 1024;

private:
    std::uint64_t m_value = 14695981039346656037ull;  // the FNV-1a offset basis
};

// Feeds every active object of the live scenes (the scene kept across loads
// first, then the loaded scenes in load order): each scene's name, then per
// object, parents before children in hierarchy order, its name and world position.
void HashSceneObjects(Engine& engine, StateHash& hash);

// The parts of a run's state hash: named functions that each feed one part,
// in the order added. The player adds the scene objects and the default save
// database; a game adds its own state through this same module.
class StateHashInputs final : public EngineModule {
public:
    using Input = std::function<void(StateHash&)>;
    explicit StateHashInputs(Engine&) {}
    // A second input of the same name replaces the first, in its place.
    void Add(std::string name, Input input);
    // Each input's name, then what it feeds.
    StateHash Compute() const;

private:
    std::vector<std::pair<std::string, Input>> m_inputs;
};

}  // namespace platform
