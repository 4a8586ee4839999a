/*
 * Builds a pool key from a text or an engine object, and prints and hashes it. Texts are
 * lower-cased once, on construction, so hashing needs only the stored value.
 */
#include "framework/pool/PoolId.h"

#include "platform/values/TextUtil.h"

namespace Morvane::PoolSystem {

PoolId::PoolId(const char* text) {
    if (text) m_value = platform::ToLowerInvariant(std::string_view(text));
}

PoolId::PoolId(std::string_view text) : m_value(platform::ToLowerInvariant(text)) {}

PoolId::PoolId(const platform::Object* object) {
    if (object) m_value = static_cast<std::uint64_t>(object->GetInstanceID());
}

// Not unique across kinds: the text "5" and the integer 5 both print as 5.
std::string PoolId::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::uint64_t object) const { return std::to_string(object); }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
    };
    return std::visit(Visitor{}, m_value);
}

std::size_t PoolId::Hash() const {
    struct Visitor {
        std::size_t operator()(std::monostate) const { return 0; }
        std::size_t operator()(const std::string& s) const { return std::hash<std::string>{}(s); }
        std::size_t operator()(std::uint64_t object) const {
            return std::hash<std::uint64_t>{}(object) ^ 0x9e37u;
        }
        std::size_t operator()(std::int64_t n) const { return std::hash<std::int64_t>{}(n); }
    };
    // Mixes in the kind, so equal numbers of different kinds tend to hash apart: an integer has
    // index 3 and is XORed with 6, an object has index 2 and gets 4.
    return std::visit(Visitor{}, m_value) ^ (m_value.index() << 1);
}

}  // namespace Morvane::PoolSystem
