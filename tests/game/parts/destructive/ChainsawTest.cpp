// The chainsaw as the library builds it: its chain runs only while on, what its teeth touch
// throws up sparks (parts) or dirt (the ground) while it runs, and its bar's edge cuts a rope
// across it in play, but neither a chain nor anything while the world is paused.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/Rope.h"
#include "game/core/WorldController.h"
#include "game/logic/Switch.h"
#include "game/parts/destructive/Chainsaw.h"
#include "game/records/PartSetting.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw::test {
namespace {

constexpr int kChainsaw = 59, kCrate = 14;
constexpr float kSpace = 1000;
// The bar runs along the saw's right axis from 0.45 to 2.05, 0.3 thick.
constexpr float kBarMiddle = 1.25f, kBarTop = 0.15f;

class ChainsawTest : public PropulsionFixture {
protected:
    void Hold(Part* p) {
        Get(p, "Fixed Position")->Value = 1;
        Get(p, "Fixed Rotation")->Value = 1;
    }
    int Ropes() const { return static_cast<int>(app.scene->FindAll<Rope>().size()); }
};

TEST_F(ChainsawTest, ItsChainRunsAndItsTeethStrikeSparksOnlyWhileItIsOn) {
    auto* saw = Make<Chainsaw>(kChainsaw, {0, kSpace, 0});
    ASSERT_TRUE(saw);
    Hold(saw);
    EXPECT_EQ(saw->powerSwitch->GetData(), Get(saw, "Control Switch"));
    // A loose crate just above the bar, inside the teeth's reach but clear of the bar itself.
    Part* crate = world->CreatePart(kCrate, {kBarMiddle, kSpace + kBarTop + 0.55f, 0});
    Steps(1);
    Play();
    Steps(3);
    ASSERT_EQ(saw->sawBits.size(), 1u) << "the teeth met the crate";
    EXPECT_EQ(saw->sawBits[0].obj.get(), crate->object());
    EXPECT_EQ(saw->sawBits[0].dust.get(), saw->particleSparks.get()) << "a part strikes sparks";
    EXPECT_FALSE(saw->particleSparks->isPlaying()) << "off, the chain stands";
    Vector2 still = saw->offset;
    Get(saw, "Control Switch")->Value = 1;
    Steps(5);
    EXPECT_TRUE(saw->particleSparks->isPlaying());
    EXPECT_NE(saw->offset.x, still.x) << "on, the chain runs";
    EXPECT_FALSE(saw->particleDirt->isPlaying()) << "no ground is touched";
    Get(saw, "Control Switch")->Value = 0;
    Steps(2);
    EXPECT_FALSE(saw->particleSparks->isPlaying());
    // The crate leaves: its bit goes.
    Body(crate).SetPosition({kBarMiddle, kSpace + 5});
    Steps(3);
    EXPECT_TRUE(saw->sawBits.empty());
}

TEST_F(ChainsawTest, ItsBarCutsARopeAcrossItInPlayButNotAChainNorWhilePaused) {
    struct Case {
        const char* kind;
        bool cut;
    } cases[] = {{"rope", true}, {"elastic", true}, {"chain", false}};
    for (const Case& c : cases) {
        world->ClearConfirmed();
        world->SetPlayState(PlayState::Pause, false);
        Steps(2);
        // Two crates held one above the other, a rope of the kind straight down between them
        // across the saw's bar.
        Status s = game.Run(std::string(R"(
            local X, Y = camera().x, camera().y
            local a, b = add_part(14, X, Y + 3), add_part(14, X, Y - 1)
            for _, p in ipairs({a, b}) do
              set_setting(p, "Fixed Position", 1) set_setting(p, "Fixed Rotation", 1)
            end
            frames(2)
            tool("rope", ")") +
                            c.kind + R"(")
            press_at(X, Y + 2.6) frames(2) drag_to(X, Y + 1) frames(2)
            drag_to(X, Y - 0.6) frames(2) release_at(X, Y - 0.6) frames(2)
            tool("move")
            local saw = add_part(59, X - )" +
                            std::to_string(kBarMiddle) + R"(, Y + 1)
            set_setting(saw, "Fixed Position", 1) set_setting(saw, "Fixed Rotation", 1)
            frames(2)
        )");
        ASSERT_TRUE(s.ok()) << s.error;
        ASSERT_EQ(Ropes(), 1) << c.kind << ": the rope was not tied";
        Steps(20);
        EXPECT_EQ(Ropes(), 1) << c.kind << ": cut while paused";
        Play();
        Steps(5);
        EXPECT_EQ(Ropes(), c.cut ? 0 : 1) << c.kind;
        auto saws = app.scene->FindAll<BladeEdge>();
        ASSERT_EQ(saws.size(), 1u);
        EXPECT_EQ(saws[0]->cuts, c.cut ? 1 : 0) << c.kind;
    }
}

}  // namespace
}  // namespace bw::test
