/*
 * Runs the program's single top-level window and the WebView2 view inside it. The constructor
 * creates the Win32 window and adds the standard facilities; show then starts an asynchronous
 * chain, environment, controller, event handlers, each page script in turn, and only at its end
 * loads the index page. Requests for the site origin are answered by the site server, messages
 * from pages go to receive, and scripts run through ExecuteScript. Work from other threads reaches
 * the window thread as a heap-allocated function posted with a private message, and any failure on
 * the way shows a message box and destroys the window, which ends run.
 */
#include "webview2_window.h"

#include "app_identity.h"
#include "bridge/bridge_script.h"
#include "bridge/launch_token.h"
#include "com_handler.h"
#include "facilities/standard_facilities.h"
#include "site/site_address.h"
#include "site/site_response_headers.h"
#include "webview2_loader.h"
#include "webview2_options.h"
#include "windows_text.h"

#include <bcrypt.h>
#include <shlwapi.h>
#include <thread>

namespace gastrovia {
namespace {

using Microsoft::WRL::ComPtr;

// The same style goes to CreateWindowExW and to AdjustWindowRectExForDpi, so outer_size adds
// exactly the frame the window has.
constexpr DWORD k_style = WS_OVERLAPPEDWINDOW;
// Messages from WM_APP upward are free for the application, so this one can't be mistaken for a
// system message.
constexpr UINT k_run_posted_work = WM_APP + 1;
constexpr const wchar_t* k_window_class = L"GastroviaMainWindow";

// The outer size that gives the window an inner size of `width` × `height` logical pixels at
// the window's current scale.
SIZE outer_size(HWND window, int width, int height) {
    // Scales logical pixels to the window's DPI before adding the frame: at 144 DPI a width of 800
    // becomes MulDiv(800, 144, 96) = 1200 client pixels.
    UINT dpi = GetDpiForWindow(window);
    RECT frame{0, 0, MulDiv(width, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
               MulDiv(height, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectExForDpi(&frame, k_style, FALSE, 0, dpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// Each window gets new bytes from the system random generator, turned into text by
// launch_token_text and handed to BridgeHost.
std::string launch_token() {
    unsigned char bytes[k_launch_token_bytes];
    BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    return launch_token_text(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

// What the user reads when the web view can't start, and what to do about it.
std::string start_failure_text(HRESULT error) {
    // LoadLibraryW fails with this code when the DLL is absent, and create_webview2_environment
    // passes it on unchanged.
    if (error == HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)) {
        return "O arquivo WebView2Loader.dll não está na pasta do Gastrovia. Instale o "
               "Gastrovia de novo.";
    }
    // This code is read as a missing runtime, and the user is told to install it.
    if (error == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
        return "O Gastrovia precisa do Microsoft Edge WebView2 Runtime, que não está instalado "
               "neste computador. Instale-o e abra o Gastrovia de novo.";
    }
    return "Não consegui abrir a janela do Gastrovia (WebView2): " +
           windows_error_text(static_cast<unsigned long>(error));
}

// Registered with the static window_procedure, which finds the WebView2Window from the window's
// user data.
void register_window_class(WNDPROC procedure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    window_class.lpszClassName = k_window_class;
    RegisterClassExW(&window_class);
}

} // namespace

// The page scripts are stored in the order inject_from adds them: the bridge script first, then
// link interception.
WebView2Window::WebView2Window(const HostConfiguration& configuration, CommandDispatcher commands,
                               const SystemInfo& system, Updater& updater,
                               std::filesystem::path program)
    : BridgeHost(std::move(commands), launch_token(), k_site_origin, BridgeChannel::WebView2),
      m_site(configuration.site, configuration.content_security_policy),
      m_page_scripts{page_script(configuration.backend_url, configuration.publishable_key),
                     std::string(link_interception_script())} {
    register_window_class(window_procedure);
    // Passing this as the creation parameter lets window_procedure store it in the window at
    // WM_NCCREATE.
    m_window = CreateWindowExW(0, k_window_class, to_wide(app::k_window_title).c_str(), k_style,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                               nullptr, GetModuleHandleW(nullptr), this);
    // m_open turns true only after CreateWindowExW returns, so messages sent during creation go to
    // DefWindowProcW.
    m_open = m_window != nullptr;
    // The size is set after creation because GetDpiForWindow needs the window handle to know its
    // scale.
    SIZE size = outer_size(m_window, app::k_window_width, app::k_window_height);
    SetWindowPos(m_window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    // Made after the window because it takes its handle; the facilities added next are registered
    // on the dispatcher held by BridgeHost.
    m_desktop = std::make_unique<WindowsDesktop>(m_window, std::move(program));
    add_standard_facilities(this->commands(), *m_desktop, system, updater);
}

// WM_DESTROY clears m_open, so a window already destroyed by a failure or by the user is not
// destroyed twice.
WebView2Window::~WebView2Window() {
    if (m_open) {
        DestroyWindow(m_window);
    }
}

void WebView2Window::show(const std::filesystem::path& profile_folder) {
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
    SetForegroundWindow(m_window);
    SetFocus(m_window);
    // The lambda captures this, so the window must stay alive until the environment callback has
    // run; in open_window it lives through run.
    auto created = make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
        [this](HRESULT error, ICoreWebView2Environment* environment) {
            return on_environment(error, environment);
        });
    HRESULT started = create_webview2_environment(profile_folder.wstring(),
                                                  site_environment_options().Get(), created.Get());
    // Failures reported at once, such as a missing loader DLL, end here; later failures arrive in
    // on_environment.
    if (FAILED(started)) {
        fail_start(started);
    }
}

int WebView2Window::run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return m_exit_code;
}

// Every path returns S_OK: a failure has already been shown and handled by fail_start.
HRESULT WebView2Window::on_environment(HRESULT error, ICoreWebView2Environment* environment) {
    if (FAILED(error)) {
        fail_start(error);
        return S_OK;
    }
    // Kept for CreateWebResourceResponse in on_resource_requested and for creating the controller.
    m_environment = environment;
    auto created = make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
        [this](HRESULT failure, ICoreWebView2Controller* controller) {
            return on_controller(failure, controller);
        });
    HRESULT started = m_environment->CreateCoreWebView2Controller(m_window, created.Get());
    if (FAILED(started)) {
        fail_start(started);
    }
    return S_OK;
}

HRESULT WebView2Window::on_controller(HRESULT error, ICoreWebView2Controller* controller) {
    // A success with no controller is treated as E_UNEXPECTED so the user still sees a failure.
    if (FAILED(error) || controller == nullptr) {
        fail_start(FAILED(error) ? error : E_UNEXPECTED);
        return S_OK;
    }
    m_controller = controller;
    HRESULT viewed = m_controller->get_CoreWebView2(&m_view);
    if (FAILED(viewed)) {
        fail_start(viewed);
        return S_OK;
    }
    // Handlers are registered before inject_from, which navigates only at its end, so the first
    // page request already finds the resource handler.
    fit_to_window();
    listen_to_view();
    inject_from(0);
    return S_OK;
}

void WebView2Window::listen_to_view() {
    // The same token receives all three registrations and is not kept afterwards.
    EventRegistrationToken registration{};
    // Our scheme is served from the embedded table; nothing else is intercepted.
    std::wstring our_pages = to_wide(k_site_origin) + L"/*";
    m_view->AddWebResourceRequestedFilter(our_pages.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    m_view->add_WebResourceRequested(
        make_handler<ICoreWebView2WebResourceRequestedEventHandler>(
            IID_ICoreWebView2WebResourceRequestedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* arguments) {
                return on_resource_requested(arguments);
            })
            .Get(),
        &registration);
    m_view->add_WebMessageReceived(
        make_handler<ICoreWebView2WebMessageReceivedEventHandler>(
            IID_ICoreWebView2WebMessageReceivedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* arguments) {
                return on_message(arguments);
            })
            .Get(),
        &registration);
    // The program has one window: pages open external addresses through the opener facility,
    // and nothing else gets a window of its own.
    m_view->add_NewWindowRequested(
        make_handler<ICoreWebView2NewWindowRequestedEventHandler>(
            IID_ICoreWebView2NewWindowRequestedEventHandler,
            [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* arguments) {
                return arguments->put_Handled(TRUE);
            })
            .Get(),
        &registration);
}

// The page scripts are added one after the other, and the first page is loaded only once all
// of them are in place: an early page would run without the bridge.
void WebView2Window::inject_from(std::size_t index) {
    // The recursion ends here: with two scripts, inject_from(0) adds the first, its callback calls
    // inject_from(1), and inject_from(2) navigates.
    if (index == m_page_scripts.size()) {
        std::wstring index_page = to_wide(k_site_origin) + L"/index.html";
        m_view->Navigate(index_page.c_str());
        return;
    }
    auto added = make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
        IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
        [this, index](HRESULT error, LPCWSTR) {
            if (FAILED(error)) {
                fail_start(error);
            } else {
                inject_from(index + 1);
            }
            return S_OK;
        });
    // The wide copy lives until the end of the statement, which covers the call.
    HRESULT started = m_view->AddScriptToExecuteOnDocumentCreated(
        to_wide(m_page_scripts[index]).c_str(), added.Get());
    if (FAILED(started)) {
        fail_start(started);
    }
}

HRESULT
WebView2Window::on_resource_requested(ICoreWebView2WebResourceRequestedEventArgs* arguments) {
    ComPtr<ICoreWebView2WebResourceRequest> request;
    LPWSTR address = nullptr;
    // When the request or its address can't be read, no response is set and S_OK is returned.
    if (FAILED(arguments->get_Request(&request)) || FAILED(request->get_Uri(&address))) {
        return S_OK;
    }
    // site_path_of gives no path for an address outside the site origin, which then gets the 404
    // answer below.
    auto path = site_path_of(to_utf8(address), k_site_origin);
    CoTaskMemFree(address);
    SiteResponse page =
        path ? m_site.serve(*path)
             : SiteResponse{404, "text/plain; charset=utf-8", "Página não encontrada.", {}};
    // The stream keeps a copy of the bytes.
    ComPtr<IStream> body;
    body.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(page.body.data()),
                                  static_cast<UINT>(page.body.size())));
    ComPtr<ICoreWebView2WebResourceResponse> response;
    HRESULT made = m_environment->CreateWebResourceResponse(
        body.Get(), page.status, to_wide(reason_phrase(page.status)).c_str(),
        to_wide(site_header_block(page)).c_str(), &response);
    // The error of CreateWebResourceResponse is passed back as the handler's result when the
    // response can't be made.
    return SUCCEEDED(made) ? arguments->put_Response(response.Get()) : made;
}

HRESULT WebView2Window::on_message(ICoreWebView2WebMessageReceivedEventArgs* arguments) {
    LPWSTR message = nullptr;
    // Pages post JSON text; anything else is not a call of ours.
    if (FAILED(arguments->TryGetWebMessageAsString(&message))) {
        return S_OK;
    }
    std::string text = to_utf8(message);
    CoTaskMemFree(message);
    // receive, inherited from BridgeHost, takes over the call from here.
    receive(text);
    return S_OK;
}

// WM_SIZE can arrive before the controller exists; the view is sized once it is made.
void WebView2Window::fit_to_window() {
    if (m_controller == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(m_window, &client);
    m_controller->put_Bounds(client);
}

// Only the first failure is reported: it destroys the window, WM_DESTROY clears m_open, and later
// failures return at once.
void WebView2Window::fail_start(HRESULT error) {
    if (!m_open) {
        return; // already reported and closed
    }
    MessageBoxW(m_window, to_wide(start_failure_text(error)).c_str(),
                to_wide(app::k_product_name).c_str(), MB_OK | MB_ICONERROR);
    // Set before DestroyWindow so the quit message posted in WM_DESTROY carries 1, and run returns
    // it.
    m_exit_code = 1;
    DestroyWindow(m_window);
}

// Returns an empty text while there is no view yet or when the address can't be read.
std::string WebView2Window::current_address_impl() const {
    LPWSTR address = nullptr;
    if (m_view == nullptr || FAILED(m_view->get_Source(&address))) {
        return {};
    }
    std::string text = to_utf8(address);
    CoTaskMemFree(address);
    return text;
}

void WebView2Window::evaluate_script_impl(const std::string& script) {
    if (m_view != nullptr) {
        // No completion handler is given, so the script's result is discarded.
        m_view->ExecuteScript(to_wide(script).c_str(), nullptr);
    }
}

// The heap function belongs to the posted message; handle takes it over and deletes it after
// running it.
void WebView2Window::post_to_window_thread_impl(std::function<void()> work) {
    auto* task = new std::function<void()>(std::move(work));
    if (!PostMessageW(m_window, k_run_posted_work, 0, reinterpret_cast<LPARAM>(task))) {
        delete task; // the window is closed; nobody is left to answer
    }
}

// The thread is detached; open_window ends the process with _Exit, so running threads don't hold
// up the exit.
void WebView2Window::run_in_background_impl(std::function<void()> work) {
    std::thread(std::move(work)).detach();
}

LRESULT CALLBACK WebView2Window::window_procedure(HWND window, UINT message, WPARAM wide,
                                                  LPARAM wide_pointer) {
    // WM_NCCREATE is the first message carrying the creation parameter; storing it here lets every
    // later message find its window object.
    if (message == WM_NCCREATE) {
        auto* creation = reinterpret_cast<CREATESTRUCTW*>(wide_pointer);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<WebView2Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages of the window's creation arrive before the constructor knows its handle.
    if (self == nullptr || !self->m_open) {
        return DefWindowProcW(window, message, wide, wide_pointer);
    }
    return self->handle(message, wide, wide_pointer);
}

LRESULT WebView2Window::handle(UINT message, WPARAM wide, LPARAM wide_pointer) {
    switch (message) {
    // The unique_ptr takes back the pointer posted by post_to_window_thread_impl and deletes the
    // function once it has run.
    case k_run_posted_work: {
        std::unique_ptr<std::function<void()>> task(
            reinterpret_cast<std::function<void()>*>(wide_pointer));
        (*task)();
        return 0;
    }
    case WM_SIZE:
        fit_to_window();
        return 0;
    case WM_MOVE:
        if (m_controller != nullptr) {
            m_controller->NotifyParentWindowPositionChanged();
        }
        return 0;
    case WM_SETFOCUS:
        if (m_controller != nullptr) {
            m_controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        // Recomputed on each request, so the minimum size follows the window's current DPI.
        SIZE minimum = outer_size(m_window, app::k_window_min_width, app::k_window_min_height);
        reinterpret_cast<MINMAXINFO*>(wide_pointer)->ptMinTrackSize = POINT{minimum.cx, minimum.cy};
        return 0;
    }
    case WM_DPICHANGED: {
        // For WM_DPICHANGED the last parameter points to the suggested rectangle for the new
        // scale; applying it keeps the window's logical size on the new monitor.
        const RECT& suggested = *reinterpret_cast<const RECT*>(wide_pointer);
        SetWindowPos(m_window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        // Closes the view, marks the window closed so fail_start and the destructor do nothing
        // more, and posts the quit that makes GetMessageW return 0 in run.
        if (m_controller != nullptr) {
            m_controller->Close();
        }
        m_open = false;
        PostQuitMessage(m_exit_code);
        return 0;
    default:
        return DefWindowProcW(m_window, message, wide, wide_pointer);
    }
}

} // namespace gastrovia
