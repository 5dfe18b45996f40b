/*
 * Exercises building the auth answers. user_json renders a stored user, with optional times left
 * out and the confirmation mirrored into identities. disguised_user_json gives a user-shaped
 * answer with a random id. session_json issues a signed access token, which jwt::verify checks
 * claim by claim. normalized_email accepts or throws AuthError, and the activation and recovery
 * mails are in Portuguese. A fixed user record and a fixed clock keep every number exact.
 */
#include "auth/auth_error.h"
#include "auth/auth_mail.h"
#include "auth/auth_service.h"
#include "auth/token_issuer.h"
#include "auth/user_record.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
using namespace gastrovia::auth;
using namespace std::chrono_literals;

// A user who was sent a confirmation and has not confirmed. email_confirmed_at, last_sign_in_at
// and recovery_sent_at stay unset, which the absence checks below rely on.
UserRecord unconfirmed_user() {
    UserRecord user;
    user.id = "0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b";
    user.aud = "authenticated";
    user.role = "authenticated";
    user.email = "ana@example.com";
    user.confirmation_sent_at = "2024-05-01T09:59:00.000000Z";
    user.user_metadata = {{"first_name", "Ana"}};
    user.app_metadata = {{"provider", "email"}, {"providers", {"email"}}};
    user.created_at = "2024-05-01T09:59:00.000000Z";
    user.updated_at = "2024-05-01T09:59:00.000000Z";
    return user;
}

// One-hour access tokens. The same secret is handed to jwt::verify below to check the signature.
AuthSettings settings() {
    AuthSettings auth;
    auth.jwt_secret = "test-secret-of-at-least-32-characters!!";
    auth.access_token_lifetime = 3600s;
    return auth;
}

TEST(UserJson, LeavesOutAbsentTimesButAlwaysHasEmailAndPhone) {
    auto json = user_json(unconfirmed_user());
    EXPECT_EQ(json["email"], "ana@example.com");
    // phone is present as empty text, though the record sets none.
    EXPECT_EQ(json["phone"], "");
    EXPECT_EQ(json["confirmation_sent_at"], "2024-05-01T09:59:00.000000Z");
    for (const char* absent :
         {"email_confirmed_at", "confirmed_at", "last_sign_in_at", "recovery_sent_at"}) {
        EXPECT_FALSE(json.contains(absent)) << absent;
    }
    ASSERT_EQ(json["identities"].size(), 1u);
    EXPECT_EQ(json["identities"][0]["provider"], "email");
    // The email identity reports unverified because email_confirmed_at is unset.
    EXPECT_EQ(json["identities"][0]["identity_data"]["email_verified"], false);
    EXPECT_EQ(json["is_anonymous"], false);
}

TEST(UserJson, ConfirmationShowsAsBothConfirmationTimes) {
    auto user = unconfirmed_user();
    // Setting email_confirmed_at alone is enough for confirmed_at to carry the same time and for
    // email_verified to turn true.
    user.email_confirmed_at = "2024-05-01T10:00:00.000000Z";
    auto json = user_json(user);
    EXPECT_EQ(json["email_confirmed_at"], user.email_confirmed_at);
    EXPECT_EQ(json["confirmed_at"], user.email_confirmed_at);
    EXPECT_EQ(json["identities"][0]["identity_data"]["email_verified"], true);
}

// Two calls with identical input give different 36-character ids, so the id depends on neither the
// email nor the metadata. The metadata is echoed, while role is empty and identities is an empty
// list.
TEST(UserJson, DisguisedUserHasNoIdentitiesAndARandomId) {
    auto first = disguised_user_json("ana@example.com", {{"first_name", "Ana"}});
    auto second = disguised_user_json("ana@example.com", {{"first_name", "Ana"}});
    EXPECT_TRUE(first["identities"].empty());
    EXPECT_EQ(first["role"], "");
    EXPECT_EQ(first["user_metadata"]["first_name"], "Ana");
    EXPECT_NE(first["id"], second["id"]);
    EXPECT_EQ(first["id"].get<std::string>().size(), 36u);
    EXPECT_FALSE(first["created_at"].get<std::string>().empty());
}

