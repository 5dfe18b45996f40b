#pragma once

#include "facilities/desktop.h"

#include <filesystem>
#include <windows.h>

namespace gastrovia {

// The facilities' desktop on Windows: the common item dialogs and message boxes over the
// window, ShellExecuteW for addresses and folders, and a fresh process of the program file for
// a restart. Needs COM initialised on the window's thread.
class WindowsDesktop final : public Desktop {
public:
    WindowsDesktop(HWND window, std::filesystem::path program);

    OsFacts os_facts() const override;
    std::optional<std::string> locale() const override;
    Json choose_files(const FileDialogRequest& request) override;
    bool show_message(const MessageDialogRequest& request) override;
    std::string_view opener_name() const override;
    bool open_externally(const std::string& address) override;
    void restart() override;

private:
    HWND m_window;
    std::filesystem::path m_program;
};

} // namespace gastrovia
