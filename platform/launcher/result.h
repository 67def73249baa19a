// What a launcher step hands back: its value, or why it failed. A step that needs the caller to
// react differently to different failures says so in its error type, not in a second struct.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace launcher {

// A failure on its way into a Result; tagged so that a Result holding a string can tell its value
// from its error.
template <typename E>
struct Failure {
    E error;
};

template <typename E>
Failure<std::decay_t<E>> failure(E&& error) {
    return {std::forward<E>(error)};
}

template <typename T, typename E = std::string>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <typename F>
    Result(Failure<F> failed) : state_(std::in_place_index<1>, std::move(failed.error)) {}

    explicit operator bool() const { return state_.index() == 0; }

    // Reading the side a Result does not hold throws std::bad_variant_access.
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// A step that only succeeds or fails.
template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <typename F>
    Result(Failure<F> failed) : error_(std::move(failed.error)) {}

    explicit operator bool() const { return !error_.has_value(); }
    const E& error() const { return error_.value(); }

private:
    std::optional<E> error_;
};

}  // namespace launcher
