#pragma once
// A loopback stand-in for the publisher: the list endpoint with a reply set
// by the test, PNG images made by the test at "/img/WxH/...", video bytes at
// "/vid/...", impressions counted at "/imp/NAME", and a large body at
// "/huge". It records what was asked, in order. Thread-safe.

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackServer.h"
#include "tests/support/TestImages.h"

namespace crosspromotest {

class PublisherServer {
public:
    PublisherServer() {
        auto& s = m_server.server();
        s.Get("/api/v1/adv-cross", [this](const httplib::Request& req, httplib::Response& res) {
            std::chrono::milliseconds delay;
            {
                std::lock_guard lock(m_mutex);
                m_listTargets.push_back(req.target);
                res.status = m_listStatus;
                res.set_content(m_listBody, "application/json");
                delay = m_listDelay;
            }
            std::this_thread::sleep_for(delay);
        });
        s.Get(R"(/img/(\d+)x(\d+)/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            const auto png = testsupport::MakePng(std::stoi(req.matches[1]), std::stoi(req.matches[2]));
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        s.Get(R"(/vid/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content("video:" + req.path, "video/mp4");
        });
        s.Get(R"(/imp/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            ++m_impressions[req.matches[1]];
            res.set_content("ok", "text/plain");
        });
        s.Get("/huge", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
        m_server.Start();
    }

    std::string Url(const std::string& path) const { return m_server.Url(path); }
    void SetList(int status, std::string body, std::chrono::milliseconds delay = {}) {
        std::lock_guard lock(m_mutex);
        m_listStatus = status;
        m_listBody = std::move(body);
        m_listDelay = delay;
    }
    std::vector<std::string> listTargets() const {
        std::lock_guard lock(m_mutex);
        return m_listTargets;
    }
    // The media paths asked for, in order.
    std::vector<std::string> mediaRequests() const {
        std::lock_guard lock(m_mutex);
        return m_media;
    }
    int impressions(const std::string& name) const {
        std::lock_guard lock(m_mutex);
        auto it = m_impressions.find(name);
        return it == m_impressions.end() ? 0 : it->second;
    }

    // One promoted app of the reply; media paths are made absolute on this server.
    nlohmann::json App(const std::string& name, const std::vector<std::string>& images,
                       const std::vector<std::string>& videos) const {
        nlohmann::json images_ = nlohmann::json::array(), videos_ = nlohmann::json::array();
        for (const auto& p : images) images_.push_back(p.rfind("/", 0) == 0 ? Url(p) : p);
        for (const auto& p : videos) videos_.push_back(p.rfind("/", 0) == 0 ? Url(p) : p);
        return {{"id", name.size()},
                {"app_key", "key-" + name},
                {"platform", "android"},
                {"title", "Title " + name},
                {"description", "About " + name},
                {"button_text", "Play " + name},
                {"click_url", "https://store.example/" + name},
                {"imp_url", Url("/imp/" + name)},
                {"creative_image", images_},
                {"creative_video", videos_}};
    }
    static std::string Reply(const std::vector<nlohmann::json>& apps) {
        return nlohmann::json{{"status", 1},
                              {"info", {{"bundle", "com.morvane.runner"}, {"platform", "android"}}},
                              {"data", apps}}
            .dump();
    }

private:
    void Record(const httplib::Request& req) {
        std::lock_guard lock(m_mutex);
        m_media.push_back(req.target);
    }

    mutable std::mutex m_mutex;
    int m_listStatus = 200;
    std::string m_listBody = R"({"data": []})";
    std::chrono::milliseconds m_listDelay{0};
    std::vector<std::string> m_listTargets;
    std::vector<std::string> m_media;
    std::map<std::string, int> m_impressions;
    // Last, so it stops first: a request still in flight (an impression ping
    // the code fired as the test ended) writes the members above.
    testsupport::LoopbackServer m_server;
};

}  // namespace crosspromotest
