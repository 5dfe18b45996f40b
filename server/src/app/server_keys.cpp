/*
 * Decides the three secrets a server listening beyond loopback uses. settle_keys rejects
 * explicitly given development values and keeps other given values. Unset slots are filled from
 * keys.json in the data folder. That file is created at most once with random values through a
 * private draft that is linked into place, then always read back, so concurrent servers end up
 * with the same contents. Each KeySlot holds a reference into Settings, so filling a slot updates
 * the settings directly.
 */
#include "app/server_keys.h"

#include "config/defaults.h"
#include "jwt/base64url.h"

#include <boost/asio/ip/address.hpp>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace gastrovia::app {
namespace fs = std::filesystem;
namespace {

// value refers into the Settings passed to settle_keys, so a slot must not outlive those settings.
struct KeySlot {
    const char* variable;
    const char* file_field;
    const char* development_value;
    bool given;
    std::string& value;
};

// Returns bytes random bytes in base64url. Each 3 bytes become 4 characters: 48 bytes give 64
// characters, 24 give 32, and 9 give 12. Since all three sizes are multiples of 3, no padding
// arises.
std::string random_text(std::size_t bytes) {
    std::string raw(bytes, '\0');
    // RAND_bytes returns 1 only on success; any other result aborts key creation.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
    return jwt::base64url_encode(raw);
}

// Each random part is at least 32 characters, so every generated value passes the 32-character
// check in settle_keys.
nlohmann::json new_keys() {
    return {{"jwt_secret", random_text(48)},
            {"publishable_key", "sb_publishable_" + random_text(24)},
            {"service_key", "sb_secret_" + random_text(24)}};
}

// Written in full to a draft made with mode 0600, then linked into place: the
// secret is never readable by others, not even for a moment, and a second
// server starting on the same folder either makes the file or finds it
// complete, never half written. link() fails when the name exists, so only
// one of them makes it.
bool create_owner_only(const fs::path& file, const std::string& text) {
    auto draft = file;
    // A random suffix keeps two servers from sharing a draft, and O_EXCL below fails rather than
    // reuse an existing one.
    draft += ".draft-" + random_text(9);
    int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw std::runtime_error("cannot create " + draft.string() + ": " + std::strerror(errno) +
                                 ". Choose another data folder with --data.");
    }
    // One write call; a short write or a failed fsync counts as incomplete.
    auto written = ::write(descriptor, text.data(), text.size());
    bool complete = written == static_cast<ssize_t>(text.size()) && ::fsync(descriptor) == 0;
    ::close(descriptor);
    int linked = complete ? ::link(draft.c_str(), file.c_str()) : -1;
    // errno is saved right after link, before fs::remove can overwrite it. It is only consulted
    // when complete is true.
    int link_error = errno;
    // The draft is removed in every case; once linked, the data stays reachable under the final
    // name.
    fs::remove(draft);
    if (!complete) {
        throw std::runtime_error("cannot write " + draft.string());
    }
    // EEXIST means the file already exists, from another server or an earlier run. That is not an
    // error; the call just returns false.
    if (linked != 0 && link_error != EEXIST) {
        throw std::runtime_error("cannot create " + file.string() + ": " +
                                 std::strerror(link_error) +
                                 ". Choose another data folder with --data.");
    }
    return linked == 0;
}

nlohmann::json read_keys(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions disabled, bad JSON parses to a discarded value, which is not an object and
    // so fails the check below.
    auto keys = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !keys.is_object()) {
        throw std::runtime_error("cannot read the keys in " + file.string() +
                                 "; move the file away to have new ones made (terminals then "
                                 "need the new publishable key)");
    }
    return keys;
}

} // namespace

bool is_loopback(const std::string& listen_address) {
    // make_address throws on text that is not an IP address.
    return boost::asio::ip::make_address(listen_address).is_loopback();
}

KeysOutcome settle_keys(config::Settings& settings) {
    KeysOutcome outcome;
    // On loopback the settings stay as given, development values included, and keys_file stays
    // empty.
    if (is_loopback(settings.listen_address)) {
        return outcome;
    }
    KeySlot slots[] = {
        {"GASTROVIA_JWT_SECRET", "jwt_secret", config::k_default_jwt_secret,
         settings.given_keys.jwt_secret, settings.jwt_secret},
        {"GASTROVIA_PUBLISHABLE_KEY", "publishable_key", config::k_default_publishable_key,
         settings.given_keys.publishable_key, settings.publishable_key},
        {"GASTROVIA_SERVICE_KEY", "service_key", config::k_default_service_key,
         settings.given_keys.service_key, settings.service_key},
    };
    bool from_file = false;
    for (const auto& slot : slots) {
        // Only an explicitly given value equal to the development default is refused. An unset
        // slot still holding the default is filled from the file instead.
        if (slot.given && slot.value == slot.development_value) {
            outcome.refusal =
                std::string(slot.variable) + " is the built-in development value, which anyone " +
                "can read in --help; it is refused when listening on " + settings.listen_address +
                ". Set GASTROVIA_JWT_SECRET (32 characters or more), GASTROVIA_PUBLISHABLE_KEY " +
                "and GASTROVIA_SERVICE_KEY to values of your own, or unset them so the server " +
                "makes its own in " + (settings.data_dir / "keys.json").string() + ".";
            return outcome;
        }
        // True as soon as any one of the three secrets was left unset.
        from_file = from_file || !slot.given;
    }
    // When all three are given, the file is neither created nor read.
    if (!from_file) {
        return outcome;
    }
    auto file = settings.data_dir / "keys.json";
    fs::create_directories(settings.data_dir);
    // Fresh keys are generated on every call but only written when the file is absent. The values
    // in use are always the ones read back from the file.
    outcome.generated = create_owner_only(file, new_keys().dump(2) + "\n");
    auto keys = read_keys(file);
    for (auto& slot : slots) {
        if (slot.given) {
            continue;
        }
        auto found = keys.find(slot.file_field);
        // A missing or non-string field, or one shorter than 32 characters, stops the start-up
        // instead of running with a weak secret.
        if (found == keys.end() || !found->is_string() || found->get<std::string>().size() < 32) {
            throw std::runtime_error(file.string() + " has no usable " + slot.file_field +
                                     "; move the file away to have new keys made");
        }
        slot.value = found->get<std::string>();
    }
    outcome.keys_file = file;
    return outcome;
}

} // namespace gastrovia::app
