/*
 * Turns a UserRecord into the JSON user object that clients read, and builds a lookalike object
 * for an address that must not be revealed. user_json leaves out absent times and fills
 * confirmed_at from email_confirmed_at. It attaches one email identity built from the same record.
 * disguised_user_json passes a made-up record through user_json, using a random version-4 uuid and
 * the current time, and then empties its identities.
 */
#include "auth/user_record.h"

#include <chrono>
#include <ctime>
#include <openssl/rand.h>

namespace gastrovia::auth {
namespace {

// An empty string stands for an absent time, so the key is left out instead of being set to "".
void add_time(nlohmann::ordered_json& object, const char* key, const std::string& value) {
    if (!value.empty()) {
        object[key] = value;
    }
}

std::string random_uuid() {
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    // These two lines set the version nibble to 4 and the top variant bits to 10, the marks of a
    // random uuid.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += k_hex[bytes[i] >> 4];
        text += k_hex[bytes[i] & 0x0F];
    }
    return text;
}

std::string platform_time_now() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the microseconds inside the current second, so 1.25 seconds since
    // the epoch gives 250000.
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()) %
                  std::chrono::seconds(1);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    // strftime writes 19 characters and the fraction adds 9, such as ".123456Z", well within 40.
    // This matches the shape that platform_time in the user store asks the database for.
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%06ldZ",
                  static_cast<long>(micros.count()));
    return text;
}

nlohmann::ordered_json email_identity(const UserRecord& user) {
    nlohmann::ordered_json identity;
    identity["identity_id"] = user.id;
    identity["id"] = user.id;
    identity["user_id"] = user.id;
    // email_verified follows the record's confirmation. The identity reuses the user id for all
    // three of its ids.
    identity["identity_data"] = {{"sub", user.id},
                                 {"email", user.email},
                                 {"email_verified", user.confirmed()},
                                 {"phone_verified", false}};
    identity["provider"] = "email";
    add_time(identity, "last_sign_in_at", user.last_sign_in_at);
    identity["created_at"] = user.created_at;
    identity["updated_at"] = user.updated_at;
    identity["email"] = user.email;
    return identity;
}

} // namespace

nlohmann::ordered_json user_json(const UserRecord& user) {
    nlohmann::ordered_json object;
    object["id"] = user.id;
    object["aud"] = user.aud;
    object["role"] = user.role;
    object["email"] = user.email;
    add_time(object, "email_confirmed_at", user.email_confirmed_at);
    object["phone"] = "";
    add_time(object, "confirmation_sent_at", user.confirmation_sent_at);
    // confirmed_at repeats email_confirmed_at, so both are absent for an unconfirmed user.
    add_time(object, "confirmed_at", user.email_confirmed_at);
    add_time(object, "recovery_sent_at", user.recovery_sent_at);
    add_time(object, "last_sign_in_at", user.last_sign_in_at);
    object["app_metadata"] = user.app_metadata;
    object["user_metadata"] = user.user_metadata;
    object["identities"] = nlohmann::ordered_json::array({email_identity(user)});
    object["created_at"] = user.created_at;
    object["updated_at"] = user.updated_at;
    object["is_anonymous"] = user.is_anonymous;
    return object;
}

nlohmann::ordered_json disguised_user_json(const std::string& email,
                                           const nlohmann::json& user_metadata) {
    UserRecord fake;
    fake.id = random_uuid();
    fake.aud = "authenticated";
    fake.email = email;
    fake.user_metadata = user_metadata;
    fake.app_metadata = {{"provider", "email"}, {"providers", {"email"}}};
    // All three times are one string, so the fake looks just created with a confirmation just
    // sent, while email_confirmed_at stays absent.
    fake.created_at = fake.updated_at = fake.confirmation_sent_at = platform_time_now();
    auto object = user_json(fake);
    // This replaces the identity that user_json added with an empty array.
    object["identities"] = nlohmann::ordered_json::array();
    return object;
}

} // namespace gastrovia::auth
