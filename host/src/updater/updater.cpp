/*
 * Checks a release manifest for a newer version for this platform, and later downloads, verifies
 * and installs it. check fetches and validates the manifest and compares its version with the
 * running one. It stores the platform's URL and signature as an Offer under a new rid in m_offers,
 * guarded by m_lock. download_and_install needs a rid that check has returned. It streams the
 * payload while reporting events, verifies the minisign signature, and only then passes the
 * payload to the installer.
 */
#include "updater/updater.h"

#include "updater/minisign.h"
#include "updater/semantic_version.h"

namespace gastrovia {
namespace {

// The failure names the missing or non-string key and where it was expected.
Result<std::string> text_field(const Json& object, const char* key, const char* where) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return fail(std::string("O manifesto de atualização não tem \"") + key + "\" em " + where +
                    ".");
    }
    return found->get<std::string>();
}

std::string optional_text(const Json& object, const char* key) {
    auto found = object.find(key);
    // A missing or non-string value becomes an empty string rather than a failure.
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

} // namespace

Updater::Updater(UpdaterSettings settings, UpdateInstaller& installer)
    : m_settings(std::move(settings)), m_installer(installer) {}

Result<Json> Updater::check() {
    auto response = http_get(m_settings.endpoint);
    if (!response) {
        return response.failure();
    }
    if (response->status != 200) {
        return fail("O servidor de atualizações respondeu HTTP " +
                    std::to_string(response->status) + ".");
    }
    // Parsing without exceptions yields a discarded value on bad JSON, which fails is_object.
    Json manifest = Json::parse(response->body, nullptr, false);
    if (!manifest.is_object()) {
        return fail("O manifesto de atualização não é um JSON válido.");
    }
    auto version_text = text_field(manifest, "version", "sua raiz");
    if (!version_text) {
        return version_text.failure();
    }
    auto offered = SemanticVersion::parse(*version_text);
    auto running = SemanticVersion::parse(m_settings.current_version);
    if (!offered || !running) {
        return fail("Versão inválida no manifesto de atualização: \"" + *version_text + "\".");
    }
    // An equal or older offer is not an error but a null result. For example, 1.4.0 against a
    // running 1.4.0 gives null, and so does 1.4.0-rc.1 against 1.4.0.
    if (*offered <= *running) {
        return Json(nullptr);
    }
    // A manifest without "platforms" falls back to an empty object, so the lookup below finds
    // nothing.
    const Json& platforms = manifest.value("platforms", Json::object());
    auto platform = platforms.find(m_settings.target);
    if (platform == platforms.end() || !platform->is_object()) {
        // A release not built for this platform is not an offer.
        return Json(nullptr);
    }
    auto url = text_field(*platform, "url", m_settings.target.c_str());
    auto signature = text_field(*platform, "signature", m_settings.target.c_str());
    if (auto failure = first_failure(url, signature)) {
        return *failure;
    }
    std::uint64_t rid = 0;
    {
        // The rid is taken and the offer stored under one lock, so concurrent checks get distinct
        // rids.
        std::lock_guard guard(m_lock);
        rid = m_next_rid++;
        m_offers[rid] = Offer{*url, *signature};
    }
    Json offer = Json::object();
    offer["rid"] = rid;
    offer["currentVersion"] = m_settings.current_version;
    offer["version"] = *version_text;
    // pub_date is passed on in whatever JSON type the manifest uses.
    offer["date"] = manifest.contains("pub_date") ? manifest["pub_date"] : Json(nullptr);
    offer["body"] = optional_text(manifest, "notes");
    offer["rawJson"] = manifest;
    return offer;
}

Result<Done> Updater::download_and_install(std::uint64_t rid,
                                           const std::function<void(const Json&)>& on_event) {
    Offer offer;
    {
        // The offer is copied out so the lock is not held during the download.
        std::lock_guard guard(m_lock);
        auto found = m_offers.find(rid);
        if (found == m_offers.end()) {
            return fail("Esta oferta de atualização não existe mais; procure a atualização de "
                        "novo.");
        }
        offer = found->second;
    }
    // An empty key refuses the install before anything is downloaded.
    if (m_settings.public_key.empty()) {
        return fail("Este programa foi compilado sem chave pública de atualização; a "
                    "instalação automática está desligada.");
    }
    auto key = parse_minisign_public_key(m_settings.public_key);
    if (!key) {
        return key.failure();
    }
    std::string payload;
    DownloadListener listener{
        [&](std::optional<std::uint64_t> length) {
            on_event({{"event", "Started"},
                      {"data", {{"contentLength", length ? Json(*length) : Json(nullptr)}}}});
        },
        [&](std::string_view chunk) {
            // Chunks are appended in the order the listener receives them; the whole payload is
            // kept in memory for verification.
            payload.append(chunk);
            on_event({{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
        },
    };
    // A failed download returns its failure without a Finished event.
    if (auto downloaded = http_download(offer.url, listener); !downloaded) {
        return downloaded;
    }
    on_event({{"event", "Finished"}});
    // The signature is checked over the full payload, and the installer only ever sees a payload
    // that passed.
    if (auto verified = verify_minisign(*key, offer.signature, payload); !verified) {
        return verified;
    }
    return m_installer.install(payload);
}

} // namespace gastrovia
