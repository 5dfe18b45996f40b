/*
 * Reads and writes whole files through C stdio. A unique_ptr whose deleter calls fclose closes the
 * file on every early return. Each failure is turned into the OS error text right after the call
 * that failed.
 */
#include "file_io.h"

#include "os_error.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace gastrovia {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

Result<std::string> read_whole_file(const std::filesystem::path& path) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return fail(last_os_error_text());
    }
    std::string bytes;
    char buffer[64 * 1024];
    // Reads 64 KiB at a time until fread returns 0; ferror then tells a read error apart from the
    // end of the file.
    while (auto count = std::fread(buffer, 1, sizeof buffer, file.get())) {
        bytes.append(buffer, count);
    }
    if (std::ferror(file.get())) {
        return fail(last_os_error_text());
    }
    return bytes;
}

Result<Done> write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
    FileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return fail(last_os_error_text());
    }
    // Flushing here lets a write error, such as a full disk, surface while the handle is still
    // owned. fclose is then called on the released pointer so that its own failure is reported
    // instead of being lost in the deleter.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        return fail(last_os_error_text());
    }
    if (std::fclose(file.release()) != 0) {
        return fail(last_os_error_text());
    }
    return Done{};
}

} // namespace gastrovia
