#include "cups_spooler.h"

#include <cups/cups.h>
#include <memory>

namespace gastrovia {
namespace {

constexpr const char* k_document_name = "Cupom Gastrovia";

// Text pages are laid out in points (72 per inch): six lines per inch as on any printer.
constexpr int k_points_per_inch = 72;
// A4 minus the usual 0.5 inch of margins, used when the queue declares no media.
constexpr int k_default_printable_height = 842 - k_points_per_inch;

struct DestinationDeleter {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

// The spooler's message followed by its status code in hexadecimal, as support tools show it.
std::string cups_error_text() {
    char code[16];
    std::snprintf(code, sizeof code, " (0x%04x)", static_cast<unsigned>(cupsLastError()));
    return cupsLastErrorString() + std::string(code);
}

Destination find_destination(const std::string& printer) {
    return Destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr));
}

TextPageLayout layout_of(cups_dest_t* destination) {
    TextPageLayout layout{line_height_for_resolution(k_points_per_inch), k_default_printable_height,
                          0};
    cups_size_t media{};
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, destination, nullptr, 0, &media) &&
        media.length > 0) {
        // Media sizes are in hundredths of a millimetre.
        int printable = media.length - media.top - media.bottom;
        layout.page_height = printable * k_points_per_inch / 2540;
        layout.first_line_y = media.top * k_points_per_inch / 2540;
    }
    return layout;
}

// Creates a job with one document of the given format and sends the bytes in one write.
enum class JobOutcome { Sent, Refused, WriteFailed, NotClosed };

JobOutcome send_job(const std::string& printer, const char* format, std::string_view bytes) {
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), k_document_name, 0, nullptr);
    if (job == 0) {
        return JobOutcome::Refused;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, k_document_name, format, 1) !=
        HTTP_STATUS_CONTINUE) {
        return JobOutcome::Refused;
    }
    bool written = bytes.empty() || cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(),
                                                         bytes.size()) == HTTP_STATUS_CONTINUE;
    bool closed = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) == IPP_STATUS_OK;
    if (!written) {
        return JobOutcome::WriteFailed;
    }
    return closed ? JobOutcome::Sent : JobOutcome::NotClosed;
}

std::string quoted(const std::string& printer) {
    return "\"" + printer + "\"";
}

} // namespace

Result<std::vector<std::string>> CupsSpooler::printer_names() {
    cups_dest_t* destinations = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    // A server without queues answers "not found"; anything else means it could not be asked.
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        return fail("Não consegui listar as impressoras: " + cups_error_text());
    }
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index) {
        std::string name = destinations[index].name != nullptr ? destinations[index].name : "";
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    cupsFreeDests(count, destinations);
    return names;
}

Result<Done> CupsSpooler::print_raw(const std::string& printer, std::string_view bytes) {
    if (!find_destination(printer)) {
        return fail("Não consegui abrir a impressora " + quoted(printer) + ": " +
                    cups_error_text());
    }
    switch (send_job(printer, CUPS_FORMAT_RAW, bytes)) {
    case JobOutcome::Sent:
        return Done{};
    case JobOutcome::Refused:
        return fail("A impressora " + quoted(printer) + " não aceitou o trabalho de impressão.");
    case JobOutcome::WriteFailed:
    case JobOutcome::NotClosed:
        break;
    }
    return fail("Falhou ao enviar o cupom para " + quoted(printer) + ".");
}

Result<Done> CupsSpooler::print_text(const std::string& printer,
                                     const std::vector<std::string>& lines) {
    Destination destination = find_destination(printer);
    if (!destination) {
        return fail("Não consegui falar com o driver da impressora " + quoted(printer) + ".");
    }
    const auto pages = paginate(lines, layout_of(destination.get()));
    // A document without pages prints nothing; CUPS would refuse an empty job.
    if (pages.empty()) {
        return Done{};
    }
    switch (send_job(printer, CUPS_FORMAT_TEXT, text_document(pages))) {
    case JobOutcome::Sent:
        return Done{};
    case JobOutcome::Refused:
        return fail("A impressora " + quoted(printer) + " recusou o documento.");
    case JobOutcome::WriteFailed:
        return fail("A impressora " + quoted(printer) + " recusou a página.");
    case JobOutcome::NotClosed:
        break;
    }
    return fail("A impressora " + quoted(printer) + " não fechou o documento.");
}

} // namespace gastrovia
