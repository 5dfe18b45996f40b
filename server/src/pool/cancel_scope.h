#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace gastrovia::pool {

// Lets one request's database work be stopped from another thread, when its
// client has gone away. While a scope is entered on a worker thread, every
// connection leased there registers how to cancel its running statement,
// until the lease ends; cancel() then stops them all.
class CancelScope {
public:
    using Canceller = std::function<void()>;

    // Makes the scope the current one of this thread until destroyed.
    class Enter {
    public:
        explicit Enter(CancelScope& scope);
        ~Enter();
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;

    private:
        CancelScope* m_previous;
    };

    // The scope entered on this thread, or null outside any request.
    static CancelScope* current();

    // Registers a canceller; returns its key for forget().
    std::uint64_t on_cancel(Canceller canceller);
    // Once forget() returns the canceller is never called again.
    void forget(std::uint64_t key);
    // Calls every registered canceller; later registrations are not called.
    void cancel();
    bool cancelled() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::uint64_t, Canceller> m_cancellers;
    std::uint64_t m_next_key = 1;
    bool m_cancelled = false;
};

} // namespace gastrovia::pool
