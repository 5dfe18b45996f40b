/*
 * Runs a private PostgreSQL server for this process. The constructor finds the binaries, picks the
 * postgres account when running as root, checks the data folder and the socket path, and creates
 * the cluster with initdb on first use. It then stops any postmaster left by a killed server,
 * starts its own, and polls it with libpq until it accepts connections. Afterwards revive()
 * restarts a dead postmaster with growing delays, and stop() ends it for good. Both lock m_mutex
 * and share m_postmaster, m_stopped and the revival timing.
 */
#include "cluster/embedded_cluster.h"

#include "log/log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <libpq-fe.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gastrovia::cluster {
namespace fs = std::filesystem;
namespace {

// Superuser created by initdb -U, and the user in connection_string.
constexpr const char* k_superuser = "postgres";
constexpr const char* k_port = "5432";
constexpr auto k_start_timeout = std::chrono::seconds(120);
// After this wait a stop turns from SIGINT to SIGQUIT, or stop_orphaned_postmaster gives up.
constexpr auto k_stop_timeout = std::chrono::seconds(60);
// A restart after a crash replays the write-ahead log, usually in a second.
constexpr auto k_revival_timeout = std::chrono::seconds(30);
// Ceiling of the doubling wait between failed revivals: 1, 2, 4, 8, 16, 32, then 60 seconds.
constexpr auto k_longest_revival_delay = std::chrono::seconds(60);

fs::path find_postgres_bin_dir() {
    // A non-empty GASTROVIA_PG_BIN is used as it is, without checking that postgres exists there.
    if (const char* configured = std::getenv("GASTROVIA_PG_BIN"); configured && *configured) {
        return configured;
    }
    // Debian keeps each major version apart; take the newest one installed.
    fs::path newest;
    int newest_version = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        // atoi gives 0 for names that are not numbers, which never beats newest_version. A missing
        // /usr/lib/postgresql leaves the loop empty and reaches the throw.
        int version = std::atoi(entry.path().filename().c_str());
        if (version > newest_version && fs::exists(entry.path() / "bin" / "postgres")) {
            newest_version = version;
            newest = entry.path() / "bin";
        }
    }
    if (newest.empty()) {
        throw std::runtime_error(
            "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/postgres). "
            "Run './gastrovia setup', or set GASTROVIA_DATABASE_URL to use an "
            "existing database.");
    }
    return newest;
}

std::optional<RunAs> unprivileged_account() {
    // Only root needs a switch of account; any other user runs postgres as itself.
    if (geteuid() != 0) {
        return std::nullopt;
    }
    const passwd* account = getpwnam("postgres");
    if (!account) {
        throw std::runtime_error("PostgreSQL refuses to run as root and there is no 'postgres' "
                                 "account to hand the database to. Install PostgreSQL with "
                                 "'./gastrovia setup' or start the server as a normal user.");
    }
    return RunAs{account->pw_uid, account->pw_gid, account->pw_name};
}

void hand_over(const fs::path& path, const RunAs& account) {
    if (chown(path.c_str(), account.uid, account.gid) != 0) {
        throw std::runtime_error("cannot hand " + path.string() + " to " + account.name + ": " +
                                 strerror(errno));
    }
}

// The cluster's account must be able to walk down to its folder. Rather than
// opening the folders to everyone, grant that one account search permission.
void grant_traversal(const fs::path& folder, const RunAs& account) {
    // Walks from the folder's parent upward and stops before the root. For example,
    // /srv/shop/data/pg checks /srv/shop/data, /srv/shop and /srv.
    for (fs::path current = folder.parent_path();
         !current.empty() && current != current.root_path(); current = current.parent_path()) {
        struct stat info {};
        // Skips folders that cannot be stat'ed, folders anyone may already search, and folders the
        // account owns.
        if (stat(current.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) ||
            info.st_uid == account.uid) {
            continue;
        }
        // setfacl runs as this process and adds search permission for that one account only.
        auto result = run_and_capture(
            {"setfacl", "-m", "u:" + account.name + ":x", current.string()}, std::nullopt);
        if (!result.status.success()) {
            throw std::runtime_error("the database account '" + account.name + "' cannot reach " +
                                     folder.string() + " and granting it " + "access to " +
                                     current.string() + " failed: " + result.output +
                                     "Choose another folder with --data.");
        }
    }
}

// A process that has exited but not been reaped yet (a zombie) counts as gone.
bool process_alive(pid_t pid) {
    if (pid <= 0) {
        return false;
    }
    // The state letter follows the command name in parentheses, and the name may itself hold
    // spaces or parentheses. So the search uses the last ')': in "42 (postgres) S ..." the state
    // sits two characters after it. A missing file means no such process.
    std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat_line;
    if (!std::getline(stat_file, stat_line)) {
        return false;
    }
    auto name_end = stat_line.rfind(')');
    return name_end != std::string::npos && name_end + 2 < stat_line.size() &&
           stat_line[name_end + 2] != 'Z';
}

