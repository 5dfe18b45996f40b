/*
 * Wraps handlers and body gates so their answers carry CORS headers. OPTIONS requests are answered
 * directly as preflights, without reaching the wrapped handler.
 */
#include "http/cors.h"

namespace gastrovia::http {
namespace {

// Sent only on preflights, as the headers pages may send.
constexpr const char* k_allowed_headers =
    "authorization, apikey, x-client-info, content-type, x-supabase-api-version, "
    "accept-profile, content-profile, prefer, range, range-unit, x-retry-count, x-region, "
    "traceparent, tracestate, baggage, x-upsert, cache-control";
// Lets page scripts read these response headers, since only a few are readable by default.
constexpr const char* k_exposed_headers =
    "Content-Range, X-Supabase-Api-Version, x-relay-error, Content-Disposition, Content-Location";

void add_cors_headers(Response& response) {
    response.set(beast_http::field::access_control_allow_origin, "*");
    response.set(beast_http::field::access_control_expose_headers, k_exposed_headers);
}

} // namespace

Handler with_cors(Handler handler) {
    return [handler = std::move(handler)](const Request& request, const RequestContext& context) {
        if (request.method() == beast_http::verb::options) {
            // 204 with no body. The Allow headers appear only on this preflight answer.
            Response response{Status::no_content, request.version()};
            add_cors_headers(response);
            response.set(beast_http::field::access_control_allow_methods,
                         "GET, POST, PUT, PATCH, DELETE, OPTIONS, HEAD");
            response.set(beast_http::field::access_control_allow_headers, k_allowed_headers);
            // Lets browsers reuse the preflight for 86400 seconds, one day.
            response.set(beast_http::field::access_control_max_age, "86400");
            response.keep_alive(request.keep_alive());
            response.prepare_payload();
            return response;
        }
        Response response = handler(request, context);
        // Added after the handler runs, so set replaces any same-named headers the handler chose.
        add_cors_headers(response);
        return response;
    };
}

BodyGate with_cors(BodyGate gate) {
    return [gate = std::move(gate)](const Request& head) {
        auto refusal = gate(head);
        // A null result means the body is accepted and is passed through untouched.
        if (refusal) {
            add_cors_headers(*refusal);
        }
        return refusal;
    };
}

} // namespace gastrovia::http
