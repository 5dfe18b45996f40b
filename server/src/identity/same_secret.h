#pragma once

#include <string_view>

namespace gastrovia::identity {

// The one comparison of secrets (keys, signatures, hashes, codes): it looks at
// every byte whatever it finds, so the time an answer takes does not reveal
// how much of a guess was right. Texts of different lengths never match.
bool same_secret(std::string_view given, std::string_view expected);

} // namespace gastrovia::identity
