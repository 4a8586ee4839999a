#include "game/campaign/KeyCollectedDI.h"

#include <algorithm>

#include "game/data/SavedValue.h"

namespace DataSystem {

namespace {

// A root value: the record it marks for the writer is the database's own.
SavedValue Keys() {
    return SavedValue(KeyCollectedDI::keyCollected_key);
}

}  // namespace

int KeyCollectedDI::GetKeyNumber() {
    return Keys().GetInt(0);
}

bool KeyCollectedDI::PlusKey(int n) {
    const int count = GetKeyNumber();
    if (count == maxKey) return false;
    Keys().SetInt(std::min(count + n, maxKey));
    return true;
}

void KeyCollectedDI::MinusKey(int n) {
    Keys().SetInt(std::max(GetKeyNumber() - n, 0));
}

}  // namespace DataSystem
