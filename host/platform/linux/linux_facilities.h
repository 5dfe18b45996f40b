#pragma once

#include "bridge/bridge_reply.h"
#include "json.h"
#include "system_info.h"
#include "updater/updater.h"

#include <filesystem>
#include <functional>
#include <gtk/gtk.h>
#include <map>
#include <string>

namespace gastrovia {

// The standard services pages call as "facility:operation": dialogs, the opener, application
// and system facts, process control and the updater. Only the operations in this table exist;
// anything else is refused.
class LinuxFacilities {
public:
    LinuxFacilities(GtkWindow* window, const SystemInfo& system, Updater& updater,
                    std::filesystem::path program);

    // False when the operation is not granted to pages.
    bool handle(const std::string& operation, const Json& arguments, const BridgeReply& reply);

private:
    using Operation = std::function<void(const Json& arguments, const BridgeReply& reply)>;

    void add_dialogs();
    void add_opener();
    void add_application_and_system();
    void add_updater();
    // Replaces this process with a fresh start of the program file; returns only on failure.
    void restart() const;

    GtkWindow* m_window;
    const SystemInfo& m_system;
    Updater& m_updater;
    std::filesystem::path m_program;
    std::map<std::string, Operation, std::less<>> m_operations;
};

// Opens an address or file with the system's default handler (xdg-open, or the program
// GASTROVIA_OPENER names); the address is passed as one argument, never through a shell.
bool open_with_system(const std::string& address);

} // namespace gastrovia
