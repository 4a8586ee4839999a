/*
 * Tests whether a spot is free by sorting members into square cells on the x/z plane, each two of
 * the largest radii wide. Reset sets the cell size, Add files members, and IsFree measures against
 * those in nearby cells. A failed Add marks the index unusable until the next Reset.
 */
#include "game/character/PlacementIndex.h"

#include <cmath>

namespace CharacterSystem {

namespace {
// Cell coordinates stay well inside 32 bits each.
constexpr double kMaxCell = 1e9;
}  // namespace

bool PlacementIndex::Reset(float largestRadius) {
    for (auto& [key, cell] : m_cells) cell.clear();
    m_usable = std::isfinite(largestRadius) && largestRadius > 0;
    if (m_usable) m_cellSize = 2 * largestRadius;
    return m_usable;
}

std::uint64_t PlacementIndex::Key(std::int64_t cx, std::int64_t cz) {
    // Going through 32 bits keeps the sign of a negative cz out of the upper half, which belongs
    // to cx.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cz);
}

bool PlacementIndex::CellOf(const platform::Vector3& p, std::int64_t& cx, std::int64_t& cz) const {
    // Floor keeps cells equally wide across zero: with a cell size of 1, -0.3 falls in cell -1,
    // not 0.
    const double x = std::floor(static_cast<double>(p.x) / m_cellSize);
    const double z = std::floor(static_cast<double>(p.z) / m_cellSize);
    if (!(std::abs(x) < kMaxCell && std::abs(z) < kMaxCell)) return false;  // NaN included
    cx = static_cast<std::int64_t>(x);
    cz = static_cast<std::int64_t>(z);
    return true;
}

bool PlacementIndex::Add(const platform::Vector3& position, float radius) {
    std::int64_t cx = 0, cz = 0;
    if (!m_usable || !CellOf(position, cx, cz) || !(radius * 2 <= m_cellSize)) return m_usable = false;
    m_cells[Key(cx, cz)].push_back({position, radius});
    return true;
}

bool PlacementIndex::IsFree(const platform::Vector3& candidate) const {
    std::int64_t cx = 0, cz = 0;
    if (!CellOf(candidate, cx, cz)) return true;  // beyond every member added
    // One cell each way is enough because Add ensures that twice a radius fits in a cell. With a
    // cell size of 1, a candidate at x = 2.9 searches cells 1 to 3, and members beyond those are
    // more than 1 away.
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
            auto found = m_cells.find(Key(cx + dx, cz + dz));
            if (found == m_cells.end()) continue;
            for (const Entry& e : found->second)
                if (glm::distance(e.position, candidate) < 2 * e.radius) return false;
        }
    return true;
}

}  // namespace CharacterSystem
