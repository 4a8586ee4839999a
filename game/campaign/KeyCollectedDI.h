#pragma once
// The keys kept for the lucky boxes: the root value "keyCollected" of the
// default save database, 0 to 3. Main thread.

namespace DataSystem {

class KeyCollectedDI {
public:
    static constexpr const char* keyCollected_key = "keyCollected";
    static constexpr int maxKey = 3;

    static int GetKeyNumber();
    // False and nothing changes at 3 keys; otherwise stores min(count + n, 3).
    static bool PlusKey(int n);
    // Stores max(count - n, 0).
    static void MinusKey(int n);
};

}  // namespace DataSystem
