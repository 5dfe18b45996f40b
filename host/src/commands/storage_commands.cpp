/*
 * Implements a small key-value store for pages in which each key is a text file under "storage" in
 * the data folder. item_file turns "key" into that path through file_inside, so unacceptable keys
 * are refused before any file access. get answers null for an absent key and checks that the
 * contents are valid UTF-8. set creates the folder and overwrites the file, and remove deletes the
 * file when it is present.
 */
#include "commands/command_table.h"
#include "file_io.h"
#include "file_names.h"
#include "os_error.h"
#include "utf8_text.h"

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

// The file that holds the item the call names: the key as written plus ".txt", inside
// "storage".
Result<fs::path> item_file(const HostServices& services, const CommandArguments& args) {
    auto key = args.text("key");
    if (!key) {
        return key.failure();
    }
    auto folder = services.data_folder();
    if (!folder) {
        return folder;
    }
    // The suffix is added before the check: on Windows the key "CON" is tested as "CON.txt", whose
    // stem is still "CON", and it is refused.
    return file_inside(*folder / "storage", *key + ".txt");
}

Result<Json> get_item(const HostServices& services, const CommandArguments& args) {
    auto file = item_file(services, args);
    if (!file) {
        return file.failure();
    }
    std::error_code error;
    if (!fs::exists(*file, error)) {
        // An absent key reads as null, not as an error.
        return Json(nullptr);
    }
    auto bytes = read_whole_file(*file);
    if (!bytes) {
        return bytes.failure();
    }
    // The bytes must be valid UTF-8 to become a JSON string, and a file changed outside the
    // program may not be.
    if (!is_valid_utf8(*bytes)) {
        return fail("stream did not contain valid UTF-8");
    }
    return Json(*bytes);
}

Result<Json> set_item(const HostServices& services, const CommandArguments& args) {
    auto file = item_file(services, args);
    auto value = args.text("value");
    if (auto failure = first_failure(file, value)) {
        return *failure;
    }
    std::error_code error;
    fs::create_directories(file->parent_path(), error);
    if (error) {
        return fail(os_error_text(error));
    }
    // The file is opened with truncation, so a shorter new value leaves no tail of the old one.
    if (auto written = write_whole_file(*file, *value); !written) {
        return written.failure();
    }
    return Json(nullptr);
}

Result<Json> remove_item(const HostServices& services, const CommandArguments& args) {
    auto file = item_file(services, args);
    if (!file) {
        return file.failure();
    }
    std::error_code error;
    // symlink_status inspects the link itself, so a dangling symbolic link still counts as present
    // and is removed, where a plain exists would answer false.
    if (fs::exists(fs::symlink_status(*file, error))) {
        fs::remove(*file, error);
        if (error) {
            return fail(os_error_text(error));
        }
    }
    // Removing a key that was never set also succeeds.
    return Json(nullptr);
}

} // namespace

void add_storage_commands(CommandDispatcher& table, const HostServices& services) {
    table.add("get_storage_item", CommandThread::Main,
              [&services](const CommandArguments& args) { return get_item(services, args); });
    table.add("set_storage_item", CommandThread::Main,
              [&services](const CommandArguments& args) { return set_item(services, args); });
    table.add("remove_storage_item", CommandThread::Main,
              [&services](const CommandArguments& args) { return remove_item(services, args); });
}

} // namespace gastrovia
