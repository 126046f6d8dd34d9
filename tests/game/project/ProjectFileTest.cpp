/*
 * Tests the whole way between project bytes and WorldData: decoding stored files, encoding worlds
 * built in memory and comparing what comes back. Several tests stop at the graph in between, where
 * they can count objects, see how lists are laid out or rewire references by hand. Running through
 * them are the details a round trip could lose: null against empty, objects shared by several
 * owners, and numbers outside the usual enumeration values. Input that is no project, or that
 * would grow far beyond its size, must fail with a reason instead of giving a partial world.
 */
#include <gtest/gtest.h>

#include "game/project/NrbfReader.h"
#include "game/project/NrbfWriter.h"
#include "game/project/ProjectDecoder.h"
#include "game/project/ProjectDescription.h"
#include "game/project/ProjectEncoder.h"
#include "game/project/ProjectFile.h"
#include "tests/game/project/StreamBuilder.h"

using namespace bw;

namespace {

// Failures are reported with EXPECT because the fatal ASSERT macros can be used only in functions
// returning void. Callers get null instead and assert on it before going on.
std::shared_ptr<WorldData> Decode(const std::string& file) {
    auto bytes = test::TestFile(file);
    auto w = ProjectFile::Decode(bytes);
    EXPECT_TRUE(w.ok()) << file << ": " << w.error;
    return w.ok() ? *w : nullptr;
}

// Going through bytes means the result owns new objects, so any sharing found in it was carried by
// the stream and not by pointers into w.
std::shared_ptr<WorldData> RoundTrip(const WorldData& w) {
    auto bytes = ProjectFile::Encode(w);
    EXPECT_TRUE(bytes.ok()) << bytes.error;
    auto back = ProjectFile::Decode(*bytes);
    EXPECT_TRUE(back.ok()) << back.error;
    return back.ok() ? *back : nullptr;
}

// Each setting is a separate object with its own name, S0, S1 and so on, and its other fields keep
// their defaults.
std::shared_ptr<PartData> Part(int32_t pid, int settings) {
    auto p = std::make_shared<PartData>();
    p->pid = pid;
    p->PartName = "Beam";
    for (int i = 0; i < settings; ++i) {
        auto s = std::make_shared<PartSetting>();
        s->SettingName = "S" + std::to_string(i);
        p->partSettings.push_back(s);
    }
    return p;
}

// The object a member of a class object refers to.
const nrbf::Object& Member(const nrbf::Graph& g, const nrbf::Object& o, const char* name) {
    // Names belong to the class and values to the object, in the same order, so the position found
    // in one picks the slot in the other.
    int i = g.classOf(o).memberIndex(name);
    EXPECT_GE(i, 0) << name;
    return g.at(o.values[i]);
}

}  // namespace

TEST(ProjectFile, EveryFormatterFileSurvivesOurWriterUnchanged) {
    for (const char* f :
         {"one_part.kvb", "shared_captions.kvb", "list_capacity.kvb", "strings.kvb", "logic.kvb",
          "ropes.kvb", "joints.kvb", "enums.kvb", "nulls_and_odd_values.kvb", "empty.kvb"}) {
        SCOPED_TRACE(f);
        auto w = Decode(f);
        ASSERT_TRUE(w);
        auto back = RoundTrip(*w);
        ASSERT_TRUE(back);
        // Knot points read from a file are written absent, as the game itself writes them.
        for (auto& r : w->ropesData)
            if (r) r->p_a = r->p_b = nullptr;
        // The two trees hold different pointers even when their contents agree, so their
        // descriptions are compared instead.
        EXPECT_EQ(DescribeProject(*back), DescribeProject(*w));
    }
}

