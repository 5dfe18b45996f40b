#include "mail/smtp_mailer.h"

#include "mail/mime_text.h"

#include <cstring>
#include <curl/curl.h>
#include <memory>

namespace gastrovia::mail {
namespace {

struct UploadCursor {
    const std::string* text;
    std::size_t offset = 0;
};

std::size_t read_upload(char* buffer, std::size_t size, std::size_t count, void* user_data) {
    auto* cursor = static_cast<UploadCursor*>(user_data);
    std::size_t wanted = size * count;
    std::size_t left = cursor->text->size() - cursor->offset;
    std::size_t chunk = wanted < left ? wanted : left;
    std::memcpy(buffer, cursor->text->data() + cursor->offset, chunk);
    cursor->offset += chunk;
    return chunk;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A password must never cross the network in clear: when the address carries
// credentials, servers that do not offer TLS are refused.
long tls_requirement_for(const std::string& url) {
    CURLU* parsed = curl_url();
    bool has_credentials = false;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* user = nullptr;
        has_credentials = curl_url_get(parsed, CURLUPART_USER, &user, 0) == CURLUE_OK;
        curl_free(user);
    }
    curl_url_cleanup(parsed);
    return has_credentials ? CURLUSESSL_ALL : CURLUSESSL_TRY;
}

} // namespace

std::string envelope_address(const std::string& mailbox) {
    auto open = mailbox.rfind('<');
    auto close = mailbox.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return mailbox;
    }
    return mailbox.substr(open + 1, close - open - 1);
}

SmtpMailer::SmtpMailer(std::string url, std::string from, std::chrono::seconds timeout)
    : m_url(std::move(url)), m_from(std::move(from)), m_timeout(timeout),
      m_tls_requirement(tls_requirement_for(m_url)) {
    // Made at start-up, before request threads exist: libcurl's global set-up
    // must not race with itself.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

void SmtpMailer::send(const MailMessage& message) {
    auto text = format_message(message, m_from, std::chrono::system_clock::now());
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) {
        throw MailError("cannot start the mail transfer");
    }
    std::unique_ptr<curl_slist, ListDeleter> recipients(
        curl_slist_append(nullptr, ("<" + message.to + ">").c_str()));
    auto sender = "<" + envelope_address(m_from) + ">";
    UploadCursor cursor{&text};
    char error_text[CURL_ERROR_SIZE] = "";

    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, m_tls_requirement);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &read_upload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &cursor);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(m_timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);

    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        // The URL may hold a password, so only libcurl's reason is reported.
        throw MailError(std::string("the mail server did not take the message: ") +
                        (error_text[0] ? error_text : curl_easy_strerror(result)));
    }
}

} // namespace gastrovia::mail
