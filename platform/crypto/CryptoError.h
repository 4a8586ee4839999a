#pragma once
// The error of the crypto wrappers: misuse (a key or IV of the wrong length)
// and failures of the library (bad padding, a wrong key, a short cipher text).

#include <stdexcept>

namespace platform {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
