#pragma once

#include <array>
#include <atomic>
#include <windows.h>

namespace gastrovia {

// COM interfaces have no virtual destructor by design: an object is deleted by its own Release,
// never through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Reference counting and QueryInterface for a COM object of ours that implements `Interfaces`
// (each derived from IUnknown), named by `ids` in the same order. Objects live on the heap,
// start with one reference and delete themselves when the last one is released.
template <typename... Interfaces> class ComObject : public Interfaces... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID requested, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        std::size_t index = 0;
        bool found = ((IsEqualIID(requested, m_ids[index++]) &&
                       (*object = static_cast<Interfaces*>(this), true)) ||
                      ...);
        if (!found && IsEqualIID(requested, IID_IUnknown)) {
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        }
        if (*object == nullptr) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    explicit ComObject(std::array<IID, sizeof...(Interfaces)> ids) : m_ids(ids) {}
    virtual ~ComObject() = default;

private:
    template <typename Head, typename...> struct FirstOf { using Type = Head; };
    using First = typename FirstOf<Interfaces...>::Type;

    std::array<IID, sizeof...(Interfaces)> m_ids;
    std::atomic<ULONG> m_references{1};
};
#pragma GCC diagnostic pop

} // namespace gastrovia
