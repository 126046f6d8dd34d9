#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "game/terrain/EnvironmentLoader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

// Four entries are the fewest the loader accepts, and their other fields are left to the defaults.
const char* kTextures =
    R"("HeightTextures": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}])";

// `layers` goes inside the array brackets and may be empty, while `textures` is a whole JSON
// member, so a test can shorten the list or put an unrelated member in its place.
std::string Env(const std::string& name, const std::string& layers, const std::string& textures) {
    return "{\"environmentName\": \"" + name + "\", \"NoiseLayers\": [" + layers + "], " +
           textures + "}";
}

const std::string kLayer =
    R"({"Amplitude": 0.3, "NoiseType": "RIDGED", "CombineType": "ADDITION"})";

TEST(EnvironmentLoader, ParsesEveryFieldAndKeepsDefaultsForTheRest) {
    Result<EnvironmentData> e = EnvironmentLoader::Parse(R"({
      "environmentName": "Test", "Gravity": 3.5, "waterLevel": 42, "AtmosphereColor": [0.1, 0.2, 0.3],
      "NoiseLayers": [{"Amplitude": 0.3, "Frequency": 0.07, "Octaves": 2, "NoiseType": "FLAT",
                       "CombineType": "SUBTRACTION"}, {"NoiseType": "FRACTAL"}],
      "HeightTextures": [{"name": "a", "colorA": [1, 0, 0, 0.5], "frequency": 3, "seed": 7},
                         {"name": "b"}, {"name": "c"}, {"name": "d"}],
      "PrefabDesignations": [{"PrefabObject": "Tree", "Count": 9, "UnderWater": true}],
      "SkyPrefabData": {"cloudPrefabs": ["Cloud"], "cloudsPerTile": 5}
    })",
                                                         "test.json");
    ASSERT_TRUE(e) << e.error;
    EXPECT_EQ(e->environmentName, "Test");
    EXPECT_EQ(e->Gravity, 3.5f);
    EXPECT_EQ(e->waterLevel, 42.0f);
    // Neither atmosphere value below appears in the text, so these are defaults standing next to
    // parsed fields.
    EXPECT_EQ(e->AtmospherePressure, 14.7f);
    EXPECT_EQ(e->AtmosphereFadeoutEnd, 48000.0f);
    // A colour written with three numbers gets full alpha; the four-number one further down keeps
    // its 0.5.
    EXPECT_EQ(e->AtmosphereColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
    ASSERT_EQ(e->NoiseLayers.size(), 2u);
    EXPECT_EQ(e->NoiseLayers[0].Frequency, 0.07f);
    EXPECT_EQ(e->NoiseLayers[0].Octaves, 2);
    EXPECT_EQ(e->NoiseLayers[0].NoiseType, NoiseAlgoType::FLAT);
    EXPECT_EQ(e->NoiseLayers[0].CombineType, NoiseCombineType::SUBTRACTION);
    // A layer written with only some fields starts from the editor defaults.
    EXPECT_EQ(e->NoiseLayers[1].NoiseType, NoiseAlgoType::FRACTAL);
    // The layer before this one has 0.3 and SUBTRACTION; neither may carry over into a layer that
    // leaves them out.
    EXPECT_FLOAT_EQ(e->NoiseLayers[1].Amplitude, 0.1f);
    EXPECT_EQ(e->NoiseLayers[1].CombineType, NoiseCombineType::AVERAGE);
    EXPECT_EQ(e->HeightTextures[0].colorA, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(e->HeightTextures[0].seed, 7);
    ASSERT_EQ(e->PrefabDesignations.size(), 1u);
    EXPECT_EQ(e->PrefabDesignations[0].PrefabObject, "Tree");
    EXPECT_EQ(e->PrefabDesignations[0].Count, 9);
    EXPECT_EQ(e->PrefabDesignations[0].ScaleHigh, 2.5f);
    EXPECT_TRUE(e->PrefabDesignations[0].UnderWater);
    EXPECT_EQ(e->SkyPrefabData.cloudPrefabs, std::vector<std::string>{"Cloud"});
    EXPECT_EQ(e->SkyPrefabData.cloudsPerTile, 5);
    EXPECT_EQ(e->SkyPrefabData.highestAltitude, 350.0f);
}

TEST(EnvironmentLoader, RefusesWhatTheLandscapeCannotUse) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    // Two rows concern content that parses but is not enough for a landscape, with the count given
    // in the message. An unknown name is reported with the index of its layer and the accepted
    // values.
    const Case cases[] = {
        {"no layers", Env("Bare", "", kTextures), "bare.json has no terrain layers"},
        {"three textures", Env("Dim", kLayer, R"("HeightTextures": [{}, {}, {}])"),
         "dim.json has 3 height textures, needs 4"},
        {"no textures at all", Env("Dim", kLayer, R"("sprite": "")"),
         "dim.json has 0 height textures, needs 4"},
        {"unknown noise type", Env("X", R"({"NoiseType": "CLOUDY"})", kTextures),
         "x.json: NoiseLayers[0] \"NoiseType\" must be one of RIDGED, PERLIN, FRACTAL, FLAT"},
        {"wrong type", R"({"Gravity": "strong"})", "x.json: \"Gravity\" must be a number"},
        {"not JSON", "{ oops", "x.json is not a JSON object"},
    };
    for (const Case& c : cases) {
        // The label passed to the parser is cut from the expected message: in "bare.json has no
        // terrain layers" the dot is at 4, and adding the 5 characters of ".json" keeps
        // "bare.json".
        std::string label = c.error.substr(0, c.error.find(".json") + 5);
        Result<EnvironmentData> e = EnvironmentLoader::Parse(c.text, label);
        EXPECT_FALSE(e) << c.what;
        EXPECT_EQ(e.error, c.error) << c.what;
    }
}

