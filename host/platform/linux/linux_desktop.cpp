/*
 * Implements the Desktop interface with GTK. Native file choosers and modal message dialogs run
 * over the owning window, an external opener is spawned for addresses, the locale is read from
 * environment variables, and restart replaces the process with the stored program file. Each
 * dialog call blocks until the user answers and releases its dialog before returning.
 */
#include "linux_desktop.h"

#include "app_identity.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace gastrovia {
namespace {

// Each entry becomes one GTK filter with a "*.ext" pattern per extension; for example, {"Backup",
// {"json"}} gives a filter named Backup that matches "*.json".
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const auto& entry : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, entry.name.c_str());
        for (const auto& extension : entry.extensions) {
            gtk_file_filter_add_pattern(filter, ("*." + extension).c_str());
        }
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// A single choice answers a string, or null when GTK returns no file; a multiple choice always
// answers an array, which may be empty. GTK hands back newly allocated strings, and they are
// released here once they are in the result.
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

GtkMessageType message_type(const MessageDialogRequest& request) {
    switch (request.kind) {
    case MessageKind::Error:
        return GTK_MESSAGE_ERROR;
    case MessageKind::Warning:
        return GTK_MESSAGE_WARNING;
    case MessageKind::Info:
        break;
    }
    // Info dialogs get the question icon when they offer two buttons, so a Yes/No prompt looks
    // like a question.
    return request.buttons == MessageButtons::Ok ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION;
}

// The address is passed as one argument, never through a shell.
bool open_with_system(const std::string& address) {
    // An empty GASTROVIA_OPENER counts as unset. The spawn returns as soon as the opener has
    // started, without waiting, so true means only that the process was launched.
    const char* configured = std::getenv("GASTROVIA_OPENER");
    std::string opener = configured != nullptr && *configured != '\0' ? configured : "xdg-open";
    gchar* argv[] = {opener.data(), const_cast<gchar*>(address.c_str()), nullptr};
    return g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                         nullptr) != FALSE;
}

} // namespace

LinuxDesktop::LinuxDesktop(GtkWindow* window, std::filesystem::path program)
    : m_window(window), m_program(std::move(program)) {}

OsFacts LinuxDesktop::os_facts() const {
    return OsFacts{"linux", "linux", "unix", ""};
}

std::optional<std::string> LinuxDesktop::locale() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0' || std::string_view(value) == "C" ||
            std::string_view(value) == "POSIX") {
            continue;
        }
        std::string locale(value);
        // The encoding and modifier are cut, then underscores become hyphens, so "pt_BR.UTF-8"
        // gives "pt-BR". Unset, empty, "C" and "POSIX" values move on to the next variable.
        locale = locale.substr(0, locale.find_first_of(".@"));
        std::replace(locale.begin(), locale.end(), '_', '-');
        return locale;
    }
    return std::nullopt;
}

Json LinuxDesktop::choose_files(const FileDialogRequest& request) {
    bool saving = request.kind == FileDialogKind::Save;
    GtkFileChooserAction action = saving ? GTK_FILE_CHOOSER_ACTION_SAVE
                                  : request.kind == FileDialogKind::OpenFolder
                                      ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                      : GTK_FILE_CHOOSER_ACTION_OPEN;
    std::string title = !request.title.empty() ? request.title
                        : saving               ? "Salvar arquivo"
                                               : "Abrir";
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        title.c_str(), m_window, action, saving ? "Salvar" : "Abrir", "Cancelar");
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, request.multiple);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, saving);
    // Given "/home/u/backup.json", the chooser opens in "/home/u" and, when saving, proposes
    // "backup.json"; a bare file name sets only the proposed name.
    std::filesystem::path suggested = request.default_path;
    if (!suggested.empty()) {
        if (suggested.has_parent_path()) {
            gtk_file_chooser_set_current_folder(chooser, suggested.parent_path().c_str());
        }
        if (saving) {
            gtk_file_chooser_set_current_name(chooser, suggested.filename().c_str());
        }
    }
    add_filters(chooser, request.filters);
    bool accepted = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    Json chosen = accepted ? chosen_files(chooser, request.multiple) : Json(nullptr);
    // The native dialog belongs to the caller, so it is released here after its result has been
    // read.
    g_object_unref(dialog);
    return chosen;
}

bool LinuxDesktop::show_message(const MessageDialogRequest& request) {
    // The message is passed as the argument of "%s", so any percent signs in it are shown as
    // written.
    GtkWidget* dialog = gtk_message_dialog_new(m_window, GTK_DIALOG_MODAL, message_type(request),
                                               GTK_BUTTONS_NONE, "%s", request.message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), request.title.empty()
                                                 ? std::string(app::k_product_name).c_str()
                                                 : request.title.c_str());
    switch (request.buttons) {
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
    // Blocks in GTK's loop until a response arrives; any response other than the accept button,
    // including closing the window, counts as a refusal.
    bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    gtk_widget_destroy(dialog);
    return accepted;
}

// Names the default opener even when GASTROVIA_OPENER picks another program.
std::string_view LinuxDesktop::opener_name() const {
    return "xdg-open";
}

bool LinuxDesktop::open_externally(const std::string& address) {
    return open_with_system(address);
}

void LinuxDesktop::restart() {
    // The program path, not /proc/self/exe: after an update that link names the old file.
    std::string program = m_program.string();
    // execv returns only when it fails, so restart returns to its caller only in that case.
    char* argv[] = {program.data(), nullptr};
    ::execv(argv[0], argv);
}

} // namespace gastrovia
