#pragma once

#include "result.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gastrovia {

struct HttpResponse {
    long status = 0;
    std::string body;
};

// GET that follows redirects and reads the whole body. Fails only when no answer arrived (or,
// with a time limit, none arrived in time); the caller decides what an HTTP error status means.
Result<HttpResponse> http_get(const std::string& url,
                              std::optional<std::chrono::seconds> time_limit = std::nullopt);

struct DownloadListener {
    std::function<void(std::optional<std::uint64_t> content_length)> started;
    std::function<void(std::string_view chunk)> chunk;
};

// Streams a body chunk by chunk; fails on transport errors and on HTTP error statuses.
Result<Done> http_download(const std::string& url, const DownloadListener& listener);

} // namespace gastrovia
