/*
 * Registers three page commands that keep downloaded pictures as files in the "images" subfolder
 * of the data folder. Each handler first resolves its target through image_file, which rejects a
 * missing or unacceptable "fileName" before any disk or network work. save_image fetches "url"
 * with http_get and writes the body, get_image returns the stored bytes as base64 text, and
 * clear_data deletes the whole subfolder. The data folder is looked up again by every call rather
 * than once at registration.
 */
#include "base64.h"
#include "commands/command_table.h"
#include "file_io.h"
#include "file_names.h"
#include "http_client.h"
#include "os_error.h"

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

// A failure to determine the data folder is passed on unchanged; on success "images" is appended
// but not created here.
Result<fs::path> images_folder(const HostServices& services) {
    auto folder = services.data_folder();
    if (!folder) {
        return folder;
    }
    return *folder / "images";
}

// The file the call names by "fileName" inside "images".
Result<fs::path> image_file(const HostServices& services, const CommandArguments& args) {
    auto file_name = args.text("fileName");
    if (!file_name) {
        return file_name.failure();
    }
    auto folder = images_folder(services);
    if (!folder) {
        return folder;
    }
    return file_inside(*folder, *file_name);
}

Result<Json> save_image(const HostServices& services, const CommandArguments& args) {
    auto file = image_file(services, args);
    auto url = args.text("url");
    if (auto failure = first_failure(file, url)) {
        return *failure;
    }
    std::error_code error;
    // The folder is made before the download, so a folder that can't be created fails the call
    // without any network transfer.
    fs::create_directories(file->parent_path(), error);
    if (error) {
        return fail(os_error_text(error));
    }
    auto response = http_get(*url);
    if (!response) {
        return response.failure();
    }
    // An error page is not an image: storing it would show a broken picture later.
    if (response->status >= 400) {
        return fail("O endereço da imagem respondeu HTTP " + std::to_string(response->status) +
                    "; nada foi salvo.");
    }
    // write_whole_file opens with "wb", so saving under an existing name replaces the earlier
    // picture.
    if (auto written = write_whole_file(*file, response->body); !written) {
        return written.failure();
    }
    return Json(nullptr);
}

Result<Json> get_image(const HostServices& services, const CommandArguments& args) {
    auto file = image_file(services, args);
    if (!file) {
        return file.failure();
    }
    std::error_code error;
    // When exists itself fails it returns false, so an unreadable location is also reported as
    // "Image not found".
    if (!fs::exists(*file, error)) {
        return fail("Image not found");
    }
    auto bytes = read_whole_file(*file);
    if (!bytes) {
        return bytes.failure();
    }
    // Base64 lets the binary picture travel to the page as a JSON string.
    return Json(base64_encode(*bytes));
}

Result<Json> clear_images(const HostServices& services) {
    auto folder = images_folder(services);
    if (!folder) {
        return folder.failure();
    }
    std::error_code error;
    // A folder that is already missing counts as cleared, so the command also succeeds before any
    // image was saved.
    if (fs::exists(*folder, error)) {
        fs::remove_all(*folder, error);
        if (error) {
            return fail(os_error_text(error));
        }
    }
    return Json(nullptr);
}

} // namespace

void add_image_commands(CommandDispatcher& table, const HostServices& services) {
    // Saving waits on the network, so it runs in the background; reading and clearing run on the
    // main thread.
    table.add("save_image", CommandThread::Background,
              [&services](const CommandArguments& args) { return save_image(services, args); });
    table.add("get_image", CommandThread::Main,
              [&services](const CommandArguments& args) { return get_image(services, args); });
    // This handler removes only the "images" subfolder; storage items and the printer
    // configuration are left alone.
    table.add("clear_data", CommandThread::Main,
              [&services](const CommandArguments&) { return clear_images(services); });
}

} // namespace gastrovia
