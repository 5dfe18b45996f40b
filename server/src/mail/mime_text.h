#pragma once

#include "mail/mail_message.h"

#include <chrono>
#include <string>

namespace gastrovia::mail {

// The message as RFC 5322 text with CRLF line ends: UTF-8 body sent as 8bit,
// the subject as an encoded word so accented words survive every server.
// Refuses (MailError) addresses or subjects holding line breaks, which could
// otherwise add headers of their own.
std::string format_message(const MailMessage& message, const std::string& from,
                           std::chrono::system_clock::time_point date);

} // namespace gastrovia::mail