TEST(TokenIssuer, SessionCarriesAVerifiableTokenWithThePlatformClaims) {
    // now is 1,700,000,000 s after the epoch. A lifetime of 3600 s gives expires_at and exp of
    // 1,700,003,600, and iat equals now.
    auto now = jwt::TimePoint{} + 1'700'000'000s;
    auto session =
        session_json(unconfirmed_user(), "5f1e0000-0000-4000-8000-000000000001", "opaque-refresh",
                     SignInMethod::otp, settings(), "http://192.0.2.10:54321/auth/v1", now);
    EXPECT_EQ(session["token_type"], "bearer");
    EXPECT_EQ(session["expires_in"], 3600);
    EXPECT_EQ(session["expires_at"], 1'700'003'600);
    EXPECT_EQ(session["refresh_token"], "opaque-refresh");
    EXPECT_EQ(session["user"]["id"], "0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b");

    // Verified 10 s after issue it passes. At now + 3600 s, exactly exp, it is refused, so a token
    // is dead at its exp second.
    auto verified =
        jwt::verify(session["access_token"].get<std::string>(), settings().jwt_secret, now + 10s);
    ASSERT_TRUE(verified.ok());
    const auto& claims = verified.claims();
    EXPECT_EQ(claims["sub"], "0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b");
    EXPECT_EQ(claims["iss"], "http://192.0.2.10:54321/auth/v1");
    EXPECT_EQ(claims["role"], "authenticated");
    EXPECT_EQ(claims["aud"], "authenticated");
    EXPECT_EQ(claims["iat"], 1'700'000'000);
    EXPECT_EQ(claims["exp"], 1'700'003'600);
    EXPECT_EQ(claims["session_id"], "5f1e0000-0000-4000-8000-000000000001");
    EXPECT_EQ(claims["email"], "ana@example.com");
    EXPECT_EQ(claims["phone"], "");
    EXPECT_EQ(claims["user_metadata"]["first_name"], "Ana");
    EXPECT_EQ(claims["app_metadata"]["provider"], "email");
    EXPECT_EQ(claims["aal"], "aal1");
    // The SignInMethod given to session_json shows up as the first amr entry, here "otp".
    EXPECT_EQ(claims["amr"][0]["method"], "otp");
    EXPECT_EQ(claims["is_anonymous"], false);
    EXPECT_FALSE(
        jwt::verify(session["access_token"].get<std::string>(), settings().jwt_secret, now + 3600s)
            .ok());
}

TEST(NormalizedEmail, TrimsAndLowerCasesValidAddressesAndRefusesTheRest) {
    // Surrounding spaces are trimmed and the whole address is lowercased, the local part included,
    // while "+caixa" is kept.
    EXPECT_EQ(normalized_email("  Ana.Lima+caixa@Example.COM "), "ana.lima+caixa@example.com");
    // Refused forms: missing local part, domain or top-level label, a doubled "@" or dot, a
    // trailing dot, spaces, CR/LF that could add a mail header, angle brackets, and non-ASCII
    // letters.
    const char* refused[] = {"",
                             "ana",
                             "@example.com",
                             "ana@",
                             "ana@example",
                             "ana@@example.com",
                             "ana@exa..mple.com",
                             "ana@example.com.",
                             "ana lima@example.com",
                             "ana@example.com\r\nBcc: all@example.com",
                             "ana\n@example.com",
                             "<ana@example.com>",
                             "anã@example.com"};
    for (const char* text : refused) {
        EXPECT_THROW(normalized_email(text), AuthError) << text;
    }
}

TEST(AuthMail, CodeStandsOnItsOwnLineInPortugueseMessages) {
    // The code keeps its leading zero and sits alone on a line indented four spaces. The lifetime
    // is written out in words: 3600 s as "1 hora", 900 s as "15 minutos".
    auto activation = activation_mail("ana@example.com", "042917", 3600s);
    EXPECT_EQ(activation.to, "ana@example.com");
    EXPECT_NE(activation.subject.find("042917"), std::string::npos);
    EXPECT_NE(activation.body.find("\n    042917\n"), std::string::npos);
    EXPECT_NE(activation.body.find("ativar sua conta"), std::string::npos);
    EXPECT_NE(activation.body.find("1 hora"), std::string::npos);

    auto recovery = recovery_mail("ana@example.com", "000123", 900s);
    EXPECT_NE(recovery.body.find("\n    000123\n"), std::string::npos);
    EXPECT_NE(recovery.body.find("redefinir a senha"), std::string::npos);
    EXPECT_NE(recovery.body.find("15 minutos"), std::string::npos);
}

} // namespace
