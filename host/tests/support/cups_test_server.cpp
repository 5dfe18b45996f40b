/*
 * Runs a private cupsd for spooler tests, with its configuration, spool, cache, state and logs in
 * a temporary folder and its listener a Unix socket there. The constructor writes both
 * configuration files, starts the daemon and waits until the socket accepts connections. It then
 * points this process's CUPS client at the socket, and the destructor undoes this in reverse
 * order. add_raw_queue adds queues through lpadmin, and log collects the daemon's logs for failure
 * messages.
 */
#include "cups_test_server.h"

#include <cups/cups.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace gastrovia::test {
namespace fs = std::filesystem;

namespace {

bool accepts_connections(const std::string& socket_path) {
    int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most the buffer size minus one is copied, so the zero left by value-initialising the
    // address always ends the path.
    socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
    bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

} // namespace

CupsTestServer::CupsTestServer() : m_socket((m_folder / "cups.sock").string()) {
    // All permissions minus group and others' write leave the folder at 0755.
    const fs::path root = m_folder.path();
    // cupsd hands jobs to backends running as lp, which must reach the spool folder.
    fs::permissions(root, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
    for (const char* folder : {"spool", "spool/tmp", "cache", "state", "log", "ppd"}) {
        fs::create_directories(root / folder);
    }
    write_file(root / "cupsd.conf", "Listen " + m_socket +
                                        "\n"
                                        "LogLevel info\n"
                                        "DefaultPolicy open\n"
                                        "<Location />\n  Order allow,deny\n"
                                        "  Allow all\n</Location>\n"
                                        "<Policy open>\n  <Limit All>\n"
                                        "    Order deny,allow\n  </Limit>\n"
                                        "</Policy>\n");
    write_file(root / "cups-files.conf",
               "User lp\nGroup lp\nSystemGroup root\n"
               "ServerRoot " +
                   root.string() + "\n" + "RequestRoot " + (root / "spool").string() + "\n" +
                   "TempDir " + (root / "spool" / "tmp").string() + "\n" + "CacheDir " +
                   (root / "cache").string() + "\n" + "StateDir " + (root / "state").string() +
                   "\n" + "ErrorLog " + (root / "log" / "error_log").string() + "\n" +
                   "AccessLog " + (root / "log" / "access_log").string() + "\n" + "PageLog " +
                   (root / "log" / "page_log").string() + "\n" +
                   "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
    // With -f the daemon stays in the foreground, so the child's pid is cupsd itself and stopping
    // the child stops the daemon.
    m_daemon = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/sbin/cupsd", "-f", "-c", (root / "cupsd.conf").string(),
                                 "-s", (root / "cups-files.conf").string()},
        ChildProcess::Environment{}, root / "log" / "cupsd.out");
    // Polls for up to 20 seconds; the folders and configuration must exist before this point
    // because the daemon reads them at start.
    if (!eventually([this] { return accepts_connections(m_socket); }, std::chrono::seconds(20))) {
        throw std::runtime_error("the private cupsd did not start: " + log());
    }
    ::setenv("CUPS_SERVER", m_socket.c_str(), 1);
    // The environment variable reaches programs started later, and cupsSetServer reaches libcups
    // calls in this process.
    cupsSetServer(m_socket.c_str());
}

CupsTestServer::~CupsTestServer() {
    cupsSetServer(nullptr);
    ::unsetenv("CUPS_SERVER");
    m_daemon.reset();
}

void CupsTestServer::add_raw_queue(const std::string& name, std::uint16_t port) {
    // -E enables the queue and lets it accept jobs, and -v sends them to the test's listener on
    // the given port.
    int status = run_program({"lpadmin", "-h", m_socket, "-p", name, "-E", "-v",
                              "socket://127.0.0.1:" + std::to_string(port)});
    // A run longer than 60 seconds answers -1 and so also fails here.
    if (status != 0) {
        throw std::runtime_error("lpadmin could not add the queue " + name + ": " + log());
    }
}

std::string CupsTestServer::log() const {
    return read_file(m_folder / "log" / "error_log") + read_file(m_folder / "log" / "cupsd.out");
}

} // namespace gastrovia::test
