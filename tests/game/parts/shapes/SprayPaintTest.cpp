/*
 * Checks that a part entering a spray area takes the colour from the painter's settings, and stays
 * unpainted when that setting is empty or absent. Painter builds the painting part and a separate
 * trigger area linked to it, and the test then hands the target's collider to the area's trigger
 * handler.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/parts/shapes/SprayPaint.h"
#include "game/records/SerializableVector3.h"
#include "tests/game/core/WorldFixture.h"

namespace bw {
namespace {

class SprayPaintTest : public test::WorldFixture {
protected:
    // A painter whose spray area covers `target`; the painter's colour setting as given.
    SprayPaint* Painter(std::shared_ptr<PartSetting> colour) {
        // The painter stands 20 units from the target at the origin, so the two boxes do not
        // touch.
        Part* painter = Add(14, -20, 0);
        if (colour) painter->partData->partSettings.push_back(colour);
        Object* area = scene.CreateObject("Spray Area");
        area->AddComponent<BoxCollider2D>()->SetTrigger(true);
        auto* spray = area->AddComponent<SprayPaint>();
        // The area is not a child of the painter; this pointer is its link to the part whose
        // settings hold the colour.
        spray->painter = painter;
        return spray;
    }
};

TEST_F(SprayPaintTest, PartsEnteringTheSprayTakeThePaintersColourAndNoColourPaintsNothing) {
    auto colour = std::make_shared<PartSetting>();
    colour->SettingName = "Paint Color";
    // The three numbers are red, green and blue. The 2 is out of range on purpose: the colour read
    // back has blue 1, and alpha 1 although none was stored.
    colour->points.push_back(std::make_shared<SerializableVector3>(0.f, 0.5f, 2.f));
    struct Case {
        const char* name;
        std::shared_ptr<PartSetting> setting;
        bool painted;
    } cases[] = {
        {"a colour", colour, true},
        {"an empty colour setting",
         [] {
             auto s = std::make_shared<PartSetting>();
             s->SettingName = "Paint Color";
             return s;
         }(),
         false},
        {"no colour setting", nullptr, false},
    };
    for (auto& c : cases) {
        // A new target for each case, so paint from the case before cannot carry over.
        Part* target = Add(14, 0, 0);
        SprayPaint* spray = Painter(c.setting);
        // The handler is called directly, so no physics step is needed to find the overlap.
        spray->OnTriggerEnter2D(*target->object()->GetComponent<BoxCollider2D>());
        // Fatal, because the next check reads through the same pointer.
        ASSERT_EQ(target->partData->partColorOverride != nullptr, c.painted) << c.name;
        if (c.painted) {
            EXPECT_EQ(target->partData->partColorOverride->ToColor(), (Color{0, 0.5f, 1, 1}));
        }
    }
}

}  // namespace
}  // namespace bw
