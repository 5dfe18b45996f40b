#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gastrovia {

// One file of the built interface as the generated table stores it.
struct EmbeddedFile {
    std::string_view key;    // absolute path in the site, "/auth/register.html"
    std::string_view stored; // the file's bytes in the table's encoding
    std::size_t original_size;
};

// Gives a stored file's bytes back; nothing when they do not decode to the recorded size.
using EmbeddedFileDecoder = std::optional<std::string> (*)(const EmbeddedFile& file);

// The generated table of a site: files sorted by key, the SHA-256 digests (base64) of the
// inline scripts its pages carry, which the content-security policy must allow by name, and
// the decoder of the encoding the table was written in.
struct EmbeddedSite {
    std::span<const EmbeddedFile> files;
    std::span<const std::string_view> inline_script_digests;
    EmbeddedFileDecoder decode;
};

// The decoder of tables written uncompressed: builds without a brotli decoder (MinGW) embed
// the site that way.
std::optional<std::string> stored_uncompressed(const EmbeddedFile& file);

// The interface built into this program (generated from the web build).
EmbeddedSite embedded_site();

} // namespace gastrovia
