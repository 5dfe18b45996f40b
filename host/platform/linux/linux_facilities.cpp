/*
 * Serves named bridge operations on Linux from one table of handlers, filled in the constructor.
 * The table covers native dialogs, opening addresses and folders, constant application and OS
 * facts, process exit and restart, and updates. handle passes each handler its arguments as a JSON
 * object along with the reply it answers through. Dialogs run to completion on the calling thread,
 * while updater work runs in the background and posts its answers and progress back to the main
 * thread.
 */
#include "linux_facilities.h"

#include "app_identity.h"
#include "bridge/external_address.h"
#include "main_thread.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace gastrovia {
namespace {

// A missing key or a value of another type gives the fallback; for example, {"title": 5} yields
// the default title.
std::string text_or(const Json& arguments, const char* key, const std::string& fallback) {
    auto found = arguments.find(key);
    return found != arguments.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// Only a real JSON true counts; a missing key, the string "true" or the number 1 all read as
// false.
bool flag(const Json& arguments, const char* key) {
    auto found = arguments.find(key);
    return found != arguments.end() && found->is_boolean() && found->get<bool>();
}

// Filters of the form [{"name": "Backup", "extensions": ["json"]}].
void add_filters(GtkFileChooser* chooser, const Json& arguments) {
    // Absent or non-array filters leave the chooser with none. Extensions that are not strings are
    // skipped, so one bad entry does not drop the rest of its filter.
    auto filters = arguments.find("filters");
    if (filters == arguments.end() || !filters->is_array()) {
        return;
    }
    for (const auto& entry : *filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, text_or(entry, "name", "").c_str());
        for (const auto& extension : entry.value("extensions", Json::array())) {
            if (extension.is_string()) {
                gtk_file_filter_add_pattern(filter, ("*." + extension.get<std::string>()).c_str());
            }
        }
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// Answers one path, or null, for a single choice, and an array, possibly empty, for a multiple
// choice. The names GTK allocates are freed here after being added.
Json chosen_files(GtkFileChooser* chooser, bool multiple) {
    if (!multiple) {
        char* path = gtk_file_chooser_get_filename(chooser);
        Json chosen = path != nullptr ? Json(path) : Json(nullptr);
        g_free(path);
        return chosen;
    }
    Json paths = Json::array();
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    for (GSList* item = files; item != nullptr; item = item->next) {
        paths.push_back(static_cast<char*>(item->data));
    }
    g_slist_free_full(files, g_free);
    return paths;
}

// Runs a native file dialog to its end and answers the chosen path(s), or null when cancelled.
Json run_file_dialog(GtkWindow* window, GtkFileChooserAction action, const Json& arguments) {
    bool saving = action == GTK_FILE_CHOOSER_ACTION_SAVE;
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        text_or(arguments, "title", saving ? "Salvar arquivo" : "Abrir").c_str(), window, action,
        saving ? "Salvar" : "Abrir", "Cancelar");
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    // Multiple selection is offered only when opening; a save dialog always answers one path or
    // null.
    bool multiple = !saving && flag(arguments, "multiple");
    gtk_file_chooser_set_select_multiple(chooser, multiple);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, saving);
    // Given a defaultPath of "/home/u/backup.json", the chooser starts in "/home/u" and, when
    // saving, proposes "backup.json".
    std::filesystem::path suggested = text_or(arguments, "defaultPath", "");
    if (!suggested.empty()) {
        if (suggested.has_parent_path()) {
            gtk_file_chooser_set_current_folder(chooser, suggested.parent_path().c_str());
        }
        if (saving) {
            gtk_file_chooser_set_current_name(chooser, suggested.filename().c_str());
        }
    }
    add_filters(chooser, arguments);
    bool accepted = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    Json chosen = accepted ? chosen_files(chooser, multiple) : Json(nullptr);
    g_object_unref(dialog);
    return chosen;
}

enum class MessageButtons { Ok, YesNo, OkCancel };

bool run_message_dialog(GtkWindow* window, const Json& arguments, MessageButtons buttons) {
    std::string kind = text_or(arguments, "kind", "info");
    // A kind of "error" or "warning" picks that icon; anything else is informational, shown as a
    // question when the dialog has two buttons.
    GtkMessageType type = kind == "error"                 ? GTK_MESSAGE_ERROR
                          : kind == "warning"             ? GTK_MESSAGE_WARNING
                          : buttons == MessageButtons::Ok ? GTK_MESSAGE_INFO
                                                          : GTK_MESSAGE_QUESTION;
    // The message goes in as the argument of "%s", so percent signs in it are shown literally.
    GtkWidget* dialog = gtk_message_dialog_new(window, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE,
                                               "%s", text_or(arguments, "message", "").c_str());
    gtk_window_set_title(GTK_WINDOW(dialog),
                         text_or(arguments, "title", std::string(app::k_product_name)).c_str());
    switch (buttons) {
    case MessageButtons::Ok:
        gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_ACCEPT);
        break;
    case MessageButtons::YesNo:
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Não", GTK_RESPONSE_REJECT, "Sim",
                               GTK_RESPONSE_ACCEPT, nullptr);
        break;
    case MessageButtons::OkCancel:
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Cancelar", GTK_RESPONSE_REJECT, "OK",
                               GTK_RESPONSE_ACCEPT, nullptr);
        break;
    }
    // Blocks until the user answers; any response other than the accept button, including closing
    // the window, counts as false.
    bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    gtk_widget_destroy(dialog);
    return accepted;
}