TEST(ProjectFile, OnePartWorldHasEmptyJointRopeAndLogicArrays) {
    auto w = std::make_shared<WorldData>(
        0, std::vector{Part(112345678, 3)}, std::make_shared<LogicData>(),
        std::vector<std::shared_ptr<JointData>>{}, std::vector<std::shared_ptr<RopeData>>{}, 0, 5.f,
        Vector2{1, 2}, 77);
    EXPECT_EQ(w->GlobalProjectID, 0);
    auto g = ProjectEncoder::ToGraph(*w);
    const auto& root = g.objects[g.root];
    for (const char* m : {"jointsData", "ropesData"}) {
        // Member follows a reference to an object, so an empty vector must have been written as an
        // array of length 0 and not as null.
        const auto& a = Member(g, root, m);
        EXPECT_EQ(a.kind, nrbf::Object::Kind::Array) << m;
        EXPECT_EQ(a.length, 0) << m;
    }
    const auto& logic = Member(g, root, "logicData");
    for (const char* m : {"PartReferences", "AndOrReferences", "Connections"})
        EXPECT_EQ(Member(g, logic, m).length, 0);

    // Three settings sit in a four-slot _items whose last slot is null; reading gives three.
    const auto& part = g.at(Member(g, root, "partsData").values[0]);
    const auto& list = Member(g, part, "partSettings");
    EXPECT_EQ(g.classOf(list).name,
              "System.Collections.Generic.List`1[[PartSetting, Assembly-CSharp, Version=0.0.0.0, "
              "Culture=neutral, PublicKeyToken=null]]");
    const auto& items = Member(g, list, "_items");
    EXPECT_EQ(items.length, 4);
    EXPECT_TRUE(items.element(3).isNull());
    auto back = RoundTrip(*w);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->partsData[0]->partSettings.size(), 3u);
    EXPECT_EQ(back->cameraLocation->x, 1.f);
}

// A .NET List stores a backing array that may be longer than the list, together with the size in
// use. The decoder has to cut at that size, or spare slots would turn up as extra settings,
// numbers or points.
TEST(ProjectFile, FormatterListsLongerThanTheirSizeDecodeToTheirSize) {
    auto w = Decode("list_capacity.kvb");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->partsData[0]->partSettings.size(), 3u);
    ASSERT_EQ(w->partsData[1]->partSettings.size(), 2u);
    const auto& shrunk = *w->partsData[1]->partSettings[1];
    EXPECT_EQ(shrunk.indexListPrimary, (std::vector<int32_t>{200000000, 200000001}));
    EXPECT_EQ(shrunk.points.size(), 1u);
}

// Null and "" are different values in the stream, so strings decode to an optional: no value for
// null, an empty string for "". The same split applies to stringOptions, where a null pointer
// means no array and an empty vector an array without entries.
TEST(ProjectFile, StringsKeepAbsentApartFromEmpty) {
    auto w = Decode("strings.kvb");
    ASSERT_TRUE(w);
    const auto& p = *w->partsData[0];
    EXPECT_FALSE(p.PartSku.has_value());
    EXPECT_EQ(p.PartDescription, std::optional<std::string>(""));
    EXPECT_EQ(p.PartName, std::optional<std::string>("Ünïcødé ✓ 部品 🚀"));
    const auto& absent = *p.partSettings[1];
    EXPECT_FALSE(absent.SettingName.has_value());
    EXPECT_EQ(absent.StringValue, std::optional<std::string>(""));
    const auto& empty = *p.partSettings[2];
    EXPECT_EQ(empty.SettingName, std::optional<std::string>(""));
    EXPECT_FALSE(empty.StringValue.has_value());
    ASSERT_TRUE(empty.stringOptions);
    EXPECT_TRUE(empty.stringOptions->empty());
    EXPECT_FALSE(p.partSettings[0]->stringOptions);
}

TEST(ProjectFile, SharedCaptionsAndPositionsComeBackShared) {
    auto w = Decode("shared_captions.kvb");
    ASSERT_TRUE(w);
    auto a = w->partsData[0], b = w->partsData[1];
    auto mode = a->GetSetting("Mode");
    ASSERT_TRUE(mode && mode->stringOptions);
    // Comparing shared_ptr values compares addresses, so this asks for the very same array, not
    // for equal captions. Edits through one owner would be seen by the others.
    EXPECT_EQ(mode->stringOptions, b->GetSetting("Mode")->stringOptions);
    EXPECT_EQ(mode->stringOptions, a->GetSetting("Mode again")->stringOptions);
    EXPECT_NE(mode->stringOptions, a->GetSetting("Other")->stringOptions);
    EXPECT_EQ(*mode->stringOptions, (StringArray{"Off", "On", "", std::nullopt, "Off"}));

    auto logic = Decode("logic.kvb");
    ASSERT_TRUE(logic);
    const auto& l = *logic->logicData;
    EXPECT_EQ(l.PartReferences[0]->AnchoredPosition, l.AndOrReferences[0]->AnchoredPosition);
    EXPECT_NE(l.PartReferences[0]->AnchoredPosition, l.PartReferences[1]->AnchoredPosition);

    // Our writer keeps the sharing: one caption array object, written once.
    auto g = ProjectEncoder::ToGraph(*w);
    int arrays = 0;
    for (const auto& o : g.objects)
        arrays +=
            o.kind == nrbf::Object::Kind::Array && o.arrayKind == nrbf::ArrayKind::SingleString;
    // At least three settings use the "Mode" captions, so writing a copy for each would already
    // give more than two arrays.
    EXPECT_EQ(arrays, 2);
    // The count covers the graph only; this trip shows that the sharing also survives as bytes and
    // is rebuilt across two parts.
    auto back = RoundTrip(*w);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->partsData[0]->GetSetting("Mode")->stringOptions,
              back->partsData[1]->GetSetting("Mode")->stringOptions);
}

