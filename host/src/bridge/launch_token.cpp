/*
 * Turns random bytes into a token by base64-encoding them and swapping '+' and '/' for '-' and
 * '_'.
 */
#include "bridge/launch_token.h"

#include "base64.h"

namespace gastrovia {

std::string launch_token_text(std::string_view random_bytes) {
    std::string token = base64_encode(random_bytes);
    for (char& c : token) {
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    }
    return token;
}

} // namespace gastrovia
