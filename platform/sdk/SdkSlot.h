#pragma once
// Where the program finds the implementation of one SDK interface: the one a
// test or the player installed, or else the simulated one. Install on the main
// thread before the SDK is used; a reference handed out stays valid until the
// next Install.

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
