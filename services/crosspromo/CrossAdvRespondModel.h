#pragma once
// The records of the publisher's reply, filled from its JSON by field name
// (the names are the wire names); a field that is missing or of another kind
// keeps its default. Main thread (the local lists hold engine assets).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/media/Texture2D.h"

namespace TundrelSDK::CrossAdv {

struct CrossAdvRespondInfo {
    std::string bundle;
    std::string platform;
    std::string ToString() const;
};

// One promoted app, with the media lists the download fills.
struct CrossAdvRespondData {
    std::int64_t id = 0;
    std::string app_key;
    std::string platform;
    std::string title;
    std::string description;
    std::string button_text;
    std::string click_url;
    std::string imp_url;
    std::vector<std::string> creative_video;
    std::vector<std::string> creative_image;

    // Filled by the download, empty at construction.
    std::vector<std::string> PathImageLocal;
    std::vector<std::string> PathVideoLocal;
    std::vector<std::string> UrlVideoValid;
    // Weak: the engine owns the downloaded assets.
    std::vector<platform::Ref<platform::Sprite>> Sprites;
    std::vector<platform::Ref<platform::Texture2D>> Textures;

    // The JSON text of the wire fields.
    std::string ToString() const;
};

using CrossAdvItems = std::vector<std::shared_ptr<CrossAdvRespondData>>;

struct CrossAdvRespondModel {
    std::int64_t status = 0;
    // nullopt when the reply has no "data" list.
    std::optional<CrossAdvItems> data;
    CrossAdvRespondInfo info;

    // The model of a reply text; nullopt (with `error` set) when the text is
    // not a JSON record. Entries of "data" that are not records are left out
    // and counted in `skippedItems`.
    static std::optional<CrossAdvRespondModel> FromJson(const std::string& text, std::string* error = nullptr,
                                                        int* skippedItems = nullptr);
    std::string ToString() const;
};

}  // namespace TundrelSDK::CrossAdv
