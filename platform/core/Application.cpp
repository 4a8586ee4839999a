/*
 * Keeps the process-wide application settings and the record of opened URLs in one state object
 * behind a single mutex. The accessors lock it and return copies, so no caller holds a reference
 * into the shared state. Quit and isPlaying bypass that state and go to the current engine.
 * OpenWebURL is a filter in front of OpenURL, which records and logs whatever it is given.
 */
#include "platform/core/Application.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

struct AppState {
    std::mutex mutex;
    std::string dataPath;
    std::string deviceId = "00000000-0000-0000-0000-000000000000";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string identifier = "com.morvane.sample";
    std::string version = "1.0";
    std::string productName = "Morvane Sample";
    std::vector<std::string> urls;
};

AppState& S() {
    // Built on first use, which C++ makes thread-safe, so it is ready even for callers that run
    // during static initialization.
    static AppState s;
    return s;
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. With XDG_DATA_HOME unset and HOME=/home/u the path starts
    // with /home/u/.local/share; with neither set it starts with /tmp/.local/share.
    if (xdg && *xdg) return std::string(xdg) + "/morvane";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/morvane";
}

}  // namespace

std::string Application::persistentDataPath() {
    std::lock_guard lock(S().mutex);
    // Resolved on first read and then kept, so later changes to the environment have no effect.
    // Setting an empty path makes the next read resolve it again.
    if (S().dataPath.empty()) S().dataPath = DefaultDataPath();
    return S().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(S().mutex);
    S().dataPath = std::move(path);
}
std::string Application::deviceUniqueIdentifier() {
    std::lock_guard lock(S().mutex);
    return S().deviceId;
}
void Application::SetDeviceUniqueIdentifier(std::string id) {
    std::lock_guard lock(S().mutex);
    S().deviceId = std::move(id);
}
NetworkReachability Application::internetReachability() {
    std::lock_guard lock(S().mutex);
    return S().reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
    std::lock_guard lock(S().mutex);
    S().reachability = r;
}
RuntimePlatform Application::platform() {
    std::lock_guard lock(S().mutex);
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    std::lock_guard lock(S().mutex);
    S().platform = p;
}
bool Application::isEditor() {
    // platform() takes the lock itself. Holding it here as well would deadlock, since std::mutex
    // is not recursive.
    RuntimePlatform p = platform();
    return p == RuntimePlatform::LinuxEditor;
}
std::string Application::identifier() {
    std::lock_guard lock(S().mutex);
    return S().identifier;
}
void Application::SetIdentifier(std::string id) {
    std::lock_guard lock(S().mutex);
    S().identifier = std::move(id);
}
std::string Application::version() {
    std::lock_guard lock(S().mutex);
    return S().version;
}
void Application::SetVersion(std::string v) {
    std::lock_guard lock(S().mutex);
    S().version = std::move(v);
}
std::string Application::productName() {
    std::lock_guard lock(S().mutex);
    return S().productName;
}
void Application::SetProductName(std::string name) {
    std::lock_guard lock(S().mutex);
    S().productName = std::move(name);
}
bool Application::isPlaying() {
    return Engine::Current() != nullptr;
}

void Application::OpenURL(const std::string& url) {
    {
        // The lock covers just the append and is released before logging.
        std::lock_guard lock(S().mutex);
        S().urls.push_back(url);
    }
    Log::Info("Open URL: " + url);
}

bool Application::OpenWebURL(const std::string& url) {
    // A link from downloaded data must not start another program through a
    // custom or file scheme: only web addresses with a host open.
    std::string lowered = url.substr(0, 8);
    // The cast matters: tolower is undefined for negative char values. Only this copy is lowered;
    // an accepted URL is recorded as given.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t hostStart = lowered.rfind("https://", 0) == 0  ? 8
                                  : lowered.rfind("http://", 0) == 0 ? 7
                                                                     : 0;
    if (hostStart == 0 || url.size() == hostStart || url[hostStart] == '/') {
        Log::Warning("Open URL refused (only http and https): " + url);
        return false;
    }
    OpenURL(url);
    return true;
}

std::vector<std::string> Application::openedUrls() {
    std::lock_guard lock(S().mutex);
    // The record grows until ClearOpenedUrls empties it; reading leaves it as it is.
    return S().urls;
}
void Application::ClearOpenedUrls() {
    std::lock_guard lock(S().mutex);
    S().urls.clear();
}

void Application::Quit() {
    // Without a current engine the request is dropped, not kept for a later one.
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

}  // namespace platform
