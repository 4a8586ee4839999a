#pragma once
// The exception a simulated SDK raises; each SDK may derive its own type.
// Its own header, so that an SDK interface can name it without the scripts'
// JSON.

#include <stdexcept>

namespace platform::sdk {

class SdkException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::sdk
