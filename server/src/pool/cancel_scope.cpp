#include "pool/cancel_scope.h"

namespace gastrovia::pool {
namespace {

thread_local CancelScope* t_current = nullptr;

} // namespace

CancelScope::Enter::Enter(CancelScope& scope) : m_previous(t_current) {
    t_current = &scope;
}

CancelScope::Enter::~Enter() {
    t_current = m_previous;
}

CancelScope* CancelScope::current() {
    return t_current;
}

std::uint64_t CancelScope::on_cancel(Canceller canceller) {
    std::lock_guard lock(m_mutex);
    auto key = m_next_key++;
    m_cancellers.emplace(key, std::move(canceller));
    return key;
}

void CancelScope::forget(std::uint64_t key) {
    std::lock_guard lock(m_mutex);
    m_cancellers.erase(key);
}

void CancelScope::cancel() {
    // Called under the lock, so a lease cannot hand its connection back to
    // the pool (and to another request) while its statement is being stopped.
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    for (auto& [key, canceller] : m_cancellers) {
        canceller();
    }
}

bool CancelScope::cancelled() const {
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

} // namespace gastrovia::pool
