/*
 * Takes the version from the build's generated values, in one place.
 */
#include "app_identity.h"

#include "gastrovia/build_values.h"

namespace gastrovia::app {

const std::string_view k_version = build::k_version;

} // namespace gastrovia::app
