/*
 * Connects the pages' "facility:operation" names to the Desktop, SystemInfo and Updater objects
 * passed in, with one registering function per group. Dialogs and the opener check their arguments
 * before they call the Desktop. Application and OS facts that can't change are captured once at
 * registration as constant answers. The process and updater commands end the process or restart
 * it. Every handler holds references to the objects given to add_standard_facilities, so those
 * objects must outlive the table.
 */
#include "facilities/standard_facilities.h"

#include "app_identity.h"
#include "bridge/external_address.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace gastrovia {
namespace {

void add_dialogs(CommandDispatcher& table, Desktop& desktop) {
    // Builds one handler per dialog kind; the kind is captured by value, so "dialog:save" and
    // "dialog:open" share this code.
    auto file_dialog = [&desktop](FileDialogKind kind) {
        return [&desktop, kind](const CommandArguments& arguments) -> Result<Json> {
            auto request = read_file_dialog_request(arguments, kind);
            if (!request) {
                return request.failure();
            }
            return desktop.choose_files(*request);
        };
    };
    table.add("dialog:save", CommandThread::Main, file_dialog(FileDialogKind::Save));
    table.add("dialog:open", CommandThread::Main, file_dialog(FileDialogKind::Open));

    // answers chooses whether the page gets the button choice: "dialog:message" has only OK and
    // yields null, while "dialog:ask" and "dialog:confirm" yield true for the accepting button.
    auto message_dialog = [&desktop](MessageButtons buttons, bool answers) {
        return [&desktop, buttons, answers](const CommandArguments& arguments) -> Result<Json> {
            auto request = read_message_dialog_request(arguments, buttons);
            if (!request) {
                return request.failure();
            }
            bool accepted = desktop.show_message(*request);
            return answers ? Json(accepted) : Json(nullptr);
        };
    };
    table.add("dialog:message", CommandThread::Main, message_dialog(MessageButtons::Ok, false));
    table.add("dialog:ask", CommandThread::Main, message_dialog(MessageButtons::YesNo, true));
    table.add("dialog:confirm", CommandThread::Main,
              message_dialog(MessageButtons::OkCancel, true));
}

void add_opener(CommandDispatcher& table, Desktop& desktop) {
    table.add("opener:open_url", CommandThread::Main,
              [&desktop](const CommandArguments& arguments) -> Result<Json> {
                  auto url = arguments.text("url");
                  if (!url) {
                      return url.failure();
                  }
                  // The address must pass is_openable_address before the system handler sees it;
                  // the refusal text names http, https, mailto and tel as the accepted kinds.
                  if (!is_openable_address(*url)) {
                      return fail("Só é possível abrir endereços http, https, mailto e tel.");
                  }
                  if (!desktop.open_externally(*url)) {
                      return fail("Não consegui abrir o navegador do sistema (" +
                                  std::string(desktop.opener_name()) + ").");
                  }
                  return Json(nullptr);
              });
    table.add("opener:reveal_item_in_dir", CommandThread::Main,
              [&desktop](const CommandArguments& arguments) -> Result<Json> {
                  auto path = arguments.text("path");
                  if (!path) {
                      return path.failure();
                  }
                  std::filesystem::path item = *path;
                  std::error_code error;
                  // An empty path is refused outright because its parent would also be empty; an
                  // error from exists also counts as not existing.
                  if (item.empty() || !std::filesystem::exists(item, error)) {
                      return fail("O arquivo " + item.string() + " não existe.");
                  }
                  // The containing folder is opened, not the item: for "/tmp/a/b.txt" the handler
                  // receives "/tmp/a".
                  if (!desktop.open_externally(item.parent_path().string())) {
                      return fail("Não consegui abrir o gerenciador de arquivos (" +
                                  std::string(desktop.opener_name()) + ").");
                  }
                  return Json(nullptr);
              });
}

void add_application_and_system(CommandDispatcher& table, Desktop& desktop,
                                const SystemInfo& system) {
    // The value is copied into its handler once, so every later call returns that same JSON.
    auto constant = [&table](std::string name, Json value) {
        table.add(std::move(name), CommandThread::Main,
                  [value](const CommandArguments&) -> Result<Json> { return value; });
    };
    // The facts are read a single time here, at registration.
    OsFacts facts = desktop.os_facts();
    constant("app:version", std::string(app::k_version));
    constant("app:name", std::string(app::k_product_name));
    constant("os:platform", std::string(facts.platform));
    constant("os:os_type", std::string(facts.os_type));
    constant("os:family", std::string(facts.family));
    constant("os:exe_extension", std::string(facts.exe_extension));
    // Unlike the constants, the OS release is read again on every call.
    table.add("os:version", CommandThread::Main, [&system](const CommandArguments&) {
        return Result<Json>(system.os_info().release);
    });
    table.add("os:locale", CommandThread::Main, [&desktop](const CommandArguments&) {
        auto locale = desktop.locale();
        return Result<Json>(locale ? Json(*locale) : Json(nullptr));
    });
    table.add(
        "process:exit", CommandThread::Main, [](const CommandArguments& arguments) -> Result<Json> {
            // The range keeps the value within int so the cast below loses nothing: a code of
            // 2147483648 is refused instead of wrapping.
            auto code = arguments.integer_or(
                "code", 0, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
            if (!code) {
                return code.failure();
            }
            // std::exit does not return, so the page never receives an answer.
            std::exit(static_cast<int>(*code));
        });
    table.add("process:restart", CommandThread::Main,
              [&desktop](const CommandArguments&) -> Result<Json> {
                  // restart returns only on failure, so reaching the next line means the program
                  // was not restarted.
                  desktop.restart();
                  return fail("Não consegui reiniciar o programa.");
              });
}

void add_updater(CommandDispatcher& table, Desktop& desktop, Updater& updater) {
    // Both updater commands run off the main thread.
    table.add("updater:check", CommandThread::Background,
              [&updater](const CommandArguments&) { return updater.check(); });
    table.add_reporting(
        "updater:download_and_install", CommandThread::Background,
        [&desktop, &updater](const CommandArguments& arguments,
                             const CommandEvents& events) -> Result<Json> {
            // "rid" must be non-negative so it converts to the unsigned id the updater takes; an
            // absent "rid" becomes 0.
            auto rid =
                arguments.integer_or("rid", 0, {0, std::numeric_limits<std::int64_t>::max()});
            if (!rid) {
                return rid.failure();
            }
            // events is passed on so the updater can report progress to the page while it works.
            auto installed = updater.download_and_install(static_cast<std::uint64_t>(*rid), events);
            if (!installed) {
                return installed.failure();
            }
            // The new program file is in place: start it in place of this process.
            desktop.restart();
            // Reached only if the restart failed; the update is already installed, so the text
            // asks the user to reopen the program.
            return fail("A atualização foi instalada; feche e abra o Gastrovia para usá-la.");
        });
}

} // namespace

void add_standard_facilities(CommandDispatcher& table, Desktop& desktop, const SystemInfo& system,
                             Updater& updater) {
    add_dialogs(table, desktop);
    add_opener(table, desktop);
    add_application_and_system(table, desktop, system);
    add_updater(table, desktop, updater);
}

} // namespace gastrovia
