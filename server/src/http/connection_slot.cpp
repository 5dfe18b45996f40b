/*
 * Keeps a process-wide count of open client connections that slots raise and lower.
 */
#include "http/connection_slot.h"

#include <atomic>

namespace gastrovia::http {
namespace {

// Atomic because slots are made and destroyed on several I/O threads.
std::atomic<std::size_t> g_open_connections = 0;

} // namespace

ConnectionSlot::ConnectionSlot() {
    ++g_open_connections;
}

ConnectionSlot::~ConnectionSlot() {
    --g_open_connections;
}

std::size_t ConnectionSlot::open() {
    return g_open_connections.load();
}

} // namespace gastrovia::http
