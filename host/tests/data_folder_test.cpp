/*
 * Tests resolve_data_folder, which is given a program folder (or none) and a per-user folder (or a
 * failure). It prefers a "dados" folder beside the program, which it creates if needed and proves
 * writable with a ".escrita" probe it removes afterwards. When that can't be used, it falls back
 * to the per-user folder and creates it. Each test uses its own temporary folder.
 */
#include "data_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(DataFolder, UsesDadosBesideTheProgramAndLeavesNoProbeBehind) {
    TempFolder temp;
    auto folder = resolve_data_folder({temp / "program", temp / "user"});
    ASSERT_TRUE(folder.ok()) << folder.error();
    EXPECT_EQ(*folder, temp / "program" / "dados");
    EXPECT_FALSE(fs::exists(*folder / ".escrita"));
    // The per-user folder isn't created when "dados" works.
    EXPECT_FALSE(fs::exists(temp / "user"));
}

TEST(DataFolder, FallsBackToThePerUserFolderWhenDadosCannotBeUsed) {
    struct Case {
        const char* why;
        void (*prepare)(const fs::path& program);
    };
    const Case cases[] = {
        // A file where the folder should be: "dados" can't be created.
        {"program folder unusable",
         [](const fs::path& program) { test::write_file(program, "not a folder"); }},
        // A folder named like the probe: the write probe can't be written.
        {"write probe blocked",
         [](const fs::path& program) { fs::create_directories(program / "dados" / ".escrita"); }},
    };
    for (const auto& test_case : cases) {
        TempFolder temp;
        // Each case breaks the program side in its own way before resolving.
        test_case.prepare(temp / "program");
        auto folder =
            resolve_data_folder({temp / "program", temp / "user" / "com.gastrovia.desktop"});
        ASSERT_TRUE(folder.ok()) << test_case.why << ": " << folder.error();
        EXPECT_EQ(*folder, temp / "user" / "com.gastrovia.desktop") << test_case.why;
        // The fallback folder is created, not only named.
        EXPECT_TRUE(fs::is_directory(*folder)) << test_case.why;
    }
}

TEST(DataFolder, UsesThePerUserFolderWhenTheProgramFolderIsUnknown) {
    TempFolder temp;
    auto folder = resolve_data_folder({std::nullopt, temp / "user"});
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(*folder, temp / "user");
}

TEST(DataFolder, ReportsWhyNoFolderCouldBeFound) {
    TempFolder temp;
    test::write_file(temp / "file", "x");
    // A failure given for the per-user root is passed on word for word.
    auto unknown = resolve_data_folder({std::nullopt, fail("no home folder")});
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), "no home folder");
    auto blocked = resolve_data_folder({std::nullopt, temp / "file" / "user"});
    ASSERT_FALSE(blocked.ok());
    // A path below a regular file fails with the system's error text.
    EXPECT_EQ(blocked.error(), "Not a directory (os error 20)");
}

TEST(DataFolder, IsResolvedAfreshSoADeletedFolderComesBack) {
    TempFolder temp;
    DataFolderRoots roots{temp / "program", temp / "user"};
    // Nothing is cached, so resolving again recreates a folder that was removed.
    ASSERT_TRUE(resolve_data_folder(roots).ok());
    fs::remove_all(temp / "program" / "dados");
    auto again = resolve_data_folder(roots);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(fs::is_directory(*again));
}

} // namespace
} // namespace gastrovia
