/*
 * Turns the two shipped JSON lists into checked records and builds the paths they are read from. A
 * load reads the text, parses it into a document, picks out the named list and converts its
 * entries in order, using small readers that fetch one member at a time. The first entry refused
 * ends the parse, so a caller gets the whole list or a reason. A member that is absent keeps the
 * default its record was created with.
 */
#include "game/tutorials/TutorialData.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace bw::TutorialData {

namespace {

using nlohmann::json;

// A text member: absent reads as empty; anything but text is refused.
bool Text(const json& o, const char* key, std::string& out, std::string& why) {
    auto it = o.find(key);
    // An explicit null counts as absent here, and out keeps what it held; Flag and Target refuse a
    // null.
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) {
        why = std::string(key) + " is not text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Leaves out untouched when the key is missing, so the default in TutorialStep stands: a step
// without AutoNext waits for its event.
bool Flag(const json& o, const char* key, bool& out, std::string& why) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_boolean()) {
        why = std::string(key) + " is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool Target(const json& o, FindTarget& out, std::string& why) {
    auto it = o.find("findTarget");
    if (it == o.end()) return true;
    // The order must match the values of FindTarget, since the position found is cast straight to
    // it: "WoodBeam" sits at 3, as does the enumerator.
    static const char* kNames[] = {"Present", "None", "SimpleObjects", "WoodBeam"};
    if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        // Checked before the cast, so 4 or -1 is refused rather than becoming a value ChooseTarget
        // has no case for. A number written 2.0 parses as floating point and is refused too.
        if (v >= 0 && v <= 3) {
            out = static_cast<FindTarget>(v);
            return true;
        }
    } else if (it->is_string()) {
        for (int i = 0; i < 4; ++i)
            if (it->get<std::string>() == kNames[i]) {
                out = static_cast<FindTarget>(i);
                return true;
            }
    }
    why = "findTarget is not one of Present, None, SimpleObjects, WoodBeam";
    return false;
}

std::optional<json> Document(const std::string& text, std::string& why) {
    // The last argument turns exceptions off: bad text gives a discarded value, which becomes an
    // ordinary error.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not a JSON document";
        return std::nullopt;
    }
    return doc;
}

// The pointer returned reaches into doc, so the caller has to keep the document alive while it
// walks the list.
const json* List(const json& doc, const char* key, std::string& why) {
    auto it = doc.is_object() ? doc.find(key) : doc.end();
    if (!doc.is_object() || it == doc.end() || !it->is_array()) {
        why = std::string("no list \"") + key + "\"";
        return nullptr;
    }
    return &*it;
}

}  // namespace

std::string StepProblem(const TutorialStep& step) {
    // AutoNext starts out true, so a record with nothing but a heading is refused; adding AutoNext
    // false or an event name lets it through.
    if (step.AutoNext && step.CompleteOnEvent.empty())
        return "it waits for no event and shows no confirm button, so it could never finish";
    if (step.Instructions.empty() && step.MidText.empty()) return "it has no text";
    return {};
}