TEST(ProjectFile, EnumerationsJointsRopesAndOddValuesDecode) {
    auto e = Decode("enums.kvb");
    ASSERT_TRUE(e);
    // Settings 1 to 10 hold the values 0 to 9 in order, hence the shift by one. The casts check
    // the stored numbers themselves, so reordering an enumeration's constants would not go
    // unnoticed in code that relies on them.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(int(e->partsData[0]->partSettings[1 + i]->PartSettingType), i);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(int(e->jointsData[i]->jointType), i);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(int(e->ropesData[i]->ropeType), i);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(int(e->logicData->Connections[i]->ConnectionType), i);

    auto j = Decode("joints.kvb");
    ASSERT_TRUE(j);
    const auto& joint = *j->jointsData[0];
    EXPECT_EQ(joint.part_pair_list.size(), 3u);
    EXPECT_EQ(joint.JointName, std::optional<std::string>("Front axle"));
    EXPECT_EQ(joint.part_pair_list[2]->collider_ids_a, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(j->jointsData[1]->_limitHigh, 360.f);
    EXPECT_EQ(j->jointsData[1]->part_pair_list[0]->joint_pair_id, -1);

    auto r = Decode("ropes.kvb");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ropesData[0]->p_a);
    EXPECT_EQ(r->ropesData[1]->p_a, r->ropesData[1]->p_b);

    auto n = Decode("nulls_and_odd_values.kvb");
    ASSERT_TRUE(n);
    EXPECT_FALSE(n->cameraLocation);
    EXPECT_FALSE(n->logicData);
    // A null entry keeps its place in the vector, so the indexes of later parts do not move and
    // code walking partsData has to expect null.
    EXPECT_FALSE(n->partsData[1]);
    EXPECT_EQ(n->GlobalProjectID, 4242);
    // 42 lies outside the 0 to 9 checked above, yet the number is kept as read, so a switch over
    // this type can meet values it has no case for.
    EXPECT_EQ(int(n->partsData[0]->partSettings[1]->PartSettingType), 42);
    EXPECT_FALSE(n->partsData[0]->partSettings.back());
}

