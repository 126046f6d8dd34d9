/*
 * Walks through the parts library as a user would: category buttons open into part buttons, a
 * click on a part arms its template for placing, and the details panel can arm it too. SetDisplay
 * refills buttonList, so buttons are fetched anew after a change of view. The fixture records the
 * names of the events sent through EventManager, which lets the tests follow navigation by name as
 * well as by buttons.
 */
#include "game/library/PartsLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/library/PartDetailsUI.h"
#include "tests/game/core/WorldFixture.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

using test::WorldFixture;

TEST(PartsLibraryGrid, RowsAlwaysAddOne) {
    // The count is n / columns + 1 in whole numbers, so a full last row is followed by an empty
    // one: 10 / 5 + 1 = 3, but 9 / 5 + 1 = 2.
    EXPECT_EQ(PartsLibrary::Rows(10, 5), 3);
    EXPECT_EQ(PartsLibrary::Rows(9, 5), 2);
    EXPECT_EQ(PartsLibrary::Rows(0, 5), 1);
    // 5 columns of 96 + 8 fit in 16 + 5 × 104.
    EXPECT_EQ(PartsLibrary::Columns(536, 8, 8, 96, 8), 5);
    // One unit less than 536 loses the fifth column. A width of 10 is too narrow for a single cell
    // and still gives 1, so there is a column to divide by.
    EXPECT_EQ(PartsLibrary::Columns(535, 8, 8, 96, 8), 4);
    EXPECT_EQ(PartsLibrary::Columns(10, 8, 8, 96, 8), 1);
}

class PartsLibraryTest : public WorldFixture {
protected:
    PartsLibraryTest() {
        listener = EventManager::AddListener([this](const std::string& e) { events.push_back(e); });
    }
    // The listener captures this fixture, so it must be gone before the fixture is. One test
    // removes it earlier, which means removing the same id twice has to be accepted.
    ~PartsLibraryTest() override { EventManager::RemoveListener(listener); }
    // Gives null when no category has this name.
    std::shared_ptr<PartsCatagory> Category(const std::string& name) {
        for (auto& c : library->PartsCatagories)
            if (c->Name == name) return c;
        return nullptr;
    }
    int listener;
    std::vector<std::string> events;
};

TEST_F(PartsLibraryTest, CategoriesThenPartsAndBack) {
    // The width must be set before SetDisplay, which lays out the grid; 536 gives the five columns
    // used in the height check.
    library->contentWidth = 536;
    library->SetDisplay(library->PartsCatagories);
    ASSERT_FALSE(library->buttonList.empty());
    EXPECT_EQ(library->buttonList[0]->buttonText, "Simple Objects");
    // Only folders with something built are offered.
    for (auto& b : library->buttonList) EXPECT_TRUE(b->catagory->_Enabled);
    EXPECT_EQ(events.back(), "PartsLibrary:SetDisplay:Root");

    library->buttonList[0]->Click();
    EXPECT_TRUE(library->upDirShown);
    EXPECT_EQ(events.back(), "PartsLibrary:SetDisplay:Simple Objects");
    ASSERT_GE(library->buttonList.size(), 2u);
    EXPECT_EQ(library->buttonList[1]->buttonText, "Wooden Beam");
    int n = static_cast<int>(library->buttonList.size());
    // Rows follow the same n / 5 + 1 rule, each 112 high with a gap of 8: 20 buttons would make 5
    // rows and a height of 600.
    EXPECT_FLOAT_EQ(library->contentHeight, static_cast<float>(n / 5 + 1) * (112 + 8));
    library->UpDir();
    EXPECT_FALSE(library->upDirShown);
    EXPECT_EQ(library->buttonList[0]->catagory->Name, "Simple Objects");
}

