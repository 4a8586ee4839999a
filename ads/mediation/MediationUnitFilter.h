#pragma once
// The guard of every mediation cell's SDK handler: an SDK event reports every
// ad unit of its format, so a handler acts only for its cell's unit and only
// while the cell lives. Any thread.

#include <memory>
#include <string>

namespace Morvane::AdsSystem {

// A function of the event's unit id giving the cell, or null for another unit or a gone cell.
template <class Cell>
auto ForUnit(std::weak_ptr<Cell> cell, std::string adUnitId) {
    return [cell = std::move(cell), adUnitId = std::move(adUnitId)](const std::string& id) {
        return id == adUnitId ? cell.lock() : std::shared_ptr<Cell>();
    };
}

}  // namespace Morvane::AdsSystem
