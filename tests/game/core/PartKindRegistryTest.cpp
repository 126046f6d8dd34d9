/*
 * Checks how part builders are looked up by class name and number, and what happens when
 * registrations meet. Kind makes entries that differ in their tag, which becomes the only
 * settingsRead text, so a test can tell which of several builders a lookup returned. Class and
 * number must both match, and each test fills a registry of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/PartKindRegistry.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

PartKind Kind(const std::string& kind, std::vector<int> numbers, int tag) {
    return {kind,
            std::move(numbers),
            {"Tag " + std::to_string(tag)},
            [](Object&, const PartBuildInfo&) {},
            ""};
}

TEST(PartKindRegistry, FindsTheBuilderOfAClassForEachOfItsNumbers) {
    PartKindRegistry r;
    ASSERT_TRUE(r.Add(Kind("Part", {0, 1}, 1)));
    ASSERT_TRUE(r.Add(Kind("Part", {18}, 2)));  // one class, two builders for different numbers
    ASSERT_TRUE(r.Add(Kind("Shape", {13}, 3)));
    struct Case {
        const char* kind;
        int number;
        const char* tag;  // null: no builder
    };
    // Shape 0 and Part 13 pair a known class with a number that only the other one registered, so
    // a match on the number alone would fail here.
    for (Case c : {Case{"Part", 0, "Tag 1"}, Case{"Part", 1, "Tag 1"}, Case{"Part", 18, "Tag 2"},
                   Case{"Shape", 13, "Tag 3"}, Case{"Shape", 0, nullptr}, Case{"Part", 13, nullptr},
                   Case{"Part", 2, nullptr}, Case{"Engine", 27, nullptr}}) {
        const PartKind* k = r.Find(c.kind, c.number);
        if (!c.tag) {
            EXPECT_EQ(k, nullptr) << c.kind << ' ' << c.number;
            continue;
        }
        ASSERT_NE(k, nullptr) << c.kind << ' ' << c.number;
        EXPECT_EQ(k->settingsRead.at(0), c.tag) << c.kind << ' ' << c.number;
    }
    ASSERT_EQ(r.Kinds().size(), 3u);
    EXPECT_EQ(r.Kinds()[0]->numbers.front(), 0);
    EXPECT_EQ(r.Kinds()[1]->kind, "Shape");  // in the order of their first number
}

TEST(PartKindRegistry, RegisteringAFamilyAgainReplacesButAnotherClassIsRefused) {
    PartKindRegistry r;
    ASSERT_TRUE(r.Add(Kind("Part", {0, 1}, 1)));
    ASSERT_TRUE(r.Add(Kind("Part", {0, 1}, 2)));
    ASSERT_EQ(r.Kinds().size(), 1u);
    EXPECT_EQ(r.Find("Part", 1)->settingsRead.at(0), "Tag 2");

    test::LogCapture log;
    // Number 2 is free but 1 belongs to Part. The clash must keep out the whole entry, free number
    // included.
    EXPECT_FALSE(r.Add(Kind("Shape", {2, 1}, 3)));
    EXPECT_TRUE(log.Contains("Part number 1 is made by Part, not by Shape"));
    EXPECT_EQ(r.Find("Shape", 2), nullptr);  // refused whole
    EXPECT_EQ(r.Find("Part", 1)->settingsRead.at(0), "Tag 2");

    r.Clear();
    EXPECT_TRUE(r.Kinds().empty());
    EXPECT_EQ(r.Find("Part", 0), nullptr);
}

}  // namespace
}  // namespace bw
