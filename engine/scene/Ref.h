#pragma once
#include <memory>

namespace bw {

/// Base of everything a `Ref` can point at: holds the token that dies with the target.
class Trackable {
public:
    Trackable() : alive_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;
    std::weak_ptr<const void> aliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

/// A weak, checked handle to an object or component: reads as null once the scene has removed
/// its target. Keep these, never raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) alive_ = static_cast<const Trackable*>(p)->aliveToken();
    }
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    /// True when it was set and its target has since been removed.
    bool expired() const { return ptr_ && alive_.expired(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace bw
