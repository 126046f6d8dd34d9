/*
 * Keeps registrations in a vector and finds them through a map from library number to vector
 * position. Add updates both together, since erasing shifts positions. Pointers from Find and
 * Kinds hold only until the next Add or Clear.
 */
#include "game/core/PartKindRegistry.h"

#include <algorithm>
#include <set>

#include "engine/platform/Log.h"

namespace bw {

PartKindRegistry& PartKindRegistry::Shared() {
    static PartKindRegistry registry;
    return registry;
}

bool PartKindRegistry::Add(PartKind kind) {
    // Every number is checked before anything changes, so a refusal leaves the registry intact.
    for (int n : kind.numbers)
        if (auto it = byNumber_.find(n);
            it != byNumber_.end() && kinds_[it->second].kind != kind.kind) {
            Log::Line("Part number " + std::to_string(n) + " is made by " +
                      kinds_[it->second].kind + ", not by " + kind.kind + "; builder refused");
            return false;
        }
    // A number registered again leaves its earlier registration; one left with no number goes.
    for (int n : kind.numbers)
        if (auto it = byNumber_.find(n); it != byNumber_.end()) {
            auto& old = kinds_[it->second].numbers;
            old.erase(std::remove(old.begin(), old.end(), n), old.end());
            byNumber_.erase(it);
        }
    kinds_.erase(std::remove_if(kinds_.begin(), kinds_.end(),
                                [](const PartKind& k) { return k.numbers.empty(); }),
                 kinds_.end());
    // Without numbers nothing was removed above, so the map's positions still hold.
    if (kind.numbers.empty()) return true;
    kinds_.push_back(std::move(kind));
    // Re-registering A {1,2} beside B {3} moves B from position 1 to 0 and puts A at 1, so all
    // positions are rebuilt.
    byNumber_.clear();
    for (size_t i = 0; i < kinds_.size(); ++i)
        for (int n : kinds_[i].numbers) byNumber_[n] = i;
    return true;
}

const PartKind* PartKindRegistry::Find(const std::string& kind, int index) const {
    auto it = byNumber_.find(index);
    if (it == byNumber_.end()) return nullptr;
    const PartKind& k = kinds_[it->second];
    return k.kind == kind ? &k : nullptr;
}

std::vector<const PartKind*> PartKindRegistry::Kinds() const {
    std::vector<const PartKind*> out;
    std::set<size_t> seen;
    // Numbers ascend here, so a kind with {5,2} is placed by 2 and skipped at 5.
    for (const auto& [n, i] : byNumber_)
        if (seen.insert(i).second) out.push_back(&kinds_[i]);
    return out;
}

void PartKindRegistry::Clear() {
    kinds_.clear();
    byNumber_.clear();
}

}  // namespace bw
