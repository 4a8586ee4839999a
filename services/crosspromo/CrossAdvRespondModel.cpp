/*
 * Converts the publisher's reply between JSON text and the model structs. FromJson parses without
 * exceptions and fills the structs through the Read overloads, which skip whatever has the wrong
 * kind, so one bad field does not lose the reply. The ToString methods go the other way through
 * ToJson and write the wire fields only, not the local media lists.
 */
#include "services/crosspromo/CrossAdvRespondModel.h"

#include <nlohmann/json.hpp>

namespace TundrelSDK::CrossAdv {
namespace {

using nlohmann::json;

// The kind is checked before get, because get<std::string>() on a number or null would throw; on a
// mismatch the caller's default stays.
void Read(const json& record, const char* name, std::string& out) {
    auto it = record.find(name);
    if (it != record.end() && it->is_string()) out = it->get<std::string>();
}

// Takes JSON integers only: 5 is read, while "5" and 5.0 leave the default.
void Read(const json& record, const char* name, std::int64_t& out) {
    auto it = record.find(name);
    if (it != record.end() && it->is_number_integer()) out = it->get<std::int64_t>();
}

// A list of texts; entries of another kind are left out.
void Read(const json& record, const char* name, std::vector<std::string>& out) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_array()) return;
    // Order is kept: ["a.png", 7, "b.png"] yields "a.png" and "b.png".
    for (const json& entry : *it)
        if (entry.is_string()) out.push_back(entry.get<std::string>());
}

CrossAdvRespondData ReadData(const json& record) {
    CrossAdvRespondData d;
    Read(record, "id", d.id);
    Read(record, "app_key", d.app_key);
    Read(record, "platform", d.platform);
    Read(record, "title", d.title);
    Read(record, "description", d.description);
    Read(record, "button_text", d.button_text);
    Read(record, "click_url", d.click_url);
    Read(record, "imp_url", d.imp_url);
    Read(record, "creative_video", d.creative_video);
    Read(record, "creative_image", d.creative_image);
    return d;
}

json ToJson(const CrossAdvRespondInfo& i) {
    return json{{"bundle", i.bundle}, {"platform", i.platform}};
}

json ToJson(const CrossAdvRespondData& d) {
    return json{{"id", d.id},
                {"app_key", d.app_key},
                {"platform", d.platform},
                {"title", d.title},
                {"description", d.description},
                {"button_text", d.button_text},
                {"click_url", d.click_url},
                {"imp_url", d.imp_url},
                {"creative_video", d.creative_video},
                {"creative_image", d.creative_image}};
}

}  // namespace

std::string CrossAdvRespondInfo::ToString() const {
    return ToJson(*this).dump();
}

std::string CrossAdvRespondData::ToString() const {
    return ToJson(*this).dump();
}

std::string CrossAdvRespondModel::ToString() const {
    json out{{"status", status}, {"info", ToJson(info)}};
    // A missing list leaves the key out, while an empty one is written as "data":[], so the two
    // stay distinct in the text too. The items are dereferenced unchecked, so the list must hold
    // no null pointers; FromJson adds none.
    if (data) {
        json list = json::array();
        for (const auto& item : *data) list.push_back(ToJson(*item));
        out["data"] = std::move(list);
    }
    return out.dump();
}

std::optional<CrossAdvRespondModel> CrossAdvRespondModel::FromJson(const std::string& text,
                                                                   std::string* error, int* skippedItems) {
    // Zeroed before parsing, so the caller reads 0 and not an old count when the text is refused.
    if (skippedItems) *skippedItems = 0;
    // The last argument turns parse exceptions off; malformed text then comes back as a discarded
    // value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error)
            *error = root.is_discarded() ? "the reply is not valid JSON" : "the reply is not a JSON record";
        return std::nullopt;
    }
    // From here on the call succeeds whatever is absent: "{}" gives status 0, empty info texts and
    // no data list.
    CrossAdvRespondModel model;
    Read(root, "status", model.status);
    if (auto info = root.find("info"); info != root.end() && info->is_object()) {
        Read(*info, "bundle", model.info.bundle);
        Read(*info, "platform", model.info.platform);
    }
    if (auto data = root.find("data"); data != root.end() && data->is_array()) {
        // The list is created before its entries are looked at, so "data":[] gives an empty list
        // and not nullopt.
        model.data.emplace();
        for (const json& entry : *data) {
            if (!entry.is_object()) {
                if (skippedItems) ++*skippedItems;
                continue;
            }
            model.data->push_back(std::make_shared<CrossAdvRespondData>(ReadData(entry)));
        }
    }
    return model;
}

}  // namespace TundrelSDK::CrossAdv
