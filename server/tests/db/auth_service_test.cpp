/*
 * Runs AuthService against one embedded PostgreSQL cluster, migrated from the repository's db
 * folder and shared by all tests of the suite, and checks the results straight in its tables. Mail
 * is captured in memory so a test can read the one-time code sent at sign-up. Each test derives
 * its email from a label and its own test name, so users never collide in the shared database.
 */
#include "auth/auth_error.h"
#include "auth/auth_service.h"
#include "auth/secret_tokens.h"
#include "cluster/embedded_cluster.h"
#include "db/migrator.h"
#include "identity/digest.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace gastrovia;
using namespace gastrovia::auth;

const std::string k_issuer = "http://127.0.0.1:54321/auth/v1";

// Keeps mail in memory so tests read the codes.
class MailBox final : public mail::Mailer {
public:
    // Guarded because the service may send from several threads at once.
    void send(const mail::MailMessage& message) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(message);
    }
    // Call only after a message was sent. It takes the six characters after the first newline that
    // is followed by four spaces, and gives "" when no such line exists.
    std::string last_code() {
        std::lock_guard lock(m_mutex);
        // The code stands indented on a line of its own.
        const auto& body = m_messages.back().body;
        auto start = body.find("\n    ");
        return start == std::string::npos ? "" : body.substr(start + 5, 6);
    }

private:
    std::mutex m_mutex;
    std::vector<mail::MailMessage> m_messages;
};

// One cluster with the real platform and store migrations for the suite.
class AuthServiceTest : public ::testing::Test {
protected:
    // Order matters: the folder holds the cluster, migrations run on a direct connection before
    // the pool of four opens, and teardown releases everything in reverse.
    static void SetUpTestSuite() {
        s_folder = std::make_unique<test_support::TempFolder>();
        s_cluster = std::make_unique<cluster::EmbeddedCluster>(s_folder->path() / "data");
        db::Connection connection(s_cluster->connection_string());
        db::apply_migrations(connection, fs_db_dir());
        s_pool = std::make_unique<pool::ConnectionPool>(s_cluster->connection_string(),
                                                        pool::PoolOptions{4});
    }
    static void TearDownTestSuite() {
        s_pool.reset();
        s_cluster.reset();
        s_folder.reset();
    }
    static std::filesystem::path fs_db_dir() {
        return std::filesystem::path(GASTROVIA_SOURCE_DIR) / "db";
    }

    // Each call makes a fresh service over the shared pool and this test's mailbox, with a fixed
    // signing secret.
    AuthService service() {
        AuthSettings settings;
        settings.jwt_secret = "test-secret-of-at-least-32-characters!!";
        return AuthService(*s_pool, settings, m_mail);
    }

    // Opens its own connection, apart from the pool, and returns the first column of the first
    // row, or "" when no row matches.
    std::string query(const std::string& sql, const std::vector<db::Parameter>& parameters) {
        db::Connection connection(s_cluster->connection_string());
        auto result = connection.exec(sql, parameters);
        return PQntuples(result.get()) ? PQgetvalue(result.get(), 0, 0) : "";
    }

    std::string unique_email(const char* label) {
        return std::string(label) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "@example.com";
    }

    static inline std::unique_ptr<test_support::TempFolder> s_folder;
    static inline std::unique_ptr<cluster::EmbeddedCluster> s_cluster;
    static inline std::unique_ptr<pool::ConnectionPool> s_pool;
    MailBox m_mail;
};

TEST_F(AuthServiceTest, SignUpStoresABcryptHashAndTheMetadataThatMakesTheProfile) {
    auto auth = service();
    auto email = unique_email("perfil");
    auto user =
        auth.sign_up({email, "segredo-forte-1", {{"first_name", "Ana"}, {"last_name", "Lima"}}},
                     "test", k_issuer);
    auto id = user["id"].get<std::string>();
    // The "$2b$10$" prefix checks the bcrypt variant and a cost of 10.
    EXPECT_EQ(query("select encrypted_password like '$2b$10$%' from auth.users where id = $1::uuid",
                    {id}),
              "t");
    EXPECT_EQ(query("select count(*) from public.profiles where id = $1::uuid", {id}), "1");
    // Checks that a hash of 64 characters is stored for the one-time token.
    EXPECT_EQ(
        query("select token_hash from auth.one_time_tokens where user_id = $1::uuid", {id}).size(),
        64u);
}

TEST_F(AuthServiceTest, FailedGuessesAreCountedEvenThoughTheyAreRefused) {
    auto auth = service();
    auto email = unique_email("palpite");
    auto id =
        auth.sign_up({email, "segredo-forte-1", {}}, "test", k_issuer)["id"].get<std::string>();
    auto code = m_mail.last_code();
    // Picks a code that is sure to differ from the real one.
    auto wrong = code == "000000" ? "111111" : "000000";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // The attempt count must read 1 and then 2, so each refused guess is recorded even though
        // verify throws. The right code still works afterwards, and using it removes the token
        // row.
        EXPECT_THROW(auth.verify(email, wrong, "signup", "test", k_issuer), AuthError);
        EXPECT_EQ(query("select attempts from auth.one_time_tokens where user_id = $1::uuid", {id}),
                  std::to_string(attempt));
    }
    auto session = auth.verify(email, code, "signup", "test", k_issuer);
    EXPECT_FALSE(session["access_token"].get<std::string>().empty());
    EXPECT_EQ(query("select count(*) from auth.one_time_tokens where user_id = $1::uuid", {id}),
              "0");
}

// Four threads refresh with the same token at once. Each must get a distinct token, all four must
// remain unrevoked in the original session, and each must work for a further refresh.
TEST_F(AuthServiceTest, ConcurrentRefreshesWithOneTokenBothSucceedInOneSession) {
    auto auth = service();
    auto email = unique_email("corrida");
    auth.sign_up({email, "segredo-forte-1", {}}, "test", k_issuer);
    auto session = auth.verify(email, m_mail.last_code(), "signup", "test", k_issuer);
    auto token = session["refresh_token"].get<std::string>();

    std::vector<nlohmann::ordered_json> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        // Each thread writes only its own slot of `results`, while all threads share `auth` and
        // `token`.
        threads.emplace_back([&] { result = auth.refresh(token, k_issuer); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<std::string> tokens;
    for (const auto& result : results) {
        tokens.insert(result["refresh_token"].get<std::string>());
    }
    EXPECT_EQ(tokens.size(), 4u) << "every caller gets a token of its own";
    // The session is found through the stored hash of the original refresh token.
    auto session_id =
        query("select session_id::text from auth.refresh_tokens where token_hash = $1",
              {identity::sha256_hex(token)});
    EXPECT_EQ(query("select count(*) from auth.refresh_tokens where session_id = $1::uuid and "
                    "not revoked",
                    {session_id}),
              "4");
    for (const auto& next : tokens) {
        EXPECT_NO_THROW(auth.refresh(next, k_issuer));
    }
}

} // namespace
