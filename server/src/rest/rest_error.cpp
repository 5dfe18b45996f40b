#include "rest/rest_error.h"

namespace gastrovia::rest {

RestError::RestError(http::Status status, std::string code, std::string message,
                     nlohmann::json details, nlohmann::json hint)
    : std::runtime_error(std::move(message)), m_status(status), m_code(std::move(code)),
      m_details(std::move(details)), m_hint(std::move(hint)) {}

std::string RestError::body() const {
    nlohmann::json body = {
        {"code", m_code}, {"details", m_details}, {"hint", m_hint}, {"message", what()}};
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

RestError parse_error(const std::string& message, const std::string& details) {
    return RestError(http::Status::bad_request, "PGRST100", message, details);
}

} // namespace gastrovia::rest
