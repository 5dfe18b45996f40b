/*
 * Tests that SmtpMailer refuses to hand credentials to a relay that offers no TLS, yet still
 * delivers in plain text when no credentials are given. A fake relay on a loopback port accepts
 * one connection on a background thread and answers each command line with a canned reply. It
 * records whether AUTH or a complete DATA body arrived. Each test builds a mailer from the relay's
 * URL and sends one message inside an inner scope, so the mailer's lifetime ends before the
 * relay's flags are read.
 */
#include "mail/smtp_mailer.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>
#include <istream>
#include <thread>

namespace {

namespace asio = boost::asio;
using gastrovia::mail::MailError;
using gastrovia::mail::SmtpMailer;

// A relay that speaks just enough SMTP for one message and offers no TLS,
// remembering whether a client sent it credentials.
class PlainSmtpRelay {
public:
    // Binding port 0 lets the operating system choose a free port, which url() reads back from
    // local_endpoint(); the thread starts only after the acceptor is already listening.
    PlainSmtpRelay() : m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0}) {
        m_thread = std::thread([this] { serve_one(); });
    }
    // The acceptor is closed before join(), and serve_one returns as soon as accept() reports an
    // error.
    ~PlainSmtpRelay() {
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        m_thread.join();
    }
    std::string url(const std::string& credentials = "") const {
        return "smtp://" + credentials +
               "127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port());
    }
    bool saw_credentials() const { return m_saw_credentials; }
    bool received_message() const { return m_received_message; }

private:
    // The EHLO reply advertises AUTH but never STARTTLS, so a client has nothing to upgrade to.
    // getline stops at '\n' and leaves the '\r' in the line, which is why the end of DATA is
    // matched as ".\r". Lines inside DATA get no reply until that lone dot.
    void serve_one() {
        boost::system::error_code error;
        auto socket = m_acceptor.accept(error);
        if (error) {
            return;
        }
        asio::streambuf input;
        // A failed write is stored in the shared error, which ends the loop at its next check.
        auto reply = [&](const std::string& text) {
            asio::write(socket, asio::buffer(text), error);
        };
        reply("220 relay ESMTP\r\n");
        bool in_data = false;
        // read_until may buffer more than one line; the surplus stays in input and is consumed on
        // later passes without another read.
        while (!error && asio::read_until(socket, input, "\r\n", error)) {
            std::istream lines(&input);
            std::string line;
            std::getline(lines, line);
            if (in_data) {
                if (line == ".\r") {
                    in_data = false;
                    m_received_message = true;
                    reply("250 queued\r\n");
                }
                continue;
            }
            if (line.starts_with("EHLO")) {
                reply("250-relay\r\n250 AUTH PLAIN LOGIN\r\n");
            } else if (line.starts_with("AUTH")) {
                m_saw_credentials = true;
                reply("235 ok\r\n");
            } else if (line.starts_with("DATA")) {
                in_data = true;
                reply("354 go on\r\n");
            } else if (line.starts_with("QUIT")) {
                reply("221 bye\r\n");
                return;
            } else {
                // Every other command, such as MAIL FROM or RCPT TO, gets a generic 250.
                reply("250 ok\r\n");
            }
        }
    }

    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    std::thread m_thread;
    // Atomic because the server thread writes these flags while the test thread reads them.
    std::atomic<bool> m_saw_credentials = false;
    std::atomic<bool> m_received_message = false;
};

const gastrovia::mail::MailMessage k_message{"cliente@example.com", "Código", "123456"};

// With credentials in the URL and no TLS on offer, send must throw MailError, and the relay must
// see neither AUTH nor a finished message.
TEST(SmtpTls, CredentialsAreNeverSentToARelayWithoutTls) {
    PlainSmtpRelay relay;
    {
        SmtpMailer mailer(relay.url("user:secret@"), "loja@example.com", std::chrono::seconds(5));
        EXPECT_THROW(mailer.send(k_message), MailError);
    }
    EXPECT_FALSE(relay.saw_credentials());
    EXPECT_FALSE(relay.received_message());
}

// Without credentials, a plain-text session is expected to complete and deliver the message.
TEST(SmtpTls, ALocalRelayWithoutCredentialsStillWorksInPlainText) {
    PlainSmtpRelay relay;
    {
        SmtpMailer mailer(relay.url(), "loja@example.com", std::chrono::seconds(5));
        EXPECT_NO_THROW(mailer.send(k_message));
    }
    EXPECT_TRUE(relay.received_message());
}

} // namespace
