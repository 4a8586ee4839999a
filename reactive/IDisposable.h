#pragma once
// The release interface shared by subscription handles, bags and subjects.
// Handles are shared objects: a subscription returns a DisposablePtr, and a
// null DisposablePtr means "no handle" (the subscription was refused).

#include <memory>

namespace Morvane::RxSystem {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    // Releases what the object stands for. Calling it again does nothing more.
    virtual void Dispose() = 0;
};

// The interface under the name the system's code uses for it.
using Disposable = IDisposable;
using DisposablePtr = std::shared_ptr<IDisposable>;

}  // namespace Morvane::RxSystem