std::optional<std::string> system_locale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0' || std::string_view(value) == "C" ||
            std::string_view(value) == "POSIX") {
            continue;
        }
        std::string locale(value);
        // Keeps only the language and region, so "pt_BR.UTF-8" becomes "pt-BR". Unset, empty, "C"
        // and "POSIX" values fall through to the next variable, and nullopt means none was usable.
        locale = locale.substr(0, locale.find_first_of(".@"));
        std::replace(locale.begin(), locale.end(), '_', '-');
        return locale;
    }
    return std::nullopt;
}

} // namespace

// An empty GASTROVIA_OPENER counts as unset. The address is passed as one argument with no shell,
// and success means only that the opener process started, not that it opened anything.
bool open_with_system(const std::string& address) {
    const char* configured = std::getenv("GASTROVIA_OPENER");
    std::string opener = configured != nullptr && *configured != '\0' ? configured : "xdg-open";
    gchar* argv[] = {opener.data(), const_cast<gchar*>(address.c_str()), nullptr};
    return g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                         nullptr) != FALSE;
}

// The operation table is filled once here. The handlers capture this, so the object must outlive
// every reply and every background job they start.
LinuxFacilities::LinuxFacilities(GtkWindow* window, const SystemInfo& system, Updater& updater,
                                 std::filesystem::path program)
    : m_window(window), m_system(system), m_updater(updater), m_program(std::move(program)) {
    add_dialogs();
    add_opener();
    add_application_and_system();
    add_updater();
}

// execv returns only on failure, so the caller reaches its next statement only when the restart
// did not happen.
void LinuxFacilities::restart() const {
    // The program path, not /proc/self/exe: after an update that link names the old file.
    std::string program = m_program.string();
    char* argv[] = {program.data(), nullptr};
    ::execv(argv[0], argv);
}

bool LinuxFacilities::handle(const std::string& operation, const Json& arguments,
                             const BridgeReply& reply) {
    auto found = m_operations.find(operation);
    if (found == m_operations.end()) {
        // false means the operation is unknown here; a known operation returns true even if its
        // handler later rejects.
        return false;
    }
    // Arguments that are not an object, such as null or an array, are replaced by an empty object,
    // so every handler falls back to its defaults.
    found->second(arguments.is_object() ? arguments : Json::object(), reply);
    return true;
}

void LinuxFacilities::add_dialogs() {
    m_operations["dialog:save"] = [this](const Json& arguments, const BridgeReply& reply) {
        reply.resolve(run_file_dialog(m_window, GTK_FILE_CHOOSER_ACTION_SAVE, arguments));
    };
    m_operations["dialog:open"] = [this](const Json& arguments, const BridgeReply& reply) {
        // With directory set, the chooser picks folders; the answer is still one path, an array or
        // null.
        auto action = flag(arguments, "directory") ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                   : GTK_FILE_CHOOSER_ACTION_OPEN;
        reply.resolve(run_file_dialog(m_window, action, arguments));
    };
    m_operations["dialog:message"] = [this](const Json& arguments, const BridgeReply& reply) {
        run_message_dialog(m_window, arguments, MessageButtons::Ok);
        reply.resolve(nullptr);
    };
    m_operations["dialog:ask"] = [this](const Json& arguments, const BridgeReply& reply) {
        reply.resolve(run_message_dialog(m_window, arguments, MessageButtons::YesNo));
    };
    m_operations["dialog:confirm"] = [this](const Json& arguments, const BridgeReply& reply) {
        reply.resolve(run_message_dialog(m_window, arguments, MessageButtons::OkCancel));
    };
}

