/*
 * Checks the salvar_texto_em command through the command fixture. It replaces a file's content
 * exactly, names a missing parent folder without creating it, and passes the operating system's
 * error text through when the target is a folder.
 */
#include "command_fixture.h"

namespace gastrovia {
namespace {

namespace fs = std::filesystem;
using SaveTextCommand = test::CommandFixture;

TEST_F(SaveTextCommand, WritesExactlyTheContentAndReplacesOldFiles) {
    auto target = m_temp / "backup.json";
    // The old content is longer than the new one, so an exact match afterwards shows the file was
    // truncated rather than overwritten in place.
    test::write_file(target, "old content that is longer");
    EXPECT_EQ(answer("salvar_texto_em", {{"caminho", target.string()}, {"conteudo", "{\"a\":1}"}}),
              nullptr);
    EXPECT_EQ(test::read_file(target), "{\"a\":1}");
}

TEST_F(SaveTextCommand, MissingFolderIsNamedAndNothingIsCreated) {
    auto folder = m_temp / "nowhere";
    EXPECT_EQ(
        error("salvar_texto_em", {{"caminho", (folder / "log.txt").string()}, {"conteudo", "x"}}),
        "A pasta " + folder.string() + " não existe.");
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SaveTextCommand, UnwritableTargetGivesTheOsErrorText) {
    fs::create_directories(m_temp / "a-folder");
    EXPECT_EQ(
        error("salvar_texto_em", {{"caminho", (m_temp / "a-folder").string()}, {"conteudo", "x"}}),
        "Is a directory (os error 21)");
}

} // namespace
} // namespace gastrovia
