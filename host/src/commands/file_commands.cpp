#include "commands/command_table.h"
#include "file_io.h"
#include "utf8_path.h"

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

// Writes a text file where the user chose in the save dialog. The path is the user's own choice,
// so it is not confined to the data folder; a missing folder is reported rather than created.
Result<Json> save_text_at(const CommandArguments& args) {
    auto path_text = args.text("caminho");
    auto content = args.text("conteudo");
    if (auto failure = first_failure(path_text, content)) {
        return *failure;
    }
    fs::path path = path_from_utf8(*path_text);
    fs::path parent = path.parent_path();
    std::error_code error;
    if (!parent.empty() && !fs::exists(parent, error)) {
        return fail("A pasta " + utf8_of(parent) + " não existe.");
    }
    if (auto written = write_whole_file(path, *content); !written) {
        return written.failure();
    }
    return Json(nullptr);
}

} // namespace

void add_file_commands(CommandDispatcher& table, const HostServices&) {
    table.add("salvar_texto_em", CommandThread::Main, save_text_at);
}

} // namespace gastrovia
