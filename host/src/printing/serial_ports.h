#pragma once

#include "result.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gastrovia {

// An open serial line at 9600 8N1 without flow control; writes and the flush give up after two
// seconds without progress.
class SerialLink {
public:
    virtual ~SerialLink() = default;
    virtual Result<Done> write_all(std::string_view bytes) = 0;
    virtual Result<Done> flush() = 0;
};

// What the user reads when a write or the flush gave up after `timeout`.
std::string serial_timeout_text(std::chrono::milliseconds timeout);

class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    virtual Result<std::vector<std::string>> port_names() = 0;
    virtual Result<std::unique_ptr<SerialLink>> open(const std::string& port_name) = 0;
};

} // namespace gastrovia
