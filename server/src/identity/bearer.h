#pragma once

#include "http/message.h"

#include <string_view>

namespace gastrovia::identity {

// The token of an `Authorization: Bearer <token>` header (the scheme in any
// case), or empty when the header is absent, empty or of another scheme.
std::string_view bearer_token(const http::Request& request);

} // namespace gastrovia::identity
