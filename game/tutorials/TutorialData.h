#pragma once
#include <string>
#include <vector>

#include "engine/platform/Result.h"
#include "game/tutorials/Tutorial.h"

namespace bw {

/// Reads the tutorials and examples that ship in the data folder ("Tutorials/tutorials.json",
/// "Examples/examples.json"). Outside input: a record that cannot work is refused with its
/// reason, never half taken.
namespace TutorialData {

/// The tutorials of a JSON document, in order; the error names the first record refused. A
/// step that waits for no event and shows no confirm button could never finish: refused.
Result<std::vector<Tutorial>> ParseTutorials(const std::string& json);
/// The examples of a JSON document, in order; each needs a title and a file name.
Result<std::vector<ExampleReference>> ParseExamples(const std::string& json);
/// Why the step cannot be taken, empty when it can.
std::string StepProblem(const TutorialStep& step);

/// The shipped lists; empty (and one log line) when the file is missing or refused.
std::vector<Tutorial> LoadShippedTutorials();
std::vector<ExampleReference> LoadShippedExamples();

/// Where the shipped lists live, under the read-only data folder.
std::string TutorialsFile();
std::string ExamplesFile();
/// A tutorial's prepared project: data folder + "/TutorialSaves/" + name + ".kvb".
std::string TutorialSavePath(const std::string& tutorialFile);

}  // namespace TutorialData

}  // namespace bw
