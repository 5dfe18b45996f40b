/*
 * Gives the config constants their values from the build namespace, so the version and the
 * development defaults are defined in this single translation unit.
 */
#include "config/defaults.h"

#include "gastrovia/build_values.h"

namespace gastrovia::config {

const char* const k_version = build::k_version;
const char* const k_default_publishable_key = build::k_development_publishable_key;
const char* const k_default_service_key = build::k_development_service_key;
const char* const k_default_jwt_secret = build::k_development_jwt_secret;
const unsigned short k_default_port = build::k_development_port;

} // namespace gastrovia::config
