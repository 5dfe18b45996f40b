/*
 * Starts programs with fork and execvp, and waits for them to finish. spawn does in the parent
 * everything that allocates or may throw: the argument array, the output file and the descriptor
 * limit. The child then runs a short fixed sequence: its own process group, output redirect,
 * switch to the run_as account, an optional tie to the parent's death, closing inherited
 * descriptors, and exec. wait_for reaps a child and decodes its status. run_and_capture chains the
 * two and routes the child's output through a temporary file, which it reads back after the child
 * exits.
 */
#include "cluster/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gastrovia::cluster {
namespace {

// Reports a failure in the child on stderr, which may already be the redirected file. It exits
// with 127 through _exit, so no atexit handlers run and no stdio buffers copied by fork are
// flushed.
[[noreturn]] void child_fail(const char* what) {
    // Only async-signal-safe calls are allowed between fork and exec.
    const char* reason = strerror(errno);
    [[maybe_unused]] auto ignored = write(STDERR_FILENO, what, strlen(what));
    ignored = write(STDERR_FILENO, ": ", 2);
    ignored = write(STDERR_FILENO, reason, strlen(reason));
    ignored = write(STDERR_FILENO, "\n", 1);
    _exit(127);
}

// The dup2 copies do not carry O_CLOEXEC, so they survive exec. The original descriptor is closed
// afterwards.
void redirect_output(int fd) {
    if (dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) {
        child_fail("cannot redirect output");
    }
    close(fd);
}

} // namespace

pid_t spawn(const std::vector<std::string>& argv, const ChildOptions& options) {
    if (argv.empty()) {
        throw std::invalid_argument("spawn needs a program");
    }
    // The c_str pointers stay valid because argv outlives the exec. execvp needs this array of
    // char* ending in a null pointer.
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    int output_fd = -1;
    if (!options.output_file.empty()) {
        // O_APPEND makes repeated starts add to one log. Mode 0600 keeps the file private.
        output_fd =
            open(options.output_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (output_fd < 0) {
            throw std::runtime_error("cannot open " + options.output_file + ": " + strerror(errno));
        }
        // Gives the file to the account the child will run as, so that account owns its own
        // output.
        if (options.run_as && fchown(output_fd, options.run_as->uid, options.run_as->gid) != 0) {
            close(output_fd);
            throw std::runtime_error("cannot hand " + options.output_file + " to " +
                                     options.run_as->name + ": " + strerror(errno));
        }
    }

    // Read before fork: only async-signal-safe calls may follow it.
    rlimit open_files{};
    // Fallback bound for closing descriptors one by one: the soft limit, capped at 1 << 20 so a
    // huge or unlimited limit cannot make the loop endless. For example, a soft limit of 1024
    // closes 3 to 1023.
    int descriptor_limit = getrlimit(RLIMIT_NOFILE, &open_files) == 0 &&
                                   open_files.rlim_cur < static_cast<rlim_t>(1 << 20)
                               ? static_cast<int>(open_files.rlim_cur)
                               : 1 << 20;
    // Saved before fork so the child can detect that its parent died before the death signal was
    // armed.
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        if (output_fd >= 0) {
            close(output_fd);
        }
        throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + strerror(errno));
    }
    if (pid == 0) {
        // Own process group: a Ctrl-C in the terminal reaches the server only,
        // which then stops the child in order.
        setpgid(0, 0);
        if (output_fd >= 0) {
            redirect_output(output_fd);
        }
        if (options.run_as) {
            // Order matters: the supplementary groups and the group must change while the process
            // is still privileged, because after setuid it could no longer change them.
            if (setgroups(0, nullptr) != 0 || setgid(options.run_as->gid) != 0 ||
                setuid(options.run_as->uid) != 0) {
                child_fail("cannot switch user");
            }
        }
        // Set after the user switch, which clears it.
        if (options.tie_to_parent == TieToParent::Yes) {
            prctl(PR_SET_PDEATHSIG, SIGINT);
            // If the parent died between fork and prctl, the signal would never come. getppid then
            // differs from the saved pid, and the child exits instead of running untied.
            if (getppid() != parent) {
                _exit(1);
            }
        }
        // The server's sockets (clients, the listener) must not live on in
        // the child: a database started again while clients are connected
        // would otherwise hold their connections open.
        if (close_range(3, ~0U, 0) != 0) {
            // Reached when close_range fails. Closes each descriptor above stderr up to the limit
            // read before fork.
            for (int fd = 3; fd < descriptor_limit; ++fd) {
                close(fd);
            }
        }
        execvp(args[0], args.data());
        // execvp returns only on failure, so reaching this line means the program could not be
        // run.
        child_fail(args[0]);
    }
    if (output_fd >= 0) {
        // The parent's copy is no longer needed, because the child holds its own duplicates.
        close(output_fd);
    }
    return pid;
}

ExitStatus wait_for(pid_t pid) {
    int status = 0;
    // Retries when a signal interrupts the wait. Any other error returns a default ExitStatus,
    // whose success() is false.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return {};
        }
    }
    ExitStatus result;
    if (WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // A death by signal leaves exited false and code 0.
        result.signal = WTERMSIG(status);
    }
    return result;
}

RunResult run_and_capture(const std::vector<std::string>& argv,
                          const std::optional<RunAs>& run_as) {
    char path[] = "/tmp/gastrovia-child-XXXXXX";
    // mkstemp replaces XXXXXX inside path with a unique name and creates the file. Only that name
    // is kept, because spawn reopens the file for appending.
    int fd = mkstemp(path);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot create a temporary file: ") + strerror(errno));
    }
    close(fd);
    RunResult result;
    try {
        result.status = wait_for(spawn(argv, {run_as, TieToParent::Yes, path}));
    } catch (...) {
        unlink(path);
        throw;
    }
    // A file that cannot be read leaves output empty instead of failing, since the status is
    // already known.
    if (FILE* file = fopen(path, "r")) {
        char buffer[4096];
        size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, file)) > 0) {
            result.output.append(buffer, read);
        }
        fclose(file);
    }
    unlink(path);
    return result;
}

} // namespace gastrovia::cluster
