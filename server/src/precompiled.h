#pragma once

// Heavy library headers compiled once per target: Beast and Asio dominate the
// build time of every file that touches HTTP. Only stable third-party headers
// belong here, never our own.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>
