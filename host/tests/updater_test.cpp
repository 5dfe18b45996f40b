/*
 * Exercises version ordering and the whole update path against a local HTTP server. A fixture
 * generates a minisign key pair, publishes signed payloads behind a latest.json manifest, and
 * builds Updater instances that install into a temporary program file.
 */
#include "base64.h"
#include "child_process.h"
#include "local_http_server.h"
#include "program_file_installer.h"
#include "temp_folder.h"
#include "updater/semantic_version.h"
#include "updater/updater.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

namespace fs = std::filesystem;

TEST(SemanticVersion, OrdersBySemanticVersionPrecedence) {
    // In each pair the first version is lower. Numeric fields compare as numbers, and a prerelease
    // ranks below its release. Numeric prerelease identifiers compare numerically and rank below
    // alphanumeric ones. A leading v and build metadata are accepted.
    const std::pair<const char*, const char*> ascending[] = {
        {"1.2.18", "1.2.19"},          {"1.2.18", "1.10.0"},
        {"1.9.99", "2.0.0"},           {"1.3.0-beta.1", "1.3.0"},
        {"1.3.0-alpha", "1.3.0-beta"}, {"1.3.0-beta.2", "1.3.0-beta.11"},
        {"1.3.0-1", "1.3.0-alpha"},    {"1.2.18", "v1.2.19+build.5"},
    };
    for (const auto& [lower, higher] : ascending) {
        auto left = SemanticVersion::parse(lower);
        auto right = SemanticVersion::parse(higher);
        ASSERT_TRUE(left && right) << lower << " " << higher;
        EXPECT_LT(*left, *right) << lower << " < " << higher;
        EXPECT_GT(*right, *left) << higher << " > " << lower;
    }
    EXPECT_EQ(*SemanticVersion::parse("1.2.18+abc"), *SemanticVersion::parse("1.2.18"));
    // These are rejected: too few or too many fields, a non-numeric field, a leading zero, an
    // empty prerelease and empty input.
    for (const char* invalid : {"1.2", "1.2.x", "01.2.3", "1.2.3-", "", "1.2.3.4"}) {
        EXPECT_FALSE(SemanticVersion::parse(invalid)) << invalid;
    }
}

// A release channel on a local HTTP server, signed by a key made for the test with minisign.
class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest() {
        // -W creates the secret key without a password, so later signing runs without a prompt.
        int made = test::run_program({"minisign", "-G", "-W", "-p", (m_temp / "key.pub").string(),
                                      "-s", (m_temp / "key.sec").string()});
        EXPECT_EQ(made, 0);
        test::write_file(m_program, "old program");
    }

    // Publishes `payload` as version `version`, signed with the test key.
    void publish(const std::string& version, const std::string& payload) {
        test::write_file(m_temp / "payload", payload);
        // minisign writes the signature beside the payload as payload.minisig, and -t puts the
        // name and version into the trusted comment.
        EXPECT_EQ(test::run_program({"minisign", "-S", "-s", (m_temp / "key.sec").string(), "-m",
                                     (m_temp / "payload").string(), "-t", "gastrovia " + version}),
                  0);
        m_signature = test::read_file(m_temp / "payload.minisig");
        // The signature file goes into the manifest base64-encoded. The only platform entry is
        // linux-x86_64, the target the updater is built with.
        Json manifest = {{"version", version},
                         {"notes", "Correções"},
                         {"pub_date", "2026-12-01T10:00:00Z"},
                         {"platforms",
                          {{"linux-x86_64",
                            {{"url", m_server.url("/gastrovia-" + version)},
                             {"signature", base64_encode(m_signature)}}}}}};
        // Each publish replaces the manifest route, so only the last published version is offered.
        m_server.route("/latest.json", {200, manifest.dump()});
        m_server.route("/gastrovia-" + version, {200, payload});
    }

    Updater updater(std::string public_key) {
        // Every updater believes it runs 1.2.18, the baseline against which offers are judged.
        return Updater(
            {m_server.url("/latest.json"), std::move(public_key), "linux-x86_64", "1.2.18"},
            m_installer);
    }

    std::string public_key() const { return test::read_file(m_temp / "key.pub"); }

    test::TempFolder m_temp;
    test::LocalHttpServer m_server;
    // m_program depends on m_temp, and m_installer on m_program, so these members must stay
    // declared in this order.
    fs::path m_program = m_temp / "gastrovia";
    ProgramFileInstaller m_installer{m_program};
    std::string m_signature;
};

