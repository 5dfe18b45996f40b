/*
 * Wraps libcurl for two kinds of GET. http_get gathers the whole body in memory together with the
 * status code. http_download streams the body to a DownloadListener as it arrives. Both get their
 * handle from new_handle, which initialises libcurl once per process and limits transfers and
 * redirects to http and https. CurlDeleter frees the handle on every return path.
 */
#include "http_client.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace gastrovia {
namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

CURL* new_handle(const std::string& url) {
    static std::once_flag initialised;
    // call_once runs the process-wide init only once, even when the first transfers start on
    // several threads at the same time.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* handle = curl_easy_init();
    if (handle != nullptr) {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        // NOSIGNAL stops libcurl from using signals for its timeouts, which matters when transfers
        // run on threads other than the main one.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "Gastrovia-Desktop");
        // Only web addresses: a page must not make the host read local files or other protocols.
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    return handle;
}

Failure transfer_failure(CURLcode code, const char* detail) {
    // libcurl's specific message from the error buffer is used when it wrote one; otherwise the
    // generic text for the code.
    std::string text = *detail != '\0' ? detail : curl_easy_strerror(code);
    return fail("Falha ao baixar o endereço: " + text);
}

// Returning the full byte count tells libcurl that the chunk was taken; any other value aborts the
// transfer.
size_t append_to_string(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct StreamState {
    CURL* handle;
    const DownloadListener* listener;
    bool started = false;
};

size_t stream_chunk(char* data, size_t size, size_t count, void* target) {
    auto* state = static_cast<StreamState*>(target);
    // The length is read when the first chunk arrives, and started is called just before that
    // chunk. libcurl reports -1 when the server sent no length, and the listener then gets
    // nothing.
    if (!state->started) {
        state->started = true;
        curl_off_t length = -1;
        curl_easy_getinfo(state->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        state->listener->started(length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
    }
    state->listener->chunk(std::string_view(data, size * count));
    return size * count;
}

} // namespace

Result<HttpResponse> http_get(const std::string& url,
                              std::optional<std::chrono::seconds> time_limit) {
    std::unique_ptr<CURL, CurlDeleter> handle(new_handle(url));
    if (!handle) {
        return fail("Não foi possível iniciar o cliente HTTP.");
    }
    HttpResponse response;
    // The buffer starts empty so transfer_failure can tell whether libcurl filled it.
    char detail[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(handle.get(), CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, append_to_string);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &response.body);
    if (time_limit) {
        curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, static_cast<long>(time_limit->count()));
    }
    if (auto code = curl_easy_perform(handle.get()); code != CURLE_OK) {
        return transfer_failure(code, detail);
    }
    // http_get does not fail on a 4xx or 5xx status; the caller decides, as save_image does with
    // its check for 400 and above.
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

Result<Done> http_download(const std::string& url, const DownloadListener& listener) {
    std::unique_ptr<CURL, CurlDeleter> handle(new_handle(url));
    if (!handle) {
        return fail("Não foi possível iniciar o cliente HTTP.");
    }
    StreamState state{handle.get(), &listener};
    char detail[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(handle.get(), CURLOPT_ERRORBUFFER, detail);
    // http_download does fail on status 400 and above, so the listener never receives an error
    // page's body.
    curl_easy_setopt(handle.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, stream_chunk);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &state);
    if (auto code = curl_easy_perform(handle.get()); code != CURLE_OK) {
        return transfer_failure(code, detail);
    }
    // An empty body never calls stream_chunk, so started(0) is sent here, and the listener always
    // hears of a start before success is returned.
    if (!state.started) {
        listener.started(0);
    }
    return Done{};
}

} // namespace gastrovia
