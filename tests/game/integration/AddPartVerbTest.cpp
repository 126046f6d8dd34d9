// The `add_part` verb places a part the way the player's "Tap To Add" does: the same record as a
// tap on empty space, one undo step, disarmed afterwards unless "Add Many" is on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/library/PartsLibrary.h"
#include "game/project/WorldDataJson.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/ToggleButton.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class AddPartVerb : public ::testing::Test {
protected:
    AddPartVerb() {
        Run("sky = ground_height(0) + 40 camera{x = 0, y = sky, zoom = 8} frames(2) events()");
    }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    /// A part's description without what differs between any two placements.
    static nlohmann::json Kept(Part* p) {
        auto d = nlohmann::json::parse(WorldDataJson::DescribePart(*p));
        for (const char* k : {"pid", "bodies"}) d.erase(k);
        return d;
    }
    test::GameHarness game;
};

TEST_F(AddPartVerb, PlacesWhatATapOnEmptySpacePlacesWithOneUndoStep) {
    auto* cc = ClickController::instance;
    auto* world = WorldController::instance;
    ASSERT_TRUE(cc && world);

    // The player's way: armed from the library, then a tap on empty space.
    PartsLibrary::instance->AddPart(PartsLibrary::instance->availableParts[1]);
    Run("frames(1) tap(-4, sky) frames(2)");
    ASSERT_EQ(world->Parts().size(), 1u);
    Part* tapped = world->Parts()[0];

    Run("before = history().steps pid = add_part(1, 4, sky) "
        "assert(history().steps == before + 1, 'no undo step') "
        "local seen = events() local added = false "
        "for _, e in ipairs(seen) do added = added or e == 'PartAdded' end assert(added, 'no "
        "PartAdded') "
        "assert(selected() ~= pid, 'the placed part is held')");
    ASSERT_EQ(world->Parts().size(), 2u);
    Part* placed = world->Parts()[1];
    EXPECT_EQ(Kept(placed), Kept(tapped));
    EXPECT_NE(placed->partData->pid, -1);
    EXPECT_NE(placed->partData->pid, tapped->partData->pid);
    EXPECT_NEAR(placed->transform().position().x, 4, 1e-4f);
    EXPECT_FALSE(cc->addingArmed());
    EXPECT_EQ(PartsLibrary::instance->partToAdd, nullptr);

    Run("undo() frames(2) assert(#parts() == 1, 'one undo step takes the placed part away')");
}

TEST_F(AddPartVerb, StaysArmedWithAddManyAndRefusesWhatCannotBeBuilt) {
    auto* cc = ClickController::instance;
    ASSERT_TRUE(MessagePanel::instance && MessagePanel::instance->addManyToggle);
    MessagePanel::instance->addManyToggle->Enabled = true;
    Run("add_part(1, 0, sky) add_part(1, 2, sky)");
    EXPECT_TRUE(cc->addingArmed());
    MessagePanel::instance->addManyToggle->Enabled = false;
    cc->CancelAction();

    EXPECT_FALSE(game.Run("add_part(9999, 0, sky)"));
    EXPECT_FALSE(game.Run("add_part(1, 0 / 0, sky)"));
    EXPECT_EQ(WorldController::instance->Parts().size(), 2u);
}

}  // namespace
}  // namespace bw
