/*
 * Checks the storage commands, which keep each key's value in a .txt file named after the key in
 * the storage folder under the data folder. Missing items read as null and values round-trip byte
 * for byte. Removal touches one item, all three commands refuse keys that would leave the folder,
 * and file system failures answer the operating system's error text.
 */
#include "command_fixture.h"

namespace gastrovia {
namespace {

namespace fs = std::filesystem;
using StorageCommands = test::CommandFixture;

TEST_F(StorageCommands, MissingItemIsNullAndReadingCreatesNoFolder) {
    // Reading a missing item does not create the storage folder, and removing one still succeeds.
    EXPECT_EQ(answer("get_storage_item", {{"key", "session"}}), nullptr);
    EXPECT_FALSE(fs::exists(data() / "storage"));
    EXPECT_EQ(answer("remove_storage_item", {{"key", "session"}}), nullptr);
}

TEST_F(StorageCommands, StoresValuesExactlyAsGiven) {
    // Spaces and a question mark in a key are kept in its file name.
    const std::pair<const char*, const char*> cases[] = {
        {"empty", ""},
        {"accents", "Pão de queijo — R$ 4,50"},
        {"lines", "a\nb\r\n"},
        {"with space and ?", "x"},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(answer("set_storage_item", {{"key", key}, {"value", value}}), nullptr);
        // Nothing is trimmed or converted: the file holds exactly the value, line endings
        // included.
        EXPECT_EQ(test::read_file(data() / "storage" / (std::string(key) + ".txt")), value);
        EXPECT_EQ(answer("get_storage_item", {{"key", key}}), value) << key;
    }
}

TEST_F(StorageCommands, RemoveDeletesOnlyThatItem) {
    answer("set_storage_item", {{"key", "a"}, {"value", "1"}});
    answer("set_storage_item", {{"key", "b"}, {"value", "2"}});
    EXPECT_EQ(answer("remove_storage_item", {{"key", "a"}}), nullptr);
    EXPECT_EQ(answer("get_storage_item", {{"key", "a"}}), nullptr);
    EXPECT_EQ(answer("get_storage_item", {{"key", "b"}}), "2");
}

TEST_F(StorageCommands, RefusesKeysThatWouldLeaveTheStorageFolder) {
    // Both separator kinds, a parent reference and an absolute path are refused.
    for (const char* key : {"../escape", "sub/item", "sub\\item", "/etc/passwd"}) {
        auto text = error("set_storage_item", {{"key", key}, {"value", "x"}});
        EXPECT_TRUE(text.starts_with("Nome de arquivo inválido")) << key << ": " << text;
        EXPECT_TRUE(error("get_storage_item", {{"key", key}}).starts_with("Nome de arquivo"));
        EXPECT_TRUE(error("remove_storage_item", {{"key", key}}).starts_with("Nome de arquivo"));
    }
    EXPECT_FALSE(fs::exists(data() / "escape.txt"));
    EXPECT_FALSE(fs::exists(data() / "storage" / "sub"));
}

TEST_F(StorageCommands, InvalidUtf8ContentIsReported) {
    fs::create_directories(data() / "storage");
    // These two bytes do not form valid UTF-8, so reading fails with the decoder's message.
    test::write_file(data() / "storage" / "bad.txt", "\xC3\x28");
    EXPECT_EQ(error("get_storage_item", {{"key", "bad"}}), "stream did not contain valid UTF-8");
}

TEST_F(StorageCommands, FileSystemFailuresCarryTheOsErrorText) {
    fs::create_directories(data());
    // A file where the folder should be makes writing fail with the not-a-directory text.
    test::write_file(data() / "storage", "a file where the folder should be");
    EXPECT_EQ(error("set_storage_item", {{"key", "k"}, {"value", "v"}}),
              "Not a directory (os error 20)");
    fs::remove(data() / "storage");
    // A folder named like the item's file makes reading fail with the is-a-directory text.
    fs::create_directories(data() / "storage" / "dir.txt");
    EXPECT_EQ(error("get_storage_item", {{"key", "dir"}}), "Is a directory (os error 21)");
}

} // namespace
} // namespace gastrovia
