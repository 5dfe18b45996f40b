#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

namespace gastrovia::http {

// The bytes all request bodies being received and answered may hold at once.
// A body's announced size is reserved before its first byte is read; when
// the budget is spent, further bodies are refused instead of read.
class BodyBudget : public std::enable_shared_from_this<BodyBudget> {
public:
    explicit BodyBudget(std::size_t capacity) : m_capacity(capacity) {}

    // Gives the bytes back when it ends.
    class Reservation {
    public:
        Reservation(std::shared_ptr<BodyBudget> budget, std::size_t bytes)
            : m_budget(std::move(budget)), m_bytes(bytes) {}
        ~Reservation() { m_budget->give_back(m_bytes); }
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;

    private:
        std::shared_ptr<BodyBudget> m_budget;
        std::size_t m_bytes;
    };

    // Null when the bytes do not fit in what is left.
    std::shared_ptr<Reservation> reserve(std::size_t bytes);
    std::size_t reserved() const;

private:
    void give_back(std::size_t bytes);

    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::size_t m_reserved = 0;
};

} // namespace gastrovia::http
