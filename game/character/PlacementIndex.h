#pragma once
// A grid over x and z of the crowd members' world positions and radii, for
// the placement of one AddCharacters call. It gives the same answer as
// testing a candidate against every member (free unless some member lies
// closer than twice its own radius), looking only at the members of the
// 3 x 3 cells around the candidate: with cells twice the largest radius wide,
// no member that could reject the candidate lies farther out. Valid while
// the members it was filled from stay where they are. Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace CharacterSystem {

class PlacementIndex {
public:
    // Empties the grid and sets its cell size from the largest radius it will
    // hold; false (the grid unusable) for a radius that is not a positive number.
    bool Reset(float largestRadius);
    // False, making the grid unusable, for a position too far out for the grid.
    bool Add(const platform::Vector3& position, float radius);
    // True when no member added lies closer to `candidate` than twice its radius.
    bool IsFree(const platform::Vector3& candidate) const;
    bool usable() const { return m_usable; }

private:
    struct Entry {
        platform::Vector3 position;
        float radius;
    };
    bool CellOf(const platform::Vector3& p, std::int64_t& cx, std::int64_t& cz) const;
    static std::uint64_t Key(std::int64_t cx, std::int64_t cz);

    // Cells keep their storage between calls, so a new crowd reuses it.
    std::unordered_map<std::uint64_t, std::vector<Entry>> m_cells;
    float m_cellSize = 1;
    bool m_usable = false;
};

}  // namespace CharacterSystem
