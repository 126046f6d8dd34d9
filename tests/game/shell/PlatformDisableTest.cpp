// Objects meant for some platforms only: the Linux desktop counts as the PC.
#include <gtest/gtest.h>

#include "game/shell/PlatformDisable.h"
#include "tests/game/shell/ShellFixture.h"

namespace bw {
namespace {

// `current` is one value shared by every test in the program, so this fixture remembers it before
// a test body runs and restores it afterwards.
class PlatformDisableTest : public test::ShellTest {
protected:
    // Without this, the table test, whose last row sets Mac, would leave ThisDesktopIsThePC
    // failing if it ran later.
    ~PlatformDisableTest() override { PlatformDisable::current = saved_; }

private:
    GamePlatform saved_ = PlatformDisable::current;
};

TEST_F(PlatformDisableTest, ThisDesktopIsThePC) {
#if !defined(__APPLE__)
    EXPECT_EQ(PlatformDisable::current, GamePlatform::PC);
#endif
}

TEST_F(PlatformDisableTest, ObjectStaysOnlyWhereItsFlagsAllow) {
    struct Case {
        bool android, iphone, pc, mac;
        GamePlatform on;
        bool stays;
    };
    const Case cases[] = {
        {true, true, true, true, GamePlatform::PC, true},
        {true, true, true, true, GamePlatform::Android, true},
        {false, false, true, true, GamePlatform::PC, true},
        {false, false, true, true, GamePlatform::Android, false},
        {false, false, true, true, GamePlatform::IPhone, false},
        {true, true, false, true, GamePlatform::PC, false},
        {true, true, true, false, GamePlatform::Mac, false},
        {true, true, false, true, GamePlatform::Mac, true},
    };
    for (const Case& c : cases) {
        PlatformDisable::current = c.on;
        // Each row gets a fresh object, because a row that expects false leaves its own switched
        // off.
        Object* o = scene->CreateObject("Only Somewhere");
        auto* p = o->AddComponent<PlatformDisable>();
        p->Android = c.android;
        p->iPhone = c.iphone;
        p->PC = c.pc;
        p->Mac = c.mac;
        // The flags are set after AddComponent and still decide the outcome, so the check has to
        // happen in the frame, not while the component is being added.
        Frames(1);
        EXPECT_EQ(o->activeSelf(), c.stays)
            << c.android << c.iphone << c.pc << c.mac << " on " << int(c.on);
    }
}

TEST_F(PlatformDisableTest, EnablingAgainChecksAgain) {
    PlatformDisable::current = GamePlatform::PC;
    Object* o = scene->CreateObject("Phone Only");
    auto* p = o->AddComponent<PlatformDisable>();
    Frames(1);
    ASSERT_TRUE(o->activeSelf());
    // Turning the flag off comes after the first check has passed; the off and on again below is
    // what brings the second check.
    p->PC = false;
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace bw
