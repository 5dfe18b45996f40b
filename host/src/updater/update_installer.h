#pragma once

#include "result.h"

#include <string>

namespace gastrovia {

// Puts a verified installer in place. Linux replaces the program file; Windows runs the
// installer in passive mode.
class UpdateInstaller {
public:
    virtual ~UpdateInstaller() = default;
    virtual Result<Done> install(const std::string& payload) = 0;
};

} // namespace gastrovia
