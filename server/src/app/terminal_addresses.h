#pragma once

#include <string>
#include <vector>

namespace gastrovia::app {

// The addresses other machines reach a server listening on `listen_address`
// through: the address itself, or for 0.0.0.0 and :: every address of this
// machine's network interfaces that is up and not loopback.
std::vector<std::string> terminal_addresses(const std::string& listen_address);

// "HOST:PORT" and "http://HOST:PORT", with IPv6 addresses in brackets.
std::string host_and_port(const std::string& address, unsigned short port);
std::string http_url(const std::string& address, unsigned short port);

} // namespace gastrovia::app
