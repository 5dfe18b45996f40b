/*
 * Turns the arguments of the dialog commands into plain request records for the Desktop. Every
 * field except a message's text has a default. All fields are read before first_failure, so a
 * single malformed argument fails the whole request.
 */
#include "facilities/dialog_requests.h"

namespace gastrovia {
namespace {

Result<std::vector<FileFilter>> read_filters(const CommandArguments& arguments) {
    auto entries = arguments.objects_or_none("filters");
    if (!entries) {
        return entries.failure();
    }
    std::vector<FileFilter> filters;
    // A malformed field in any entry fails the whole filter list; a missing name becomes an empty
    // one.
    for (const auto& entry : *entries) {
        auto name = entry.text_or("name", "");
        auto extensions = entry.texts_or_none("extensions");
        if (auto failure = first_failure(name, extensions)) {
            return *failure;
        }
        filters.push_back(FileFilter{*name, *extensions});
    }
    return filters;
}

// Any kind other than "error" or "warning", including a misspelling, is shown as Info.
MessageKind message_kind(const std::string& name) {
    return name == "error"     ? MessageKind::Error
           : name == "warning" ? MessageKind::Warning
                               : MessageKind::Info;
}

} // namespace

Result<FileDialogRequest> read_file_dialog_request(const CommandArguments& arguments,
                                                   FileDialogKind kind) {
    auto title = arguments.text_or("title", "");
    auto default_path = arguments.text_or("defaultPath", "");
    auto multiple = arguments.flag_or("multiple", false);
    auto directory = arguments.flag_or("directory", false);
    auto filters = read_filters(arguments);
    if (auto failure = first_failure(title, default_path, multiple, directory, filters)) {
        return *failure;
    }
    // "directory" only affects opening: {"directory": true} on "dialog:open" becomes OpenFolder,
    // while a save dialog ignores it.
    if (kind == FileDialogKind::Open && *directory) {
        kind = FileDialogKind::OpenFolder;
    }
    // Multiple selection is dropped for Save, so a save request never asks for several paths.
    return FileDialogRequest{kind, *title, *default_path, kind != FileDialogKind::Save && *multiple,
                             *filters};
}

Result<MessageDialogRequest> read_message_dialog_request(const CommandArguments& arguments,
                                                         MessageButtons buttons) {
    auto message = arguments.text("message");
    auto title = arguments.text_or("title", "");
    auto kind = arguments.text_or("kind", "info");
    if (auto failure = first_failure(message, title, kind)) {
        return *failure;
    }
    return MessageDialogRequest{*message, *title, message_kind(*kind), buttons};
}

} // namespace gastrovia
