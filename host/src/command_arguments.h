#pragma once

#include "json.h"
#include "result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gastrovia {

// The named arguments of one command call. Extra keys are ignored; a missing key or a value of
// the wrong JSON type is refused with a text that names the command, the key and what it expects.
class CommandArguments {
public:
    CommandArguments(std::string_view command, const Json& object);

    Result<std::string> text(std::string_view key) const;
    Result<Json> object(std::string_view key) const;
    // An integer that may be left out (or null); the default applies then.
    Result<std::int64_t> integer_or(std::string_view key, std::int64_t fallback) const;

private:
    Failure wrong(std::string_view key, std::string_view expected) const;

    std::string_view m_command;
    const Json& m_object;
};

} // namespace gastrovia
