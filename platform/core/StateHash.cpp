/*
 * Folds names, counts and positions into one 64-bit value. Text, integers and rounded numbers all
 * come down to Bytes, and each byte changes the state the next one starts from, so order matters
 * as much as content. StateHashInputs runs its named functions in turn over a single hash.
 */
#include "platform/core/StateHash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

constexpr std::uint64_t kPrime = 1099511628211ull;

// An inactive object is left out with its whole subtree, so toggling one changes the hash.
void HashTree(SceneObject* object, StateHash& hash) {
    if (!object->activeInTree()) return;
    hash.Text(object->name());
    hash.Position(object->transform()->position());
    for (Transform* child : object->transform()->children()) HashTree(child->gameObject(), hash);
}

void HashScene(Engine& engine, const Scene& scene, StateHash& hash) {
    hash.Text(scene.name);
    const std::vector<SceneObject*> roots = engine.GetRootObjects(scene);
    // The root count marks off each scene's objects, even when there are none.
    hash.Integer(static_cast<std::int64_t>(roots.size()));
    for (SceneObject* root : roots) HashTree(root, hash);
}

}  // namespace

void StateHash::Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // FNV-1a mixes the byte in before multiplying; the product wraps modulo 2^64, as unsigned
        // arithmetic does.
        m_value ^= p[i];
        m_value *= kPrime;
    }
}

void StateHash::Text(std::string_view text) {
    Integer(static_cast<std::int64_t>(text.size()));
    Bytes(text.data(), text.size());
}

void StateHash::Integer(std::int64_t value) {
    unsigned char bytes[8];
    const auto u = static_cast<std::uint64_t>(value);
    // Shifting, not copying memory, keeps the result independent of the machine's byte order: 258
    // gives 2, 1, then six zeros.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
    Bytes(bytes, sizeof bytes);
}

void StateHash::Quantised(double value) {
    // NaN and the infinities must leave before the integer conversion, which is undefined for
    // them.
    if (std::isnan(value)) return Text("nan");
    if (std::isinf(value)) return Text(value > 0 ? "+inf" : "-inf");
    // With steps of 1/1024, 0.5 becomes 512 and 0.0004 becomes 0. Negative zero also ends as
    // integer 0.
    const double steps = std::round(value / kQuantum);
    // Far beyond any scene's size the grid is moot; clamp so the conversion stays defined.
    constexpr double kLimit = 9.0e18;
    Integer(static_cast<std::int64_t>(std::clamp(steps, -kLimit, kLimit)));
}

void StateHash::Position(const Vector3& position) {
    Quantised(position.x);
    Quantised(position.y);
    Quantised(position.z);
}

std::string StateHash::Hex() const {
    // Sixteen digits and the terminator; the format pads with leading zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_value));
    return text;
}

void HashSceneObjects(Engine& engine, StateHash& hash) {
    HashScene(engine, engine.FindScene(engine.sceneHandleKeptAcrossLoads()), hash);
    for (const Scene& scene : engine.loadedScenes()) HashScene(engine, scene, hash);
}

void StateHashInputs::Add(std::string name, Input input) {
    // Replacing in place keeps the feeding order, and so the hash, independent of re-adding.
    for (auto& [n, i] : m_inputs)
        if (n == name) {
            i = std::move(input);
            return;
        }
    m_inputs.emplace_back(std::move(name), std::move(input));
}

// Starts from a fresh hash, so repeated calls do not build on each other.
StateHash StateHashInputs::Compute() const {
    StateHash hash;
    for (const auto& [name, input] : m_inputs) {
        hash.Text(name);
        input(hash);
    }
    return hash;
}

}  // namespace platform
