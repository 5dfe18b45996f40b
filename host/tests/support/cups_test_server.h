#pragma once

#include "child_process.h"
#include "temp_folder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gastrovia::test {

// A private cupsd in a temporary folder, reached through a unix socket that this process
// (CUPS_SERVER and the CUPS library's default) is pointed at.
class CupsTestServer {
public:
    CupsTestServer();
    ~CupsTestServer();

    // A raw queue whose device is socket://127.0.0.1:port, so a test listener gets the job.
    void add_raw_queue(const std::string& name, std::uint16_t port);
    // The job log of cupsd, for messages when a test fails.
    std::string log() const;

private:
    TempFolder m_folder;
    std::string m_socket;
    std::unique_ptr<ChildProcess> m_daemon;
};

} // namespace gastrovia::test
