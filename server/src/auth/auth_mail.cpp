/*
 * Builds the activation and recovery mails. Each public function pairs a subject that carries the
 * code with a body from code_body, whose validity line turns the code's lifetime into Portuguese
 * minutes or hours. The result is a MailMessage of address, subject and body, which the caller
 * hands to the mailer.
 */
#include "auth/auth_mail.h"

namespace gastrovia::auth {
namespace {

// Whole hours read as hours and anything else as minutes: 3600 s gives "1 hora", 7200 s gives "2
// horas" and 5400 s gives "90 minutos". duration_cast drops any part under a minute, so 30 s gives
// "0 minutos".
std::string validity(std::chrono::seconds lifetime) {
    auto minutes = std::chrono::duration_cast<std::chrono::minutes>(lifetime).count();
    // The minutes >= 60 test keeps a zero lifetime from reading as "0 horas", because 0 % 60 is
    // also 0.
    if (minutes % 60 == 0 && minutes >= 60) {
        auto hours = minutes / 60;
        return std::to_string(hours) + (hours == 1 ? " hora" : " horas");
    }
    return std::to_string(minutes) + (minutes == 1 ? " minuto" : " minutos");
}

// Greeting, what the code is for, the code indented on its own line, how
// long it lasts, and what to do if the mail was not expected.
std::string code_body(const std::string& purpose, const std::string& code,
                      std::chrono::seconds lifetime, const std::string& if_unexpected) {
    return "Olá!\n\n" + purpose + "\n\n    " + code + "\n\nO código vale por " +
           validity(lifetime) + " e só pode ser usado uma vez.\n" + if_unexpected + "\n";
}

} // namespace

mail::MailMessage activation_mail(const std::string& email, const std::string& code,
                                  std::chrono::seconds lifetime) {
    // The code goes into the subject as well as the body, so whoever builds the code decides what
    // both show.
    return {email, "Seu código de ativação do Gastrovia: " + code,
            code_body("Use o código abaixo para ativar sua conta no Gastrovia:", code, lifetime,
                      "Se você não criou uma conta no Gastrovia, ignore este e-mail.")};
}

mail::MailMessage recovery_mail(const std::string& email, const std::string& code,
                                std::chrono::seconds lifetime) {
    return {email, "Código para redefinir sua senha do Gastrovia: " + code,
            code_body("Recebemos um pedido para redefinir a senha da sua conta no Gastrovia.\n"
                      "Use o código abaixo na tela de redefinição de senha:",
                      code, lifetime,
                      "Se você não pediu a troca de senha, ignore este e-mail: sua senha "
                      "continua a mesma.")};
}

} // namespace gastrovia::auth
