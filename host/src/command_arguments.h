#pragma once

#include "json.h"
#include "result.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace gastrovia {

// The closed range an integer argument must fall in.
struct IntegerRange {
    std::int64_t least = std::numeric_limits<std::int64_t>::min();
    std::int64_t most = std::numeric_limits<std::int64_t>::max();
};

// The named arguments of one command call. Extra keys are ignored; a missing key or a value of
// the wrong JSON type is refused with a text that names the command, the key and what it expects.
// Arguments that may be left out take their default when missing or null. Every argument a
// page sends is read through here, so no handler ever meets a value of the wrong type.
class CommandArguments {
public:
    CommandArguments(std::string_view command, const Json& object);

    Result<std::string> text(std::string_view key) const;
    Result<Json> object(std::string_view key) const;

    Result<std::string> text_or(std::string_view key, std::string fallback) const;
    Result<bool> flag_or(std::string_view key, bool fallback) const;
    Result<std::int64_t> integer_or(std::string_view key, std::int64_t fallback,
                                    IntegerRange range = {}) const;
    // A list of texts; empty when left out.
    Result<std::vector<std::string>> texts_or_none(std::string_view key) const;
    // A list of objects, each read with the same rules; errors inside one name it as
    // "key[i].inner". Empty when left out.
    Result<std::vector<CommandArguments>> objects_or_none(std::string_view key) const;

private:
    CommandArguments(std::string_view command, const Json& object, std::string prefix);
    Failure wrong(std::string_view key, std::string_view expected) const;
    // `came` describes what was sent instead; empty when nothing was.
    Failure refuse(std::string_view key, std::string_view expected, std::string_view came) const;
    // Null when the key is missing or null.
    const Json* given(std::string_view key) const;

    std::string_view m_command;
    const Json& m_object;
    std::string m_prefix;
};

} // namespace gastrovia
