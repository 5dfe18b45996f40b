/*
 * Tests the mail layer. format_message turns a MailMessage into CRLF-terminated text with headers,
 * and it refuses values whose line breaks could add extra headers. MailFolder writes each sent
 * message to its own .eml file under a folder it creates. SmtpMailer reduces a From value to the
 * bare envelope mailbox and reports connection failures as MailError. The shared k_message has a
 * non-ASCII subject and an indented body line, so header encoding and line-ending conversion are
 * both exercised.
 */
#include "mail/mail_folder.h"
#include "mail/mime_text.h"
#include "mail/smtp_mailer.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace gastrovia::mail;
namespace fs = std::filesystem;

const MailMessage k_message{"ana@example.com", "Seu código de ativação: 042917",
                            "Olá!\n\n    042917\n"};

// Binary mode keeps the CRLF bytes exactly as written, so the assertions see the file's real line
// endings.
std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(MimeText, WritesHeadersCrlfAndAnEncodedUtf8Subject) {
    // A fixed time point instead of now() makes the Date header text exactly predictable.
    auto date = std::chrono::system_clock::time_point{} + std::chrono::seconds(1'714'557'600);
    auto text = format_message(k_message, "Gastrovia <nao-responda@gastrovia.local>", date);
    // rfind with position 0 only matches at the start, so From must be the very first header.
    EXPECT_EQ(text.rfind("From: Gastrovia <nao-responda@gastrovia.local>\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nTo: ana@example.com\r\n"), std::string::npos);
    // base64 of the UTF-8 subject, decodable by every mail reader.
    EXPECT_NE(
        text.find("\r\nSubject: =?UTF-8?B?U2V1IGPDs2RpZ28gZGUgYXRpdmHDp8OjbzogMDQyOTE3?=\r\n"),
        std::string::npos);
    EXPECT_NE(text.find("\r\nDate: Wed, 01 May 2024 10:00:00 +0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("@gastrovia.local>\r\n"), std::string::npos);
    EXPECT_NE(text.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
    // The blank line separates headers from body, and every LF in the body, including the empty
    // line and the indented one, has become CRLF.
    EXPECT_NE(text.find("\r\n\r\nOlá!\r\n\r\n    042917\r\n"), std::string::npos);
    // Any "\n\n" left in the text would mean a line feed was written without its carriage return.
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << "no bare line feeds";
}

// Recipient, subject and sender are each given an embedded break; the subject uses a lone LF, so a
// bare LF is refused as well as CRLF.
TEST(MimeText, RefusesLineBreaksThatWouldAddHeaders) {
    auto now = std::chrono::system_clock::now();
    auto to = k_message;
    to.to = "ana@example.com\r\nBcc: all@example.com";
    auto subject = k_message;
    subject.subject = "Oi\nBcc: all@example.com";
    EXPECT_THROW(format_message(to, "a@b.c", now), MailError);
    EXPECT_THROW(format_message(subject, "a@b.c", now), MailError);
    EXPECT_THROW(format_message(k_message, "a@b.c\r\nX: y", now), MailError);
}

TEST(MailFolder, StoresEachMessageWholeAsItsOwnEmlFile) {
    gastrovia::test_support::TempFolder temp;
    // The folder is two levels below the temporary one and does not exist yet, so send has to
    // create the missing parents.
    auto folder = temp.path() / "mail" / "nested";
    MailFolder mailer(folder, "Gastrovia <nao-responda@gastrovia.local>");
    mailer.send(k_message);
    auto second = k_message;
    second.body = "Olá de novo!\n";
    mailer.send(second);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    // Directory order is unspecified; after sorting, the checks below expect the first name to
    // belong to the first message sent.
    std::sort(files.begin(), files.end());
    // Exactly two entries means each send left one finished file and no temporary file.
    ASSERT_EQ(files.size(), 2u) << "no temporary files left behind";
    EXPECT_EQ(files[0].extension(), ".eml");
    EXPECT_NE(read_file(files[0]).find("    042917\r\n"), std::string::npos);
    EXPECT_NE(read_file(files[1]).find("Olá de novo!"), std::string::npos);
}

TEST(MailFolder, ReportsAFolderItCannotCreate) {
    gastrovia::test_support::TempFolder temp;
    // A plain file sits where a parent folder would have to be created, so creating the mail
    // folder must fail.
    std::ofstream(temp.path() / "file") << "x";
    MailFolder mailer(temp.path() / "file" / "mail", "a@b.c");
    // Construction does not throw here; the failure appears at send, as MailError.
    EXPECT_THROW(mailer.send(k_message), MailError);
}

TEST(SmtpMailer, EnvelopeAddressIsTheBareMailbox) {
    EXPECT_EQ(envelope_address("Gastrovia <nao-responda@gastrovia.local>"),
              "nao-responda@gastrovia.local");
    // An address without a display name is returned unchanged.
    EXPECT_EQ(envelope_address("loja@example.com"), "loja@example.com");
}

TEST(SmtpMailer, ReportsAnUnreachableServer) {
    // Port 9 on loopback: nothing listens, the connection is refused at once.
    SmtpMailer mailer("smtp://127.0.0.1:9", "a@b.c", std::chrono::seconds(2));
    EXPECT_THROW(mailer.send(k_message), MailError);
}

} // namespace
