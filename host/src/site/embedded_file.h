#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace gastrovia {

// One file of the built interface, compressed with brotli at build time.
struct EmbeddedFile {
    std::string_view key;        // absolute path in the site, "/auth/register.html"
    std::string_view compressed; // brotli stream
    std::size_t original_size;
};

// The generated table of a site: files sorted by key, and the SHA-256 digests (base64) of the
// inline scripts its pages carry, which the content-security policy must allow by name.
struct EmbeddedSite {
    std::span<const EmbeddedFile> files;
    std::span<const std::string_view> inline_script_digests;
};

// The interface built into this program (generated from the web build).
EmbeddedSite embedded_site();

} // namespace gastrovia
