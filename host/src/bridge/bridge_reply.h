#pragma once

#include "json.h"

#include <functional>
#include <string>

namespace gastrovia {

// How an answer gets back to the page that called. Each call is answered exactly once
// (resolve or reject); events may come before that. Safe to copy into background work: the
// platform delivers every answer on the window's thread.
struct BridgeReply {
    std::function<void(const Json& value)> resolve;
    std::function<void(const std::string& text)> reject;
    std::function<void(const Json& event)> event;
};

} // namespace gastrovia
