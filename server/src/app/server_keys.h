#pragma once

#include "config/settings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gastrovia::app {

// What settling the keys did, for the start-up message.
struct KeysOutcome {
    // Set when the server must not start; says what to set.
    std::optional<std::string> refusal;
    // The data folder's keys file, when the server uses it.
    std::optional<std::filesystem::path> keys_file;
    bool generated = false;
};

// The development secret and keys are public: on loopback they only let this
// machine's own programs in, but beyond it anyone on the network could sign
// tokens. So a server listening beyond loopback refuses them when they are
// given explicitly, and fills whatever the environment leaves unset from
// DIR/keys.json, made on first need with random values, readable by this
// user only. Replaces the keys in `settings` accordingly.
KeysOutcome settle_keys(config::Settings& settings);

bool is_loopback(const std::string& listen_address);

} // namespace gastrovia::app
