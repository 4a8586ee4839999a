#pragma once
// The module's load-time hook, run once per process before the first scene
// loads.

namespace TundrelSDK::CrossAdv {

class CrossAdvStartup {
public:
    // Creates the object "TundrelAdv" with a CrossAdv component (which starts
    // fetching) and keeps it across scene loads. Main thread.
    static void Startup();
};

}  // namespace TundrelSDK::CrossAdv
