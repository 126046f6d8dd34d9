/*
 * Delivers named events in two ways: to the listeners of one name, which belong to the live
 * manager, and to watchers of all names, which sit in a store shared by the whole process and need
 * no manager. `TriggerEvent` first records the name, then copies the matching listeners and the
 * watchers, and calls the listeners before the watchers. Listeners are lost with their manager;
 * watchers and recorded names stay until they are removed or taken.
 */
#include "game/core/EventManager.h"

#include <algorithm>
#include <deque>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

EventManager* EventManager::instance = nullptr;

namespace {

constexpr size_t kRaisedKept = 1000;

// Watchers of every event and the names raised: they outlive any one scene's manager so that
// the automation console and tests see events even where no manager was set up.
struct Watchers {
    std::map<int, std::function<void(const std::string&)>> byId;
    int next = 1;
    std::deque<std::string> raised;
};
Watchers& watchers() {
    static Watchers w;
    return w;
}

// Shared by successive managers and not reset, so an id kept from an old scene cannot remove a
// listener of a new one. It starts at 1 because 0 means that nothing was added.
int gNextListener = 1;

}  // namespace

void EventManager::Awake() {
    // A second manager destroys its own object and leaves `instance` alone, so listeners already
    // added to the first keep working.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void EventManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

EventManager::~EventManager() {
    // Same test as in `OnDestroy`, so `instance` does not dangle if the manager is deleted without
    // that call.
    if (instance == this) instance = nullptr;
}

EventManager* EventManager::Get() {
    if (!instance) Log::Line("There needs to be one active EventManager in the scene");
    return instance;
}

int EventManager::StartListening(const std::string& eventName, std::function<void()> listener) {
    EventManager* m = Get();
    if (!m || !listener) return 0;
    int id = gNextListener++;
    m->eventDictionary[eventName].emplace_back(id, std::move(listener));
    return id;
}

void EventManager::StopListening(const std::string& eventName, int id) {
    // Quietly nothing when the manager has gone already (scene teardown).
    EventManager* m = instance;
    if (!m) return;
    auto it = m->eventDictionary.find(eventName);
    if (it == m->eventDictionary.end()) return;
    auto& list = it->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const auto& l) { return l.first == id; }),
        list.end());
    if (list.empty()) m->eventDictionary.erase(it);
}

void EventManager::TriggerEvent(const std::string& eventName) {
    Watchers& w = watchers();
    w.raised.push_back(eventName);
    if (w.raised.size() > kRaisedKept) w.raised.pop_front();

    std::vector<std::function<void()>> calls;
    if (EventManager* m = Get()) {
        auto it = m->eventDictionary.find(eventName);
        if (it != m->eventDictionary.end())
            for (auto& [id, fn] : it->second) calls.push_back(fn);
    }
    // With nobody to tell, the name is recorded but not logged.
    if (calls.empty() && w.byId.empty()) return;
    Log::Line("Event Invoke:" + eventName);
    // Copies: a listener may stop listening, or start, while being told.
    auto watching = w.byId;
    // A listener that an earlier one removes during this loop is still called this once.
    for (auto& fn : calls) fn();
    for (auto& [id, fn] : watching)
        if (fn) fn(eventName);
}

void EventManager::LogMessage(const std::string& msg) {
    if (instance) instance->lastMsg = msg;
    Log::Line("DM:" + msg);
}

int EventManager::AddListener(std::function<void(const std::string&)> listener) {
    Watchers& w = watchers();
    int id = w.next++;
    w.byId[id] = std::move(listener);
    return id;
}

void EventManager::RemoveListener(int id) { watchers().byId.erase(id); }

std::vector<std::string> EventManager::TakeRaised() {
    Watchers& w = watchers();
    std::vector<std::string> out(w.raised.begin(), w.raised.end());
    w.raised.clear();
    return out;
}

}  // namespace bw
