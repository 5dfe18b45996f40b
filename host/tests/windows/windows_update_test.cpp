// The updater of the Windows program under Wine: the manifest and the installer come through
// WinHTTP from a local server, the minisign signature is checked with CNG's SHA-512 and the
// host's own Ed25519 and BLAKE2b, and the verified installer is started in passive mode.

#include "base64.h"
#include "child_process.h"
#include "local_http_server.h"
#include "wine_fixture.h"

namespace gastrovia {
namespace {
namespace fs = std::filesystem;

// Each test gets a fresh minisign key pair in its own temporary folder and a copy of the update
// trial program placed beside the program, so run_other can start it under Wine.
class WindowsUpdate : public test::WineFixture {
protected:
    void SetUp() override {
        test::WineFixture::SetUp();
        // When the base fixture skipped the test, no keys are made and nothing is copied.
        if (IsSkipped()) {
            return;
        }
        // "-W" makes a key without a password, so signing later needs no prompt.
        ASSERT_EQ(test::run_program({"minisign", "-G", "-W", "-p", (m_keys / "key.pub").string(),
                                     "-s", (m_keys / "key.sec").string()}),
                  0);
        fs::copy_file(GASTROVIA_WINDOWS_TEST_PROGRAMS "/gastrovia-update-trial.exe",
                      program().folder() / "gastrovia-update-trial.exe");
    }

    // Publishes the stand-in installer as version 1.3.0, signed the way `minisign_mode` says
    // ("-H" prehashed, "-l" the legacy plain signature); `served` replaces the bytes served.
    void publish(const std::string& minisign_mode, std::optional<std::string> served = {}) {
        // The copy overwrites, because publish runs once per mode in the same fixture.
        fs::path installer = m_keys / "setup.exe";
        fs::copy_file(GASTROVIA_WINDOWS_TEST_PROGRAMS "/gastrovia-stand-in-installer.exe",
                      installer, fs::copy_options::overwrite_existing);
        // The signed bytes are kept to compare against the staged download and the Started event's
        // contentLength.
        m_installer = test::read_file(installer);
        // minisign writes the signature beside the file as setup.exe.minisig, and "-t" sets its
        // trusted comment.
        ASSERT_EQ(
            test::run_program({"minisign", "-S", minisign_mode, "-s", (m_keys / "key.sec").string(),
                               "-m", installer.string(), "-t", "gastrovia 1.3.0"}),
            0);
        // The signature file is base64-encoded under "windows-x86_64", the platform the trial
        // program gives the Updater.
        Json manifest = {
            {"version", "1.3.0"},
            {"notes", "Correções"},
            {"pub_date", "2026-12-01T10:00:00Z"},
            {"platforms",
             {{"windows-x86_64",
               {{"url", m_server.url("/Gastrovia_1.3.0_x64-setup.exe")},
                {"signature", base64_encode(test::read_file(m_keys / "setup.exe.minisig"))}}}}}};
        m_server.route("/latest.json", {200, manifest.dump()});
        // Passing `served` lets a test sign one set of bytes and serve different ones.
        m_server.route("/Gastrovia_1.3.0_x64-setup.exe", {200, served.value_or(m_installer)});
    }

    test::WineRun update() {
        // The first line of key.pub is a comment; the updater is given only the key line after it.
        std::string public_key = test::read_file(m_keys / "key.pub");
        public_key = public_key.substr(public_key.find('\n') + 1);
        return program().run_other(
            "gastrovia-update-trial.exe",
            {m_server.url("/latest.json"), public_key, "Z:" + staging().string()});
    }

    fs::path staging() const { return program().folder() / "staging"; }

    test::TempFolder m_keys;
    test::LocalHttpServer m_server;
    std::string m_installer;
};

TEST_F(WindowsUpdate, AVerifiedInstallerIsStartedInPassiveMode) {
    // Both the prehashed and the legacy signature must verify.
    for (const char* mode : {"-H", "-l"}) {
        SCOPED_TRACE(mode);
        // Staging is cleared each round, so installed.txt cannot survive from the previous mode.
        fs::remove_all(staging());
        publish(mode);
        test::WineRun run = update();
        EXPECT_EQ(run.exit_code, 0) << run.err;
        // Only the first and last events are pinned; progress events in between may vary.
        EXPECT_TRUE(run.out.starts_with("{\"event\":\"Started\",\"data\":{\"contentLength\":" +
                                        std::to_string(m_installer.size()) + "}}\n"))
            << run.out;
        EXPECT_TRUE(run.out.ends_with("{\"event\":\"Finished\"}\ninstalled\n")) << run.out;
        EXPECT_EQ(test::read_file(staging() / "Gastrovia-setup.exe"), m_installer);
        EXPECT_TRUE(test::eventually(
            [&] { return test::read_file(staging() / "installed.txt") == " /P /R"; },
            std::chrono::seconds(20)))
            << "the installer was not started with /P /R";
    }
}

TEST_F(WindowsUpdate, AnAlteredInstallerIsRefusedAndNeverStarted) {
    publish("-H", std::string("MZ altered"));
    test::WineRun run = update();
    EXPECT_EQ(run.exit_code, 1) << run.out;
    EXPECT_EQ(run.err, "A assinatura da atualização não confere: o arquivo foi alterado ou não "
                       "veio do Gastrovia. Nada foi instalado.\n");
    // A refused download must leave no staging folder at all.
    EXPECT_FALSE(fs::exists(staging()));
}

TEST_F(WindowsUpdate, AnUnreachableChannelIsNamedWithWindowsText) {
    // The key and staging arguments do not matter here, since the failure comes when the manifest
    // is fetched.
    test::WineRun run = program().run_other("gastrovia-update-trial.exe",
                                            {"http://127.0.0.1:9/latest.json", "x", "Z:/tmp/nada"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.err.starts_with("Falha ao baixar o endereço: ")) << run.err;
    EXPECT_NE(run.err.find("(0x2efd)"), std::string::npos) << run.err;
}

} // namespace
} // namespace gastrovia
