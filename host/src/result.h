#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace gastrovia {

// A failure whose text reaches the user unchanged (the pages show it as is).
struct Failure {
    std::string text;
};

inline Failure fail(std::string text) {
    return Failure{std::move(text)};
}

// The value of an operation that has nothing to answer.
struct Done {};

// The outcome of an operation at a boundary: a value, or the text that says what went wrong.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<0>(m_state); }
    const T& value() const { return std::get<0>(m_state); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::string& error() const { return std::get<1>(m_state).text; }
    Failure failure() const { return std::get<1>(m_state); }

private:
    std::variant<T, Failure> m_state;
};

// The first failure among several results, for operations that need them all.
template <typename... Results> std::optional<Failure> first_failure(const Results&... results) {
    std::optional<Failure> found;
    auto note = [&found](const auto& result) {
        if (!found && !result.ok()) {
            found = result.failure();
        }
    };
    (note(results), ...);
    return found;
}

} // namespace gastrovia
