// The HTTP client on Windows: WinHTTP, which follows redirects itself, uses the system's
// proxy settings and certificate store.

#include "http_client.h"
#include "windows_text.h"

#include <memory>
#include <windows.h>
#include <winhttp.h>

namespace gastrovia {
namespace {

// Deleter that lets unique_ptr close WinHTTP session, connection and request handles.
struct InternetCloser {
    void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

Failure transfer_failure(const std::string& detail) {
    return fail("Falha ao baixar o endereço: " + detail);
}

// Must be called right after the failing WinHTTP call, before anything else can change
// GetLastError.
Failure last_failure() {
    return transfer_failure(windows_error_text(GetLastError()));
}

// An open request whose answer has arrived (status and headers read, body not yet).
struct OpenRequest {
    // Members are destroyed in reverse order of declaration, so the request closes first and the
    // session last.
    Internet session;
    Internet connection;
    Internet request;
    long status = 0;
};

// Parses the address, opens a session and a connection, sends a GET with no body and waits for the
// status line and headers, leaving the body for the caller. Each failure returns early, and the
// handles already opened are closed when OpenRequest is destroyed.
Result<OpenRequest> send_get(const std::string& url,
                             std::optional<std::chrono::seconds> time_limit) {
    std::wstring address = to_wide(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // Lengths of -1 make WinHttpCrackUrl point the pieces into address instead of copying them, so
    // address must outlive the copies made just below.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(address.c_str(), 0, 0, &parts)) {
        return last_failure();
    }
    // Only web addresses: a page must not make the host reach anything else.
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
        return transfer_failure("só endereços http e https são aceitos.");
    }
    std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    // Any query string is appended, so the request path becomes for example "/v1/items?page=2".
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    OpenRequest open;
    open.session.reset(WinHttpOpen(L"Gastrovia-Desktop", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                   WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!open.session) {
        return fail("Não foi possível iniciar o cliente HTTP.");
    }
    if (time_limit) {
        // A single limit covers resolving, connecting, sending and receiving alike; 30 seconds
        // gives 30000 ms for each.
        int milliseconds = static_cast<int>(time_limit->count() * 1000);
        WinHttpSetTimeouts(open.session.get(), milliseconds, milliseconds, milliseconds,
                           milliseconds);
    } else {
        // No limit on the transfer itself, as with curl's default; connecting still gives up.
        WinHttpSetTimeouts(open.session.get(), 0, 60000, 0, 0);
    }
    // parts.nPort is the port given in the address, or 80 or 443 by scheme.
    open.connection.reset(WinHttpConnect(open.session.get(), host.c_str(), parts.nPort, 0));
    if (!open.connection) {
        return last_failure();
    }
    // HTTPS requests get WINHTTP_FLAG_SECURE so that TLS is used on the connection.
    DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    open.request.reset(WinHttpOpenRequest(open.connection.get(), L"GET", path.c_str(), nullptr,
                                          WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
    if (!open.request) {
        return last_failure();
    }
    if (!WinHttpSendRequest(open.request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(open.request.get(), nullptr)) {
        return last_failure();
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    // WINHTTP_QUERY_FLAG_NUMBER returns the status as a DWORD instead of text.
    if (!WinHttpQueryHeaders(
            open.request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
            WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        return last_failure();
    }
    open.status = static_cast<long>(status);
    return open;
}

std::optional<std::uint64_t> content_length(HINTERNET request) {
    wchar_t text[32] = {};
    DWORD size = sizeof text;
    // size is in bytes. The header comes back as text and is parsed below.
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX,
                             text, &size, WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    wchar_t* end = nullptr;
    unsigned long long length = wcstoull(text, &end, 10);
    // A header that starts with no digits gives nothing rather than 0.
    return end != text ? std::optional<std::uint64_t>(length) : std::nullopt;
}

// Reads the body chunk by chunk until it ends.
Result<Done> read_body(HINTERNET request, const std::function<void(std::string_view)>& chunk) {
    // One 16 KiB stack buffer is reused for every read, so chunk must copy whatever it keeps: the
    // view is overwritten on the next read.
    char buffer[16 * 1024];
    while (true) {
        DWORD count = 0;
        if (!WinHttpReadData(request, buffer, sizeof buffer, &count)) {
            return last_failure();
        }
        // A successful read of zero bytes marks the end of the body.
        if (count == 0) {
            return Done{};
        }
        chunk(std::string_view(buffer, count));
    }
}

} // namespace

// Every status, 4xx and 5xx included, comes back with its body; only transport failures are
// errors.
Result<HttpResponse> http_get(const std::string& url,
                              std::optional<std::chrono::seconds> time_limit) {
    auto open = send_get(url, time_limit);
    if (!open) {
        return open.failure();
    }
    HttpResponse response;
    response.status = open->status;
    auto read = read_body(open->request.get(),
                          [&response](std::string_view chunk) { response.body.append(chunk); });
    if (!read) {
        return read.failure();
    }
    return response;
}

Result<Done> http_download(const std::string& url, const DownloadListener& listener) {
    auto open = send_get(url, std::nullopt);
    if (!open) {
        return open.failure();
    }
    // Unlike http_get, a download refuses status 400 and above before any byte reaches the
    // listener.
    if (open->status >= 400) {
        return transfer_failure("o servidor respondeu HTTP " + std::to_string(open->status) + ".");
    }
    // started gets the declared length, or nothing when the server sent none, and it comes before
    // any chunk.
    listener.started(content_length(open->request.get()));
    return read_body(open->request.get(), listener.chunk);
}

} // namespace gastrovia
