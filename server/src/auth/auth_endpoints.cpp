/*
 * Serves the HTTP side of /auth/v1. handle checks the API key, strips the prefix and lets route
 * pick a flow by path and method. route reads the query and body, applies RequestGuard's rate
 * limits, captcha and mail limits in a set order, and calls AuthService. An AuthError becomes its
 * own status and JSON body. Any other exception is logged and answered as unexpected_failure.
 * Every answer carries the same API version header.
 */
#include "auth/auth_endpoints.h"

#include "auth/auth_error.h"
#include "http/query_string.h"
#include "identity/bearer.h"
#include "input/bounded_json.h"
#include "log/log.h"

namespace gastrovia::auth {
namespace {

using nlohmann::json;
using Verb = http::beast_http::verb;

constexpr std::string_view k_prefix = "/auth/v1";

// A missing parameter reads as empty: an empty scope means global, and an empty grant_type is
// reported as unsupported.
std::string query_value(const http::Request& request, std::string_view name) {
    return http::query_value(request.target(), name).value_or("");
}

json body_of(const http::Request& request) {
    // An empty body acts as {}, so every field then reads as empty.
    if (request.body().empty()) {
        return json::object();
    }
    auto read = json_input::read_json(request.body());
    if (read.fault == json_input::JsonFault::TooDeep) {
        throw AuthError(http::Status::bad_request, "bad_json",
                        "Could not parse request body as JSON: " + read.problem);
    }
    auto body = std::move(read.value);
    // Any other parse outcome, or a body that is not an object such as an array, gets the shorter
    // message.
    if (!body.is_object()) {
        throw AuthError(http::Status::bad_request, "bad_json",
                        "Could not parse request body as JSON");
    }
    return body;
}

std::string text_field(const json& body, const char* name) {
    auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string header_text(const http::Request& request, std::string_view name) {
    auto found = request.find(name);
    return found == request.end() ? std::string() : std::string(found->value());
}

// Always status 200.
http::Response answer(const http::Request& request, const nlohmann::ordered_json& body) {
    auto response = http::json_response(request, http::Status::ok, body.dump());
    response.set("X-Supabase-Api-Version", "2024-01-01");
    return response;
}

http::Response no_content(const http::Request& request) {
    http::Response response{http::Status::no_content, request.version()};
    response.keep_alive(request.keep_alive());
    response.set("X-Supabase-Api-Version", "2024-01-01");
    response.prepare_payload();
    return response;
}

// Empty or "global" means global; any other unknown name gives nullopt, which route reports as a
// validation error.
std::optional<LogoutScope> scope_named(const std::string& name) {
    if (name.empty() || name == "global") {
        return LogoutScope::global;
    }
    if (name == "local") {
        return LogoutScope::local;
    }
    if (name == "others") {
        return LogoutScope::others;
    }
    return std::nullopt;
}

} // namespace

AuthEndpoints::AuthEndpoints(AuthService& service, RequestGuard& guard, identity::Keys keys,
                             OriginRules origin_rules)
    : m_service(service), m_guard(guard), m_keys(std::move(keys)),
      m_origin_rules(std::move(origin_rules)) {}

http::Response AuthEndpoints::handle(const http::Request& request,
                                     const http::RequestContext& context) {
    // The key decides only whether the project may be called at all; user
    // endpoints then check the bearer token themselves.
    if (auto fault = identity::check_api_key(request, m_keys)) {
        return identity::refusal_response(request, *fault);
    }
    auto endpoint = http::path_of(request.target()).substr(k_prefix.size());
    try {
        return route(request, context, endpoint);
    } catch (const AuthError& error) {
        return error_response(request, error);
    } catch (const std::exception& error) {
        log::error("auth request {} failed: {}", std::string(endpoint), error.what());
        return error_response(request, errors::unexpected_failure());
    }
}

http::Response AuthEndpoints::route(const http::Request& request,
                                    const http::RequestContext& context,
                                    std::string_view endpoint) {
    // The client address keys the rate limits, and the issuer is passed into the sessions the
    // service creates.
    auto origin = client_origin(request, context.client_address, m_origin_rules);
    const auto& address = origin.address;
    const auto& issuer = origin.issuer;
    auto user_agent = header_text(request, "User-Agent");
    auto method = request.method();

    if (endpoint == "/token" && method == Verb::post) {
        // The grant type comes from the query string; the credentials come from the body.
        auto grant = query_value(request, "grant_type");
        auto body = body_of(request);
        if (grant == "password") {
            auto email = text_field(body, "email");
            // admit_sign_in runs before the captcha and the password check. sign_in_succeeded is
            // reached only when sign_in_with_password does not throw.
            m_guard.admit_sign_in(address, email);
            m_guard.check_captcha(body, address);
            auto session = m_service.sign_in_with_password(email, text_field(body, "password"),
                                                           user_agent, issuer);
            m_guard.sign_in_succeeded(address, email);
            return answer(request, session);
        }
        if (grant == "refresh_token") {
            m_guard.admit(GuardedAction::refresh, address);
            return answer(request, m_service.refresh(text_field(body, "refresh_token"), issuer));
        }
        if (grant == "pkce") {
            // Codes reach people by mail as digits, never as links, so no
            // code exchange is ever pending.
            throw errors::flow_state_not_found();
        }
        throw errors::validation_failed("Unsupported grant type \"" + grant + "\"");
    }
    if (endpoint == "/signup" && method == Verb::post) {
        // Admission comes before the body is read, so malformed requests count against the limit
        // too.
        m_guard.admit(GuardedAction::sign_up, address);
        auto body = body_of(request);
        m_guard.check_captcha(body, address);
        // A password that is absent or not a string reaches the service as nullopt. Non-object
        // data passes through unchanged, and absent data becomes {}.
        SignUpForm form{normalized_email(text_field(body, "email")), std::nullopt,
                        body.value("data", json::object())};
        if (auto password = body.find("password");
            password != body.end() && password->is_string()) {
            form.password = password->get<std::string>();
        }
        // The mail limit applies only when autoconfirm is off.
        if (!m_service.settings().autoconfirm) {
            m_guard.admit_mail_to(form.email);
        }
        return answer(request, m_service.sign_up(form, user_agent, issuer));
    }
    if (endpoint == "/verify" && method == Verb::post) {
        m_guard.admit(GuardedAction::verify, address);
        auto body = body_of(request);
        return answer(request,
                      m_service.verify(text_field(body, "email"), text_field(body, "token"),
                                       text_field(body, "type"), user_agent, issuer));
    }
    // /resend and /recover share one limit, the captcha check and the mail limit.
    if ((endpoint == "/resend" || endpoint == "/recover") && method == Verb::post) {
        m_guard.admit(GuardedAction::code_request, address);
        auto body = body_of(request);
        m_guard.check_captcha(body, address);
        auto email = normalized_email(text_field(body, "email"));
        // The type is checked before the mail admission.
        if (endpoint == "/resend" && text_field(body, "type") != "signup") {
            throw errors::validation_failed("Only the signup type can be resent");
        }
        m_guard.admit_mail_to(email);
        if (endpoint == "/resend") {
            m_service.resend_signup_code(email);
        } else {
            m_service.send_recovery_code(email);
        }
        // Both answer with an empty object.
        return answer(request, nlohmann::ordered_json::object());
    }
    if (endpoint == "/user" && (method == Verb::get || method == Verb::put)) {
        // These endpoints authenticate each request from its Bearer token rather than from the API
        // key.
        auto caller = m_service.authenticate(identity::bearer_token(request));
        if (method == Verb::get) {
            return answer(request, m_service.get_user(caller));
        }
        return answer(request, m_service.update_user(caller, body_of(request)));
    }
    if (endpoint == "/logout" && method == Verb::post) {
        auto scope_text = query_value(request, "scope");
        // The scope is validated before the token is checked.
        auto scope = scope_named(scope_text);
        if (!scope) {
            throw errors::validation_failed("Unsupported logout scope \"" + scope_text + "\"");
        }
        m_service.sign_out(m_service.authenticate(identity::bearer_token(request)), *scope);
        return no_content(request);
    }
    // Every other path or method combination falls through to a 404 that names both.
    throw errors::not_found("No auth endpoint " + std::string(request.method_string()) + " " +
                            std::string(endpoint));
}

} // namespace gastrovia::auth
