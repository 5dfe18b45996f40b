/*
 * MailFolder::send formats a message, creates the folder if it is missing, writes the text to a
 * hidden temporary file, then renames it to its .eml name. If a step fails, it removes the
 * temporary file and throws MailError.
 */
#include "mail/mail_folder.h"

#include "mail/mime_text.h"

#include <chrono>
#include <fstream>
#include <openssl/rand.h>
#include <system_error>

namespace gastrovia::mail {
namespace fs = std::filesystem;
namespace {

// Six random bytes give 12 hex digits, which keep two messages stamped in the same microsecond
// from sharing a name.
std::string random_suffix() {
    unsigned char bytes[6];
    RAND_bytes(bytes, sizeof bytes);
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += k_hex[byte >> 4];
        text += k_hex[byte & 0x0F];
    }
    return text;
}

} // namespace

MailFolder::MailFolder(fs::path folder, std::string from)
    : m_folder(std::move(folder)), m_from(std::move(from)) {}

void MailFolder::send(const MailMessage& message) {
    auto now = std::chrono::system_clock::now();
    auto text = format_message(message, m_from, now);

    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error) {
        throw MailError("cannot create the mail folder " + m_folder.string() + ": " +
                        error.message());
    }
    // Time first, so a listing sorted by name is in sending order.
    auto microseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    auto name = std::to_string(microseconds) + "-" + random_suffix();
    // The leading dot and the .tmp suffix keep an unfinished file out of any listing of .eml
    // files.
    auto temporary = m_folder / ("." + name + ".tmp");
    auto final_path = m_folder / (name + ".eml");
    {
        // The block closes the stream before the rename below.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.flush();
        if (!file) {
            fs::remove(temporary, error);
            throw MailError("cannot write mail into " + m_folder.string());
        }
    }
    // The rename is what makes the finished message appear under its .eml name.
    fs::rename(temporary, final_path, error);
    if (error) {
        fs::remove(temporary, error);
        throw MailError("cannot store mail in " + m_folder.string() + ": " + error.message());
    }
}

} // namespace gastrovia::mail
