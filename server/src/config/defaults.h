#pragma once

namespace gastrovia::config {

// Development defaults: they let one machine run everything out of the box and
// must be replaced through the environment anywhere real customers' data lives.
inline constexpr const char* k_default_publishable_key =
    "sb_publishable_gastrovia_local_development_001";
inline constexpr const char* k_default_service_key = "sb_secret_gastrovia_local_development_001";
inline constexpr const char* k_default_jwt_secret = "gastrovia-local-development-jwt-secret-0001";
inline constexpr unsigned short k_default_port = 54321;

} // namespace gastrovia::config
