// Every shipped example, one table over the examples folder: it is listed, loads through its
// row, plays ten seconds with every part finite and inside the world, and saves back with the
// same parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/Part.h"
#include "game/core/SimulationLimits.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/records/PartData.h"
#include "game/records/PartSetting.h"
#include "game/tutorials/ExamplesHelperUI.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

const std::string kFolder = std::string(BW_SOURCE_DIR) + "/data/Examples/Files/";

// What a part's record holds, in pid order, rounded where floats pass through a float body.
std::string PartsDump(const WorldData& w) {
    std::vector<std::shared_ptr<PartData>> parts = w.partsData;
    std::sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a->pid < b->pid; });
    std::ostringstream out;
    auto num = [&](float v) { out << std::round(v * 1000.0) / 1000.0 << ' '; };
    for (auto& p : parts) {
        out << p->pid << ' ' << p->PartPrefab << ' ' << p->PartName.value_or("") << ' '
            << p->partMaterialId << ' ' << p->Z_layer << ' ';
        num(p->buoyancy);
        num(p->density);
        for (auto& v : p->lastPositions)
            if (v) num(v->x), num(v->y);
        for (float r : p->lastRotations) num(r);
        for (auto& s : p->partSettings) {
            if (!s) continue;
            out << '[' << s->SettingName.value_or("") << ' ' << static_cast<int>(s->PartSettingType)
                << ' ';
            num(s->Value);
            out << s->IntValue << ' ' << s->IndexValue << ']';
        }
        out << '\n';
    }
    return out.str();
}

// What an example does by itself in ten seconds of play; any not listed sets a part moving.
enum class InPlay { Moves, WaitsForItsButtons, MakesCopies, TakesOff };
const std::map<std::string, InPlay> kInPlay = {{"Crane_With_Winch", InPlay::WaitsForItsButtons},
                                               {"Duplicator", InPlay::MakesCopies},
                                               {"Plane_With_Pilot", InPlay::TakesOff}};

// Seats and vehicles whose record names a rider that is not sitting in them: "name: wanted
// pid, seated pid" each, empty when every named rider is in its seat.
std::string RidersNotSeated(WorldController& world) {
    std::string out;
    for (Part* p : world.Parts()) {
        double wanted = 0, seated = -1;
        for (const auto& [key, value] : p->LiveState()) {
            if (key == "person_id") wanted = value;
            if (key == "rider") seated = value;
        }
        if (wanted > 0 && wanted != seated)
            out += p->partData->PartName.value_or("?") + ": " + std::to_string(wanted) + ", " +
                   std::to_string(seated) + "; ";
    }
    return out;
}

std::vector<std::string> ExampleFiles() {
    std::vector<std::string> names;
    for (const std::string& f : Files::List(kFolder))
        if (f.size() > 4 && f.substr(f.size() - 4) == ".kvb")
            names.push_back(f.substr(0, f.size() - 4));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Examples, EveryExampleLoadsPlaysTenSecondsInsideTheWorldAndSavesBackUnchanged) {
    Log::SetQuiet(true);
    const std::vector<std::string> files = ExampleFiles();
    ASSERT_FALSE(files.empty()) << "no examples in " << kFolder;
    test::GameHarness game(test::GameHarness::Options{.ownDataFolder = true});
    auto* helper = ExamplesHelperUI::instance;
    ASSERT_TRUE(helper);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const ExampleReference* e = helper->Find(file);
        ASSERT_TRUE(e) << "the examples list does not offer " << file;
        auto shipped = ProjectFile::Read(kFolder + file + ".kvb");
        ASSERT_TRUE(shipped) << shipped.error;
        ASSERT_EQ(helper->LoadExample(*e), "");
        auto* sim = SimulationControlUI::instance;
        for (int i = 0; i < 120 && sim->loadPending(); ++i) game.Frames(1);
        ASSERT_FALSE(sim->loadPending());
        game.Frames(2);
        auto* world = WorldController::instance;
        const size_t count = world->Parts().size();
        EXPECT_EQ(count, (*shipped)->partsData.size());

        // Saved right after loading, the parts are the file's.
        auto again = sim->GetDataNow();
        ASSERT_TRUE(again);
        auto bytes = ProjectFile::Encode(*again);
        ASSERT_TRUE(bytes) << bytes.error;
        auto reread = ProjectFile::Decode(*bytes);
        ASSERT_TRUE(reread) << reread.error;
        EXPECT_EQ(PartsDump(**reread), PartsDump(**shipped));
        EXPECT_EQ((*reread)->jointsData.size(), (*shipped)->jointsData.size());
        EXPECT_EQ((*reread)->ropesData.size(), (*shipped)->ropesData.size());

        // A rider the file names is in its seat again, and stays there in play.
        EXPECT_EQ(RidersNotSeated(*world), "");

        // How far the example's parts go in play.
        std::vector<Vector2> start;
        for (Part* p : world->Parts())
            for (auto& b : p->partBodies)
                if (b) start.push_back(b->position());
        sim->Play(true);
        const double before = game.scene().time.fixedTime;
        game.FixedSteps(500);
        EXPECT_NEAR(game.scene().time.fixedTime - before, 10.0, 0.05);
        float moved = 0, rose = 0;
        size_t k = 0;
        for (Part* p : world->Parts())
            for (auto& b : p->partBodies)
                if (b && k < start.size()) {
                    moved = std::max(moved, (b->position() - start[k]).magnitude());
                    rose = std::max(rose, b->position().y - start[k++].y);
                }
        auto kind = kInPlay.find(file);
        switch (kind == kInPlay.end() ? InPlay::Moves : kind->second) {
            case InPlay::Moves:
                EXPECT_GT(moved, 1.f) << "nothing moved in play";
                break;
            case InPlay::MakesCopies:
                EXPECT_GT(world->Parts().size(), count) << "nothing was copied in play";
                break;
            case InPlay::TakesOff:
                EXPECT_GT(rose, 5.f) << "it did not take off";
                break;
            case InPlay::WaitsForItsButtons:
                break;
        }
        EXPECT_GE(world->Parts().size(), count) << "a part went missing in play";
        EXPECT_EQ(RidersNotSeated(*world), "") << "after play";
        for (Part* p : world->Parts())
            for (auto& b : p->partBodies) {
                if (!b) continue;
                Vector2 at = b->position();
                float r = b->rotation();
                EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(r))
                    << p->partData->PartName.value_or("?");
                EXPECT_TRUE(SimulationLimits::InWorld(at.x, at.y))
                    << p->partData->PartName.value_or("?");
            }
        sim->Pause(false);
    }
}

}  // namespace
}  // namespace bw
