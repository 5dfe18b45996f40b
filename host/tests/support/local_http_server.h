#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace gastrovia::test {

struct HttpRoute {
    int status = 200;
    std::string body;
};

// A small HTTP/1.0 server on 127.0.0.1 for download tests. Unknown paths answer 404 with an
// HTML error page, as a real web server would.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void route(const std::string& path, HttpRoute answer);
    std::string url(const std::string& path) const;

private:
    void serve();
    void answer(int client);

    int m_socket = -1;
    int m_stop[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::mutex m_lock;
    std::map<std::string, HttpRoute> m_routes;
    std::thread m_thread;
};

} // namespace gastrovia::test
