/*
 * Resolves template paths whatever their case and supplies the routine that runs a callback after
 * an optional wait.
 */
#include "framework/ui/panel/PanelManagerCore.h"

#include "platform/values/TextUtil.h"

namespace Morvane::PanelSystem {

std::string FindTemplatePath(platform::Resources& resources, const std::string& folder,
                             const std::string& key) {
    const std::string exact = folder + "/" + key;
    if (resources.ReadText(exact)) return exact;
    // Names are asked lower-cased, but template files may carry capitals.
    const std::string wanted = platform::ToLowerInvariant(exact);
    // The whole listing is walked only after the direct read has failed.
    for (const std::string& path : resources.ListPaths(""))
        if (platform::ToLowerInvariant(path) == wanted) return path;
    return {};
}

platform::Routine DelayThen(float delay, bool realtime, std::function<void()> then) {
    if (delay > 0) {
        if (realtime)
            co_yield platform::WaitForRealSeconds{delay};
        else
            co_yield platform::WaitForSeconds{delay};
    }
    // With a delay of 0 or less nothing is yielded, so the callback runs in the routine's first
    // step.
    if (then) then();
}

}  // namespace Morvane::PanelSystem
