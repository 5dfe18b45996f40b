/*
 * Wraps a handler so that each call is timed on the steady clock and logged once it returns, with
 * the milliseconds cut to a whole number (2.9 logs 2). A handler that throws logs nothing here.
 */
#include "http/request_log.h"

#include "log/log.h"

#include <chrono>

namespace gastrovia::http {

Handler with_request_log(Handler handler) {
    return [handler = std::move(handler)](const Request& request, const RequestContext& context) {
        auto started = std::chrono::steady_clock::now();
        auto response = handler(request, context);
        auto elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
        log::info("{} {} {} {}ms", request.method_string(), path_of(request.target()),
                  response.result_int(), static_cast<long long>(elapsed.count()));
        return response;
    };
}

} // namespace gastrovia::http
