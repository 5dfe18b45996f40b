#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gastrovia::cluster {

// The account a child program runs as. PostgreSQL refuses to run as root, so
// a server started by root hands its cluster to an unprivileged account.
struct RunAs {
    uid_t uid;
    gid_t gid;
    std::string name;
};

enum class TieToParent { No, Yes };

struct ChildOptions {
    std::optional<RunAs> run_as;
    // Yes: the child receives SIGINT (a clean, fast shutdown for postgres) if
    // this process dies without stopping it, so no orphan keeps the data folder.
    TieToParent tie_to_parent = TieToParent::No;
    // Where the child's stdout and stderr go; empty keeps ours.
    std::string output_file;
};

// Starts a program without a shell, so no argument is ever interpreted.
// Throws std::runtime_error when the program cannot be started.
pid_t spawn(const std::vector<std::string>& argv, const ChildOptions& options);

struct ExitStatus {
    bool exited = false;
    int code = 0;
    int signal = 0;
    bool success() const { return exited && code == 0; }
};

ExitStatus wait_for(pid_t pid);

// Runs a program to completion and returns its status together with what it
// printed, so failures can be reported with the program's own words.
struct RunResult {
    ExitStatus status;
    std::string output;
};
RunResult run_and_capture(const std::vector<std::string>& argv, const std::optional<RunAs>& run_as);

} // namespace gastrovia::cluster