TEST_F(PartsLibraryTest, DisabledTemplatesAndCategoriesAreHidden) {
    auto simple = Category("Simple Objects");
    library->availableParts[1]->_enabled = false;
    library->SetDisplay(simple->AvailableParts, simple->Name);
    for (auto& b : library->buttonList) EXPECT_NE(b->buttonText, "Wooden Beam");
    simple->_Enabled = false;
    library->SetDisplay(library->PartsCatagories);
    for (auto& b : library->buttonList) EXPECT_NE(b->buttonText, "Simple Objects");
    // Still creatable by number.
    EXPECT_NE(world->CreatePart(1, {}), nullptr);
    // Nothing reserved is offered, nor a category holding only reserved numbers.
    int reserved = ReservedNumber();
    if (reserved < 0) GTEST_SKIP() << "every library number is built";
    const CatalogueEntry* entry = FindCatalogueEntry(reserved);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(library->availableParts.at(static_cast<size_t>(reserved))->_enabled);
    auto category = Category(entry->category);
    ASSERT_NE(category, nullptr);
    // Works out the expected flag from the catalogue and the shared registry: one template that is
    // listed and has a builder is enough to keep the whole category on offer.
    bool onlyReserved = std::none_of(
        category->AvailableParts.begin(), category->AvailableParts.end(), [](const auto& t) {
            const CatalogueEntry* e = FindCatalogueEntry(t->index);
            return e->listed && PartKindRegistry::Shared().Find(e->kind, e->index);
        });
    EXPECT_EQ(category->_Enabled, !onlyReserved);
}

TEST_F(PartsLibraryTest, TapToAddArmsTheTemplateAndHandsItToTheEditor) {
    auto beam = library->availableParts[1];
    library->SetDisplay(Category("Simple Objects")->AvailableParts, "Simple Objects");
    std::shared_ptr<PartTemplate> handed;
    // The hook is set before the click, because the click hands the template over at once. The
    // library also keeps it in partToAdd until CancelAdd.
    library->giveToEditor = [&](std::shared_ptr<PartTemplate> t) { handed = t; };
    library->buttonList[1]->Click();
    EXPECT_EQ(handed, beam);
    EXPECT_EQ(library->partToAdd, beam);
    EXPECT_EQ(events.back(), "PartsLibrary:AddingPart");
    library->CancelAdd();
    EXPECT_EQ(library->partToAdd, nullptr);
}

TEST_F(PartsLibraryTest, TheLibrarysEventsReachTheirListeners) {
    // Only what a tutorial hears through its own listener: not the fixture's watcher.
    EventManager::RemoveListener(listener);
    // Listening by name needs an EventManager component in the scene, unlike the fixture's
    // AddListener, which was called without creating one here.
    scene.CreateObject("Events")->AddComponent<EventManager>();
    test::LogCapture log;
    int shown = 0;
    int id = EventManager::StartListening("PartsLibrary:SetDisplay:Root", [&] { ++shown; });
    ASSERT_NE(id, 0);
    library->SetDisplay(library->PartsCatagories);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.Contains("Event Invoke:PartsLibrary:SetDisplay:Root"));
    // A category's own event is another name.
    library->buttonList[0]->Click();
    EXPECT_EQ(shown, 1);
    EventManager::StopListening("PartsLibrary:SetDisplay:Root", id);
}

TEST_F(PartsLibraryTest, DetailsShowThePartAndAddIt) {
    Object* o = scene.CreateObject("Details");
    auto* details = o->AddComponent<PartDetailsUI>();
    auto wheel = library->availableParts[19];
    library->SetDisplay(Category("Wheels")->AvailableParts, "Wheels");
    // The Wheels category starts at number 18, so its second button is number 19.
    ASSERT_EQ(library->buttonList[1]->part, wheel);
    // Nothing here passes the panel to the library, so the click has to find it by itself; the
    // panel must therefore exist first.
    library->buttonList[1]->InfoClick();
    EXPECT_EQ(details->titleText, "Wheel");
    EXPECT_EQ(details->descriptionText, wheel->PartDescription);
    details->AddPart();
    EXPECT_EQ(library->partToAdd, wheel);
}

}  // namespace
}  // namespace bw
