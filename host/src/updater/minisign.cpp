/*
 * Parses minisign public keys and checks minisign signature files against a message. lines_of
 * splits the key or signature text into its non-blank lines. parse_minisign_public_key turns the
 * single base64 key line into a key id and an Ed25519 key. verify_minisign decodes the signature
 * file, checks its algorithm tag and key id against that key, and then makes two Ed25519 checks
 * through the platform primitives. The first check covers the message, or its BLAKE2b-512 digest.
 * The second covers the signature bytes followed by the trusted comment.
 */
#include "updater/minisign.h"

#include "base64.h"
#include "updater/signature_primitives.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gastrovia {
namespace {

constexpr std::string_view k_untrusted_prefix = "untrusted comment:";
constexpr std::string_view k_trusted_prefix = "trusted comment: ";

// Splits on '\n', strips one trailing '\r' and drops empty lines, so "a\r\n\r\nb" gives {"a",
// "b"}. A last line without a newline is still kept, and empty text gives no lines.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Both Ed25519 checks in verify_minisign return this same failure.
const Failure k_bad_signature =
    fail("A assinatura da atualização não confere: o arquivo foi alterado ou não veio do "
         "Gastrovia. Nada foi instalado.");

} // namespace

Result<MinisignPublicKey> parse_minisign_public_key(std::string_view text) {
    auto lines = lines_of(text);
    // The comment line is optional; once it is dropped, exactly one line must remain.
    if (!lines.empty() && lines.front().starts_with(k_untrusted_prefix)) {
        lines.erase(lines.begin());
    }
    // 42 bytes: the two-byte "Ed" tag, an 8-byte key id and a 32-byte Ed25519 key.
    auto decoded = lines.size() == 1 ? base64_decode(lines.front()) : std::nullopt;
    if (!decoded || decoded->size() != 42 || decoded->substr(0, 2) != "Ed") {
        return fail("A chave pública de atualização configurada não é uma chave minisign.");
    }
    MinisignPublicKey key;
    std::copy_n(decoded->begin() + 2, 8, key.key_id.begin());
    std::copy_n(decoded->begin() + 10, 32, key.key.begin());
    return key;
}

Result<Done> verify_minisign(const MinisignPublicKey& key, std::string_view signature_text,
                             std::string_view message) {
    // Text not starting with the untrusted-comment prefix is taken as the whole signature file in
    // base64.
    std::string text(signature_text);
    if (!signature_text.starts_with(k_untrusted_prefix)) {
        auto decoded = base64_decode(signature_text);
        if (!decoded) {
            return fail("A assinatura da atualização está em um formato desconhecido.");
        }
        text = *decoded;
    }
    // Exactly four non-blank lines are accepted: untrusted comment, signature, trusted comment,
    // global signature.
    auto lines = lines_of(text);
    if (lines.size() != 4 || !lines[0].starts_with(k_untrusted_prefix) ||
        !lines[2].starts_with(k_trusted_prefix)) {
        return fail("A assinatura da atualização está em um formato desconhecido.");
    }
    auto signature = base64_decode(lines[1]);
    auto global_signature = base64_decode(lines[3]);
    // 74 bytes: a 2-byte algorithm tag, an 8-byte key id and a 64-byte Ed25519 signature.
    if (!signature || signature->size() != 74 || !global_signature ||
        global_signature->size() != 64) {
        return fail("A assinatura da atualização está em um formato desconhecido.");
    }
    auto algorithm = signature->substr(0, 2);
    // "Ed" signs the message itself; "ED" signs its BLAKE2b-512 digest.
    if (algorithm != "Ed" && algorithm != "ED") {
        return fail("A assinatura da atualização usa um algoritmo desconhecido.");
    }
    // The key id is compared before any cryptography, so a file signed with another key gets its
    // own message.
    if (std::memcmp(key.key_id.data(), signature->data() + 2, key.key_id.size()) != 0) {
        return fail("A atualização foi assinada com outra chave; nada foi instalado.");
    }
    const auto* raw_signature = reinterpret_cast<const unsigned char*>(signature->data() + 10);
    // The digest is computed only for "ED"; for "Ed" it stays empty and the raw message is
    // verified instead.
    std::string digest = algorithm == "ED" ? blake2b_512(message) : std::string();
    if (!ed25519_verifies(key.key.data(), algorithm == "ED" ? digest : message, raw_signature)) {
        return k_bad_signature;
    }
    // The trusted comment is signed together with the signature itself.
    std::string trusted(signature->substr(10, 64));
    // The global signature covers the 64 raw signature bytes followed by the comment text after
    // "trusted comment: ".
    trusted.append(lines[2].substr(k_trusted_prefix.size()));
    if (!ed25519_verifies(key.key.data(), trusted,
                          reinterpret_cast<const unsigned char*>(global_signature->data()))) {
        return k_bad_signature;
    }
    return Done{};
}

} // namespace gastrovia
