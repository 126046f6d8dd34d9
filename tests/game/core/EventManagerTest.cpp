/*
 * Checks named events sent through EventManager's static calls, which act on the one manager
 * component living in the scene. StartListening returns an id that StopListening needs along with
 * the name, and TriggerEvent calls the listeners of that name. Raised names are also recorded,
 * heard or not, until TakeRaised collects them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest() {
        manager = scene.CreateObject("Events")->AddComponent<EventManager>();
        // The record of raised names is static and may hold names from an earlier test, so it is
        // emptied here.
        EventManager::TakeRaised();
    }
    Scene scene;
    EventManager* manager = nullptr;
    test::LogCapture log;
};

TEST_F(EventManagerTest, ListenersHearTheirEventWithOneLogLine) {
    int added = 0, other = 0;
    int id = EventManager::StartListening("PartAdded", [&] { ++added; });
    EventManager::StartListening("PartsLibrary:AddingPart", [&] { ++other; });
    EventManager::TriggerEvent("PartAdded");
    EXPECT_EQ(added, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Event Invoke:PartAdded"});

    // Nobody listens to this name: nothing is logged.
    EventManager::TriggerEvent("PartSelected:Wheel");
    EXPECT_EQ(log.lines.size(), 1u);

    EventManager::StopListening("PartAdded", id);
    EventManager::TriggerEvent("PartAdded");
    EXPECT_EQ(added, 1);
    // Removing the last listener drops the whole entry, so the name no longer counts as listened
    // to.
    EXPECT_EQ(manager->eventDictionary.count("PartAdded"), 0u);
    // The record keeps order and repeats, and includes both triggers that nobody heard. Taking it
    // leaves it empty.
    EXPECT_EQ(EventManager::TakeRaised(),
              (std::vector<std::string>{"PartAdded", "PartSelected:Wheel", "PartAdded"}));
    EXPECT_TRUE(EventManager::TakeRaised().empty());
}

TEST_F(EventManagerTest, StoppingOneListenerKeepsTheOthersOfTheEvent) {
    int a = 0, b = 0;
    int idA = EventManager::StartListening("PartAdded", [&] { ++a; });
    EventManager::StartListening("PartAdded", [&] { ++b; });
    EventManager::StopListening("PartAdded", idA);
    EventManager::TriggerEvent("PartAdded");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(EventManagerTest, AListenerMayStopListeningWhileBeingTold) {
    int calls = 0, id = 0;
    // id is captured by reference because it gets its value after the lambda is built. The
    // listener removes itself in the middle of the trigger, so the manager must cope with its list
    // changing during the call.
    id = EventManager::StartListening("PartAdded", [&] {
        ++calls;
        EventManager::StopListening("PartAdded", id);
    });
    EventManager::TriggerEvent("PartAdded");
    EventManager::TriggerEvent("PartAdded");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, MessagesAndAMissingManagerAreLogged) {
    EventManager::LogMessage("tutorial step 2");
    EXPECT_EQ(log.lines.back(), "DM:tutorial step 2");
    EXPECT_EQ(manager->lastMsg, "tutorial step 2");

    // Destroy marks the object and RemoveDestroyed takes it out; after both, instance must be
    // null, not dangling.
    scene.Destroy(manager->object());
    scene.RemoveDestroyed();
    ASSERT_EQ(EventManager::instance, nullptr);
    // Without a manager the returned id is 0 and the problem is logged.
    EXPECT_EQ(EventManager::StartListening("PartAdded", [] {}), 0);
    EXPECT_EQ(log.lines.back(), "There needs to be one active EventManager in the scene");
    EventManager::StopListening("PartAdded", 1);  // quietly nothing
}

}  // namespace
}  // namespace bw
