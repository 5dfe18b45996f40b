#pragma once

#include "com_object.h"

#include <functional>
#include <utility>
#include <wrl/client.h>

namespace gastrovia {

template <typename Interface, typename Invoke> class ComHandler;

// A WebView2 completion or event handler that calls a C++ function with Invoke's arguments.
// WebView2 keeps a reference as long as it may call.
template <typename Interface, typename... Arguments>
class ComHandler<Interface, HRESULT (Interface::*)(Arguments...)> final
    : public ComObject<Interface> {
public:
    using Function = std::function<HRESULT(Arguments...)>;

    ComHandler(const IID& id, Function function)
        : ComObject<Interface>({id}), m_function(std::move(function)) {}

    HRESULT STDMETHODCALLTYPE Invoke(Arguments... arguments) override {
        return m_function(arguments...);
    }

private:
    Function m_function;
};

// `make_handler<ICoreWebView2WebMessageReceivedEventHandler>(IID_…, lambda)`.
template <typename Interface, typename Function>
Microsoft::WRL::ComPtr<Interface> make_handler(const IID& id, Function function) {
    Microsoft::WRL::ComPtr<Interface> handler;
    handler.Attach(
        new ComHandler<Interface, decltype(&Interface::Invoke)>(id, std::move(function)));
    return handler;
}

} // namespace gastrovia
