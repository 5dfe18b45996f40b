// Whole-file reads and writes with the Windows file API, so a failure carries the system's own
// error code and message ("Access is denied. (os error 5)").

#include "file_io.h"
#include "windows_text.h"

#include <memory>
#include <windows.h>

namespace gastrovia {
namespace {

// Deleter for FileHandle. unique_ptr only calls it for a non-null handle, which is why open_file
// turns INVALID_HANDLE_VALUE into null.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

// The file is shared for reading only, so while the handle is open other openers can read it but
// not write it.
FileHandle open_file(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Must run right after the failing call, before anything else can overwrite the thread's last
// error.
Failure last_error() {
    return fail(windows_os_error_text(GetLastError()));
}

} // namespace

Result<std::string> read_whole_file(const std::filesystem::path& path) {
    FileHandle file = open_file(path, GENERIC_READ, OPEN_EXISTING);
    if (!file) {
        return last_error();
    }
    std::string bytes;
    char buffer[64 * 1024];
    DWORD count = 0;
    while (true) {
        // Reads 64 KiB at a time until ReadFile reports zero bytes, the end of file. An empty file
        // answers an empty string.
        if (!ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
            return last_error();
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, count);
    }
}

Result<Done> write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
    // CREATE_ALWAYS truncates an existing file or creates a new one.
    FileHandle file = open_file(path, GENERIC_WRITE, CREATE_ALWAYS);
    if (!file) {
        return last_error();
    }
    while (!bytes.empty()) {
        // WriteFile takes a DWORD count, so each call writes at most 1 GiB. A partial write just
        // advances the view by what was written.
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr)) {
            return last_error();
        }
        bytes.remove_prefix(written);
    }
    // Success is reported only after the data has been flushed to disk.
    if (!FlushFileBuffers(file.get())) {
        return last_error();
    }
    return Done{};
}

} // namespace gastrovia
