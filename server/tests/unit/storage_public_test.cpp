/*
 * Checks that storage::file_in_bucket returns the canonical path of an existing file only when the
 * key stays inside root/bucket. The test builds a bucket holding a nested file, a sibling private
 * bucket, a file outside the storage root and a symlink pointing at that outside file. It then
 * asserts that two good keys resolve and that every refused pair yields a false result.
 */
#include "storage/public_storage.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
namespace fs = std::filesystem;

TEST(PublicStorage, KeysResolveInsideTheirBucketOnly) {
    test_support::TempFolder folder;
    auto root = folder.path() / "storage";
    fs::create_directories(root / "atualizacoes" / "sub");
    fs::create_directories(root / "private");
    std::ofstream(root / "atualizacoes" / "latest.json") << "{}";
    std::ofstream(root / "atualizacoes" / "sub" / "a b.png") << "png";
    std::ofstream(root / "private" / "secret.txt") << "no";
    std::ofstream(folder.path() / "outside.txt") << "no";
    // The symlink lies inside the bucket, but its target is outside the storage root; it is
    // refused as "link.txt" below.
    fs::create_symlink(folder.path() / "outside.txt", root / "atualizacoes" / "link.txt");

    EXPECT_EQ(storage::file_in_bucket(root, "atualizacoes", "latest.json"),
              fs::canonical(root / "atualizacoes" / "latest.json"));
    EXPECT_EQ(storage::file_in_bucket(root, "atualizacoes", "sub/a b.png"),
              fs::canonical(root / "atualizacoes" / "sub" / "a b.png"));
    // The refused pairs cover parent traversal, traversal through a subdirectory, an absolute key,
    // a symlink escape, a doubled slash, a missing file, a ".." bucket and an empty bucket. The
    // explicit length 16 (11 + 1 + 4) keeps the embedded NUL and ".png" that a C string would cut
    // off.
    const std::pair<std::string, std::string> refused[] = {
        {"atualizacoes", "../private/secret.txt"},
        {"atualizacoes", "sub/../../private/secret.txt"},
        {"atualizacoes", "/etc/passwd"},
        {"atualizacoes", "link.txt"},
        {"atualizacoes", "sub//a b.png"},
        {"atualizacoes", "missing.json"},
        {"..", "storage/private/secret.txt"},
        {"", "latest.json"},
        {"atualizacoes", std::string("latest.json\0.png", 16)},
    };
    for (const auto& [bucket, key] : refused) {
        EXPECT_FALSE(storage::file_in_bucket(root, bucket, key)) << bucket << " / " << key;
    }
}

} // namespace
