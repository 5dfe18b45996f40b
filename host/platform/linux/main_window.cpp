#include "main_window.h"

#include "app_identity.h"
#include "bridge/bridge_script.h"
#include "bridge/launch_token.h"
#include "facilities/standard_facilities.h"
#include "main_thread.h"
#include "site_scheme.h"
#include "startup/web_profile.h"

#include <openssl/rand.h>

namespace gastrovia {
namespace {

// Fills k_launch_token_bytes bytes from OpenSSL's generator and turns them into text; BridgeHost
// receives the token at construction.
std::string launch_token() {
    unsigned char bytes[k_launch_token_bytes];
    RAND_bytes(bytes, sizeof bytes);
    return launch_token_text(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

WebKitWebContext* make_context() {
    auto environment = process_environment();
    // With no profile variable the context keeps WebKit's default storage; otherwise data goes
    // under the profile folder and the cache under its "cache" subfolder.
    auto profile = environment.get(k_web_profile_variable);
    if (!profile) {
        return webkit_web_context_new();
    }
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", profile->c_str(), "base-cache-directory",
        (*profile + "/cache").c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    // The context keeps its own reference to the data manager, so the local one is released.
    g_object_unref(data);
    return context;
}

// Scripts for our own pages only: a page of another site that the window shows never gets
// the bridge.
void inject(WebKitUserContentManager* content, const std::string& source) {
    // A null-terminated allow list: only top frames whose address matches the gastrovia scheme get
    // the script, injected at document start before page code runs.
    const gchar* our_pages[] = {"gastrovia://*/*", nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, our_pages, nullptr);
    webkit_user_content_manager_add_script(content, script);
    // The content manager holds its own reference to the script after add_script.
    webkit_user_script_unref(script);
}

} // namespace

MainWindow::MainWindow(const HostConfiguration& configuration, CommandDispatcher commands,
                       const SystemInfo& system, Updater& updater, std::filesystem::path program)
    : BridgeHost(std::move(commands), launch_token(), k_site_origin,
                 BridgeChannel::WebKitMessageHandler),
      m_site(configuration.site, configuration.content_security_policy) {
    // Builds the Linux main window, serving the site through the custom scheme. It injects the
    // page and link scripts into the site's own top frames and forwards string messages on the
    // bridge channel to receive. A GTK window holds the web view. The BridgeHost hooks map to
    // WebKit and GLib calls: script evaluation, the current URI, the main-loop queue and detached
    // threads.
    WebKitWebContext* context = make_context();
    register_site_scheme(context, m_site);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    inject(content, page_script(configuration.backend_url, configuration.publishable_key));
    inject(content, std::string(link_interception_script()));
    // The signal detail must equal the handler name registered on the next line, so that messages
    // posted on that channel reach on_message with this window as user data.
    g_signal_connect(content, ("script-message-received::" + std::string(k_bridge_channel)).c_str(),
                     G_CALLBACK(on_message), this);
    webkit_user_content_manager_register_script_message_handler(content, k_bridge_channel.data());

    m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                          "user-content-manager", content, nullptr));
    // The view now holds the content manager and context, so the local references are dropped.
    g_object_unref(content);
    g_object_unref(context);

    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(m_window, "main");
    gtk_window_set_title(GTK_WINDOW(m_window), app::k_window_title.data());
    gtk_window_set_default_size(GTK_WINDOW(m_window), app::k_window_width, app::k_window_height);
    GdkGeometry minimum{};
    minimum.min_width = app::k_window_min_width;
    minimum.min_height = app::k_window_min_height;
    // Only the minimum-size hint is applied; the null widget argument makes it apply to the whole
    // window.
    gtk_window_set_geometry_hints(GTK_WINDOW(m_window), nullptr, &minimum, GDK_HINT_MIN_SIZE);
    gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
    // Closing the window ends gtk_main, which lets open_window finish the process.
    g_signal_connect(m_window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    // The desktop needs the GTK window, so it is made after the window; the standard facilities
    // are then added to the bridge's command table.
    m_desktop = std::make_unique<LinuxDesktop>(GTK_WINDOW(m_window), std::move(program));
    add_standard_facilities(this->commands(), *m_desktop, system, updater);
}

MainWindow::~MainWindow() = default;

void MainWindow::show() {
    // The address is the site origin plus "/index.html", answered by the scheme handler registered
    // in the constructor.
    webkit_web_view_load_uri(m_view, (std::string(k_site_origin) + "/index.html").c_str());
    gtk_widget_show_all(m_window);
    gtk_window_present(GTK_WINDOW(m_window));
}

void MainWindow::on_message(WebKitUserContentManager*, WebKitJavascriptResult* message,
                            gpointer self) {
    JSCValue* value = webkit_javascript_result_get_js_value(message);
    // Only string messages reach the bridge; any other JavaScript value is dropped.
    if (!jsc_value_is_string(value)) {
        return;
    }
    gchar* text = jsc_value_to_string(value);
    static_cast<MainWindow*>(self)->receive(text);
    // jsc_value_to_string returns a new allocation, freed once receive has returned.
    g_free(text);
}

std::string MainWindow::current_address_impl() const {
    const gchar* uri = webkit_web_view_get_uri(m_view);
    // An empty string stands for a view that has no address yet.
    return uri != nullptr ? uri : "";
}

void MainWindow::evaluate_script_impl(const std::string& script) {
    // No callback is given, so the script's result and any error are discarded.
    webkit_web_view_evaluate_javascript(m_view, script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

void MainWindow::post_to_window_thread_impl(std::function<void()> work) {
    post_to_main_thread(std::move(work));
}

void MainWindow::run_in_background_impl(std::function<void()> work) {
    run_in_background(std::move(work));
}

} // namespace gastrovia
