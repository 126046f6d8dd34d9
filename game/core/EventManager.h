#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace bw {

/// The event bus through which the library, the editor and the settings panel announce what the
/// player did ("PartAdded", "PartsLibrary:AddingPart", "PartSelected:" + name, ...), so that
/// tutorials can wait for it. One per scene; the static calls find it.
class EventManager : public Component {
public:
    /// The live manager, or null.
    static EventManager* instance;

    /// Listeners by event name, each with the id `StartListening` gave it.
    std::map<std::string, std::vector<std::pair<int, std::function<void()>>>> eventDictionary;
    /// The last text given to `LogMessage`.
    std::string lastMsg;

    /// Adds a listener to the event `eventName`; returns its id for `StopListening` (0 when the
    /// scene has no manager).
    static int StartListening(const std::string& eventName, std::function<void()> listener);
    /// Removes that listener; the event name goes once nobody listens to it.
    static void StopListening(const std::string& eventName, int id);
    /// When the name has listeners: logs "Event Invoke:" + name and calls them. Every name raised
    /// is also kept for `TakeRaised` and told to the watchers of `AddListener`.
    static void TriggerEvent(const std::string& eventName);
    /// Logs "DM:" + msg.
    static void LogMessage(const std::string& msg);

    /// Adds a watcher of every event name (works without a manager); returns its id.
    static int AddListener(std::function<void(const std::string&)> listener);
    static void RemoveListener(int id);
    /// The names raised since the last call, oldest first (the newest 1,000 are kept).
    static std::vector<std::string> TakeRaised();

    /// The manager of the scene; logs that one is needed when there is none.
    static EventManager* Get();

    void Awake() override;
    void OnDestroy() override;
    ~EventManager() override;
};

}  // namespace bw
