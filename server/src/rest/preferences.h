#pragma once

#include "http/message.h"
#include "rest/selection.h"
#include "rest/statements.h"

#include <optional>

namespace gastrovia::rest {

// What the request headers ask for beyond the URL.
struct Preferences {
    Representation representation = Representation::Minimal;
    Conflicts conflicts = Conflicts::Fail;
    MissingKeys missing = MissingKeys::Null;
    Counting counting = Counting::None;
    bool rollback = false;
    // Accept: application/vnd.pgrst.object+json — exactly one row, as an object.
    bool single_object = false;
    // From a `Range: first-last` header, for reads without limit/offset.
    std::optional<Page> range;
};

// Reads Prefer (values joined by commas, possibly over several headers),
// Accept, Range and the profile headers. Throws RestError PGRST106 for a
// schema other than "public".
Preferences read_preferences(const http::Request& request);

} // namespace gastrovia::rest