bool is_postgres_process(pid_t pid) {
    std::error_code error;
    // A stale lock file may name a pid now used by an unrelated program. Only an executable whose
    // name starts with postgres gets signalled.
    auto exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    return !error && exe.filename().string().starts_with("postgres");
}

// Keeps a sliding window of the last lines, each indented for the error message. A missing log
// yields an empty string.
std::string tail_of(const fs::path& log, std::size_t lines) {
    std::ifstream in(log);
    std::vector<std::string> kept;
    for (std::string line; std::getline(in, line);) {
        kept.push_back(line);
        if (kept.size() > lines) {
            kept.erase(kept.begin());
        }
    }
    std::string text;
    for (const auto& line : kept) {
        text += "  " + line + "\n";
    }
    return text;
}

} // namespace

void ensure_writable_folder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 error.message() + ". Choose another with --data.");
    }
    // A real write proves more than the folder's permission bits would. A failed removal of the
    // probe file is ignored.
    auto probe = folder / ".write-probe";
    std::ofstream out(probe);
    if (!(out << "1") || !out.flush()) {
        throw std::runtime_error("the data folder " + folder.string() +
                                 " is not writable. Choose another with --data.");
    }
    out.close();
    fs::remove(probe, error);
}

// m_cluster_dir is built from m_data_dir, which is declared first, so the initialisation order
// holds.
EmbeddedCluster::EmbeddedCluster(const fs::path& data_dir)
    : m_data_dir(fs::absolute(data_dir)), m_cluster_dir(m_data_dir / "pg"),
      m_bin_dir(find_postgres_bin_dir()), m_run_as(unprivileged_account()) {
    ensure_writable_folder(m_data_dir);
    auto socket_path = (m_cluster_dir / (std::string(".s.PGSQL.") + k_port)).string();
    // The socket path, with its terminating zero, must fit sockaddr_un::sun_path, hence >=.
    if (socket_path.size() >= sizeof(sockaddr_un::sun_path)) {
        throw std::runtime_error("the data folder path " + m_data_dir.string() +
                                 " is too long for the database socket; choose a shorter one "
                                 "with --data.");
    }
    if (!fs::exists(m_cluster_dir / "PG_VERSION")) {
        create_cluster();
    } else if (m_run_as) {
        grant_traversal(m_cluster_dir, *m_run_as);
    }
    // Must run before start_postmaster: a live postmaster still holding the folder would stop ours
    // from starting.
    stop_orphaned_postmaster();
    start_postmaster();
    wait_until_ready(k_start_timeout);
}

EmbeddedCluster::~EmbeddedCluster() {
    stop();
}

std::string EmbeddedCluster::connection_string() const {
    return "host=" + m_cluster_dir.string() + " port=" + k_port + " user=" + k_superuser +
           " dbname=postgres application_name=gastrovia-server";
}

void EmbeddedCluster::create_cluster() {
    std::error_code error;
    // A folder that is not empty but lacks PG_VERSION is refused rather than overwritten.
    if (fs::exists(m_cluster_dir) && !fs::is_empty(m_cluster_dir, error)) {
        throw std::runtime_error(m_cluster_dir.string() +
                                 " exists but holds no database cluster; move it away or choose "
                                 "another folder with --data.");
    }
    fs::create_directories(m_cluster_dir, error);
    // Owner-only access (0700), set before the hand-over, so only the cluster account and root can
    // enter.
    fs::permissions(m_cluster_dir, fs::perms::owner_all, error);
    if (m_run_as) {
        hand_over(m_cluster_dir, *m_run_as);
        grant_traversal(m_cluster_dir, *m_run_as);
    }
    std::printf("creating the database cluster in %s\n", m_cluster_dir.c_str());
    std::fflush(stdout);
    // Trust is safe here: the only way in is the socket inside a folder that
    // only the cluster's account (and root) can open.
    auto result = run_and_capture({(m_bin_dir / "initdb").string(), "-D", m_cluster_dir.string(),
                                   "-U", k_superuser, "-A", "trust", "-E", "UTF8",
                                   "--locale=C.UTF-8", "--no-instructions"},
                                  m_run_as);
    // initdb's own output becomes the error message.
    if (!result.status.success()) {
        throw std::runtime_error("creating the database cluster failed:\n" + result.output);
    }
}

