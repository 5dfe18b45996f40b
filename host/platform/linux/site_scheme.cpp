/*
 * Serves the embedded site to WebKit through a custom URI scheme. Each request's path goes to
 * SiteServer::serve. The body, status, content type and extra headers of the result are returned
 * as a memory-stream response. Registration also marks the scheme as secure and CORS-enabled.
 */
#include "site_scheme.h"

#include "site/site_response_headers.h"

#include <libsoup/soup.h>

namespace gastrovia {
namespace {

void answer_request(WebKitURISchemeRequest* request, gpointer server_pointer) {
    // The user data is the SiteServer passed to register_site_scheme; here it is only read.
    const auto& server = *static_cast<const SiteServer*>(server_pointer);
    SiteResponse page = server.serve(webkit_uri_scheme_request_get_path(request));

    // The stream reads the string's bytes in place; the string lives as long as the stream.
    auto* body = new std::string(std::move(page.body));
    GInputStream* stream = g_memory_input_stream_new_from_data(
        body->data(), static_cast<gssize>(body->size()), nullptr);
    // Ties the string to the stream: the destroy callback deletes it when the stream is finalized,
    // however long WebKit keeps the stream.
    g_object_set_data_full(G_OBJECT(stream), "body", body,
                           [](gpointer data) { delete static_cast<std::string*>(data); });

    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(body->size()));
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(page.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response, page.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& header : site_response_headers(page)) {
        soup_message_headers_append(headers, std::string(header.name).c_str(),
                                    header.value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    // The request has taken what it needs once finished, so both local references are released.
    g_object_unref(response);
    g_object_unref(stream);
}

} // namespace

void register_site_scheme(WebKitWebContext* context, const SiteServer& server) {
    webkit_web_context_register_uri_scheme(context, k_site_scheme, answer_request,
                                           const_cast<SiteServer*>(&server), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Marking the scheme secure lets its pages count as a secure context; marking it CORS-enabled
    // makes fetches involving it follow CORS rules.
    webkit_security_manager_register_uri_scheme_as_secure(security, k_site_scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, k_site_scheme);
}

} // namespace gastrovia
