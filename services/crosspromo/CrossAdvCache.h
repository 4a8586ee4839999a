#pragma once
// Where the downloaded media of the promoted apps are cached, and the checks
// that keep a reply's URLs from choosing paths or schemes. Pure and
// thread-safe, except the folder paths, which read the application's
// persistent data folder.

#include <string>

namespace TundrelSDK::CrossAdv {

class CrossAdvCache {
public:
    // Persistent data folder + "/TundrelCrossAdv/Image/" (and "/Video/").
    static std::string ImageFolder();
    static std::string VideoFolder();
    // The cache file name of a media URL: a hash of the whole URL (query
    // included), so distinct URLs never share a file and no part of the URL
    // becomes a path, plus the extension of its last path segment when that
    // is 1 to 8 letters or digits (".png"); no extension otherwise.
    static std::string FileName(const std::string& url);
    // True for an absolute http or https address with a host.
    static bool IsWebUrl(const std::string& url);
};

}  // namespace TundrelSDK::CrossAdv
