/*
 * Checks that a graph read from a project stream survives a trip through JSON text, and that JSON
 * which does not form a consistent graph is refused. The first test writes the graph directly and
 * again after the trip, then compares the bytes. The second starts from the JSON of a sound graph,
 * damages one spot per case and looks for the matching reason in the error.
 */
#include <gtest/gtest.h>

#include "game/project/NrbfJson.h"
#include "game/project/NrbfReader.h"
#include "game/project/NrbfWriter.h"
#include "tests/game/project/StreamBuilder.h"

using namespace bw;
using nlohmann::json;

TEST(NrbfJson, DumpThenPackGivesTheSameStream) {
    for (const char* f : {"nulls_and_odd_values.kvb", "shared_captions.kvb"}) {
        auto bytes = test::TestFile(f);
        auto g = nrbf::NrbfReader::Read(bytes.data(), bytes.size());
        ASSERT_TRUE(g.ok()) << g.error;
        auto direct = nrbf::NrbfWriter::Write(*g);
        // Dumping to text and parsing it again also tests how numbers and strings are spelled out,
        // which handing over the json value directly would skip.
        auto back = nrbf::GraphFromJson(json::parse(nrbf::GraphToJson(*g).dump()));
        ASSERT_TRUE(back.ok()) << back.error;
        auto packed = nrbf::NrbfWriter::Write(*back);
        ASSERT_TRUE(direct.ok() && packed.ok());
        EXPECT_EQ(*packed, *direct) << f;
    }
}

TEST(NrbfJson, RejectsDocumentsThatAreNotConsistentGraphs) {
    auto bytes = test::TestFile("one_part.kvb");
    auto g = nrbf::NrbfReader::Read(bytes.data(), bytes.size());
    ASSERT_TRUE(g.ok());
    const json good = nrbf::GraphToJson(*g);
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* reason;
    };
    // Each case breaks one rule. For example, 1LL << 40 is 1099511627776, an integer but too big
    // for an Int32, and erasing one of ten values leaves nine for ten members.
    std::vector<Case> cases = {
        {"root out of range", [](json& j) { j["root"] = 100000; }, "root is not an index"},
        {"reference out of range",
         [](json& j) {
             j["objects"][0]["values"][2] = {{"ref", 99999}};
         },
         "a reference is not an index"},
        {"too few values", [](json& j) { j["objects"][0]["values"].erase(0); },
         "values for 10 members"},
        {"Int32 out of range", [](json& j) { j["objects"][0]["values"][0] = 1LL << 40; },
         "Int32 is out of range"},
        {"text in a number slot", [](json& j) { j["objects"][0]["values"][1] = "fast"; },
         "not a number"},
        {"unknown primitive",
         [](json& j) { j["classes"][0]["members"][0]["type"]["primitive"] = "Int128"; },
         "unknown primitive"},
        {"library out of range", [](json& j) { j["classes"][0]["library"] = 7; },
         "library 7 does not exist"},
        {"not an object", [](json& j) { j = json::array(); }, "not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy keeps the damage of one case out of the next.
        json j = good;
        c.spoil(j);
        auto r = nrbf::GraphFromJson(j);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}
