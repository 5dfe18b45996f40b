#pragma once

#include "mail/mail_message.h"

#include <chrono>
#include <string>

namespace gastrovia::mail {

// Hands messages to an SMTP server through libcurl. The URL names the server
// and may carry credentials: smtp://user:password@host:587 (STARTTLS required,
// so the password never travels in clear), smtp://relay:25 (STARTTLS when the
// relay offers it) or smtps://host:465.
class SmtpMailer final : public Mailer {
public:
    SmtpMailer(std::string url, std::string from,
               std::chrono::seconds timeout = std::chrono::seconds(20));
    void send(const MailMessage& message) override;

private:
    const std::string m_url;
    const std::string m_from;
    const std::chrono::seconds m_timeout;
    const long m_tls_requirement;
};

// The bare address inside "Name <address>", or the text itself.
std::string envelope_address(const std::string& mailbox);

} // namespace gastrovia::mail
