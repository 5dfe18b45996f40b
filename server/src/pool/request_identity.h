#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gastrovia::pool {

// The database roles a request may act as. Only these three names ever reach
// the database as a role, so no caller can switch to the server's own login.
enum class RequestRole { Anon, Authenticated, ServiceRole };

std::string_view role_name(RequestRole role);
std::optional<RequestRole> role_from_name(std::string_view name);

// Who a request acts for: the database role and the JWT claims that
// row-level security reads through auth.uid() and auth.jwt().
struct RequestIdentity {
    RequestRole role = RequestRole::Anon;
    nlohmann::json claims = nlohmann::json::object();

    static RequestIdentity anonymous();
    static RequestIdentity service();
    // The claim's text value, or empty when absent or not a text.
    std::string claim_text(const std::string& name) const;
};

} // namespace gastrovia::pool
