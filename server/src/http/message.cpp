/*
 * Builds a response that keeps the request's HTTP version and keep-alive choice, with a string
 * body whose length headers prepare_payload sets; json_response only fixes the JSON content type.
 */
#include "http/message.h"

namespace gastrovia::http {

Response make_response(const Request& request, Status status, std::string body,
                       std::string_view content_type) {
    Response response{status, request.version()};
    response.set(beast_http::field::content_type, content_type);
    response.keep_alive(request.keep_alive());
    response.body() = std::move(body);
    response.prepare_payload();
    return response;
}

Response json_response(const Request& request, Status status, std::string json) {
    return make_response(request, status, std::move(json), "application/json; charset=utf-8");
}

} // namespace gastrovia::http
