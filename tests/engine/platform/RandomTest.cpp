/*
 * Checks that the random generator repeats itself from a seed or a saved state and keeps its
 * results in range. Its state is shared by all callers, so each test seeds it first and does not
 * depend on what ran before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Random.h"

namespace bw {
namespace {

// Mixes the three kinds of draw so that a comparison covers them all; Draw(50) gives 150 numbers.
std::vector<float> Draw(int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(Random::value());
        v.push_back(static_cast<float>(Random::Range(0, 9)));
        v.push_back(Random::Range(-2.f, 2.f));
    }
    return v;
}

TEST(Random, SameSeedRepeatsTheSequence) {
    Random::InitState(42);
    auto a = Draw(50);
    Random::InitState(7);
    auto other = Draw(50);
    Random::InitState(42);
    auto b = Draw(50);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
}

TEST(Random, RangesStayInBounds) {
    Random::InitState(1);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 5000; ++i) {
        int r = Random::Range(0, 9);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 9);  // the upper bound is excluded
        sawMin |= r == 0;
        sawMaxMinusOne |= r == 8;
        float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty or reversed range gives its first bound: Range(5, 2) is 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
}

TEST(Random, StateCanBeSavedAndRestored) {
    Random::InitState(3);
    Random::value();
    auto s = Random::GetState();
    auto a = Draw(5);
    Random::SetState(s);
    EXPECT_EQ(Draw(5), a);
}

}  // namespace
}  // namespace bw
