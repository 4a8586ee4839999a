#pragma once
// Where the program finds the implementation of one SDK interface: the one a
// test or the player installed, or else the simulated one. Install on the main
// thread before the SDK is used; a reference handed out stays valid until the
// next Install. What keeps an SDK beyond one call takes it shared (GetShared):
// holding it keeps it alive past an Install, a weak_ptr tells when it is gone.

#include <memory>
#include <mutex>

namespace platform::sdk {

template <class Interface>
class SdkSlot {
public:
    static Interface& Get(Interface& fallback) {
        std::lock_guard lock(Mutex());
        return Installed() ? *Installed() : fallback;
    }
    // The same, shared; the fallback (a static of the program) is never released.
    static std::shared_ptr<Interface> GetShared(Interface& fallback) {
        static const std::shared_ptr<Interface> unowned(&fallback, [](Interface*) {});
        std::lock_guard lock(Mutex());
        return Installed() ? Installed() : unowned;
    }
    // nullptr goes back to the simulated implementation.
    static void Install(std::shared_ptr<Interface> implementation) {
        std::lock_guard lock(Mutex());
        Installed() = std::move(implementation);
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::shared_ptr<Interface>& Installed() {
        static std::shared_ptr<Interface> p;
        return p;
    }
};

}  // namespace platform::sdk