Result<std::vector<Tutorial>> ParseTutorials(const std::string& text) {
    using R = Result<std::vector<Tutorial>>;
    std::string why;
    auto doc = Document(text, why);
    if (!doc) return R::Fail(why);
    const json* list = List(*doc, "tutorials", why);
    if (!list) return R::Fail(why);
    std::vector<Tutorial> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        // Messages count records from 1, and switch to the name once it is known.
        std::string where = "tutorial " + std::to_string(i + 1);
        if (!t.is_object()) return R::Fail(where + " is not a record");
        Tutorial tut;
        if (!Text(t, "TutorialName", tut.TutorialName, why) ||
            !Text(t, "TutorialFile", tut.TutorialFile, why))
            return R::Fail(where + ": " + why);
        if (tut.TutorialName.empty()) return R::Fail(where + " has no name");
        where = "tutorial \"" + tut.TutorialName + "\"";
        // The file name becomes a path: it names a file in the tutorial folder, nothing else.
        if (tut.TutorialFile.find('/') != std::string::npos ||
            tut.TutorialFile.find('\\') != std::string::npos || tut.TutorialFile == ".." ||
            tut.TutorialFile == ".")
            return R::Fail(where + ": TutorialFile is not a plain file name");
        // LoadTutorial takes the first step without looking, so a tutorial with none has to be
        // stopped here.
        auto steps = t.find("TutorialSteps");
        if (steps == t.end() || !steps->is_array() || steps->empty())
            return R::Fail(where + " has no steps");
        for (size_t k = 0; k < steps->size(); ++k) {
            const json& s = (*steps)[k];
            std::string at = where + ", step " + std::to_string(k + 1);
            if (!s.is_object()) return R::Fail(at + " is not a record");
            TutorialStep step;
            if (!Flag(s, "AutoNext", step.AutoNext, why) ||
                !Text(s, "CompleteOnEvent", step.CompleteOnEvent, why) ||
                !Text(s, "Instructions", step.Instructions, why) ||
                !Text(s, "MidText", step.MidText, why) ||
                !Text(s, "targetRectName", step.targetRectName, why) ||
                !Target(s, step.findTarget, why) ||
                !Flag(s, "blockTargetClicks", step.blockTargetClicks, why))
                return R::Fail(at + ": " + why);
            // Judged after the readers have run, because the check needs the final values,
            // defaults included.
            if (std::string p = StepProblem(step); !p.empty()) return R::Fail(at + ": " + p);
            tut.TutorialSteps.push_back(std::move(step));
        }
        out.push_back(std::move(tut));
    }
    // An empty list is a success with no tutorials.
    return R::Ok(std::move(out));
}

Result<std::vector<ExampleReference>> ParseExamples(const std::string& text) {
    using R = Result<std::vector<ExampleReference>>;
    std::string why;
    auto doc = Document(text, why);
    if (!doc) return R::Fail(why);
    const json* list = List(*doc, "examples", why);
    if (!list) return R::Fail(why);
    std::vector<ExampleReference> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        std::string where = "example " + std::to_string(i + 1);
        if (!e.is_object()) return R::Fail(where + " is not a record");
        ExampleReference ex;
        if (!Text(e, "ExampleTitle", ex.ExampleTitle, why) ||
            !Text(e, "ExampleDescription", ex.ExampleDescription, why) ||
            !Text(e, "ExampleSprite", ex.ExampleSprite, why) ||
            !Text(e, "FileName", ex.FileName, why))
            return R::Fail(where + ": " + why);
        if (ex.ExampleTitle.empty() || ex.FileName.empty())
            return R::Fail(where + " needs a title and a file name");
        // Stricter than the tutorial check: two dots anywhere are refused, so "cart..old" fails
        // here while a TutorialFile of that spelling passes.
        if (ex.FileName.find('/') != std::string::npos ||
            ex.FileName.find('\\') != std::string::npos ||
            ex.FileName.find("..") != std::string::npos)
            return R::Fail(where + ": FileName is not a plain file name");
        out.push_back(std::move(ex));
    }
    return R::Ok(std::move(out));
}

std::string TutorialsFile() { return Files::Join(Paths::dataPath(), "Tutorials/tutorials.json"); }
std::string ExamplesFile() { return Files::Join(Paths::dataPath(), "Examples/examples.json"); }

// Relies on ParseTutorials having refused separators; the name goes into the path as it stands.
std::string TutorialSavePath(const std::string& tutorialFile) {
    return Paths::dataPath() + "/TutorialSaves/" + tutorialFile + ".kvb";
}

namespace {

// A shipped list: empty, with one log line saying why, when it cannot be read or is refused.
template <class T>
std::vector<T> LoadShipped(const std::string& file, const char* what,
                           Result<std::vector<T>> (*parse)(const std::string&)) {
    auto text = Files::ReadText(file);
    if (!text) {
        Log::Line(std::string("No ") + what + ": " + file + " cannot be read");
        return {};
    }
    auto list = parse(*text);
    if (!list) {
        Log::Line(std::string("No ") + what + ": " + file + ": " + list.error);
        return {};
    }
    return std::move(*list);
}

}  // namespace

std::vector<Tutorial> LoadShippedTutorials() {
    return LoadShipped(TutorialsFile(), "tutorials", &ParseTutorials);
}

std::vector<ExampleReference> LoadShippedExamples() {
    return LoadShipped(ExamplesFile(), "examples", &ParseExamples);
}

}  // namespace bw::TutorialData
