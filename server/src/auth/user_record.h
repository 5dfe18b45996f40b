#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gastrovia::auth {

// One row of auth.users as the flows need it. Times are already in the
// platform's text form ("2024-05-01T10:00:00.000000Z"); absent ones are empty.
struct UserRecord {
    std::string id;
    std::string aud;
    std::string role;
    std::string email;
    std::string encrypted_password;
    std::string email_confirmed_at;
    std::string confirmation_sent_at;
    std::string recovery_sent_at;
    std::string last_sign_in_at;
    nlohmann::json app_metadata = nlohmann::json::object();
    nlohmann::json user_metadata = nlohmann::json::object();
    bool banned = false;
    bool is_anonymous = false;
    std::string created_at;
    std::string updated_at;

    bool confirmed() const { return !email_confirmed_at.empty(); }
};

// The user object the client reads: absent times are left out, e-mail and
// phone are always present, one "email" identity.
nlohmann::ordered_json user_json(const UserRecord& user);

// What sign-up answers for an address that already has a confirmed account
// while confirmation is on: looks like a fresh user but has no identities,
// so nobody learns from it whether the address is registered.
nlohmann::ordered_json disguised_user_json(const std::string& email,
                                           const nlohmann::json& user_metadata);

} // namespace gastrovia::auth
