// STAND-IN FOR TYPE-CHECKING ONLY. This is our own header, not Microsoft's WebView2 SDK header,
// and it is NOT ABI-compatible with it: the interfaces below declare only the methods our
// window calls or implements, under the names and parameter types Microsoft documents, so the
// normal cross build can compile the window (as objects, warnings as errors) and a renamed or
// mistyped call fails there. Nothing compiled against it is ever linked into a program; the
// IIDs are declared and never defined. Builds with -DGASTROVIA_WEBVIEW2_SDK use the SDK's own
// WebView2.h instead.
#pragma once

#include <eventtoken.h>
#include <objidl.h>
#include <windows.h>

// Only the one value the window passes to AddWebResourceRequestedFilter is declared, so the filter
// covers every kind of resource request.
enum COREWEBVIEW2_WEB_RESOURCE_CONTEXT { COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL };
// MoveFocus is called with this reason whenever the host window receives WM_SETFOCUS.
enum COREWEBVIEW2_MOVE_FOCUS_REASON { COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC };

// Declared ahead because the handler interfaces below name these types in their Invoke parameters
// before their own definitions.
struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;

// Our code implements this interface rather than calling it: SchemeRegistration in
// webview2_options.cpp answers every getter and setter for the site's scheme.
struct ICoreWebView2CustomSchemeRegistration : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* secure) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL secure) = 0;
    // The implementation hands back an array and strings that are separate CoTaskMemAlloc blocks,
    // all owned by the caller afterwards.
    virtual HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32 count, LPCWSTR* origins) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* has_authority) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL has_authority) = 0;
};

// Implemented by EnvironmentOptions, which stores each of these four properties and returns copies
// from the getters.
struct ICoreWebView2EnvironmentOptions : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) = 0;
};

// Kept as its own interface: EnvironmentOptions derives from both options interfaces, and
// QueryInterface with IID_ICoreWebView2EnvironmentOptions4 on it reaches this part, which lists
// the one scheme registration.
struct ICoreWebView2EnvironmentOptions4 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCustomSchemeRegistrations(
        UINT32* count, ICoreWebView2CustomSchemeRegistration*** registrations) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCustomSchemeRegistrations(
        UINT32 count, ICoreWebView2CustomSchemeRegistration** registrations) = 0;
};

// Only the address is read: on_resource_requested turns it into a site path, or answers 404 when
// it lies outside the site origin.
struct ICoreWebView2WebResourceRequest : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
};

// Never called into: a response is made by CreateWebResourceResponse and passed straight to
// put_Response.
struct ICoreWebView2WebResourceResponse : IUnknown {};

struct ICoreWebView2WebResourceRequestedEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) = 0;
};

// The window reads messages only as strings; when this fails the message is dropped and the
// handler still returns S_OK.
struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* message) = 0;
};

// Setting Handled to TRUE without supplying a view is how the window refuses every request for a
// new window.
struct ICoreWebView2NewWindowRequestedEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
};

// Each handler interface has a single Invoke; make_handler takes its parameter list from
// decltype(&Interface::Invoke), so these signatures fix the parameters of the lambdas passed to
// it.
struct ICoreWebView2WebResourceRequestedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2WebResourceRequestedEventArgs* args) = 0;
};

struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};

struct ICoreWebView2NewWindowRequestedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2NewWindowRequestedEventArgs* args) = 0;
};

// Called once per page script; on success inject_from moves on to the next script, on failure the
// start is abandoned.
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error, LPCWSTR id) = 0;
};

struct ICoreWebView2ExecuteScriptCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error, LPCWSTR result_json) = 0;
};

// Receives the result of CreateCoreWebView2EnvironmentWithOptions; WebView2Window::on_environment
// continues from here.
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error,
                                             ICoreWebView2Environment* environment) = 0;
};

struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error,
                                             ICoreWebView2Controller* controller) = 0;
};

// get_Source hands back a string that current_address_impl frees with CoTaskMemFree after
// converting it.
struct ICoreWebView2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    ExecuteScript(LPCWSTR script, ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR script,
        ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(
        LPCWSTR const uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT const context) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(
        ICoreWebView2WebResourceRequestedEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(
        ICoreWebView2WebMessageReceivedEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_NewWindowRequested(
        ICoreWebView2NewWindowRequestedEventHandler* handler, EventRegistrationToken* token) = 0;
};

// The window sizes the view with put_Bounds on WM_SIZE, forwards moves and focus, and calls Close
// on WM_DESTROY.
struct ICoreWebView2Controller : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** view) = 0;
};

// CreateWebResourceResponse takes the status, its reason phrase and all headers as one block of
// text, plus the body as a stream.
struct ICoreWebView2Environment : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                              ICoreWebView2WebResourceResponse** response) = 0;
};

// ComObject::QueryInterface compares requested IIDs against these, so each handler must be built
// with the IID matching its own interface.
extern "C" const IID IID_ICoreWebView2CustomSchemeRegistration;
extern "C" const IID IID_ICoreWebView2EnvironmentOptions;
extern "C" const IID IID_ICoreWebView2EnvironmentOptions4;
extern "C" const IID IID_ICoreWebView2WebResourceRequestedEventHandler;
extern "C" const IID IID_ICoreWebView2WebMessageReceivedEventHandler;
extern "C" const IID IID_ICoreWebView2NewWindowRequestedEventHandler;
extern "C" const IID IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler;
extern "C" const IID IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;
extern "C" const IID IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler;

// Called only through a pointer from GetProcAddress in webview2_loader.cpp; this declaration gives
// that pointer its type through decltype.
extern "C" HRESULT STDMETHODCALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR browser_folder, PCWSTR user_data_folder, ICoreWebView2EnvironmentOptions* options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* created);
