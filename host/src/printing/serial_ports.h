#pragma once

#include "result.h"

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

class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    virtual Result<std::vector<std::string>> port_names() = 0;
    virtual Result<std::unique_ptr<SerialLink>> open(const std::string& port_name) = 0;
};

} // namespace gastrovia
