#pragma once
#include <functional>
#include <string>

namespace bw {

/// The event bus that tutorials wait on ("PartAdded", "PartsLibrary:AddingPart", ...).
class EventManager {
public:
    /// Logs "Event Invoke:" + name and tells every listener.
    static void TriggerEvent(const std::string& name);
    /// Adds a receiver of every event name; returns its id for `RemoveListener`.
    static int AddListener(std::function<void(const std::string&)> listener);
    static void RemoveListener(int id);
};

}  // namespace bw
