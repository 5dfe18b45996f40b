#pragma once

#include "http/message.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace gastrovia::rest {

// A failure answered with the platform's error body
// {"code", "details", "hint", "message"}; thrown from any stage of a request.
class RestError : public std::runtime_error {
public:
    RestError(http::Status status, std::string code, std::string message,
              nlohmann::json details = nullptr, nlohmann::json hint = nullptr);

    http::Status status() const { return m_status; }
    const std::string& code() const { return m_code; }
    std::string body() const;

private:
    http::Status m_status;
    std::string m_code;
    nlohmann::json m_details;
    nlohmann::json m_hint;
};

// The query string or a header could not be read (PGRST100).
RestError parse_error(const std::string& message, const std::string& details);

} // namespace gastrovia::rest
