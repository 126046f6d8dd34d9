#pragma once
#include <optional>
#include <string>
#include <utility>

namespace bw {

/// Success, or an error text for the player or the log. Expected failures are values.
struct Status {
    std::string error;  ///< empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static Status Ok() { return {}; }
    static Status Fail(std::string e) { return {e.empty() ? std::string("failed") : std::move(e)}; }
};

/// A value or an error text.
template <class T>
struct Result {
    std::optional<T> value;
    std::string error;
    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
    static Result Ok(T v) { return {std::move(v), {}}; }
    static Result Fail(std::string e) { return {std::nullopt, std::move(e)}; }
};

}  // namespace bw
