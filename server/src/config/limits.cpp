/*
 * Reads the configurable limits through an environment lookup and fits the connection cap to the
 * descriptor limit. read_limits parses into local copies and writes the fields only after all
 * three have parsed, so a bad value leaves limits unchanged and its message is returned.
 */
#include "config/limits.h"

#include <algorithm>
#include <charconv>

namespace gastrovia::config {
namespace {

std::optional<std::string>
read_number(const std::function<std::optional<std::string>(const std::string&)>& environment,
            const char* name, unsigned long minimum, unsigned long maximum, unsigned long& target) {
    auto text = environment(name);
    // An unset or empty variable keeps the target's current value.
    if (!text || text->empty()) {
        return std::nullopt;
    }
    unsigned long value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number within range: "5000" gives 5000, while "5s", "-1" and " 5"
    // each produce the message.
    if (error != std::errc{} || end != text->data() + text->size() || value < minimum ||
        value > maximum) {
        return std::string(name) + " takes a number from " + std::to_string(minimum) + " to " +
               std::to_string(maximum) + ", not '" + *text + "'";
    }
    target = value;
    return std::nullopt;
}

} // namespace

std::optional<std::string>
read_limits(const std::function<std::optional<std::string>(const std::string&)>& environment,
            Limits& limits) {
    unsigned long anon = static_cast<unsigned long>(limits.anon_statement_timeout.count());
    unsigned long signed_in =
        static_cast<unsigned long>(limits.signed_in_statement_timeout.count());
    unsigned long connections = limits.max_connections;
    // One hour is the ceiling for both statement timeouts, and 100 ms is the floor.
    constexpr unsigned long k_hour_ms = 3'600'000;
    if (auto error =
            read_number(environment, "GASTROVIA_STATEMENT_TIMEOUT_ANON", 100, k_hour_ms, anon)) {
        return error;
    }
    if (auto error =
            read_number(environment, "GASTROVIA_STATEMENT_TIMEOUT", 100, k_hour_ms, signed_in)) {
        return error;
    }
    if (auto error =
            read_number(environment, "GASTROVIA_MAX_CONNECTIONS", 16, 1'000'000, connections)) {
        return error;
    }
    limits.anon_statement_timeout = std::chrono::milliseconds(anon);
    limits.signed_in_statement_timeout = std::chrono::milliseconds(signed_in);
    limits.max_connections = connections;
    return std::nullopt;
}

std::size_t connection_cap(const Limits& limits, std::size_t descriptor_limit) {
    // Keep at least a few connections possible on a tiny descriptor limit.
    std::size_t room = descriptor_limit > limits.reserved_descriptors * 2
                           ? descriptor_limit - limits.reserved_descriptors
                           : descriptor_limit / 2;
    return std::min(limits.max_connections, room);
}

} // namespace gastrovia::config
