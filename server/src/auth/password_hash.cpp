#include "auth/password_hash.h"

#include "auth/secret_tokens.h"
#include "identity/same_secret.h"

#include <crypt.h>
#include <stdexcept>

namespace gastrovia::auth {
namespace {

std::string run_crypt(std::string_view password, const std::string& setting) {
    std::string owned(password);
    crypt_data data{};
    const char* result = crypt_rn(owned.c_str(), setting.c_str(), &data, sizeof data);
    // libcrypt signals failure with a null or a "*"-prefixed result.
    if (result == nullptr || result[0] == '*') {
        return {};
    }
    return result;
}

} // namespace

std::string hash_password(std::string_view password) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (crypt_gensalt_rn("$2b$", k_bcrypt_cost, nullptr, 0, setting, sizeof setting) == nullptr) {
        throw std::runtime_error("could not make a password salt");
    }
    auto hash = run_crypt(password, setting);
    if (hash.empty()) {
        throw std::runtime_error("could not hash the password");
    }
    return hash;
}

bool password_matches(std::string_view password, const std::string& stored_hash) {
    // crypt() stops at a NUL: "secret\0anything" must not pass as "secret".
    if (stored_hash.empty() || password.find('\0') != std::string_view::npos) {
        return false;
    }
    auto computed = run_crypt(password, stored_hash);
    return !computed.empty() && identity::same_secret(computed, stored_hash);
}

void spend_password_check_time(std::string_view password) {
    // A hash at the same cost, made once; nobody knows its password.
    static const std::string throw_away_hash = hash_password(new_refresh_token());
    password_matches(password, throw_away_hash);
}

} // namespace gastrovia::auth
