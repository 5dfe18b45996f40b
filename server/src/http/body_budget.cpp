/*
 * Tracks reserved body bytes under a mutex; each Reservation returns its bytes when its last owner
 * releases it.
 */
#include "http/body_budget.h"

namespace gastrovia::http {

std::shared_ptr<BodyBudget::Reservation> BodyBudget::reserve(std::size_t bytes) {
    {
        std::lock_guard lock(m_mutex);
        // Subtracting keeps reserved at or below capacity without overflow. With capacity 100 and
        // 70 reserved, 40 is refused and 30 fits.
        if (bytes > m_capacity - m_reserved) {
            return nullptr;
        }
        m_reserved += bytes;
    }
    // shared_from_this requires the budget to be owned by a shared_ptr. Each reservation keeps the
    // budget alive until it gives back.
    return std::make_shared<Reservation>(shared_from_this(), bytes);
}

std::size_t BodyBudget::reserved() const {
    std::lock_guard lock(m_mutex);
    return m_reserved;
}

void BodyBudget::give_back(std::size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_reserved -= bytes;
}

} // namespace gastrovia::http
