#pragma once

#include "cluster/child_process.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace gastrovia::cluster {

// A private PostgreSQL cluster kept in "<data>/pg", reachable only through a
// unix socket inside that folder. Starting it creates the cluster on first use,
// reuses it afterwards and lets PostgreSQL recover after an unclean stop.
class EmbeddedCluster {
public:
    // Throws std::runtime_error with a message meant for the person starting
    // the server (what went wrong and what to do).
    explicit EmbeddedCluster(const std::filesystem::path& data_dir);
    ~EmbeddedCluster();

    EmbeddedCluster(const EmbeddedCluster&) = delete;
    EmbeddedCluster& operator=(const EmbeddedCluster&) = delete;

    // libpq connection string of the cluster's superuser.
    std::string connection_string() const;

    // Fast shutdown: running transactions are rolled back, everything committed
    // is on disk. Safe to call more than once; nothing is revived after it.
    void stop();

    // Starts PostgreSQL again if it died (a crash, the out-of-memory killer,
    // kill -9), waiting longer after each failed attempt, up to a minute. A
    // postmaster that is alive but silent (frozen, overloaded) is left alone.
    // Called from the database watch's thread while the database is silent.
    void revive();

private:
    void create_cluster();
    void stop_orphaned_postmaster();
    void start_postmaster();
    void wait_until_ready(std::chrono::seconds timeout);
    void stop_postmaster();

    std::filesystem::path m_data_dir;
    std::filesystem::path m_cluster_dir;
    std::filesystem::path m_bin_dir;
    std::optional<RunAs> m_run_as;
    pid_t m_postmaster = -1;
    std::mutex m_mutex; // start, stop and revive
    bool m_stopped = false;
    std::chrono::steady_clock::time_point m_next_revival{};
    std::chrono::seconds m_revival_delay{1};
};

// Ensures the folder exists and that this process can write into it.
// Throws std::runtime_error naming the folder otherwise.
void ensure_writable_folder(const std::filesystem::path& folder);

} // namespace gastrovia::cluster
