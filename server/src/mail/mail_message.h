#pragma once

#include <stdexcept>
#include <string>

namespace gastrovia::mail {

// One plain-text message to one recipient.
struct MailMessage {
    std::string to;
    std::string subject;
    std::string body;
};

// The message could not be handed over; the text says why, for the log.
class MailError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sends or stores outgoing mail. Implementations are thread-safe.
class Mailer {
public:
    virtual ~Mailer() = default;
    // Throws MailError.
    virtual void send(const MailMessage& message) = 0;
};

} // namespace gastrovia::mail
