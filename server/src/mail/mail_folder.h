#pragma once

#include "mail/mail_message.h"

#include <filesystem>
#include <string>

namespace gastrovia::mail {

// Keeps each message as an .eml file in a folder instead of sending it: the
// development and test set-up, where nobody runs a mail server. A file
// appears whole or not at all (written aside, then renamed), so a reader
// never sees half a message.
class MailFolder final : public Mailer {
public:
    MailFolder(std::filesystem::path folder, std::string from);
    void send(const MailMessage& message) override;

private:
    const std::filesystem::path m_folder;
    const std::string m_from;
};

} // namespace gastrovia::mail
