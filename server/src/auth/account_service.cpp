// The signed-in side of AuthService: who is calling, their user object,
// password and metadata changes, and sign-out.
#include "auth/auth_error.h"
#include "auth/auth_service.h"
#include "auth/owner_transaction.h"
#include "auth/password_hash.h"
#include "auth/user_store.h"
#include "identity/token_caller.h"

namespace gastrovia::auth {
namespace {

// Merges key by key; a key set to null is removed.
nlohmann::json merged_metadata(nlohmann::json current, const nlohmann::json& changes) {
    // current is a copy, so the stored metadata is untouched. Example: current {"a":1,"b":2} with
    // changes {"b":null,"c":3} gives {"a":1,"c":3}. A nested object is replaced whole, not merged.
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            current.erase(key);
        } else {
            current[key] = value;
        }
    }
    return current;
}

} // namespace

// Checks run from cheapest to dearest: empty token, signature and claims, audience, and only then
// the two database lookups.
Caller AuthService::authenticate(std::string_view bearer_token) {
    if (bearer_token.empty()) {
        throw errors::no_authorization();
    }
    auto outcome = identity::caller_of_token(bearer_token, m_settings.jwt_secret,
                                             identity::RolelessToken::acts_as_anon);
    if (const auto* refusal = std::get_if<identity::TokenRefusal>(&outcome)) {
        throw errors::bad_jwt(identity::describe(*refusal));
    }
    const auto& claims = std::get<identity::Caller>(outcome).identity.claims;
    // A missing or non-string claim reads as empty, which the check below treats as missing.
    auto text_claim = [&](const char* name) {
        auto found = claims.find(name);
        return found != claims.end() && found->is_string() ? found->get<std::string>()
                                                           : std::string();
    };
    Caller caller{text_claim("sub"), text_claim("session_id")};
    // API keys in JWT form carry no subject: they are not a signed-in user.
    if (caller.user_id.empty() || caller.session_id.empty()) {
        throw errors::bad_jwt("missing sub or session_id claim");
    }
    if (!jwt::names_user_audience(claims)) {
        throw errors::bad_jwt("audience is not \"authenticated\"");
    }
    // Both lookups share one pooled connection.
    auto lease = m_pool.acquire();
    if (!UserStore(lease.connection()).find_by_id(caller.user_id)) {
        throw errors::user_not_found();
    }
    if (!SessionStore(lease.connection()).session_exists(caller.session_id, caller.user_id)) {
        throw errors::session_not_found();
    }
    return caller;
}

nlohmann::ordered_json AuthService::get_user(const Caller& caller) {
    auto lease = m_pool.acquire();
    auto user = UserStore(lease.connection()).find_by_id(caller.user_id);
    if (!user) {
        throw errors::user_not_found();
    }
    return user_json(*user);
}

nlohmann::ordered_json AuthService::update_user(const Caller& caller,
                                                const nlohmann::json& changes) {
    // A password given as null means no change, as does leaving it out.
    std::optional<std::string> new_password;
    if (auto password = changes.find("password");
        password != changes.end() && !password->is_null()) {
        if (!password->is_string()) {
            throw errors::validation_failed("password must be a string");
        }
        new_password = password->get<std::string>();
        check_new_password(*new_password);
    }
    // Everything in the request is validated before any database access.
    auto data = changes.find("data");
    if (data != changes.end() && !data->is_null() && !data->is_object()) {
        throw errors::validation_failed("data must be an object");
    }
    if (auto email = changes.find("email"); email != changes.end() && !email->is_null()) {
        throw errors::validation_failed("Changing the e-mail address is not supported");
    }

    // The user read, the update and the ending of other sessions all go through one transaction,
    // which is committed only at the end.
    OwnerTransaction transaction(m_pool);
    UserStore users(transaction.connection());
    auto user = users.find_by_id(caller.user_id);
    if (!user) {
        throw errors::user_not_found();
    }
    std::optional<std::string> password_hash;
    if (new_password) {
        // The new password is compared with the stored hash, so reusing the current password is
        // refused.
        if (password_matches(*new_password, user->encrypted_password)) {
            throw errors::same_password();
        }
        password_hash = hash_password(*new_password);
    }
    std::optional<nlohmann::json> metadata;
    // Null or absent data leaves the metadata alone. The size limit is checked on the merged
    // result, not on the changes alone.
    if (data != changes.end() && data->is_object()) {
        metadata = merged_metadata(user->user_metadata, *data);
        check_metadata_size(*metadata);
    }
    auto updated = users.update(user->id, password_hash, metadata);
    if (password_hash) {
        // Whoever knew the old password must not stay signed in elsewhere.
        SessionStore(transaction.connection())
            .end_sessions(caller.user_id, caller.session_id, LogoutScope::others);
    }
    transaction.commit();
    return user_json(updated);
}

void AuthService::sign_out(const Caller& caller, LogoutScope scope) {
    auto lease = m_pool.acquire();
    SessionStore(lease.connection()).end_sessions(caller.user_id, caller.session_id, scope);
}

} // namespace gastrovia::auth
