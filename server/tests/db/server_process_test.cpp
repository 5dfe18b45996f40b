/*
 * Starts the real server binary and checks it from outside: being ready, answering a health
 * request over HTTP, and shutting down cleanly on SIGTERM and SIGINT. It also checks the startup
 * errors for a taken port and for an unusable data folder.
 */
#include "db/connection.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
namespace asio = boost::asio;
namespace beast_http = boost::beast::http;

std::string port_of(const std::string& address) {
    return address.substr(address.rfind(':') + 1);
}

// Sends one HTTP/1.1 GET to the loopback address on the port of the given address and returns the
// body; failures to connect, write or read throw.
std::string fetch(const std::string& address, const std::string& target) {
    asio::io_context io;
    boost::beast::tcp_stream stream(io);
    asio::ip::tcp::resolver resolver(io);
    stream.connect(resolver.resolve("127.0.0.1", port_of(address)));
    beast_http::request<beast_http::empty_body> request{beast_http::verb::get, target, 11};
    request.set(beast_http::field::host, "127.0.0.1");
    beast_http::write(stream, request);
    boost::beast::flat_buffer buffer;
    beast_http::response<beast_http::string_body> response;
    beast_http::read(stream, buffer, response);
    return response.body();
}

// True while postmaster.pid is still in the data folder's pg directory.
bool database_processes_left(const std::filesystem::path& data_dir) {
    std::ifstream lock(data_dir / "pg" / "postmaster.pid");
    return lock.good();
}

TEST(ServerProcess, ServesAfterTheReadyLineAndStopsTheDatabaseOnSignals) {
    test_support::TempFolder folder;
    auto data = folder.path() / "data";
    // Both rounds use the same data folder, so the second start also shows the database comes back
    // after the first shutdown.
    for (int signal : {SIGTERM, SIGINT}) {
        // Port 0 lets the system pick a free port, which the ready line then names.
        test_support::ServerProcess server(data, {"--port", "0"});
        auto address = server.wait_until_ready();
        ASSERT_TRUE(address.starts_with("http://127.0.0.1:")) << server.output();
        EXPECT_NE(fetch(address, "/auth/v1/health").find("\"name\":\"GoTrue\""), std::string::npos);
        auto status = server.stop(signal);
        EXPECT_TRUE(status.success()) << "signal " << signal << "\n" << server.output();
        // A clean shutdown removes the lock file; only a crash leaves it.
        EXPECT_FALSE(database_processes_left(data)) << "signal " << signal;
    }
}

TEST(ServerProcess, ATakenPortIsNamedAndNothingIsStarted) {
    test_support::TempFolder folder;
    asio::io_context io;
    // Binding port 0 holds a free port for the whole test, so the server must find it in use.
    asio::ip::tcp::acceptor taken(io, {asio::ip::make_address("127.0.0.1"), 0});
    auto port = std::to_string(taken.local_endpoint().port());

    test_support::ServerProcess server(folder.path() / "data", {"--port", port});
    EXPECT_EQ(server.wait_until_ready(), "");
    EXPECT_NE(server.output().find("Port " + port + " is in use"), std::string::npos)
        << server.output();
    // The server gave up before creating the database folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "pg"));
}

TEST(ServerProcess, AnUnusableDataFolderIsReportedWithTheOptionToChangeIt) {
    test_support::TempFolder folder;
    std::ofstream(folder.path() / "plain-file") << "x";
    // A path beneath a plain file cannot be created as a folder.
    test_support::ServerProcess server(folder.path() / "plain-file" / "data", {"--port", "0"});
    EXPECT_EQ(server.wait_until_ready(), "");
    EXPECT_NE(server.output().find("Choose another with --data"), std::string::npos)
        << server.output();
}

} // namespace
