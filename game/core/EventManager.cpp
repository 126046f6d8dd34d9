#include "game/core/EventManager.h"

#include <map>

#include "engine/platform/Log.h"

namespace bw {

namespace {
struct Listeners {
    std::map<int, std::function<void(const std::string&)>> byId;
    int next = 1;
};
Listeners& listeners() {
    static Listeners l;
    return l;
}
}  // namespace

void EventManager::TriggerEvent(const std::string& name) {
    Log::Line("Event Invoke:" + name);
    // A listener may remove itself while being told: walk a copy.
    auto copy = listeners().byId;
    for (auto& [id, fn] : copy)
        if (fn) fn(name);
}

int EventManager::AddListener(std::function<void(const std::string&)> listener) {
    int id = listeners().next++;
    listeners().byId[id] = std::move(listener);
    return id;
}

void EventManager::RemoveListener(int id) { listeners().byId.erase(id); }

}  // namespace bw
