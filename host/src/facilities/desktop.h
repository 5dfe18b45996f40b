#pragma once

#include "facilities/dialog_requests.h"
#include "json.h"

#include <optional>
#include <string>
#include <string_view>

namespace gastrovia {

// Fixed facts about the operating system the pages may ask for ("os:platform" and the like).
struct OsFacts {
    std::string_view platform;      // "linux", "windows"
    std::string_view os_type;       // "linux", "windows"
    std::string_view family;        // "unix", "windows"
    std::string_view exe_extension; // "", "exe"
};

// What the facilities need from the desktop they run on: its dialogs, its default handler for
// addresses and files, and starting the program again. One implementation per platform; called
// on the window's thread, except `restart`, which an update's background work calls too.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual OsFacts os_facts() const = 0;
    // "pt-BR"-style, or nothing when the system names none.
    virtual std::optional<std::string> locale() const = 0;

    // The chosen path (an array of paths when several may be chosen), or null when cancelled.
    virtual Json choose_files(const FileDialogRequest& request) = 0;
    // True for the accepting button ("OK", "Sim").
    virtual bool show_message(const MessageDialogRequest& request) = 0;

    // The name users know the system's default handler by, for error texts ("xdg-open").
    virtual std::string_view opener_name() const = 0;
    // Hands a checked address, or a folder, to the system's default handler.
    virtual bool open_externally(const std::string& address) = 0;

    // Replaces this process with a fresh start of the program file; returns only on failure.
    virtual void restart() = 0;
};

} // namespace gastrovia
