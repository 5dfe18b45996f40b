#include "realtime/realtime_service.h"

#include "http/query_string.h"
#include "realtime/realtime_socket.h"

#include <boost/asio/strand.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/write.hpp>

namespace gastrovia::realtime {
namespace asio = boost::asio;
namespace beast = boost::beast;

namespace {

// Checks run one after another on the listener's thread.
constexpr std::size_t k_check_connections = 1;

// Answers a refused upgrade over plain HTTP and closes the connection.
void refuse(asio::ip::tcp::socket socket, const http::Request& request, http::Status status,
            const std::string& message) {
    auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
    auto response = std::make_shared<http::Response>(
        http::json_response(request, status, nlohmann::json{{"message", message}}.dump()));
    response->keep_alive(false);
    stream->expires_after(std::chrono::seconds(10));
    http::beast_http::async_write(
        *stream, *response, [stream, response](beast::error_code, std::size_t) {
            beast::error_code ignored;
            stream->socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        });
}

// Moves the connection onto a strand of its own, so its handlers never run
// at once on the server's several I/O threads.
asio::ip::tcp::socket onto_strand(asio::ip::tcp::socket socket) {
    auto protocol = socket.local_endpoint().protocol();
    auto strand = asio::make_strand(socket.get_executor());
    asio::ip::tcp::socket moved(strand, protocol, socket.release());
    // Change messages are small and often back to back: without this the
    // second one waits for the client's delayed acknowledgement (~40 ms).
    boost::system::error_code ignored;
    moved.set_option(asio::ip::tcp::no_delay(true), ignored);
    return moved;
}

} // namespace

RealtimeService::RealtimeService(std::string conninfo, identity::Keys keys, OutboundLimits limits)
    : m_keys(std::move(keys)), m_limits(limits),
      m_check_pool(conninfo, pool::PoolOptions{k_check_connections}), m_check(m_check_pool),
      m_fan_out(m_registry, m_tables, m_check),
      m_listener(
          std::move(conninfo), m_tables,
          [this](const std::vector<ChangeEvent>& changes) { m_fan_out.deliver(changes); },
          [this] { m_fan_out.report_missed(); }) {}

void RealtimeService::start() {
    m_listener.start();
}

void RealtimeService::accept(asio::ip::tcp::socket socket, http::Request request) {
    auto vsn = http::query_value(request.target(), "vsn").value_or("");
    auto framing = framing_for_version(vsn);
    if (!framing) {
        refuse(std::move(socket), request, http::Status::bad_request,
               "Unsupported protocol version \"" + vsn + "\"; use vsn=1.0.0 or vsn=2.0.0");
        return;
    }
    auto apikey = http::query_value(request.target(), "apikey").value_or("");
    auto outcome = identify_api_key(apikey, m_keys);
    if (auto* refusal = std::get_if<Refusal>(&outcome)) {
        refuse(std::move(socket), request, http::Status::unauthorized, refusal->reason);
        return;
    }
    boost::system::error_code error;
    socket.local_endpoint(error);
    if (error) {
        return; // the client already went away
    }
    auto connection = std::make_shared<RealtimeSocket>(onto_strand(std::move(socket)), m_limits);
    ChannelProtocol::Setup setup;
    setup.socket_id = m_next_socket_id++;
    setup.framing = *framing;
    setup.socket_caller = std::get<Caller>(std::move(outcome));
    setup.keys = m_keys;
    setup.registry = m_registry;
    setup.tables = m_tables;
    connection->start(std::move(request), std::move(setup));
}

} // namespace gastrovia::realtime