void EmbeddedCluster::stop_orphaned_postmaster() {
    std::ifstream lock(m_cluster_dir / "postmaster.pid");
    pid_t pid = 0;
    // postmaster.pid begins with the pid. A missing file or unreadable text fails the extraction
    // and returns.
    if (!(lock >> pid) || !process_alive(pid) || !is_postgres_process(pid)) {
        // Absent or stale: PostgreSQL itself discards a stale lock file.
        return;
    }
    // A postmaster left behind by a server that was killed: stop it cleanly
    // before starting our own.
    std::printf("stopping a database left running by an earlier server (pid %d)\n", pid);
    std::fflush(stdout);
    // SIGINT asks for a fast shutdown; the process is then polled every 100 ms until
    // k_stop_timeout.
    kill(pid, SIGINT);
    auto deadline = std::chrono::steady_clock::now() + k_stop_timeout;
    while (process_alive(pid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (process_alive(pid)) {
        throw std::runtime_error("an earlier database (pid " + std::to_string(pid) +
                                 ") still runs in " + m_cluster_dir.string() + "; stop it first.");
    }
}

void EmbeddedCluster::start_postmaster() {
    auto log = m_data_dir / "postgres.log";
    // An empty listen_addresses turns TCP off. The socket lives in the cluster folder with mode
    // 0700, and output is appended to postgres.log.
    m_postmaster =
        spawn({(m_bin_dir / "postgres").string(), "-D", m_cluster_dir.string(), "-c",
               "listen_addresses=", "-c", "unix_socket_directories=" + m_cluster_dir.string(), "-c",
               std::string("port=") + k_port, "-c", "unix_socket_permissions=0700"},
              {m_run_as, TieToParent::Yes, log.string()});
}

void EmbeddedCluster::wait_until_ready(std::chrono::seconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // connect_timeout=2 bounds each ping, so the deadline is checked at least every few seconds.
    auto conninfo = connection_string() + " connect_timeout=2";
    while (std::chrono::steady_clock::now() < deadline) {
        if (PQping(conninfo.c_str()) == PQPING_OK) {
            return;
        }
        int status = 0;
        // A postmaster that has exited will never answer, so the wait ends early with the log's
        // tail. m_postmaster is cleared first, so no later stop signals a pid that was already
        // reaped.
        if (waitpid(m_postmaster, &status, WNOHANG) == m_postmaster) {
            m_postmaster = -1;
            throw std::runtime_error("the database did not start; the end of its log (" +
                                     (m_data_dir / "postgres.log").string() + "):\n" +
                                     tail_of(m_data_dir / "postgres.log", 15));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Stops the unready postmaster before throwing, so it is not left running.
    stop_postmaster();
    throw std::runtime_error("the database did not accept connections within " +
                             std::to_string(timeout.count()) + " seconds; see " +
                             (m_data_dir / "postgres.log").string());
}

void EmbeddedCluster::revive() {
    std::lock_guard lock(m_mutex);
    // After stop() nothing is started again.
    if (m_stopped) {
        return;
    }
    if (m_postmaster > 0) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. Only a return equal to the pid means it died and
        // has now been reaped.
        if (waitpid(m_postmaster, &status, WNOHANG) != m_postmaster) {
            return; // alive: silent, not dead
        }
        log::warning("the database stopped unexpectedly ({}); starting it again",
                     WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                         : "exit code " + std::to_string(WEXITSTATUS(status)));
        m_postmaster = -1;
    }
    auto now = std::chrono::steady_clock::now();
    // Calls during the back-off return without trying.
    if (now < m_next_revival) {
        return;
    }
    try {
        // Backends of the dead postmaster may hold its shared memory for a
        // moment; the start then fails and is tried again a little later.
        start_postmaster();
        wait_until_ready(k_revival_timeout);
        m_revival_delay = std::chrono::seconds(1);
        log::info("the database runs again");
    } catch (const std::exception& failure) {
        m_postmaster = -1;
        // The wait is recorded before it doubles, so successive failures wait 1, 2, 4 seconds and
        // so on, up to 60.
        m_next_revival = now + m_revival_delay;
        log::error("the database did not start again; next attempt in {} s: {}",
                   m_revival_delay.count(), failure.what());
        m_revival_delay = std::min(m_revival_delay * 2, k_longest_revival_delay);
    }
}

void EmbeddedCluster::stop() {
    std::lock_guard lock(m_mutex);
    // The flag is set under the mutex, so a concurrent revive either finishes first or sees it and
    // returns.
    m_stopped = true;
    stop_postmaster();
}

void EmbeddedCluster::stop_postmaster() {
    if (m_postmaster <= 0) {
        return;
    }
    kill(m_postmaster, SIGINT);
    auto deadline = std::chrono::steady_clock::now() + k_stop_timeout;
    int status = 0;
    // Polls every 50 ms. Once the deadline passes, it sends SIGQUIT and blocks until the
    // postmaster is reaped. A waitpid error also ends the loop.
    while (waitpid(m_postmaster, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // Immediate shutdown: the next start replays the write-ahead log.
            kill(m_postmaster, SIGQUIT);
            waitpid(m_postmaster, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_postmaster = -1;
}

} // namespace gastrovia::cluster
