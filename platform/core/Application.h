#pragma once
// Application services: the persistent data folder, the device identifier,
// network reachability, open-URL, and quit. Settings are process-wide and
// thread-safe; the player sets them from its flags, tests set them directly.

#include <string>
#include <vector>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, LinuxEditor };

class Application {
public:
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isEditor();
    static std::string identifier();  // the bundle id
    static void SetIdentifier(std::string id);
    static std::string version();
    static void SetVersion(std::string version);
    // The app's product name, as shown to players.
    static std::string productName();
    static void SetProductName(std::string name);
    static bool isPlaying();

    // Records the URL (the player has no browser); tests read the record. Store
    // and messaging links (market://, sms:) open through here too.
    static void OpenURL(const std::string& url);
    // For addresses that come from downloaded data: opens (records) an http or
    // https URL only; any other address is refused with a warning.
    static bool OpenWebURL(const std::string& url);
    static std::vector<std::string> openedUrls();
    static void ClearOpenedUrls();

    // Asks the current engine to stop after this frame.
    static void Quit();
};

}  // namespace platform
