#include "pool/request_identity.h"

namespace gastrovia::pool {

std::string_view role_name(RequestRole role) {
    switch (role) {
    case RequestRole::Anon:
        return "anon";
    case RequestRole::Authenticated:
        return "authenticated";
    case RequestRole::ServiceRole:
        return "service_role";
    }
    return "anon";
}

std::optional<RequestRole> role_from_name(std::string_view name) {
    for (auto role : {RequestRole::Anon, RequestRole::Authenticated, RequestRole::ServiceRole}) {
        if (role_name(role) == name) {
            return role;
        }
    }
    return std::nullopt;
}

RequestIdentity RequestIdentity::anonymous() {
    return {RequestRole::Anon, {{"role", "anon"}}};
}

RequestIdentity RequestIdentity::service() {
    return {RequestRole::ServiceRole, {{"role", "service_role"}}};
}

std::string RequestIdentity::claim_text(const std::string& name) const {
    auto found = claims.find(name);
    if (found == claims.end() || !found->is_string()) {
        return "";
    }
    return found->get<std::string>();
}

} // namespace gastrovia::pool
