#pragma once

namespace gastrovia::config {

// The program's version, from the project's CMakeLists.txt.
extern const char* const k_version;

// Development defaults: they let one machine run everything out of the box and
// must be replaced through the environment anywhere real customers' data lives.
// They come from common/development.json, which the pages and tests read too.
extern const char* const k_default_publishable_key;
extern const char* const k_default_service_key;
extern const char* const k_default_jwt_secret;
extern const unsigned short k_default_port;

} // namespace gastrovia::config
