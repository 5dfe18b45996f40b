/*
 * Wires the auth service into the router. mount_auth builds the mailer, the AuthService, the
 * RequestGuard and the AuthEndpoints from the settings, keeps them together in one shared
 * AuthStack, and registers a handler for the /auth/v1 prefix that captures that stack. Each
 * request goes through the CORS wrapper into AuthEndpoints::handle. A second CORS-wrapped API-key
 * gate is passed to the router together with the Database lane.
 */
#include "auth/auth_mount.h"

#include "app/terminal_addresses.h"
#include "auth/auth_endpoints.h"
#include "http/cors.h"
#include "mail/mail_folder.h"
#include "mail/smtp_mailer.h"

#include <memory>

namespace gastrovia::auth {
namespace {

// Everything one mounted auth service owns, kept alive by the route.
struct AuthStack {
    // Field order matters. The service refers to the mailer, and the endpoints refer to the
    // service and the guard. Members are destroyed in reverse order of declaration, so each
    // dependent object goes before the objects it refers to.
    std::unique_ptr<mail::Mailer> mailer;
    std::unique_ptr<AuthService> service;
    std::unique_ptr<RequestGuard> guard;
    std::unique_ptr<AuthEndpoints> endpoints;
};

// A non-empty SMTP URL selects SMTP delivery; otherwise mail is written into the mail folder. Both
// use the same sender address.
std::unique_ptr<mail::Mailer> make_mailer(const config::Settings& settings) {
    if (!settings.smtp_url.empty()) {
        return std::make_unique<mail::SmtpMailer>(settings.smtp_url, settings.mail_from);
    }
    return std::make_unique<mail::MailFolder>(settings.mail_dir, settings.mail_from);
}

// Only the secret, the access-token lifetime and autoconfirm come from the server settings. The
// code lifetime, attempt limit, reuse window and minimum password length keep their AuthSettings
// defaults.
AuthSettings auth_settings_of(const config::Settings& settings) {
    AuthSettings auth;
    auth.jwt_secret = settings.jwt_secret;
    auth.access_token_lifetime = settings.access_token_lifetime;
    auth.autoconfirm = settings.autoconfirm;
    return auth;
}

} // namespace

void mount_auth(http::Router& router, app::AppContext& context) {
    const auto& settings = context.settings;
    // The stack is shared rather than unique so the copyable lambda given to the router can own
    // it; it stays alive as long as the route does.
    auto stack = std::make_shared<AuthStack>();
    stack->mailer = make_mailer(settings);
    // The mailer must be set before this line, because the service keeps a reference to
    // *stack->mailer. context.database_pool must be non-null here and in the guard below.
    stack->service = std::make_unique<AuthService>(*context.database_pool,
                                                   auth_settings_of(settings), *stack->mailer);
    stack->guard = std::make_unique<RequestGuard>(
        settings.auth_rate_limits,
        captcha::CaptchaCheck(settings.captcha_secret, settings.captcha_verify_url),
        *context.database_pool);
    auto keys = identity::keys_of(settings);
    stack->endpoints = std::make_unique<AuthEndpoints>(
        *stack->service, *stack->guard, keys,
        OriginRules{settings.trusted_proxies,
                    app::host_and_port(settings.listen_address, settings.port)});
    router.add_prefix(
        "/auth/v1",
        http::with_cors([stack](const http::Request& request, const http::RequestContext& caller) {
            return stack->endpoints->handle(request, caller);
        }),
        {http::Lane::Database, http::with_cors(identity::api_key_gate(keys))});
}

} // namespace gastrovia::auth