class EnvironmentFolder : public ::testing::Test {
protected:
    // A failed ASSERT leaves just this helper, so the calling test would go on without the file.
    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(dir / name, text));
    }
    test::TempDir dir;
    // Collects the lines logged during a test, so refusals can be counted and compared word for
    // word.
    test::LogCapture log;
};

TEST_F(EnvironmentFolder, RefusedEntriesKeepTheirSlotWithTheDefault) {
    // The index names a file that is not written below, so one entry fails on reading and another
    // on its content.
    Write("environments.json",
          R"({"environments": ["good.json", "bare.json", "missing.json", "other.json"]})");
    Write("good.json", Env("Good", kLayer, kTextures));
    Write("bare.json", Env("Bare", "", kTextures));
    Write("other.json", Env("Other", kLayer, kTextures));
    auto list = EnvironmentLoader::LoadFolder(dir.path());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->environmentName, "Good");
    // These compare the pointers themselves: a refused slot shares the first entry's object
    // instead of holding a copy.
    EXPECT_EQ(list[1], list[0]);
    EXPECT_EQ(list[2], list[0]);
    EXPECT_EQ(list[3]->environmentName, "Other");
    // One line for each refused entry, in index order; the two good files log nothing.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(
        log.lines[0],
        "Environment bare.json has no terrain layers; refused, using the default environment");
    EXPECT_EQ(log.lines[1],
              "Environment missing.json cannot be read; refused, using the default environment");
}

TEST_F(EnvironmentFolder, WithoutAUsableDefaultTheBuiltInOneStandsIn) {
    // Here the first entry, which would serve as the default, is itself refused. The built-in
    // environment takes slot 0 and the good file still lands in slot 1.
    Write("environments.json", R"({"environments": ["bare.json", "good.json"]})");
    Write("bare.json", Env("Bare", "", kTextures));
    Write("good.json", Env("Good", kLayer, kTextures));
    auto list = EnvironmentLoader::LoadFolder(dir.path());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->environmentName, "Grassland");
    EXPECT_FALSE(list[0]->NoiseLayers.empty());
    EXPECT_GE(list[0]->HeightTextures.size(), 4u);
    EXPECT_EQ(list[1]->environmentName, "Good");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("bare.json has no terrain layers; refused"));

    test::TempDir empty;
    auto fallback = EnvironmentLoader::LoadFolder(empty.path());
    // With no index at all the list still has one entry, so a caller can rely on there being a
    // first environment.
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0]->environmentName, "Grassland");
    EXPECT_TRUE(log.Contains("environments.json is missing or unreadable"));
}

TEST(ShippedEnvironments, AllLoadAndCoverWetDryAndLowGravity) {
    const char* data = std::getenv("BOXWRIGHT_DATA");
    // A fatal check, because the pointer is used to build the path right below.
    ASSERT_NE(data, nullptr);
    test::LogCapture log;
    auto list = EnvironmentLoader::LoadFolder(Files::Join(data, "environments"));
    // The streamed part is evaluated just when the check fails, and then there is at least one
    // line for front() to return.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0]->environmentName, "Grassland");
    EXPECT_GT(list[0]->waterLevel, 0.0f);
    bool dry = false, lowGravity = false;
    for (auto& e : list) {
        EXPECT_NE(e, nullptr);
        EXPECT_FALSE(e->NoiseLayers.empty()) << e->environmentName;
        EXPECT_GE(e->HeightTextures.size(), 4u) << e->environmentName;
        EXPECT_FALSE(e->PrefabDesignations.empty()) << e->environmentName;
        // The flags collect over the loop, so a single dry world and a single one with gravity
        // below 3 are enough, and one environment may supply both.
        dry |= e->waterLevel <= 0.0f;
        lowGravity |= e->Gravity < 3.0f;
    }
    EXPECT_TRUE(dry);
    EXPECT_TRUE(lowGravity);
}

TEST(HeightTexture, PixelsTileAndLeaveTheSharedSequenceAlone) {
    HeightTexture t;
    t.colorA = {0.2f, 0.4f, 0.1f};
    t.colorB = {0.3f, 0.6f, 0.2f};
    // The first draw after seeding with 5 is recorded, then the seed is set again. If Pixels took
    // even one number from the shared generator, the next draw would no longer match.
    Random::InitState(5);
    uint32_t expected = Random::NextU32();
    Random::InitState(5);
    std::vector<uint8_t> px = t.Pixels(32);
    EXPECT_EQ(Random::NextU32(), expected);
    ASSERT_EQ(px.size(), 32u * 32u * 4u);
    bool varied = false;
    for (size_t i = 0; i < px.size(); i += 4) {
        // Green runs from 0.4 to 0.6, which is 102 to 153 in bytes; the limits allow one step more
        // on each side for rounding.
        EXPECT_GE(px[i + 1], 101);  // green between the two colours
        EXPECT_LE(px[i + 1], 154);
        EXPECT_EQ(px[i + 3], 255);
        // Comparing with the first pixel's green is enough to rule out a texture of one flat
        // colour.
        varied |= px[i + 1] != px[1];
    }
    EXPECT_TRUE(varied);
    // A second call must give identical bytes, so the noise depends on the texture's own fields
    // and the size.
    EXPECT_EQ(t.Pixels(32), px);
    EXPECT_TRUE(t.Pixels(0).empty());
}

}  // namespace
}  // namespace bw
