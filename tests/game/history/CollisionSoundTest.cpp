/*
 * Checks how impacts become sounds through a fixed pool of players. A collision is handed to the
 * pool, which starts a free player at the contact point with a volume taken from the impulse, and
 * the player becomes free again once its sound has run out. The tests call the pool directly with
 * a made-up collision, then let real physics produce one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collision2D.h"
#include "game/history/CollisionSound.h"
#include "game/history/CollisionSoundPool.h"
#include "tests/game/core/WorldFixture.h"

namespace bw {
namespace {

using test::WorldFixture;

class CollisionSoundTest : public WorldFixture {
protected:
    CollisionSoundTest() {
        // Two players are enough to fill the pool with two impacts and turn the third away.
        pool = CollisionSoundPool::Build(scene, 2);
        part = Add(1, 0, 0);
        hit.contacts.push_back({{3, 4}, {0, 1}, 2.f, -0.5f, 0});
        hit.normalImpulse = 2;
        hit.tangentImpulse = -0.5f;
    }
    int Busy() const {
        int n = 0;
        for (auto& s : pool->collisionSoundPoints) n += s->Playing ? 1 : 0;
        return n;
    }
    CollisionSoundPool* pool = nullptr;
    Part* part = nullptr;
    Collision2D hit;
};

TEST_F(CollisionSoundTest, ImpactsTakeFreePlayersAndABusyPoolStaysSilent) {
    world->SetPlayState(PlayState::Play, false);
    pool->CollideSound(*part, hit);
    CollisionSound* first = pool->collisionSoundPoints[0].get();
    ASSERT_TRUE(first->Playing);
    AudioSource* src = first->audioSource.get();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume, 0.7f);  // |tangent impulse| + 0.2
    EXPECT_GE(src->pitch, 0.75f);
    EXPECT_LE(src->pitch, 1.25f);
    EXPECT_FLOAT_EQ(first->object()->transform.position().x, 3);
    EXPECT_FLOAT_EQ(first->object()->transform.position().y, 4);

    pool->CollideSound(*part, hit);
    EXPECT_EQ(Busy(), 2);
    // Every player busy: the next impact plays nowhere and changes no player.
    float pitchBefore = pool->collisionSoundPoints[1]->audioSource->pitch;
    pool->CollideSound(*part, hit);
    EXPECT_EQ(pool->collisionSoundPoints[1]->audioSource->pitch, pitchBefore);

    // Free again after the sound's length and 0.1 s (the knocks differ in length).
    float length =
        std::max(src->clipLength(), pool->collisionSoundPoints[1]->audioSource->clipLength());
    // The division is cut to a whole number of steps, so two are added to pass the end: a length
    // of 0.25 s gives 17.5, cut to 17, and 19 steps last 0.38 s.
    Step(static_cast<int>((length + 0.1f) / 0.02f) + 2);
    EXPECT_EQ(Busy(), 0);
}

TEST_F(CollisionSoundTest, LoudnessIsCappedAndAPausedWorldIsSilent) {
    pool->CollideSound(*part, hit);
    EXPECT_EQ(Busy(), 0);
    world->SetPlayState(PlayState::Play, false);
    // Raises just the contact's value and leaves the collision's own at -0.5. The volume would be
    // 5 + 0.2 and is cut to 1, so the contact is what counts.
    hit.contacts[0].tangentImpulse = 5;
    pool->CollideSound(*part, hit);
    EXPECT_FLOAT_EQ(pool->collisionSoundPoints[0]->audioSource->volume, 1);
}

TEST_F(CollisionSoundTest, AFallingPartSoundsOnTheGround) {
    Part* ground = Add(1, 0, -2);
    ground->partData->GetSetting("Fixed Position")->Value = 1;
    Part* falling = Add(1, 0, 1);
    world->SetPlayState(PlayState::Play, true);
    (void)falling;
    // Stops at the first sound, because a player that had finished would no longer be counted; 50
    // steps bound the wait.
    for (int i = 0; i < 50 && Busy() == 0; ++i) Step();
    EXPECT_EQ(Busy(), 1);  // one impact of two parts: one sound
}

}  // namespace
}  // namespace bw
