/*
 * Lists and opens serial ports on Linux. port_names walks the sysfs tty folder and keeps entries
 * that have a driver link. It drops serial8250 ports whose UART type is unknown and returns the
 * /dev paths sorted. open sets the device to raw 9600 baud 8N1 with no flow control. It wraps the
 * device in a link whose writes and flush are each bounded by the port timeout, and the link owns
 * the descriptor from then on.
 */
#include "posix_serial_ports.h"

#include "os_error.h"

#include <algorithm>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace gastrovia {
namespace fs = std::filesystem;

namespace {

// A built-in UART driver registers ttyS0..ttyS31 whether or not the chip exists; only ports
// whose UART type is known are real.
bool is_real_uart(const std::string& device) {
    // Opened non-blocking so a port without carrier cannot hang the probe, and with O_NOCTTY so it
    // never becomes the controlling terminal.
    int descriptor = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        return false;
    }
    serial_struct details{};
    // A failed TIOCGSERIAL also counts as not real.
    bool real = ioctl(descriptor, TIOCGSERIAL, &details) == 0 && details.type != PORT_UNKNOWN;
    ::close(descriptor);
    return real;
}

class PosixSerialLink final : public SerialLink {
public:
    // Takes ownership of an already configured descriptor and closes it when destroyed.
    PosixSerialLink(int descriptor, std::chrono::milliseconds timeout)
        : m_descriptor(descriptor), m_timeout(timeout) {}
    ~PosixSerialLink() override { ::close(m_descriptor); }
    PosixSerialLink(const PosixSerialLink&) = delete;
    PosixSerialLink& operator=(const PosixSerialLink&) = delete;

    Result<Done> write_all(std::string_view bytes) override {
        while (!bytes.empty()) {
            pollfd watch{m_descriptor, POLLOUT, 0};
            // Waits up to the timeout for room in the output buffer; a timeout ends the write with
            // serial_timeout_text.
            int ready = ::poll(&watch, 1, static_cast<int>(m_timeout.count()));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready < 0) {
                return fail(last_os_error_text());
            }
            if (ready == 0) {
                return fail(serial_timeout_text(m_timeout));
            }
            auto written = ::write(m_descriptor, bytes.data(), bytes.size());
            // EAGAIN means the buffer filled again after poll, and EINTR means a signal arrived;
            // both retry the loop.
            if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            if (written < 0) {
                return fail(last_os_error_text());
            }
            // A partial write advances the view; the loop ends when no bytes are left.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return Done{};
    }

    // Waits until the driver has sent everything; tcdrain could wait forever on a stuck line.
    Result<Done> flush() override {
        // One deadline covers the whole drain: with a 2000 ms timeout the queue is checked every 5
        // ms, about 400 times, before giving up.
        auto deadline = std::chrono::steady_clock::now() + m_timeout;
        while (true) {
            int pending = 0;
            // TIOCOUTQ reports how many bytes are still queued in the driver for output.
            if (ioctl(m_descriptor, TIOCOUTQ, &pending) != 0) {
                return fail(last_os_error_text());
            }
            if (pending == 0) {
                return Done{};
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return fail(serial_timeout_text(m_timeout));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    int m_descriptor;
    std::chrono::milliseconds m_timeout;
};

// Sets raw mode, 9600 baud both ways, 8 data bits, no parity, one stop bit, and no hardware or
// software flow control; CLOCAL ignores modem lines and CREAD turns on the receiver.
Result<Done> configure_9600_8n1(int descriptor) {
    termios settings{};
    if (tcgetattr(descriptor, &settings) != 0) {
        return fail(last_os_error_text());
    }
    cfmakeraw(&settings);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // TCSANOW applies the settings at once, without waiting for queued output.
    if (tcsetattr(descriptor, TCSANOW, &settings) != 0) {
        return fail(last_os_error_text());
    }
    return Done{};
}

} // namespace

PosixSerialPorts::PosixSerialPorts(fs::path sysfs_tty, std::chrono::milliseconds timeout)
    : m_sysfs_tty(std::move(sysfs_tty)), m_timeout(timeout) {}

Result<std::vector<std::string>> PosixSerialPorts::port_names() {
    std::error_code listing_error;
    std::vector<std::string> names;
    // The error_code form stores a listing failure instead of throwing; it is checked after the
    // loop, so a missing folder yields a failure rather than an empty list.
    for (const auto& entry : fs::directory_iterator(m_sysfs_tty, listing_error)) {
        std::error_code no_driver;
        // Entries with no device/driver link make read_symlink set no_driver and are skipped.
        auto driver = fs::read_symlink(entry.path() / "device" / "driver", no_driver);
        if (no_driver) {
            continue;
        }
        std::string device = "/dev/" + entry.path().filename().string();
        // Only ports of the built-in 8250 driver are probed; ports of other drivers are kept as
        // listed.
        if (driver.filename() == "serial8250" && !is_real_uart(device)) {
            continue;
        }
        names.push_back(device);
    }
    if (listing_error) {
        return fail("Não consegui listar as portas seriais: " + os_error_text(listing_error));
    }
    // Plain string order: "/dev/ttyACM0" sorts before "/dev/ttyS0", and "/dev/ttyS10" sorts before
    // "/dev/ttyS2".
    std::sort(names.begin(), names.end());
    return names;
}

Result<std::unique_ptr<SerialLink>> PosixSerialPorts::open(const std::string& port_name) {
    // Non-blocking so opening never waits for carrier; the link's writes then rely on poll rather
    // than on blocking writes.
    int descriptor = ::open(port_name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return fail("Não consegui abrir a porta serial \"" + port_name +
                    "\": " + last_os_error_text());
    }
    if (auto configured = configure_9600_8n1(descriptor); !configured) {
        ::close(descriptor);
        return fail("A porta \"" + port_name +
                    "\" não aceitou a configuração 9600 8N1: " + configured.error());
    }
    // Converts to the base-class pointer the Result holds.
    return std::unique_ptr<SerialLink>(std::make_unique<PosixSerialLink>(descriptor, m_timeout));
}

} // namespace gastrovia
