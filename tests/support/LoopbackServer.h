#pragma once
// Loopback web servers for tests: a cpp-httplib server on 127.0.0.1 (plain
// http, or https with a self-signed certificate made for the test by the
// openssl command and trusted by the HTTP client while the server lives).

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackServer {
public:
    // Register handlers on `server` before Start.
    explicit LoopbackServer(bool tls = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Start();
    // "http://127.0.0.1:PORT" + path (https for a TLS server).
    std::string Url(const std::string& path) const;
    int port() const { return m_port; }
    httplib::Server& server() { return *m_server; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<httplib::Server> m_server;
    bool m_tls;
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace testsupport
