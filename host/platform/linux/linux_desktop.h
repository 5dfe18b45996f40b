#pragma once

#include "facilities/desktop.h"

#include <filesystem>
#include <gtk/gtk.h>

namespace gastrovia {

// The facilities' desktop on Linux: GTK dialogs over the window, xdg-open (or the program
// GASTROVIA_OPENER names) and exec of the program file.
class LinuxDesktop final : public Desktop {
public:
    LinuxDesktop(GtkWindow* window, std::filesystem::path program);

    OsFacts os_facts() const override;
    std::optional<std::string> locale() const override;
    Json choose_files(const FileDialogRequest& request) override;
    bool show_message(const MessageDialogRequest& request) override;
    std::string_view opener_name() const override;
    bool open_externally(const std::string& address) override;
    void restart() override;

private:
    GtkWindow* m_window;
    std::filesystem::path m_program;
};

} // namespace gastrovia
