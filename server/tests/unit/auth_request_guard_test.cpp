#include "auth/request_guard.h"
#include "pool/connection_pool.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia;

// The sign-in has already made its session when the failure token goes back;
// a database that stopped answering at that moment must not fail the answer.
TEST(RequestGuard, ASuccessfulSignInStandsWhenItsFailureTokenCannotGoBack) {
    pool::ConnectionPool unreachable("host=127.0.0.1 port=1 connect_timeout=1",
                                     pool::PoolOptions{1, std::chrono::milliseconds(100)});
    auth::RequestGuard guard(config::AuthRateLimits{}, captcha::CaptchaCheck("", ""), unreachable);
    EXPECT_NO_THROW(guard.sign_in_succeeded("192.0.2.40", "dona@loja.example"));
}

} // namespace
