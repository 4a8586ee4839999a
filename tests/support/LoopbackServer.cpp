/*
 * Runs an httplib server on a thread of its own, since its listen loop blocks. Handlers go in
 * between construction and Start, and Url needs Start first because the port is chosen there. In
 * TLS mode the constructor also points the HTTP client at the new certificate, and the destructor
 * undoes that and deletes the key folder.
 */
#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "platform/web/HttpClient.h"

namespace testsupport {

LoopbackServer::LoopbackServer(bool tls) : m_tls(tls) {
    if (!tls) {
        m_server = std::make_unique<httplib::Server>();
        return;
    }
    std::random_device rd;
    m_folder = std::filesystem::temp_directory_path() / ("morvane-tls-" + std::to_string(rd()));
    std::filesystem::create_directories(m_folder);
    const std::string cert = (m_folder / "cert.pem").string(), key = (m_folder / "key.pem").string();
    // -nodes leaves the key without a passphrase, so the server can load it unattended. The
    // subjectAltName holds the IP because clients match an address there.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("openssl could not make a test certificate");
    m_server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    platform::HttpClient::SetCertificateAuthorities(cert);
}

LoopbackServer::~LoopbackServer() {
    // Ends the listen loop; joining first would wait forever.
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    if (m_tls) {
        platform::HttpClient::SetCertificateAuthorities("");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

void LoopbackServer::Start() {
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits for the loop to run, for 2000 sleeps of 1 ms at most.
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::Url(const std::string& path) const {
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace testsupport
