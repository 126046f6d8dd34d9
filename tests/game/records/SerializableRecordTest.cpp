/*
 * Checks the small saved records: their text form, magnitudes and conversions, and which inner
 * records a copy duplicates or shares. Copies are judged by pointer, since equal values alone
 * would not reveal sharing.
 */
#include <gtest/gtest.h>

#include "game/records/LogicPartReference.h"
#include "game/records/RopeData.h"
#include "game/records/SerializableColor.h"
#include "game/records/SerializableVector2.h"
#include "game/records/SerializableVector3.h"

using namespace bw;

TEST(SerializableRecord, TextsMagnitudesAndConversions) {
    SerializableVector2 v(3, 4);
    EXPECT_EQ(v.Magnitude(), 5);
    EXPECT_EQ(v.AsVector3(), Vector3(3, 4, 0));
    // Whole numbers print without a decimal point.
    EXPECT_EQ(v.ToString(), "[3, 4]");
    EXPECT_EQ(SerializableVector2(0.5f, -1.25f).ToString(), "[0.5, -1.25]");
    EXPECT_EQ(SerializableVector3(1, 2.5f, -3).ToString(), "[1, 2.5, -3]");
    EXPECT_EQ(SerializableVector3(1, 2, 3).ToVector2(), Vector2(1, 2));
    EXPECT_EQ(SerializableColor(1, 0.5f, 0, 1).ToString(), "1, 0.5, 0, 1");
    EXPECT_EQ(SerializableColor(0, 0, 0, 0).Magnitude(), 0);
    EXPECT_EQ(SerializableColor(0, 0, 0, 1).Magnitude(), 1);
    // Four quarters give 1, so a colour's magnitude is the sum of its channels, alpha included; a
    // root of squares would give 0.5.
    EXPECT_EQ(SerializableColor(0.25f, 0.25f, 0.25f, 0.25f).Magnitude(), 1);
    Vector2 back = v;
    EXPECT_EQ(back, Vector2(3, 4));
    auto a = SerializableVector2::From({1, 2});
    EXPECT_EQ(a->ToVector2(), Vector2(1, 2));
    auto copy = a->MakeCopy();
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->ToVector2(), a->ToVector2());
}

TEST(SerializableRecord, RopeAndLogicCopiesShareWhatTheyShould) {
    RopeData r;
    r.anchorOffset1 = std::make_shared<SerializableVector3>(1.f, 0.f, 0.f);
    r.p_a = std::make_shared<SerializableVector3>(5.f, 5.f, 0.f);
    auto c = r.Copy();
    EXPECT_NE(c->anchorOffset1, r.anchorOffset1);
    EXPECT_EQ(c->anchorOffset1->x, 1);
    // Unlike the anchor offset, this point stays shared, so changing it through the copy also
    // changes the source.
    EXPECT_EQ(c->p_a, r.p_a);
    // An offset the source lacks stays absent.
    EXPECT_FALSE(c->anchorOffset2);

    LogicPartReference ref;
    ref.AnchoredPosition = std::make_shared<SerializableVector2>(0.05f, 0.95f);
    EXPECT_EQ(ref.MakeCopy()->AnchoredPosition, ref.AnchoredPosition);
}
