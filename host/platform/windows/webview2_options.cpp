/*
 * Builds the COM object passed as options when the WebView2 environment is created.
 * EnvironmentOptions implements both options interfaces over one reference count, keeps the plain
 * properties as wide strings and flags, and owns one SchemeRegistration that describes the site
 * scheme as secure, with an authority, and reachable from k_site_origin. Getters hand out copies
 * in CoTaskMemAlloc memory made by task_memory_copy, so each call gives the caller a new block.
 * site_environment_options returns the object holding its single starting reference.
 */
#include "webview2_options.h"

#include "com_object.h"
#include "site/site_address.h"
#include "windows_text.h"

#include <cstring>
#include <string>
#include <vector>

namespace gastrovia {
namespace {

using Microsoft::WRL::ComPtr;

// WebView2 frees the texts its getters receive with CoTaskMemFree.
LPWSTR task_memory_copy(const std::wstring& text) {
    // The size includes the terminating null: L"abc" asks for 4 wide characters, 8 bytes, and the
    // whole block including the null is copied.
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy != nullptr) {
        std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    return copy;
}

// Returns E_POINTER for a null destination, and E_OUTOFMEMORY with *value left null when the copy
// can't be allocated.
HRESULT give_text(const std::wstring& text, LPWSTR* value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = task_memory_copy(text);
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT give_flag(BOOL flag, BOOL* value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = flag;
    return S_OK;
}

class SchemeRegistration final : public ComObject<ICoreWebView2CustomSchemeRegistration> {
public:
    // The allowed origins start as the site origin alone; the scheme name is not stored and is
    // rebuilt from k_site_scheme on each call.
    SchemeRegistration()
        : ComObject({IID_ICoreWebView2CustomSchemeRegistration}), m_allowed_origins{
                                                                      to_wide(k_site_origin)} {}

    HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) override {
        return give_text(to_wide(k_site_scheme), name);
    }
    HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* secure) override {
        return give_flag(m_secure, secure);
    }
    HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL secure) override {
        m_secure = secure;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override {
        if (count == nullptr || origins == nullptr) {
            return E_POINTER;
        }
        // The array and each string in it are separate CoTaskMemAlloc blocks, all handed to the
        // caller.
        auto* list =
            static_cast<LPWSTR*>(CoTaskMemAlloc(m_allowed_origins.size() * sizeof(LPWSTR)));
        if (list == nullptr) {
            return E_OUTOFMEMORY;
        }
        for (std::size_t index = 0; index < m_allowed_origins.size(); ++index) {
            list[index] = task_memory_copy(m_allowed_origins[index]);
        }
        *count = static_cast<UINT32>(m_allowed_origins.size());
        *origins = list;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32 count, LPCWSTR* origins) override {
        // Replaces the whole list with copies of the given strings; a count of zero leaves it
        // empty.
        m_allowed_origins.assign(origins, origins + count);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* has_authority) override {
        return give_flag(m_has_authority, has_authority);
    }
    HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL has_authority) override {
        m_has_authority = has_authority;
        return S_OK;
    }

private:
    // Secure like https (local storage, crypto), with a host, and fetched by our pages only.
    BOOL m_secure = TRUE;
    BOOL m_has_authority = TRUE;
    std::vector<std::wstring> m_allowed_origins;
};

// The oldest WebView2 Runtime that registers custom schemes.
constexpr const wchar_t* k_oldest_runtime = L"112.0.1722.39";

class EnvironmentOptions final
    : public ComObject<ICoreWebView2EnvironmentOptions, ICoreWebView2EnvironmentOptions4> {
public:
    EnvironmentOptions()
        : ComObject({IID_ICoreWebView2EnvironmentOptions, IID_ICoreWebView2EnvironmentOptions4}) {
        // Attach adopts the registration's starting reference without adding one, so m_schemes
        // holds the only reference.
        m_schemes.Attach(new SchemeRegistration());
    }

    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
        return give_text(m_arguments, value);
    }
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override {
        // A null value clears the stored text instead of failing.
        m_arguments = value != nullptr ? value : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override {
        return give_text(m_language, value);
    }
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override {
        m_language = value != nullptr ? value : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
        return give_text(m_runtime_version, value);
    }
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override {
        // A null puts back the oldest runtime version rather than leaving the target empty.
        m_runtime_version = value != nullptr ? value : k_oldest_runtime;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
        return give_flag(m_single_sign_on, allow);
    }
    HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override {
        m_single_sign_on = allow;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetCustomSchemeRegistrations(
        UINT32* count, ICoreWebView2CustomSchemeRegistration*** registrations) override {
        if (count == nullptr || registrations == nullptr) {
            return E_POINTER;
        }
        auto* list = static_cast<ICoreWebView2CustomSchemeRegistration**>(
            CoTaskMemAlloc(sizeof(ICoreWebView2CustomSchemeRegistration*)));
        if (list == nullptr) {
            return E_OUTOFMEMORY;
        }
        // The extra reference belongs to the caller along with the one-element array; m_schemes
        // keeps its own.
        list[0] = m_schemes.Get();
        list[0]->AddRef();
        *count = 1;
        *registrations = list;
        return S_OK;
    }
    // Our scheme is the only one this program registers.
    HRESULT STDMETHODCALLTYPE
    SetCustomSchemeRegistrations(UINT32, ICoreWebView2CustomSchemeRegistration**) override {
        return E_NOTIMPL;
    }

private:
    std::wstring m_arguments;
    std::wstring m_language;
    std::wstring m_runtime_version = k_oldest_runtime;
    BOOL m_single_sign_on = FALSE;
    ComPtr<ICoreWebView2CustomSchemeRegistration> m_schemes;
};

} // namespace

// Attach takes over the starting reference, and returning the ComPtr moves it to the caller.
ComPtr<ICoreWebView2EnvironmentOptions> site_environment_options() {
    ComPtr<ICoreWebView2EnvironmentOptions> options;
    options.Attach(new EnvironmentOptions());
    return options;
}

} // namespace gastrovia