TEST(ProjectFile, StreamsThatAreNotProjectsFailAsAWhole) {
    using test::StreamBuilder;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const std::string lib =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Apart from the empty input, these streams are well formed, and it is the project layer that
    // turns them down. Errors name the member as a path along with the expected and found types.
    // The cycle is caught by the same type check: cameraLocation leads back to object 1, a
    // WorldData, so decoding ends there instead of going round.
    std::vector<Case> cases = {
        {"root is a string", StreamBuilder().header().string(1, "WorldData").end().bytes,
         "not a WorldData"},
        {"root of another class",
         StreamBuilder()
             .header()
             .library(2, lib)
             .intClass(1, "PartData", {"pid"}, 2)
             .i32(1)
             .end()
             .bytes,
         "the root object is a PartData, not a WorldData"},
        {"member of the wrong type",
         StreamBuilder()
             .header()
             .library(2, lib)
             .intClass(1, "WorldData", {"zoom"}, 2)
             .i32(1)
             .end()
             .bytes,
         "WorldData.zoom: expected a Single, found a Int32"},
        {"cycle back to the root",
         StreamBuilder()
             .header()
             .library(2, lib)
             .objectClass(1, "WorldData", "cameraLocation", 2)
             .ref(1)
             .end()
             .bytes,
         "WorldData.cameraLocation: expected a SerializableVector2, found a WorldData"},
        {"parts that are not an array",
         StreamBuilder()
             .header()
             .library(2, lib)
             .objectClass(1, "WorldData", "partsData", 2)
             .string(3, "x")
             .end()
             .bytes,
         "WorldData.partsData: expected an array, found a string"},
        {"empty input", {}, "offset 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = ProjectFile::Decode(c.bytes);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST(ProjectFile, SharedItemsCannotExpandBeyondTheFile) {
    // Ten thousand settings whose lists all name one _items array of 10,000 ints: legal sharing,
    // but copying it out each time would make 10^8 integers from a file of a few hundred KB.
    auto w = std::make_shared<WorldData>();
    auto p = Part(1, 0);
    for (int i = 0; i < 10000; ++i) p->partSettings.push_back(std::make_shared<PartSetting>());
    w->partsData = {p};
    // Encoding a valid world first supplies the classes and list objects; only the references and
    // sizes are then altered, so the graph stays well formed.
    auto g = ProjectEncoder::ToGraph(*w);
    // The largest uint32_t stands for "no array chosen yet", since 0 is a valid object index.
    uint32_t big = uint32_t(-1);
    std::vector<nrbf::Value> ints(10000, nrbf::Value::Int32(7));
    for (uint32_t i = 0; i < g.objects.size(); ++i) {
        auto& o = g.objects[i];
        // The kind is tested first because only class objects are looked up with classOf here. The
        // name then picks out the integer lists.
        if (o.kind != nrbf::Object::Kind::Class ||
            g.classOf(o).name.find("System.Int32") == std::string::npos)
            continue;
        // The first integer list found gives up its _items array to be the shared one. The array
        // is filled in place and g.objects does not grow, so the reference o stays valid.
        if (big == uint32_t(-1)) {
            big = o.values[0].object();
            g.objects[big].values = ints;
            g.objects[big].length = 10000;
        }
        // Slot 0 of a list is its _items and slot 1 its size. Both must change together, because
        // the size decides how many integers the decoder would copy.
        o.values[0] = nrbf::Value::Object(big);
        o.values[1] = nrbf::Value::Int32(10000);
    }
    // The decoder is called on the graph itself, so the refusal has to come from its own limit on
    // expansion and not from the stream reader.
    auto r = ProjectDecoder::FromGraph(g);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("expand beyond"), std::string::npos) << r.error;
}

TEST(ProjectFile, FuzzRegressionsDecodeWithoutCrashing) {
    std::string dir = std::string(BW_SOURCE_DIR) + "/fuzz/regressions";
    for (const auto& name : Files::List(dir)) {
        auto bytes = Files::ReadAll(dir + "/" + name);
        ASSERT_TRUE(bytes) << name;
        auto r = ProjectFile::Decode(*bytes);
        // Either outcome is accepted for these inputs. What counts is that decoding returns, and
        // that a refusal says why.
        if (!r.ok()) {
            EXPECT_FALSE(r.error.empty()) << name;
        }
    }
}

TEST(ProjectFile, RopeKnotPointsStayInTheRunningGame) {
    WorldData w;
    auto part = std::make_shared<PartData>();
    part->pid = 123456780;
    w.partsData.push_back(part);
    auto rope = std::make_shared<RopeData>();
    rope->rope_id = 412345678;
    rope->anchorOffset1 = std::make_shared<SerializableVector3>(0.5f, 0.f, 0.f);
    rope->p_a = std::make_shared<SerializableVector3>(1.f, 2.f, 0.f);
    rope->p_b = std::make_shared<SerializableVector3>(4.f, 2.f, 0.f);
    w.ropesData.push_back(rope);
    // The world is passed as const, but that does not protect objects behind its shared pointers.
    // Encoding could still clear the knot points in place, which is why rope itself is looked at
    // again at the end.
    auto back = RoundTrip(w);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->ropesData.size(), 1u);
    EXPECT_FALSE(back->ropesData[0]->p_a);
    EXPECT_FALSE(back->ropesData[0]->p_b);
    EXPECT_FLOAT_EQ(back->ropesData[0]->anchorOffset1->x, 0.5f);
    // Writing leaves the live record as the tools hold it.
    EXPECT_TRUE(rope->p_a);
}
