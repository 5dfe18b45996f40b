#include "http/waited_too_long.h"

namespace gastrovia::http {

Response waited_too_long(const Request& request) {
    return json_response(request, Status::gateway_timeout,
                         R"({"code":"PGRST003","details":null,"hint":null,)"
                         R"("message":"Timed out acquiring connection from connection pool."})");
}

} // namespace gastrovia::http
