#pragma once

#include "mail/mail_message.h"

#include <chrono>
#include <string>

namespace gastrovia::auth {

// The messages carrying six-digit codes, in Brazilian Portuguese, with the
// code on a line of its own so it is easy to read and copy.
mail::MailMessage activation_mail(const std::string& email, const std::string& code,
                                  std::chrono::seconds lifetime);
mail::MailMessage recovery_mail(const std::string& email, const std::string& code,
                                std::chrono::seconds lifetime);

} // namespace gastrovia::auth