TEST_F(UpdaterTest, OffersOnlyNewerVersions) {
    publish("1.2.18", "same");
    EXPECT_EQ(*updater(public_key()).check(), nullptr);
    publish("1.2.9", "older");
    EXPECT_EQ(*updater(public_key()).check(), nullptr);
    publish("1.3.0", "newer");
    auto offer = updater(public_key()).check();
    ASSERT_TRUE(offer.ok()) << offer.error();
    // A fresh updater's first offer gets rid 1. The offer echoes the manifest fields under the
    // names the page uses, plus the raw manifest.
    EXPECT_EQ((*offer)["rid"], 1);
    EXPECT_EQ((*offer)["currentVersion"], "1.2.18");
    EXPECT_EQ((*offer)["version"], "1.3.0");
    EXPECT_EQ((*offer)["date"], "2026-12-01T10:00:00Z");
    EXPECT_EQ((*offer)["body"], "Correções");
    EXPECT_EQ((*offer)["rawJson"]["platforms"]["linux-x86_64"]["url"],
              m_server.url("/gastrovia-1.3.0"));
}

TEST_F(UpdaterTest, BrokenChannelsAreErrors) {
    // Nothing is published yet, so the manifest request hits the server's 404 answer.
    auto missing = updater(public_key()).check();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "O servidor de atualizações respondeu HTTP 404.");
    m_server.route("/latest.json", {200, "{oops"});
    auto broken = updater(public_key()).check();
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error(), "O manifesto de atualização não é um JSON válido.");
}

TEST_F(UpdaterTest, AGoodSignatureInstallsAndReportsProgress) {
    // The payload is 200000 bytes. The events must be Started with that length, then Progress
    // chunks that sum to it, then Finished.
    const std::string payload(200000, 'n');
    publish("1.3.0", payload);
    auto channel = updater(public_key());
    auto offer = channel.check();
    ASSERT_TRUE(offer.ok());
    std::vector<Json> events;
    auto installed = channel.download_and_install(
        (*offer)["rid"], [&](const Json& event) { events.push_back(event); });
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(test::read_file(m_program), payload);
    EXPECT_EQ(fs::status(m_program).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().dump(), R"({"event":"Started","data":{"contentLength":200000}})");
    EXPECT_EQ(events.back().dump(), R"({"event":"Finished"})");
    std::size_t received = 0;
    for (std::size_t index = 1; index + 1 < events.size(); ++index) {
        EXPECT_EQ(events[index]["event"], "Progress");
        received += events[index]["data"]["chunkLength"].get<std::size_t>();
    }
    EXPECT_EQ(received, payload.size());
}

TEST_F(UpdaterTest, RefusesTamperedPayloadsForeignKeysAndMissingKeys) {
    publish("1.3.0", "genuine build");
    // Each updater must check first so it holds an offer; the rid is taken from that offer.
    auto offer_rid = [&](Updater& channel) {
        return (*channel.check())["rid"].get<std::uint64_t>();
    };
    auto ignore = [](const Json&) {};

    // The manifest still carries the genuine signature, while the route now serves different
    // bytes.
    m_server.route("/gastrovia-1.3.0", {200, "genuine build, with a backdoor"});
    auto channel = updater(public_key());
    auto tampered = channel.download_and_install(offer_rid(channel), ignore);
    ASSERT_FALSE(tampered.ok());
    EXPECT_EQ(tampered.error(), "A assinatura da atualização não confere: o arquivo foi alterado "
                                "ou não veio do Gastrovia. Nada foi instalado.");

    // A second key pair, generated the same way, signs nothing here. Its public key simply differs
    // from the one that signed the payload.
    test::TempFolder other;
    test::run_program({"minisign", "-G", "-W", "-p", (other / "k.pub").string(), "-s",
                       (other / "k.sec").string()});
    auto foreign = updater(test::read_file(other / "k.pub"));
    auto wrong_key = foreign.download_and_install(offer_rid(foreign), ignore);
    ASSERT_FALSE(wrong_key.ok());
    EXPECT_EQ(wrong_key.error(), "A atualização foi assinada com outra chave; nada foi instalado.");

    auto unsigned_build = updater("");
    auto no_key = unsigned_build.download_and_install(offer_rid(unsigned_build), ignore);
    ASSERT_FALSE(no_key.ok());
    EXPECT_TRUE(no_key.error().starts_with("Este programa foi compilado sem chave pública"));

    // After all three refusals the program is unchanged, and no .update file is left behind.
    EXPECT_EQ(test::read_file(m_program), "old program");
    EXPECT_FALSE(fs::exists(m_program.string() + ".update"));
}

TEST_F(UpdaterTest, UnknownOffersAreRefused) {
    auto result = updater(public_key()).download_and_install(42, [](const Json&) {});
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().starts_with("Esta oferta de atualização não existe mais"));
}

} // namespace
} // namespace gastrovia
