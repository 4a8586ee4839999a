/*
 * Recognises a Unit by the held type alone, so an empty std::any gives false.
 */
#include "reactive/variable/Unit.h"

namespace Morvane::RxSystem {

bool Unit::Equals(const std::any& obj) const {
    return obj.type() == typeid(Unit);
}

std::string Unit::ToString() const {
    return "()";
}

}  // namespace Morvane::RxSystem
