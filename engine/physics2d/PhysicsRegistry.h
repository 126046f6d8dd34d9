#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace bw {

/// The components of one kind the physics system steps, in registration order. Adding and
/// removing are constant time (a removal leaves a hole that the next read closes), so building or
/// clearing a world of many parts stays linear.
template <class T>
class PhysicsRegistry {
public:
    void Add(T* p) {
        if (!p || index_.count(p)) return;
        index_.emplace(p, items_.size());
        items_.push_back(p);
    }
    void Remove(T* p) {
        auto it = index_.find(p);
        if (it == index_.end()) return;
        items_[it->second] = nullptr;
        index_.erase(it);
        ++holes_;
    }
    /// Live entries in registration order. An entry removed while the caller walks the list
    /// reads as null, so loops skip nulls.
    const std::vector<T*>& items() {
        if (holes_) Compact();
        return items_;
    }
    /// A copy, for loops whose steps may add or remove entries.
    std::vector<T*> snapshot() { return items(); }
    size_t size() const { return index_.size(); }

private:
    void Compact() {
        size_t w = 0;
        for (T* p : items_)
            if (p) {
                index_[p] = w;
                items_[w++] = p;
            }
        items_.resize(w);
        holes_ = 0;
    }
    std::vector<T*> items_;
    std::unordered_map<T*, size_t> index_;
    size_t holes_ = 0;
};

}  // namespace bw
