#include "file_names.h"

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

bool stays_inside(const fs::path& folder, const fs::path& candidate) {
    auto base = folder.lexically_normal();
    auto target = candidate.lexically_normal();
    return target.parent_path() == base || target.parent_path() == base / "";
}

} // namespace

Result<fs::path> file_inside(const fs::path& folder, std::string_view file_name) {
    bool has_separator = file_name.find_first_of("/\\") != std::string_view::npos;
    bool has_nul = file_name.find('\0') != std::string_view::npos;
    if (file_name.empty() || file_name == "." || file_name == ".." || has_separator || has_nul) {
        return fail("Nome de arquivo inválido: \"" + std::string(file_name) +
                    "\". Use um nome simples, sem \"/\", \"\\\" nem \"..\".");
    }
    fs::path candidate = folder / fs::path(std::string(file_name));
    if (!stays_inside(folder, candidate)) {
        return fail("Nome de arquivo inválido: \"" + std::string(file_name) +
                    "\" sairia da pasta de dados.");
    }
    return candidate;
}

} // namespace gastrovia
