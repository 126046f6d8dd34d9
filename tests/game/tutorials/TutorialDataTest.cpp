// The shipped tutorial and example lists are read as outside input: a record that cannot work
// is refused with its reason, and what ships is all taken.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Files.h"
#include "game/tutorials/TutorialData.h"

namespace bw {
namespace {

// Feeds JSON text to the two parsers of TutorialData and checks what comes back, which is either a
// list or an error text. The tests share no state and can run in any order. The first two use JSON
// written inline, one to pin field values and defaults, the other to pin refusals. The last reads
// the lists in the source tree through BW_SOURCE_DIR and then looks on disk for the files their
// records name.
TEST(TutorialData, ReadsStepsWithTheirDefaults) {
    auto list = TutorialData::ParseTutorials(R"({"tutorials": [
        {"TutorialName": "Cart", "TutorialSteps": [
            {"Instructions": "Hi", "CompleteOnEvent": "PartAdded"},
            {"MidText": "Read", "AutoNext": false, "findTarget": "WoodBeam", "blockTargetClicks": true},
            {"Instructions": "Go", "CompleteOnEvent": "JointAdded", "findTarget": 1,
             "targetRectName": "Play Button"}]}]})");
    ASSERT_TRUE(list) << list.error;
    // Stops the test here on a wrong count, since indexing an empty list below would be undefined.
    ASSERT_EQ(list->size(), 1u);
    const Tutorial& t = (*list)[0];
    EXPECT_EQ(t.TutorialName, "Cart");
    EXPECT_EQ(t.TutorialFile, "");
    ASSERT_EQ(t.TutorialSteps.size(), 3u);
    // The first step gives only Instructions and CompleteOnEvent, so these three checks pin the
    // defaults: true, Present and false.
    EXPECT_TRUE(t.TutorialSteps[0].AutoNext);
    EXPECT_EQ(t.TutorialSteps[0].findTarget, FindTarget::Present);
    EXPECT_FALSE(t.TutorialSteps[0].blockTargetClicks);
    EXPECT_FALSE(t.TutorialSteps[1].AutoNext);
    EXPECT_EQ(t.TutorialSteps[1].findTarget, FindTarget::WoodBeam);
    EXPECT_TRUE(t.TutorialSteps[1].blockTargetClicks);
    // This step gives its target as the number 1, the one before it as the name WoodBeam; both
    // forms must be read, and 1 must stay None for numeric records to keep their meaning.
    EXPECT_EQ(t.TutorialSteps[2].findTarget, FindTarget::None);
    EXPECT_EQ(t.TutorialSteps[2].targetRectName, "Play Button");
}