void LinuxFacilities::add_opener() {
    m_operations["opener:open_url"] = [](const Json& arguments, const BridgeReply& reply) {
        std::string url = text_or(arguments, "url", "");
        // Addresses that the check refuses are rejected before any process is spawned.
        if (!is_openable_address(url)) {
            reply.reject("Só é possível abrir endereços http, https, mailto e tel.");
            return;
        }
        if (!open_with_system(url)) {
            reply.reject("Não consegui abrir o navegador do sistema (xdg-open).");
            return;
        }
        reply.resolve(nullptr);
    };
    m_operations["opener:reveal_item_in_dir"] = [](const Json& arguments,
                                                   const BridgeReply& reply) {
        std::filesystem::path item = text_or(arguments, "path", "");
        std::error_code error;
        // Calling exists with an error code turns an unreadable path into "not found" instead of
        // an exception.
        if (item.empty() || !std::filesystem::exists(item, error)) {
            reply.reject("O arquivo " + item.string() + " não existe.");
            return;
        }
        // The opener is given the item's parent folder, so the folder opens without the item being
        // selected.
        if (!open_with_system(item.parent_path().string())) {
            reply.reject("Não consegui abrir o gerenciador de arquivos (xdg-open).");
            return;
        }
        reply.resolve(nullptr);
    };
}

void LinuxFacilities::add_application_and_system() {
    // Each constant handler keeps its own copy of the value and answers it on every call, ignoring
    // its arguments.
    auto constant = [](Json value) {
        return [value](const Json&, const BridgeReply& reply) { reply.resolve(value); };
    };
    m_operations["app:version"] = constant(std::string(app::k_version));
    m_operations["app:name"] = constant(std::string(app::k_product_name));
    m_operations["os:platform"] = constant("linux");
    m_operations["os:os_type"] = constant("linux");
    m_operations["os:family"] = constant("unix");
    m_operations["os:exe_extension"] = constant("");
    // The OS release is asked of the system info on each call, not fixed when the handler is
    // registered.
    m_operations["os:version"] = [this](const Json&, const BridgeReply& reply) {
        reply.resolve(m_system.os_info().release);
    };
    m_operations["os:locale"] = [](const Json&, const BridgeReply& reply) {
        auto locale = system_locale();
        reply.resolve(locale ? Json(*locale) : Json(nullptr));
    };
    m_operations["process:exit"] = [](const Json& arguments, const BridgeReply&) {
        // A missing code exits with 0; the process ends before any reply is sent.
        std::exit(arguments.value("code", 0));
    };
    m_operations["process:restart"] = [this](const Json&, const BridgeReply& reply) {
        restart();
        // Reached only when execv failed, since a successful exec replaces the process.
        reply.reject("Não consegui reiniciar o programa.");
    };
}

void LinuxFacilities::add_updater() {
    m_operations["updater:check"] = [this](const Json&, const BridgeReply& reply) {
        // The reply is copied into the job, and both the offer and the error are posted back to
        // the main thread before the reply is used.
        run_in_background([this, reply] {
            auto offer = m_updater.check();
            post_to_main_thread(
                [reply, offer] { offer ? reply.resolve(*offer) : reply.reject(offer.error()); });
        });
    };
    m_operations["updater:download_and_install"] = [this](const Json& arguments,
                                                          const BridgeReply& reply) {
        // A missing rid is passed to the updater as 0.
        auto rid = arguments.value("rid", std::uint64_t{0});
        run_in_background([this, reply, rid] {
            // Each progress event from the install is forwarded as a reply event, posted to the
            // main thread like the final answer.
            auto installed = m_updater.download_and_install(rid, [reply](const Json& event) {
                post_to_main_thread([reply, event] { reply.event(event); });
            });
            post_to_main_thread([this, reply, installed] {
                if (!installed) {
                    reply.reject(installed.error());
                    return;
                }
                // The new program file is in place: start it in place of this process.
                restart();
                // Reached only if execv failed: the update is installed, but this process kept
                // running.
                reply.reject("A atualização foi instalada; feche e abra o Gastrovia para usá-la.");
            });
        });
    };
}

} // namespace gastrovia
