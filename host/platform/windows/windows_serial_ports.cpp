/*
 * Lists and opens serial ports on Windows for writing to printers. Port names come from the
 * registry map of serial devices that drivers register. Opening a name goes through the device
 * namespace, sets 9600 baud, 8 data bits, no parity and one stop bit with no flow control, and
 * applies the time-out to reads and writes. The opened handle is then owned by a
 * WindowsSerialLink, which writes until every byte is taken and closes the handle when destroyed.
 */
#include "windows_serial_ports.h"

#include "windows_text.h"

#include <windows.h>

namespace gastrovia {
namespace {

class WindowsSerialLink final : public SerialLink {
public:
    // Takes ownership of an open, configured port handle. m_timeout is kept only to word the
    // time-out message.
    WindowsSerialLink(HANDLE port, std::chrono::milliseconds timeout)
        : m_port(port), m_timeout(timeout) {}
    ~WindowsSerialLink() override { CloseHandle(m_port); }
    WindowsSerialLink(const WindowsSerialLink&) = delete;
    WindowsSerialLink& operator=(const WindowsSerialLink&) = delete;

    // The port's write time-out ends a write that makes no progress: it then reports fewer
    // bytes than asked, and nothing at all means the printer stopped taking data.
    Result<Done> write_all(std::string_view bytes) override {
        // After a short write, another call sends the rest, so each WriteFile call gets the full
        // write time-out again.
        while (!bytes.empty()) {
            DWORD written = 0;
            if (!WriteFile(m_port, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                           nullptr)) {
                return fail(windows_os_error_text(GetLastError()));
            }
            if (written == 0) {
                return fail(serial_timeout_text(m_timeout));
            }
            bytes.remove_prefix(written);
        }
        return Done{};
    }

    Result<Done> flush() override {
        // On a port, FlushFileBuffers waits until the driver has sent the bytes it holds.
        if (!FlushFileBuffers(m_port)) {
            return fail(windows_os_error_text(GetLastError()));
        }
        return Done{};
    }

private:
    HANDLE m_port;
    std::chrono::milliseconds m_timeout;
};

Result<Done> configure_9600_8n1(HANDLE port, std::chrono::milliseconds timeout) {
    DCB settings{};
    settings.DCBlength = sizeof settings;
    // Starting from the port's current state keeps every field not set below as the driver had it.
    if (!GetCommState(port, &settings)) {
        return fail(windows_os_error_text(GetLastError()));
    }
    settings.BaudRate = CBR_9600;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    settings.fBinary = TRUE;
    settings.fParity = FALSE;
    // No flow control of either kind; the lines stay raised as most printers expect.
    settings.fOutxCtsFlow = FALSE;
    settings.fOutxDsrFlow = FALSE;
    settings.fDsrSensitivity = FALSE;
    settings.fDtrControl = DTR_CONTROL_ENABLE;
    settings.fRtsControl = RTS_CONTROL_ENABLE;
    settings.fOutX = FALSE;
    settings.fInX = FALSE;
    if (!SetCommState(port, &settings)) {
        return fail(windows_os_error_text(GetLastError()));
    }
    auto milliseconds = static_cast<DWORD>(timeout.count());
    COMMTIMEOUTS timeouts{};
    // Only the constant parts are set and the multipliers stay zero, so each call may run up to
    // the time-out whatever its length: with 2000 ms, every WriteFile call may take up to 2 s.
    timeouts.ReadTotalTimeoutConstant = milliseconds;
    timeouts.WriteTotalTimeoutConstant = milliseconds;
    if (!SetCommTimeouts(port, &timeouts)) {
        return fail(windows_os_error_text(GetLastError()));
    }
    return Done{};
}

} // namespace

WindowsSerialPorts::WindowsSerialPorts(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

Result<std::vector<std::string>> WindowsSerialPorts::port_names() {
    HKEY map = nullptr;
    LSTATUS opened =
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &map);
    // A missing key is not an error: no serial driver has registered a port, and the list is
    // empty.
    if (opened == ERROR_FILE_NOT_FOUND) {
        return std::vector<std::string>{}; // no serial driver has registered a port
    }
    if (opened != ERROR_SUCCESS) {
        return fail("Não consegui listar as portas seriais: " +
                    windows_error_text(static_cast<unsigned long>(opened)));
    }
    std::vector<std::string> names;
    // Each value's data is a port name. Values that fail to read or aren't strings are skipped,
    // and only ERROR_NO_MORE_ITEMS ends the loop.
    for (DWORD index = 0;; ++index) {
        wchar_t device[256];
        DWORD device_size = 256;
        wchar_t port[64] = {};
        // One wchar_t is held back from the zeroed buffer, so the data always ends in a terminator
        // even when it fills the room.
        DWORD port_size = sizeof port - sizeof(wchar_t);
        DWORD type = 0;
        LSTATUS read = RegEnumValueW(map, index, device, &device_size, nullptr, &type,
                                     reinterpret_cast<BYTE*>(port), &port_size);
        if (read == ERROR_NO_MORE_ITEMS) {
            break;
        }
        if (read == ERROR_SUCCESS && type == REG_SZ) {
            // The data size may count the string's terminator, so trailing NULs are trimmed. A
            // name left empty is dropped.
            std::string name = to_utf8(std::wstring_view(port, port_size / sizeof(wchar_t)));
            while (!name.empty() && name.back() == '\0') {
                name.pop_back();
            }
            if (!name.empty()) {
                names.push_back(std::move(name));
            }
        }
    }
    RegCloseKey(map);
    return names;
}

Result<std::unique_ptr<SerialLink>> WindowsSerialPorts::open(const std::string& port_name) {
    std::wstring device = L"\\\\.\\" + to_wide(port_name);
    // Share mode 0 opens the port exclusively, so a port already in use fails here.
    HANDLE port = CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        return fail("Não consegui abrir a porta serial \"" + port_name +
                    "\": " + windows_os_error_text(GetLastError()));
    }
    if (auto configured = configure_9600_8n1(port, m_timeout); !configured) {
        // No link owns the handle yet, so a failed configuration closes it here.
        CloseHandle(port);
        return fail("A porta \"" + port_name +
                    "\" não aceitou a configuração 9600 8N1: " + configured.error());
    }
    return std::unique_ptr<SerialLink>(std::make_unique<WindowsSerialLink>(port, m_timeout));
}

} // namespace gastrovia
