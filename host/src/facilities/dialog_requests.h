#pragma once

#include "command_arguments.h"

#include <string>
#include <vector>

namespace gastrovia {

// One entry of a file dialog's type list: {"name": "Backup", "extensions": ["json"]}.
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

enum class FileDialogKind { Save, Open, OpenFolder };

// What "dialog:save" and "dialog:open" ask for. Empty title or path: the platform's default.
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string default_path;
    bool multiple = false; // opening only
    std::vector<FileFilter> filters;
};

enum class MessageKind { Info, Warning, Error };
enum class MessageButtons { Ok, YesNo, OkCancel };

// What "dialog:message", "dialog:ask" and "dialog:confirm" show. Empty title: the product name.
struct MessageDialogRequest {
    std::string message;
    std::string title;
    MessageKind kind = MessageKind::Info;
    MessageButtons buttons = MessageButtons::Ok;
};

Result<FileDialogRequest> read_file_dialog_request(const CommandArguments& arguments,
                                                   FileDialogKind kind);
Result<MessageDialogRequest> read_message_dialog_request(const CommandArguments& arguments,
                                                         MessageButtons buttons);

} // namespace gastrovia
