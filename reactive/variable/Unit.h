#pragma once
// The empty value type: one value, equal to itself. Every Unit equals every
// other, an arbitrary object equals a Unit exactly when it is a Unit, the hash
// is 0 and the text is "()".

#include <any>
#include <cstddef>
#include <functional>
#include <string>

namespace Morvane::RxSystem {

struct Unit {
    static constexpr Unit Default() { return Unit{}; }

    constexpr bool Equals(const Unit&) const { return true; }
    // True exactly when `obj` holds a Unit.
    bool Equals(const std::any& obj) const;
    constexpr std::size_t GetHashCode() const { return 0; }
    std::string ToString() const;

    friend constexpr bool operator==(const Unit&, const Unit&) { return true; }
    friend constexpr bool operator!=(const Unit&, const Unit&) { return false; }
};

}  // namespace Morvane::RxSystem

template <>
struct std::hash<Morvane::RxSystem::Unit> {
    std::size_t operator()(const Morvane::RxSystem::Unit&) const noexcept { return 0; }
};
