/*
 * Keeps a collider count for each body, keyed by address, beside a Ref that tells whether the body
 * still exists.
 */
#include "game/parts/common/BodiesInside.h"

#include "engine/physics2d/Rigidbody2D.h"

namespace bw {

void BodiesInside::Enter(Rigidbody2D& body) {
    Inside& in = inside_[&body];
    in.body = &body;
    ++in.colliders;
}

void BodiesInside::Exit(const Rigidbody2D& body) {
    auto it = inside_.find(&body);
    // With two colliders inside, the first exit leaves 1 and the second erases the entry; an
    // unknown body is ignored.
    if (it != inside_.end() && --it->second.colliders <= 0) inside_.erase(it);
}

bool BodiesInside::Contains(const Rigidbody2D& body) const {
    auto it = inside_.find(&body);
    return it != inside_.end() && it->second.body;
}

std::vector<Rigidbody2D*> BodiesInside::Bodies() {
    std::vector<Rigidbody2D*> out;
    for (auto it = inside_.begin(); it != inside_.end();) {
        if (Rigidbody2D* b = it->second.body.get()) {
            out.push_back(b);
            ++it;
        } else {
            // Erasing yields the next iterator, so only the other branch advances.
            it = inside_.erase(it);
        }
    }
    return out;
}

size_t BodiesInside::Count() const {
    size_t n = 0;
    for (auto& [key, in] : inside_)
        if (in.body) ++n;
    return n;
}

}  // namespace bw
