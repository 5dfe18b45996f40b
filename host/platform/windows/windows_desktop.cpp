/*
 * Implements the desktop facilities on Windows over the window handle given at construction:
 * common item file dialogs, message boxes, locale lookup, opening addresses through the shell, and
 * a restart that launches the program file again. A file dialog is set up in a fixed order
 * (options, title, type filters, then suggested folder and name) and shown modally over the
 * window. Its result comes back as JSON: one path string, an array of paths, or null.
 */
#include "windows_desktop.h"

#include "app_identity.h"
#include "utf8_path.h"
#include "windows_text.h"

#include <shellapi.h>
#include <shobjidl.h>
#include <wrl/client.h>

namespace gastrovia {
namespace {

using Microsoft::WRL::ComPtr;

// The dialog's type list: "Backup (*.json)" shows files ending in .json.
void set_filters(IFileDialog& dialog, const std::vector<FileFilter>& filters) {
    if (filters.empty()) {
        return;
    }
    std::vector<std::wstring> names;
    std::vector<std::wstring> patterns;
    for (const auto& filter : filters) {
        std::wstring pattern;
        for (const auto& extension : filter.extensions) {
            // The extensions join into one pattern: {"json", "bak"} gives "*.json;*.bak". A filter
            // with no extensions falls back to "*.*".
            pattern += (pattern.empty() ? L"*." : L";*.") + to_wide(extension);
        }
        names.push_back(to_wide(filter.name));
        patterns.push_back(pattern.empty() ? L"*.*" : pattern);
    }
    // Each spec holds raw pointers into names and patterns, so both vectors must stay alive and
    // unchanged until SetFileTypes returns.
    std::vector<COMDLG_FILTERSPEC> specs;
    for (std::size_t index = 0; index < names.size(); ++index) {
        specs.push_back({names[index].c_str(), patterns[index].c_str()});
    }
    dialog.SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
}

// Opens the dialog in the folder of the suggested path and, when saving, with its file name.
void suggest(IFileDialog& dialog, const std::string& default_path, bool saving) {
    if (default_path.empty()) {
        return;
    }
    // Only the parent folder sets the starting location. A bare file name leaves the dialog's
    // default folder, and a folder the shell can't parse is simply not set.
    std::filesystem::path suggested = path_from_utf8(default_path);
    if (suggested.has_parent_path()) {
        ComPtr<IShellItem> folder;
        if (SUCCEEDED(SHCreateItemFromParsingName(suggested.parent_path().c_str(), nullptr,
                                                  IID_PPV_ARGS(&folder)))) {
            dialog.SetFolder(folder.Get());
        }
    }
    if (saving) {
        dialog.SetFileName(suggested.filename().c_str());
    }
}

// Answers the file-system path as UTF-8, or JSON null when the item has none. The shell-allocated
// string is released with CoTaskMemFree after conversion.
Json path_of(IShellItem& item) {
    PWSTR path = nullptr;
    if (FAILED(item.GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        return nullptr;
    }
    std::string chosen = to_utf8(path);
    CoTaskMemFree(path);
    return chosen;
}

// An item that can't be fetched is skipped, and one without a file-system path appears as null. If
// the results can't be read, the answer is an empty array; the short-circuit keeps GetCount from
// running on a null array.
Json chosen_paths(IFileOpenDialog& dialog) {
    ComPtr<IShellItemArray> items;
    Json paths = Json::array();
    DWORD count = 0;
    if (FAILED(dialog.GetResults(&items)) || FAILED(items->GetCount(&count))) {
        return paths;
    }
    for (DWORD index = 0; index < count; ++index) {
        ComPtr<IShellItem> item;
        if (SUCCEEDED(items->GetItemAt(index, &item))) {
            paths.push_back(path_of(*item.Get()));
        }
    }
    return paths;
}

// Errors and warnings keep their own icons. An info message shows the information icon with a lone
// OK button and a question mark when it offers a choice: Info with YesNo gives MB_YESNO |
// MB_ICONQUESTION.
UINT message_style(const MessageDialogRequest& request) {
    UINT buttons = request.buttons == MessageButtons::YesNo      ? MB_YESNO
                   : request.buttons == MessageButtons::OkCancel ? MB_OKCANCEL
                                                                 : MB_OK;
    switch (request.kind) {
    case MessageKind::Error:
        return buttons | MB_ICONERROR;
    case MessageKind::Warning:
        return buttons | MB_ICONWARNING;
    case MessageKind::Info:
        break;
    }
    return buttons | (request.buttons == MessageButtons::Ok ? MB_ICONINFORMATION : MB_ICONQUESTION);
}

} // namespace

WindowsDesktop::WindowsDesktop(HWND window, std::filesystem::path program)
    : m_window(window), m_program(std::move(program)) {}

OsFacts WindowsDesktop::os_facts() const {
    return OsFacts{"windows", "windows", "windows", "exe"};
}

std::optional<std::string> WindowsDesktop::locale() const {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // A failed lookup and an empty name both mean no locale.
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0 || name[0] == L'\0') {
        return std::nullopt;
    }
    return to_utf8(name);
}

Json WindowsDesktop::choose_files(const FileDialogRequest& request) {
    // Save uses the save dialog. Every other kind, OpenFolder included, uses the open dialog.
    bool saving = request.kind == FileDialogKind::Save;
    ComPtr<IFileDialog> dialog;
    HRESULT made = saving ? CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_PPV_ARGS(&dialog))
                          : CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_PPV_ARGS(&dialog));
    if (FAILED(made)) {
        return nullptr;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    // Starting from the dialog's current options keeps its defaults. On top of them, results are
    // limited to file-system items, saving asks before overwriting, and folder picking switches to
    // folders.
    dialog->GetOptions(&options);
    options |= FOS_FORCEFILESYSTEM;
    if (saving) {
        options |= FOS_OVERWRITEPROMPT;
    } else if (request.kind == FileDialogKind::OpenFolder) {
        options |= FOS_PICKFOLDERS;
    }
    // Multiple selection applies only when opening, never when saving.
    if (request.multiple && !saving) {
        options |= FOS_ALLOWMULTISELECT;
    }
    dialog->SetOptions(options);
    // An empty request title falls back to a Portuguese default that depends on whether the dialog
    // saves or opens.
    std::wstring title = to_wide(!request.title.empty() ? request.title
                                 : saving               ? "Salvar arquivo"
                                                        : "Abrir");
    dialog->SetTitle(title.c_str());
    set_filters(*dialog.Get(), request.filters);
    suggest(*dialog.Get(), request.default_path, saving);
    // Cancelling is not an error: the page gets null.
    if (FAILED(dialog->Show(m_window))) {
        return nullptr;
    }
    // A multiple selection is read through IFileOpenDialog and answers an array. A single choice
    // answers one path string.
    if (request.multiple && !saving) {
        ComPtr<IFileOpenDialog> opening;
        return SUCCEEDED(dialog.As(&opening)) ? chosen_paths(*opening.Get()) : Json(nullptr);
    }
    ComPtr<IShellItem> item;
    return SUCCEEDED(dialog->GetResult(&item)) ? path_of(*item.Get()) : Json(nullptr);
}

// The buttons carry the system's own words ("Sim", "Não" on a Portuguese Windows).
bool WindowsDesktop::show_message(const MessageDialogRequest& request) {
    // An empty title falls back to the product name. Only OK or Yes count as accepted; No, Cancel
    // or a failed message box give false.
    std::wstring title =
        to_wide(request.title.empty() ? std::string(app::k_product_name) : request.title);
    int answer = MessageBoxW(m_window, to_wide(request.message).c_str(), title.c_str(),
                             message_style(request));
    return answer == IDOK || answer == IDYES;
}

std::string_view WindowsDesktop::opener_name() const {
    return "ShellExecute";
}

// ShellExecute answers a value above 32 when the system's handler took the address.
bool WindowsDesktop::open_externally(const std::string& address) {
    auto result =
        ShellExecuteW(m_window, L"open", to_wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void WindowsDesktop::restart() {
    // The program path is quoted so a folder with spaces stays one argument; no other arguments
    // are passed.
    std::wstring command_line = L"\"" + m_program.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // If CreateProcessW fails, the method just returns and the current process keeps running.
    if (!CreateProcessW(m_program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return;
    }
    // Nothing waits on the child, so its handles are closed and this process exits with code 0.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ExitProcess(0);
}

} // namespace gastrovia
