#pragma once

#include "http/router.h"

namespace gastrovia::http {

// Lets browser pages from any origin (the desktop host's own scheme, a
// browser tab, a phone) call the API: answers preflights and adds the CORS
// headers the official client needs to every response of the wrapped handler.
Handler with_cors(Handler handler);
// The same headers on a gate's refusals, so pages can read why they were refused.
BodyGate with_cors(BodyGate gate);

} // namespace gastrovia::http
