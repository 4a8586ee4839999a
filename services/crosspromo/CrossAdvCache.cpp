#include "services/crosspromo/CrossAdvCache.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/web/Url.h"

namespace TundrelSDK::CrossAdv {
namespace {

// The extension of the URL's last path segment, checked; empty when unusable.
std::string CheckedExtension(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    // Only the path counts: a host name is no file name.
    const std::size_t scheme = path.find("://");
    const std::size_t pathStart = path.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    path = pathStart == std::string::npos ? std::string() : path.substr(pathStart);
    const std::size_t slash = path.rfind('/');
    const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = segment.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = segment.substr(dot + 1);
    if (ext.empty() || ext.size() > 8) return {};
    for (char& c : ext) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return "." + ext;
}

}  // namespace

std::string CrossAdvCache::ImageFolder() {
    return platform::Application::persistentDataPath() + "/TundrelCrossAdv/Image/";
}

std::string CrossAdvCache::VideoFolder() {
    return platform::Application::persistentDataPath() + "/TundrelCrossAdv/Video/";
}

std::string CrossAdvCache::FileName(const std::string& url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr);
    // 128 bits of the digest are plenty to keep the files of distinct URLs apart.
    std::string name;
    char hex[3];
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        name += hex;
    }
    return name + CheckedExtension(url);
}

bool CrossAdvCache::IsWebUrl(const std::string& url) {
    auto parts = platform::ParseUrl(url);
    return parts && (parts->scheme == "http" || parts->scheme == "https");
}

}  // namespace TundrelSDK::CrossAdv
