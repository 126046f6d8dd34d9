/*
 * Pins down how the records behind a part start out, what their copies share, and how a setting is
 * found by name. Sharing is told from mere equality by comparing addresses, or by changing one
 * side and reading the other. Tables run InlineVector2 and OptionalText beside the shared pointer
 * and optional string behaviour they must match, so a change to either type has to keep every row
 * true.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/records/PartData.h"
#include "game/records/PartSetting.h"

using namespace bw;

TEST(PartSettingRecord, NewSettingHasTheDocumentedDefaults) {
    PartSetting s;
    EXPECT_EQ(s.PartSettingType, PartSettingType::Boolean);
    EXPECT_EQ(s.Value2D->ToVector2(), Vector2(0, 0));
    EXPECT_EQ(s.customControlAnchor->ToVector2(), Vector2(-1, -1));
    EXPECT_EQ(s.defaultScreenPosition->ToVector2(), Vector2(0, 0));
    EXPECT_TRUE(s.indexListPrimary.empty() && s.indexListSecondary.empty() && s.points.empty());
    // The four are joined with "or", so a single one being present fails the check; an empty text
    // would count as present.
    EXPECT_FALSE(s.SettingName || s.StringValue || s.UnlockSku || s.stringOptions);
    EXPECT_FALSE(s.GetSwitch());
}

TEST(PartSettingRecord, MakeCopySharesOnlyTheCaptionsAndDropsThePlacement) {
    PartSetting s;
    s.SettingName = "Mode";
    s.PartSettingType = PartSettingType::Options;
    s.Value = 2;
    s.Value2D = std::make_shared<SerializableVector2>(3.f, 4.f);
    s.IntValue = 1;
    s.IndexValue = 2;
    // Empty but present: the copy must keep it as "" and not turn it into an absent text.
    s.StringValue = "";
    s.Min = -1;
    s.Max = 9;
    s.indexListPrimary = {5, 6};
    s.indexListSecondary = {1};
    s.points = {std::make_shared<SerializableVector3>(1.f, 2.f, 3.f)};
    s.stringOptions = std::make_shared<StringArray>(StringArray{"A", "B"});
    s.UnlockSku = "sku";
    s.CustomControlVisible = true;
    s.customControlAnchor = std::make_shared<SerializableVector2>(10.f, 20.f);
    // Away from (0, 0) on purpose, so the (0, 0) found in the copy shows that MakeCopy left the
    // position out.
    s.defaultScreenPosition = std::make_shared<SerializableVector2>(120.f, 40.f);

    auto c = s.MakeCopy();
    EXPECT_EQ(c->SettingName, s.SettingName);
    EXPECT_EQ(c->PartSettingType, PartSettingType::Options);
    EXPECT_EQ(c->Value, 2);
    EXPECT_EQ(c->IntValue, 1);
    EXPECT_EQ(c->IndexValue, 2);
    EXPECT_EQ(c->StringValue, std::optional<std::string>(""));
    EXPECT_EQ(c->Min, -1);
    EXPECT_EQ(c->Max, 9);
    EXPECT_EQ(c->UnlockSku, s.UnlockSku);
    EXPECT_TRUE(c->CustomControlVisible);
    // Compares pointers, so the option captions must be the very same array and not an equal one.
    EXPECT_EQ(c->stringOptions, s.stringOptions);
    EXPECT_NE(c->Value2D.get(), s.Value2D.get());
    EXPECT_EQ(c->Value2D->ToVector2(), Vector2(3, 4));
    EXPECT_NE(c->customControlAnchor.get(), s.customControlAnchor.get());
    EXPECT_EQ(c->customControlAnchor->ToVector2(), Vector2(10, 20));
    EXPECT_EQ(c->defaultScreenPosition->ToVector2(), Vector2(0, 0));
    ASSERT_EQ(c->points.size(), 1u);
    EXPECT_NE(c->points[0], s.points[0]);

    // Writes to the copy and then reads the source: a vector, list or point still shared between
    // them would show up as 99 or as a third index.
    c->Value2D->x = 99;
    c->indexListPrimary.push_back(7);
    c->points[0]->z = 99;
    EXPECT_EQ(s.Value2D->x, 3);
    EXPECT_EQ(s.indexListPrimary.size(), 2u);
    EXPECT_EQ(s.points[0]->z, 3);

    // Without an anchor the copy keeps its own default.
    s.customControlAnchor = nullptr;
    EXPECT_EQ(s.MakeCopy()->customControlAnchor->ToVector2(), Vector2(-1, -1));
}

// A setting's vectors live inside it but are set and read as the shared records files hold.
TEST(PartSettingRecord, VectorsKeptInsideReadAndWriteLikeSharedRecords) {
    auto shared = std::make_shared<SerializableVector2>(3.f, 4.f);
    const struct {
        const char* what;
        InlineVector2 v;
        bool present;
        Vector2 reads;
    } cases[] = {
        {"nothing", InlineVector2(), false, {0, 0}},
        {"null", InlineVector2(nullptr), false, {0, 0}},
        {"null record", InlineVector2(std::shared_ptr<SerializableVector2>()), false, {0, 0}},
        {"values", InlineVector2(-1.f, 2.5f), true, {-1, 2.5f}},
        {"record", InlineVector2(shared), true, {3, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bool(c.v), c.present) << c.what;
        EXPECT_EQ(c.v == nullptr, !c.present) << c.what;
        EXPECT_EQ(c.v.get() != nullptr, c.present) << c.what;
        // Reading through the arrow is allowed even when no vector is present and yields (0, 0),
        // although get() is null. A plain shared pointer could not be read this way, so test for
        // presence before trusting a zero.
        EXPECT_EQ(c.v->ToVector2(), c.reads) << c.what;
        // Copying an absent vector gives null, not a record holding (0, 0).
        auto made = c.v.MakeCopy();
        EXPECT_EQ(bool(made), c.present) << c.what;
        if (made) {
            EXPECT_EQ(made->ToVector2(), c.reads) << c.what;
        }
    }
    // Taken by value: the record it came from can change or go without touching it.
    PartSetting s;
    s.Value2D = shared;
    shared->x = 30;
    shared.reset();
    EXPECT_EQ(s.Value2D->ToVector2(), Vector2(3, 4));
    s.Value2D->y = 7;
    // A plain copy, without MakeCopy, must also get a vector of its own.
    PartSetting t = s;
    t.Value2D->y = 8;
    EXPECT_EQ(s.Value2D->y, 7);
    s.Value2D = nullptr;
    EXPECT_FALSE(s.Value2D);
    // MakeCopy on the setting differs from MakeCopy on the vector here: the source has no vector,
    // yet the copy has one.
    EXPECT_FALSE(s.MakeCopy()->Value2D == nullptr) << "a copy of a setting without one has (0, 0)";
}

// A setting's texts compare and read as optional strings do; copies share one string, and
// assigning to one copy leaves the others as they were.
TEST(PartSettingRecord, TextsReadLikeOptionalStringsAndCopiesShareThem) {
    // Absent and empty are separate states throughout: an absent text is not equal to "".
    const std::optional<std::string> none, empty(""), mode("Mode");
    const struct {
        const char* what;
        OptionalText t;
        std::optional<std::string> same;
    } cases[] = {
        {"absent", OptionalText(), none},
        {"nullopt", OptionalText(std::nullopt), none},
        {"null pointer", OptionalText(static_cast<const char*>(nullptr)), none},
        {"empty", OptionalText(""), empty},
        {"literal", OptionalText("Mode"), mode},
        {"string", OptionalText(std::string("Mode")), mode},
        {"optional", OptionalText(mode), mode},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.has_value(), c.same.has_value()) << c.what;
        EXPECT_TRUE(c.t == c.same) << c.what;
        EXPECT_EQ(c.t == std::nullopt, !c.same) << c.what;
        EXPECT_EQ(c.t == "Mode", c.same == "Mode") << c.what;
        EXPECT_EQ(c.t == std::string(""), c.same == "") << c.what;
        EXPECT_EQ(c.t.value_or("-"), c.same.value_or("-")) << c.what;
        EXPECT_EQ(std::optional<std::string>(c.t), c.same) << c.what;
        // Compares every row with every row, itself included, so that equality between two
        // OptionalText values agrees with equality between the matching optionals: 7 rows give 49
        // pairs.
        for (const auto& d : cases) EXPECT_EQ(c.t == d.t, c.same == d.same) << c.what << d.what;
    }
    EXPECT_THROW(OptionalText().value(), std::bad_optional_access);

    PartSetting s;
    s.SettingName = std::string(40, 'x');  // too long to sit inside a string object
    auto c = s.MakeCopy();
    // Takes the address of the string itself; equal addresses mean that MakeCopy made no second
    // string.
    EXPECT_EQ(&*c->SettingName, &*s.SettingName) << "one string for both";
    // Assigning has to give the copy another string, since writing into the shared one would
    // rename the source as well.
    c->SettingName = "Other";
    EXPECT_EQ(*s.SettingName, std::string(40, 'x'));
    EXPECT_EQ(*c->SettingName, "Other");
}

TEST(PartDataRecord, CopyIsDetachedWithBuoyancyOneAndASku) {
    PartData d;
    EXPECT_EQ(d.pid, -1);
    EXPECT_EQ(d.buoyancy, 1);
    EXPECT_EQ(d.density, 1);
    d.pid = 112345678;
    // Differs from the default, so the 1 seen in the copy is set by Copy and not carried over.
    d.buoyancy = 0;
    d.density = 2.5f;
    d.Z_layer = -2;
    d.savedVelocities = {std::make_shared<SerializableVector2>(1.f, 2.f)};
    d.savedAngularVelocities = {30};
    d.lastPositions = {std::make_shared<SerializableVector3>(1.f, 2.f, 3.f)};
    d.lastRotations = {90};
    d.partColorOverride = std::make_shared<SerializableColor>(1.f, 0.f, 0.f, 1.f);
    PartSetting s;
    s.SettingName = "Control Switch";
    d.AddSetting(s);

    auto c = d.Copy();
    EXPECT_EQ(c->buoyancy, 1);
    // PartSku was never set on the source, and Copy turns the absent text into an empty one. A
    // value that is set, such as "kept" below, passes through unchanged.
    EXPECT_EQ(c->PartSku, std::optional<std::string>(""));
    EXPECT_EQ(c->pid, d.pid);
    EXPECT_EQ(c->density, 2.5f);
    EXPECT_EQ(c->Z_layer, -2);
    // These compare pointers: each record and setting in the copy must be a new object, so later
    // edits to one part cannot reach the other.
    EXPECT_NE(c->savedVelocities[0], d.savedVelocities[0]);
    EXPECT_NE(c->lastPositions[0], d.lastPositions[0]);
    EXPECT_NE(c->partColorOverride, d.partColorOverride);
    EXPECT_NE(c->partSettings[0], d.partSettings[0]);
    EXPECT_EQ(c->GetSetting("Control Switch")->SettingName, s.SettingName);
    EXPECT_FALSE(c->GetSetting("control switch"));
    d.PartSku = "kept";
    EXPECT_EQ(d.Copy()->PartSku, std::optional<std::string>("kept"));
}

namespace bw {
namespace {

// The value serves as a tag that tells apart settings with the same name.
std::shared_ptr<PartSetting> Named(const char* name, float value) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->Value = value;
    return s;
}

// The lookup by name keeps answering as a search of the list would while the list changes.
TEST(PartDataRecord, GetSettingFollowsEveryChangeOfTheList) {
    PartData d;
    // Holds an empty slot and a repeated name, so lookup has to skip nulls and return the earlier
    // match.
    d.partSettings = {Named("Power", 1), nullptr, Named("Speed", 2), Named("Power", 3)};
    const auto first = d.partSettings[0];
    EXPECT_EQ(d.GetSetting("Power"), first) << "the first of two with one name";
    EXPECT_EQ(d.GetSetting("power"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(d.GetSetting(""), nullptr);
    const struct {
        const char* what;
        std::function<void()> change;
        const char* name;
        float want;  // value of the setting found; -1: none
    } cases[] = {
        {"appended", [&] { d.partSettings.push_back(Named("Grip", 4)); }, "Grip", 4},
        {"replaced in place", [&] { d.partSettings[2] = Named("Speed", 5); }, "Speed", 5},
        {"first removed", [&] { d.partSettings.erase(d.partSettings.begin()); }, "Power", 3},
        {"emptied slot filled", [&] { d.partSettings[0] = Named("Lift", 6); }, "Lift", 6},
        {"found one renamed", [&] { d.partSettings[0]->SettingName = "Drop"; }, "Lift", -1},
        {"cleared", [&] { d.partSettings.clear(); }, "Speed", -1},
    };
    // The rows depend on their order, since each change works on the list left by the one before.
    // Removing the first entry leaves null, Speed 5, Power 3, Grip 4, so "Power" now finds 3; the
    // next row fills that null with Lift, and the one after renames it to Drop, so "Lift" finds
    // nothing.
    for (const auto& c : cases) {
        c.change();
        // After the rename the list has the same length and the same pointers, so a remembered
        // position must be checked against the setting's current name before it is used.
        auto s = d.GetSetting(c.name);
        if (c.want < 0) {
            EXPECT_EQ(s, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->Value, c.want) << c.what;
    }
    // A copy has its own list and its own index.
    d.partSettings = {Named("Power", 1)};
    // Looks the name up before copying, so that any index is already filled when the copy is made;
    // an old answer carried into the copy would then be caught.
    EXPECT_NE(d.GetSetting("Power"), nullptr);
    PartData other = d;
    other.partSettings = {Named("Speed", 2)};
    EXPECT_EQ(other.GetSetting("Power"), nullptr);
    EXPECT_NE(d.GetSetting("Power"), nullptr);
}

}  // namespace
}  // namespace bw
