#pragma once
#include <cstddef>
#include <memory>

#include "game/records/SerializableVector2.h"

namespace bw {

/// A saved two-component vector kept inside the record that owns it, read and written like the
/// shared vector record it stands for: `->x`, `*v`, a null test, assignment of a shared record or
/// of nullptr. A setting carries three of these; holding them in place instead of as three
/// separate shared records keeps large worlds and their undo steps small.
/// Copies are independent values: two records never share one.
class InlineVector2 {
public:
    /// Absent (null).
    InlineVector2() = default;
    InlineVector2(std::nullptr_t) {}
    /// Present, holding (x, y).
    InlineVector2(float x, float y) : v_(x, y), present_(true) {}
    /// Present with the record's value, or absent for a null record.
    InlineVector2(const std::shared_ptr<SerializableVector2>& r) {
        if (r) *this = *r;
    }
    InlineVector2(const SerializableVector2& r) : v_(r.x, r.y), present_(true) {}

    explicit operator bool() const { return present_; }
    bool operator==(std::nullptr_t) const { return !present_; }
    /// The vector, or null when absent.
    SerializableVector2* get() { return present_ ? &v_ : nullptr; }
    const SerializableVector2* get() const { return present_ ? &v_ : nullptr; }
    // Reading an absent vector reads (0, 0), as a record made for it would.
    SerializableVector2* operator->() { return &v_; }
    const SerializableVector2* operator->() const { return &v_; }
    SerializableVector2& operator*() { return v_; }
    const SerializableVector2& operator*() const { return v_; }
    /// A new shared record with the value, or null when absent.
    std::shared_ptr<SerializableVector2> MakeCopy() const {
        return present_ ? v_.MakeCopy() : nullptr;
    }

private:
    SerializableVector2 v_;
    bool present_ = false;
};

}  // namespace bw
