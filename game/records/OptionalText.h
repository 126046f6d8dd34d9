#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bw {

/// A text that may be absent, set and read like `std::optional<std::string>` (test, `*`, `->`,
/// `value_or`, comparisons, assignment of texts or of nullopt). The text itself cannot be changed
/// in place: assigning replaces it. Copies share one string, so the copies that undo steps and
/// duplicates make of a record's texts cost a pointer each.
class OptionalText {
public:
    OptionalText() = default;
    OptionalText(std::nullopt_t) {}
    OptionalText(const char* s) {
        if (s) p_ = std::make_shared<const std::string>(s);
    }
    OptionalText(std::string_view s) : p_(std::make_shared<const std::string>(s)) {}
    OptionalText(std::string s) : p_(std::make_shared<const std::string>(std::move(s))) {}
    OptionalText(const std::optional<std::string>& s) {
        if (s) p_ = std::make_shared<const std::string>(*s);
    }

    bool has_value() const { return p_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    const std::string& operator*() const { return *p_; }
    const std::string* operator->() const { return p_.get(); }
    const std::string& value() const {
        if (!p_) throw std::bad_optional_access();
        return *p_;
    }
    std::string value_or(std::string_view absent) const { return p_ ? *p_ : std::string(absent); }
    void reset() { p_.reset(); }
    /// The same text as a standard optional (a copy).
    operator std::optional<std::string>() const {
        return p_ ? std::optional<std::string>(*p_) : std::nullopt;
    }

    friend bool operator==(const OptionalText& a, const OptionalText& b) {
        if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
        return a.p_ == b.p_ || *a.p_ == *b.p_;
    }
    friend bool operator==(const OptionalText& a, const std::optional<std::string>& b) {
        if (!a.p_ || !b) return !a.p_ && !b;
        return *a.p_ == *b;
    }
    friend bool operator==(const OptionalText& a, std::nullopt_t) { return !a.p_; }
    friend bool operator==(const OptionalText& a, const std::string& b) {
        return a.p_ && *a.p_ == b;
    }
    friend bool operator==(const OptionalText& a, std::string_view b) { return a.p_ && *a.p_ == b; }
    friend bool operator==(const OptionalText& a, const char* b) { return a.p_ && b && *a.p_ == b; }

private:
    std::shared_ptr<const std::string> p_;
};

}  // namespace bw
