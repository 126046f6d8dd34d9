/*
 * Keeps two generations of named screen rectangles, the frame being drawn and the one before.
 * Lookups made before a control is redrawn therefore still find it, at its former place.
 */
#include "engine/ui/ControlRects.h"

namespace bw {

ControlRects& ControlRects::shared() {
    static ControlRects r;
    return r;
}

void ControlRects::Register(const std::string& name, Vector2 min, Vector2 size, Vector2 pivot) {
    current_[name] = ControlRect{min, size, pivot};
}

std::optional<ControlRect> ControlRects::Find(const std::string& name) const {
    if (auto it = current_.find(name); it != current_.end()) return it->second;
    if (auto it = previous_.find(name); it != previous_.end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> ControlRects::Names() const {
    // The map both sorts and removes duplicates: A, B before and B, C now give A, B, C.
    std::map<std::string, bool> all;
    for (auto& [n, r] : previous_) all[n] = true;
    for (auto& [n, r] : current_) all[n] = true;
    std::vector<std::string> out;
    for (auto& [n, b] : all) out.push_back(n);
    return out;
}

void ControlRects::BeginFrame() {
    previous_ = std::move(current_);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    current_.clear();
}

void ControlRects::Clear() {
    current_.clear();
    previous_.clear();
}

}  // namespace bw
