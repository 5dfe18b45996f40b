/*
 * Checks a captcha token by sending the configured secret, the token and the client address as a
 * URL-encoded form POST through libcurl, and turns the outcome into a Verdict. The helpers in the
 * unnamed namespace serve check(): EasyDeleter frees the easy handle on every return path, collect
 * gathers the reply into a string, and form_field escapes each value. The constructor runs
 * libcurl's global set-up once. check() builds a fresh handle on each call and changes no member,
 * which is why it can be const.
 */
#include "captcha/captcha_check.h"

#include "input/bounded_json.h"
#include "log/log.h"

#include <curl/curl.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace gastrovia::captcha {
namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// libcurl write callback that appends each chunk to the std::string given as CURLOPT_WRITEDATA.
// Returning size*count tells libcurl every byte was taken; any other count would abort the
// transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user_data) {
    static_cast<std::string*>(user_data)->append(data, size * count);
    return size * count;
}

// Percent-escapes the value so that a token containing & or = cannot split the form. If escaping
// fails, the field goes out empty instead of throwing.
std::string form_field(CURL* curl, const char* name, const std::string& value) {
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(curl, value.c_str(), static_cast<int>(value.size())), &curl_free);
    return std::string(name) + "=" + (escaped ? escaped.get() : "");
}

} // namespace

CaptchaCheck::CaptchaCheck(std::string secret, std::string verify_url,
                           std::chrono::milliseconds timeout)
    : m_secret(std::move(secret)), m_verify_url(std::move(verify_url)), m_timeout(timeout) {
    // Made at start-up, before request threads exist: libcurl's global set-up
    // must not race with itself.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

Verdict CaptchaCheck::check(const std::string& token, const std::string& client_address) const {
    // Disabled checking accepts before the token is looked at, so "missing" is only reported while
    // checking is on.
    if (!enabled()) {
        return Verdict::accepted;
    }
    if (token.empty()) {
        return Verdict::missing;
    }
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) {
        return Verdict::rejected;
    }
    CURL* curl = handle.get();
    auto body = form_field(curl, "secret", m_secret) + "&" + form_field(curl, "response", token) +
                "&" + form_field(curl, "remoteip", client_address);
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_URL, m_verify_url.c_str());
    // Limits the verification address to http and https, whatever URL is configured.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout.count()));
    // Stops libcurl from using signals for its timeout, which matters in a process with many
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    CURLcode result = curl_easy_perform(curl);
    // status stays 0 when no answer arrived. Both a transport error and any status other than 200
    // reject, so an unreachable service lets no request through.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK || status != 200) {
        log::warning("captcha verification service unavailable: {}",
                     result != CURLE_OK ? curl_easy_strerror(result) : "bad HTTP status");
        return Verdict::rejected;
    }
    auto verdict = json_input::parse_or_discard(answer);
    // Only an object whose "success" equals true is accepted. A missing field defaults to false.
    bool success = verdict.is_object() && verdict.value("success", false) == true;
    return success ? Verdict::accepted : Verdict::rejected;
}

} // namespace gastrovia::captcha
