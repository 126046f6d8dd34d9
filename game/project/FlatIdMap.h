#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bw {

/// A map from 64-bit keys (object ids, record addresses) to object indexes, by open addressing
/// in one flat array. A project of a thousand parts holds about a hundred thousand objects:
/// a node per entry, as the standard maps make, cost more to allocate and free than the
/// records took to read or write. The key kEmpty is reserved.
class FlatIdMap {
public:
    static constexpr uint64_t kEmpty = ~uint64_t{0};

    /// `seed` scatters the keys: a map filled with ids from a file gets one nobody can guess, so
    /// a file cannot pick ids that all land on one slot and make reading it quadratic.
    explicit FlatIdMap(uint64_t seed = 0) : seed_(seed) {}

    /// Room for `entries` without growing.
    void reserve(size_t entries) {
        size_t want = 16;
        while (want < entries * 2) want *= 2;
        if (want > slots_.size()) rehash(want);
    }
    /// The value stored for `key`, or null.
    const uint32_t* find(uint64_t key) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = slot(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (slots_[i].key == kEmpty) return nullptr;
        }
    }
    /// Stores `value` for a new `key`; false (and nothing changed) when the key is present.
    bool insert(uint64_t key, uint32_t value) {
        if ((count_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
        size_t i = slot(key);
        while (slots_[i].key != kEmpty) {
            if (slots_[i].key == key) return false;
            i = (i + 1) & (slots_.size() - 1);
        }
        slots_[i] = {key, value};
        ++count_;
        return true;
    }
    /// Number of keys stored.
    size_t size() const { return count_; }

private:
    size_t slot(uint64_t key) const {
        uint64_t x = key ^ seed_;  // the mixing steps of a well-known 64-bit finaliser
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ull;
        x ^= x >> 33;
        return size_t(x >> shift_);
    }
    void rehash(size_t size) {
        std::vector<Slot> old(size);
        std::swap(old, slots_);
        shift_ = 64;
        for (size_t s = size; s > 1; s >>= 1) --shift_;
        count_ = 0;
        for (const Slot& s : old)
            if (s.key != kEmpty) insert(s.key, s.value);
    }

    // Key and value side by side: a lookup reads one cache line.
    struct Slot {
        uint64_t key = kEmpty;
        uint32_t value = 0;
    };
    std::vector<Slot> slots_;
    size_t count_ = 0;
    int shift_ = 64;
    uint64_t seed_;
};

}  // namespace bw
