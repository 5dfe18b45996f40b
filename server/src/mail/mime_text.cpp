#include "mail/mime_text.h"

#include "jwt/base64url.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <string_view>
#include <time.h>

namespace gastrovia::mail {
namespace {

bool has_line_break(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string base64(std::string_view bytes) {
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                 reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

std::string rfc5322_date(std::chrono::system_clock::time_point date) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return text;
}

std::string message_id(const std::string& from) {
    unsigned char bytes[12];
    RAND_bytes(bytes, sizeof bytes);
    auto at = from.rfind('@');
    auto domain = at == std::string::npos ? std::string("localhost") : from.substr(at + 1);
    if (!domain.empty() && domain.back() == '>') {
        domain.pop_back();
    }
    return "<" + jwt::base64url_encode(std::string_view(reinterpret_cast<char*>(bytes), 12)) + "@" +
           domain + ">";
}

// Turns bare LF into CRLF, as SMTP and .eml readers expect.
std::string with_crlf(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            converted += '\r';
        }
        converted += text[i];
    }
    return converted;
}

} // namespace

std::string format_message(const MailMessage& message, const std::string& from,
                           std::chrono::system_clock::time_point date) {
    if (has_line_break(message.to) || has_line_break(message.subject) || has_line_break(from)) {
        throw MailError("mail header values may not hold line breaks");
    }
    std::string text;
    text += "From: " + from + "\r\n";
    text += "To: " + message.to + "\r\n";
    text += "Subject: =?UTF-8?B?" + base64(message.subject) + "?=\r\n";
    text += "Date: " + rfc5322_date(date) + "\r\n";
    text += "Message-ID: " + message_id(from) + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    text += "\r\n";
    text += with_crlf(message.body);
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
        text += "\r\n";
    }
    return text;
}

} // namespace gastrovia::mail