// Each row must fail to parse with an error containing its reason. Only that fragment is compared,
// so the wording around it may change.
TEST(TutorialData, RefusesWhatCouldNeverWorkAndSaysWhy) {
    struct Case {
        const char* what;
        const char* json;
        const char* reason;
    };
    // In the first row AutoNext is left out and so is true, yet no event is named, so nothing
    // could end the step. The second row puts a valid step ahead of the stuck one, so "step 2"
    // shows that steps are counted from one.
    const Case cases[] = {
        {"a step that waits for nothing and has no confirm",
         R"({"tutorials": [{"TutorialName": "T", "TutorialSteps": [{"Instructions": "stuck"}]}]})",
         "could never finish"},
        {"an explicit never-ending step",
         R"({"tutorials": [{"TutorialName": "T", "TutorialSteps": [
             {"Instructions": "ok", "CompleteOnEvent": "PartAdded"},
             {"Instructions": "stuck", "AutoNext": true, "CompleteOnEvent": ""}]}]})",
         "step 2"},
        {"no steps", R"({"tutorials": [{"TutorialName": "T", "TutorialSteps": []}]})", "no steps"},
        {"no name", R"({"tutorials": [{"TutorialSteps": [{"AutoNext": false, "MidText": "x"}]}]})",
         "no name"},
        {"a step with no text",
         R"({"tutorials": [{"TutorialName": "T", "TutorialSteps": [{"AutoNext": false}]}]})",
         "no text"},
        {"an unknown target",
         R"({"tutorials": [{"TutorialName": "T", "TutorialSteps": [
             {"AutoNext": false, "MidText": "x", "findTarget": "Everything"}]}]})",
         "findTarget"},
        {"a target number out of range",
         R"({"tutorials": [{"TutorialName": "T", "TutorialSteps": [
             {"AutoNext": false, "MidText": "x", "findTarget": 7}]}]})",
         "findTarget"},
        {"a file outside the tutorial folder",
         R"({"tutorials": [{"TutorialName": "T", "TutorialFile": "../../etc/passwd",
             "TutorialSteps": [{"AutoNext": false, "MidText": "x"}]}]})",
         "plain file name"},
        {"text where a flag goes",
         R"({"tutorials": [{"TutorialName": "T", "TutorialSteps": [
             {"AutoNext": "no", "MidText": "x"}]}]})",
         "AutoNext"},
        {"not JSON", "{tutorials", "JSON"},
        {"no list", R"({"tutorial": []})", "no list"},
    };
    for (const Case& c : cases) {
        auto list = TutorialData::ParseTutorials(c.json);
        EXPECT_FALSE(list) << c.what;
        EXPECT_NE(list.error.find(c.reason), std::string::npos) << c.what << ": " << list.error;
    }
    // For examples only the refusal is checked, not its wording: a missing FileName, a missing
    // title, a path leading out of the folder, and a number where a record belongs.
    for (const char* json :
         {R"({"examples": [{"ExampleTitle": "Car"}]})", R"({"examples": [{"FileName": "Car"}]})",
          R"({"examples": [{"ExampleTitle": "Car", "FileName": "../Car"}]})",
          R"({"examples": [3]})"})
        EXPECT_FALSE(TutorialData::ParseExamples(json)) << json;
}

TEST(TutorialData, EverythingShippedIsTakenAndEveryExampleHasItsFile) {
    auto text = Files::ReadText(std::string(BW_SOURCE_DIR) + "/data/Tutorials/tutorials.json");
    ASSERT_TRUE(text);
    auto tutorials = TutorialData::ParseTutorials(*text);
    ASSERT_TRUE(tutorials) << tutorials.error;
    // An empty list would pass the loop below without checking anything.
    ASSERT_GE(tutorials->size(), 1u);
    std::set<std::string> names;
    for (const Tutorial& t : *tutorials) {
        // The second member of the insert result is false when the name is already in the set.
        EXPECT_TRUE(names.insert(t.TutorialName).second) << t.TutorialName << " twice";
        // An empty TutorialFile means the tutorial names no project; without this guard the test
        // would look for a file called just ".kvb".
        if (!t.TutorialFile.empty()) {
            EXPECT_TRUE(Files::Exists(std::string(BW_SOURCE_DIR) + "/data/TutorialSaves/" +
                                      t.TutorialFile + ".kvb"))
                << t.TutorialName;
        }
    }
    auto etext = Files::ReadText(std::string(BW_SOURCE_DIR) + "/data/Examples/examples.json");
    ASSERT_TRUE(etext);
    auto examples = TutorialData::ParseExamples(*etext);
    ASSERT_TRUE(examples) << examples.error;
    for (const ExampleReference& e : *examples)
        EXPECT_TRUE(Files::Exists(std::string(BW_SOURCE_DIR) + "/data/Examples/Files/" +
                                  e.FileName + ".kvb"))
            << e.FileName;
    for (const ExampleReference& e : *examples) {
        // The sprite is optional. Its name carries its own extension, unlike FileName, which gets
        // ".kvb" appended.
        if (!e.ExampleSprite.empty()) {
            EXPECT_TRUE(
                Files::Exists(std::string(BW_SOURCE_DIR) + "/data/Examples/" + e.ExampleSprite))
                << e.ExampleSprite;
        }
    }
}

}  // namespace
}  // namespace bw
