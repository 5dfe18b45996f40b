// Stands in for a real installer in the update tests: records the arguments it was started
// with in "installed.txt" beside itself, as proof that the updater started it and how.

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <windows.h>

int main() {
    wchar_t program[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder(program, length);
    folder.resize(folder.find_last_of(L'\\') + 1);
    // Everything after the program's own (quoted) name.
    const wchar_t* line = GetCommandLineW();
    const wchar_t* rest =
        line[0] == L'"' ? std::wcschr(line + 1, L'"') + 1 : std::wcschr(line, L' ');
    std::string arguments;
    for (const wchar_t* c = rest != nullptr ? rest : L""; *c != L'\0'; ++c) {
        arguments += static_cast<char>(*c);
    }
    std::ofstream(std::filesystem::path(folder + L"installed.txt")) << arguments;
    return 0;
}
