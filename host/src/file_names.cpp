/*
 * Builds the path of a caller-named file inside a given folder, after rejecting names that could
 * point elsewhere. file_inside checks in three steps: first plain text rules (empty, ".", "..",
 * separators, NUL), then on Windows reserved device names and colons, and last a lexical check on
 * the joined path.
 */
#include "file_names.h"

#include "utf8_path.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

bool stays_inside(const fs::path& folder, const fs::path& candidate) {
    auto base = folder.lexically_normal();
    auto target = candidate.lexically_normal();
    // The comparison is purely lexical: both paths are normalized without consulting the disk, and
    // the candidate's parent must equal the folder.
    return target.parent_path() == base || target.parent_path() == base / "";
}

#ifdef _WIN32
// Windows opens a device, not a file, for "COM1.txt" or "NUL.txt" in any folder, and a colon
// names a drive or a hidden stream of another file.
bool names_a_device_or_stream(std::string_view file_name) {
    if (file_name.find(':') != std::string_view::npos) {
        return true;
    }
    // The stem is everything before the first dot, with trailing spaces dropped. "nul .txt",
    // "Com1.log" and "aux.tar.gz" therefore all reduce to device names.
    std::string stem(file_name.substr(0, file_name.find('.')));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    constexpr std::array<std::string_view, 6> k_devices = {"CON", "PRN",    "AUX",
                                                           "NUL", "CONIN$", "CONOUT$"};
    // Only COM1–COM9 and LPT1–LPT9 count; "COM0" and "COM10" are accepted.
    bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                    stem[3] >= '1' && stem[3] <= '9';
    return numbered || std::find(k_devices.begin(), k_devices.end(), stem) != k_devices.end();
}
#else
bool names_a_device_or_stream(std::string_view) {
    return false;
}
#endif

} // namespace

Result<fs::path> file_inside(const fs::path& folder, std::string_view file_name) {
    // Both separators are refused on every platform, not only the native one.
    bool has_separator = file_name.find_first_of("/\\") != std::string_view::npos;
    bool has_nul = file_name.find('\0') != std::string_view::npos;
    if (file_name.empty() || file_name == "." || file_name == ".." || has_separator || has_nul) {
        return fail("Nome de arquivo inválido: \"" + std::string(file_name) +
                    "\". Use um nome simples, sem \"/\", \"\\\" nem \"..\".");
    }
    if (names_a_device_or_stream(file_name)) {
        return fail("Nome de arquivo inválido: \"" + std::string(file_name) +
                    "\" é reservado pelo Windows. Use outro nome.");
    }
    fs::path candidate = folder / path_from_utf8(file_name);
    // The joined path is checked as well, since joining an absolute name would replace the folder
    // entirely.
    if (!stays_inside(folder, candidate)) {
        return fail("Nome de arquivo inválido: \"" + std::string(file_name) +
                    "\" sairia da pasta de dados.");
    }
    return candidate;
}

} // namespace gastrovia
