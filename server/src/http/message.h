#pragma once

#include <boost/beast/http.hpp>
#include <string>

namespace gastrovia::http {

namespace beast_http = boost::beast::http;
using Request = beast_http::request<beast_http::string_body>;
using Response = beast_http::response<beast_http::string_body>;
using Status = beast_http::status;

// What a handler may know about the caller beyond the request itself.
struct RequestContext {
    std::string client_address;
};

// A response with a body and its content type, ready to send.
Response make_response(const Request& request, Status status, std::string body,
                       std::string_view content_type);
Response json_response(const Request& request, Status status, std::string json);

} // namespace gastrovia::http
