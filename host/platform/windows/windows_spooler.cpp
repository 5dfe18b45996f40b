/*
 * Sends receipts to Windows printers in two ways. Raw bytes go straight to the spooler as a "RAW"
 * document through OpenPrinterW and WritePrinter. Text lines are drawn with GDI on the printer's
 * device context and split into pages by paginate. Both kinds of job carry the same document
 * title, and every failure becomes a Portuguese message with the printer's name in quotes.
 * printer_names lists local and connected printers by name for the caller to pick from.
 */
#include "windows_spooler.h"

#include "windows_text.h"

#include <windows.h>
#include <winspool.h>

namespace gastrovia {
namespace {

// Job title the spooler shows for both raw and text jobs.
constexpr wchar_t k_document_name[] = L"Cupom Gastrovia";

std::string quoted(const std::string& printer) {
    return "\"" + printer + "\"";
}

} // namespace

Result<std::vector<std::string>> WindowsSpooler::printer_names() {
    constexpr DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    // This first call has no buffer and only asks how many bytes the level-4 entries need, so its
    // failure is expected. A needed of 0 is taken to mean there are no printers.
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) {
        return std::vector<std::string>{};
    }
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) {
        return fail("Não consegui listar as impressoras: " + windows_error_text(GetLastError()));
    }
    std::vector<std::string> names;
    // The buffer holds count PRINTER_INFO_4W records followed by the strings they point into.
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD index = 0; index < count; ++index) {
        std::string name =
            printers[index].pPrinterName != nullptr ? to_utf8(printers[index].pPrinterName) : "";
        // Entries without a name are dropped rather than listed as empty names.
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

Result<Done> WindowsSpooler::print_raw(const std::string& printer, std::string_view bytes) {
    std::wstring name = to_wide(printer);
    HANDLE handle = nullptr;
    if (!OpenPrinterW(name.data(), &handle, nullptr)) {
        return fail("Não consegui abrir a impressora " + quoted(printer) + ": " +
                    windows_error_text(GetLastError()));
    }
    DOC_INFO_1W document{const_cast<wchar_t*>(k_document_name), nullptr,
                         const_cast<wchar_t*>(L"RAW")};
    // Level 1 with the datatype "RAW" makes the spooler pass the bytes to the printer untouched.
    if (StartDocPrinterW(handle, 1, reinterpret_cast<BYTE*>(&document)) == 0) {
        ClosePrinter(handle);
        return fail("A impressora " + quoted(printer) + " não aceitou o trabalho de impressão.");
    }
    if (!StartPagePrinter(handle)) {
        EndPagePrinter(handle);
        EndDocPrinter(handle);
        ClosePrinter(handle);
        return fail("Falhou ao enviar o cupom para " + quoted(printer) + ".");
    }
    DWORD written = 0;
    BOOL sent = WritePrinter(handle, const_cast<char*>(bytes.data()),
                             static_cast<DWORD>(bytes.size()), &written);
    // The page and the job are ended and the printer is closed before either outcome is checked,
    // so no handle stays open on failure.
    EndPagePrinter(handle);
    EndDocPrinter(handle);
    ClosePrinter(handle);
    if (!sent) {
        return fail("Falhou ao enviar o cupom para " + quoted(printer) + ".");
    }
    // WritePrinter can succeed yet take fewer bytes than it was given. A short write is reported
    // with both counts, for example "(512 de 1024 bytes)".
    if (written < bytes.size()) {
        return fail("A impressora " + quoted(printer) + " recebeu só parte do cupom (" +
                    std::to_string(written) + " de " + std::to_string(bytes.size()) + " bytes).");
    }
    return Done{};
}

Result<Done> WindowsSpooler::print_text(const std::string& printer,
                                        const std::vector<std::string>& lines) {
    std::wstring name = to_wide(printer);
    HDC device = CreateDCW(nullptr, name.c_str(), nullptr, nullptr);
    if (device == nullptr) {
        return fail("Não consegui falar com o driver da impressora " + quoted(printer) + ".");
    }
    DOCINFOW document{sizeof(DOCINFOW), k_document_name, nullptr, nullptr, 0};
    if (StartDocW(device, &document) <= 0) {
        DeleteDC(device);
        return fail("A impressora " + quoted(printer) + " recusou o documento.");
    }
    // The line height follows the vertical dots per inch, and the page height is the printable
    // height in pixels; paginate uses these to decide how many lines go on each page.
    TextPageLayout layout{line_height_for_resolution(GetDeviceCaps(device, LOGPIXELSY)),
                          GetDeviceCaps(device, VERTRES), GetDeviceCaps(device, PHYSICALOFFSETY)};
    // Every line starts at the device's left physical offset.
    const int x = GetDeviceCaps(device, PHYSICALOFFSETX);
    for (const auto& page : paginate(lines, layout)) {
        if (StartPage(device) <= 0) {
            EndDoc(device);
            DeleteDC(device);
            return fail("A impressora " + quoted(printer) + " recusou a página.");
        }
        // Each page starts again at the layout's first line and moves down one line height per
        // line.
        int y = layout.first_line_y;
        for (const auto& line : page) {
            std::wstring text = to_wide(line);
            TextOutW(device, x, y, text.c_str(), static_cast<int>(text.size()));
            y += layout.line_height;
        }
        EndPage(device);
    }
    // EndDoc's result decides success: a job whose pages were all drawn can still fail here.
    if (EndDoc(device) <= 0) {
        DeleteDC(device);
        return fail("A impressora " + quoted(printer) + " não fechou o documento.");
    }
    DeleteDC(device);
    return Done{};
}

} // namespace gastrovia
