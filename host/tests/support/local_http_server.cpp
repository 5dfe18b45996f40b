/*
 * Runs a one-thread HTTP/1.0 responder on a loopback port. The constructor opens the listening
 * socket and a self-pipe, then starts serve(), which polls both and handles one client at a time
 * through answer(). Routes live in a map guarded by m_lock, so a test can add routes while the
 * thread serves. Besides a poll error, only a byte on the pipe ends the loop, which is why the
 * destructor writes one before joining.
 */
#include "local_http_server.h"

#include "loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace gastrovia::test {

LocalHttpServer::LocalHttpServer() {
    auto listening = listen_on_loopback(8);
    m_socket = listening.descriptor;
    m_port = listening.port;
    // The pipe must exist before the thread starts, because serve() polls its read end from the
    // first iteration.
    if (::pipe(m_stop) != 0) {
        throw std::runtime_error("cannot start the local HTTP server");
    }
    m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    (void)::write(m_stop[1], "x", 1);
    m_thread.join();
    ::close(m_stop[0]);
    ::close(m_stop[1]);
    ::close(m_socket);
}

void LocalHttpServer::route(const std::string& path, HttpRoute answer) {
    std::lock_guard guard(m_lock);
    m_routes[path] = std::move(answer);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LocalHttpServer::serve() {
    while (true) {
        pollfd watch[2] = {{m_socket, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        if (::poll(watch, 2, -1) < 0 || (watch[1].revents & POLLIN) != 0) {
            return;
        }
        int client = ::accept(m_socket, nullptr, nullptr);
        if (client >= 0) {
            answer(client);
            ::close(client);
        }
    }
}

void LocalHttpServer::answer(int client) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
        auto count = ::read(client, buffer, sizeof buffer);
        if (count <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(count));
    }
    // The path is the text between the first and second spaces of the request line: "GET
    // /latest.json HTTP/1.1" gives "/latest.json". A query string stays part of the path, so it
    // must match a route exactly.
    auto path_start = request.find(' ') + 1;
    std::string path = request.substr(path_start, request.find(' ', path_start) - path_start);
    HttpRoute route{404, "<html><body><h1>404 Not Found</h1></body></html>"};
    {
        std::lock_guard guard(m_lock);
        if (auto found = m_routes.find(path); found != m_routes.end()) {
            route = found->second;
        }
    }
    std::string response = "HTTP/1.0 " + std::to_string(route.status) + " Status\r\n" +
                           "Content-Length: " + std::to_string(route.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + route.body;
    std::string_view rest = response;
    while (!rest.empty()) {
        auto sent = ::send(client, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
}

} // namespace gastrovia::test
