/*
 * Turns JSON text into environment records and loads a folder of them in the order its index file
 * gives. Parse wraps the document in a Reader, which overwrites a field when its key is present
 * and keeps the first mismatch in one error string shared with the nested readers. Parse refuses
 * the whole record once that string is set, or when there is too little terrain data. LoadFolder
 * logs each refusal and puts a fallback in its place, so its callers get at least one environment.
 */
#include "game/terrain/EnvironmentLoader.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace bw {

namespace {

using nlohmann::json;

// Reads optional fields of one JSON object; the first type mismatch becomes the error.
struct Reader {
    // Both references borrow from the caller: the JSON value and the error string must outlive the
    // reader.
    const json& obj;
    std::string where;
    std::string& error;

    // A null value counts as absent, so the field keeps its default. The contains test must come
    // first, because indexing a const object with a missing key is undefined in this library.
    bool Has(const char* key) const { return obj.contains(key) && !obj[key].is_null(); }
    void Fail(const std::string& key, const char* want) {
        // Later mismatches are dropped. With the prefix of a list item the text reads:
        // NoiseLayers[2] "Octaves" must be a whole number.
        if (error.empty()) error = where + "\"" + key + "\" must be " + want;
    }
    void Float(const char* key, float& out) {
        if (!Has(key)) return;
        // Whole numbers pass too, so 60 and 60.0 are both accepted.
        if (obj[key].is_number())
            out = obj[key].get<float>();
        else
            Fail(key, "a number");
    }
    void Int(const char* key, int32_t& out) {
        if (!Has(key)) return;
        // Stricter than Float: 4.0 is stored as a floating-point number and is refused, while 4 is
        // accepted.
        if (obj[key].is_number_integer())
            out = obj[key].get<int32_t>();
        else
            Fail(key, "a whole number");
    }
    void Bool(const char* key, bool& out) {
        if (!Has(key)) return;
        if (obj[key].is_boolean())
            out = obj[key].get<bool>();
        else
            Fail(key, "true or false");
    }
    void Text(const char* key, std::string& out) {
        if (!Has(key)) return;
        if (obj[key].is_string())
            out = obj[key].get<std::string>();
        else
            Fail(key, "a text");
    }
    void Colour(const char* key, Color& out) {
        if (!Has(key)) return;
        const json& v = obj[key];
        bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
        // Stops at the first entry that is not a number, so the conversions below cannot throw on
        // a wrong type.
        for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
        if (!ok) return Fail(key, "a list of 3 or 4 numbers 0..1");
        // Three numbers give an opaque colour: the missing alpha becomes 1.
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
    // The enumerations are written by name, as in the records ("RIDGED", "AVERAGE").
    template <class E, size_t N>
    void Enum(const char* key, E& out, const char* const (&names)[N]) {
        if (!Has(key)) return;
        if (obj[key].is_string()) {
            // The position of the matching name becomes the enumerator's value, so "ADDITION" at
            // index 1 gives the enumerator numbered 1. The comparison is case-sensitive.
            for (size_t i = 0; i < N; ++i)
                if (obj[key].get<std::string>() == names[i]) return void(out = static_cast<E>(i));
        }
        // Reached by an unknown name as well as by a value that is not a string. The names are
        // joined into the message, as in: must be one of AVERAGE, ADDITION, SUBTRACTION.
        std::string want = "one of";
        for (size_t i = 0; i < N; ++i) want += std::string(i ? ", " : " ") + names[i];
        if (error.empty()) error = where + "\"" + key + "\" must be " + want;
    }
    // Null means either absent or not a list; the two differ in that the second also sets the
    // error. The pointer leads into the document, so it is valid as long as that is.
    const json* List(const char* key) {
        if (!Has(key)) return nullptr;
        if (obj[key].is_array()) return &obj[key];
        Fail(key, "a list");
        return nullptr;
    }
};

// Enum casts the index, so both tables must keep the order of their enumerations, which must count
// up from 0.
constexpr const char* kAlgoNames[] = {"RIDGED", "PERLIN", "FRACTAL", "FLAT"};
constexpr const char* kCombineNames[] = {"AVERAGE", "ADDITION", "SUBTRACTION"};

// Appends one value per list item, read by readOne through a reader of its own whose messages name
// the item.
template <class T, class F>
void ReadList(Reader& r, const char* key, std::vector<T>& out, F readOne) {
    const json* list = r.List(key);
    if (!list) return;
    // The error is shared with the item's reader, so a mismatch inside an item ends the loop, and
    // an error from an earlier field keeps it from starting. A half-read value may be left in the
    // list, but Parse then throws the whole record away.
    for (size_t i = 0; i < list->size() && r.error.empty(); ++i) {
        const json& item = (*list)[i];
        std::string where = std::string(key) + "[" + std::to_string(i) + "] ";
        if (!item.is_object()) {
            // Assigned directly because the loop condition has just shown the error to be empty.
            r.error = where + "must be an object";
            return;
        }
        Reader ir{item, where, r.error};
        T value{};
        readOne(ir, value);
        out.push_back(std::move(value));
    }
}

}  // namespace

Result<EnvironmentData> EnvironmentLoader::Parse(const std::string& text,
                                                 const std::string& label) {
    // With false as the third argument a syntax error yields a discarded value and does not throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return Result<EnvironmentData>::Fail(label + " is not a JSON object");

    // Starts from the defaults of the struct, which stand for each key the document leaves out.
    EnvironmentData e;
    std::string error;
    Reader r{doc, "", error};
    r.Text("environmentName", e.environmentName);
    r.Text("sprite", e.sprite);
    r.Float("Gravity", e.Gravity);
    r.Float("waterLevel", e.waterLevel);
    r.Float("AtmospherePressure", e.AtmospherePressure);
    r.Float("AtmosphereFadeoutStart", e.AtmosphereFadeoutStart);
    r.Float("AtmosphereFadeoutEnd", e.AtmosphereFadeoutEnd);
    r.Colour("AtmosphereColor", e.AtmosphereColor);
    r.Text("AtmosphereImageBackground", e.AtmosphereImageBackground);
    r.Text("AtmosphereImageForeground", e.AtmosphereImageForeground);
    ReadList(r, "NoiseLayers", e.NoiseLayers, [](Reader& lr, TerrainNoiseLayer& l) {
        // Runs before the reads so that keys left out keep what it sets and keys given override
        // it.
        l.Init();
        lr.Float("Amplitude", l.Amplitude);
        lr.Float("Frequency", l.Frequency);
        lr.Int("Octaves", l.Octaves);
        lr.Enum("NoiseType", l.NoiseType, kAlgoNames);
        lr.Enum("CombineType", l.CombineType, kCombineNames);
    });
    ReadList(r, "HeightTextures", e.HeightTextures, [](Reader& tr, HeightTexture& t) {
        tr.Text("name", t.name);
        tr.Colour("colorA", t.colorA);
        tr.Colour("colorB", t.colorB);
        tr.Float("frequency", t.frequency);
        tr.Int("seed", t.seed);
        tr.Text("pattern", t.pattern);
    });
    ReadList(r, "PrefabDesignations", e.PrefabDesignations,
             [](Reader& dr, TerrainPrefabDesignation& d) {
                 dr.Text("PrefabObject", d.PrefabObject);
                 dr.Int("Count", d.Count);
                 dr.Float("ScaleLow", d.ScaleLow);
                 dr.Float("ScaleHigh", d.ScaleHigh);
                 dr.Float("AngleHigh", d.AngleHigh);
                 dr.Float("NormalInfluence", d.NormalInfluence);
                 dr.Bool("UnderWater", d.UnderWater);
             });
    if (r.Has("SkyPrefabData")) {
        if (!doc["SkyPrefabData"].is_object()) {
            r.Fail("SkyPrefabData", "an object");
        } else {
            Reader sr{doc["SkyPrefabData"], "SkyPrefabData ", error};
            SkyPrefabData& s = e.SkyPrefabData;
            if (const json* clouds = sr.List("cloudPrefabs")) {
                // Goes on past a bad entry, which does no harm since the error it sets refuses the
                // record below.
                for (const json& c : *clouds) {
                    if (c.is_string())
                        s.cloudPrefabs.push_back(c.get<std::string>());
                    else
                        sr.Fail("cloudPrefabs", "a list of template names");
                }
            }
            sr.Int("cloudsPerTile", s.cloudsPerTile);
            sr.Float("lowestAltitude", s.lowestAltitude);
            sr.Float("highestAltitude", s.highestAltitude);
            sr.Float("scaleLow", s.scaleLow);
            sr.Float("scaleHigh", s.scaleHigh);
        }
    }
    // Checked once after all the reads, so the message names the first mismatch in reading order,
    // not in the order of the text.
    if (!error.empty()) return Result<EnvironmentData>::Fail(label + ": " + error);
    // The landscape generation relies on both; an environment without them cannot be shown.
    if (e.NoiseLayers.empty())
        return Result<EnvironmentData>::Fail(label + " has no terrain layers");
    if (e.HeightTextures.size() < 4)
        return Result<EnvironmentData>::Fail(label + " has " +
                                             std::to_string(e.HeightTextures.size()) +
                                             " height textures, needs 4");
    return Result<EnvironmentData>::Ok(std::move(e));
}

std::vector<std::shared_ptr<EnvironmentData>> EnvironmentLoader::LoadFolder(
    const std::string& folder) {
    std::vector<std::shared_ptr<EnvironmentData>> out;
    const std::string indexPath = Files::Join(folder, IndexFile);
    auto indexText = Files::ReadText(indexPath);
    // An unreadable index becomes a JSON null, which fails the object test below just as broken
    // JSON does.
    json index = indexText ? json::parse(*indexText, nullptr, false) : json();
    if (!index.is_object() || !index.contains("environments") ||
        !index["environments"].is_array()) {
        Log::Line("Environment list " + indexPath +
                  " is missing or unreadable; using the built-in environment");
        out.push_back(std::make_shared<EnvironmentData>(BuiltinDefault()));
        return out;
    }
    for (const json& entry : index["environments"]) {
        // An entry that is not a string is written out as JSON for the log alone: 7 is reported as
        // "Environment 7 cannot be read".
        std::string file = entry.is_string() ? entry.get<std::string>() : entry.dump();
        std::string path = Files::Join(folder, file);
        auto text = entry.is_string() ? Files::ReadText(path) : std::nullopt;
        Result<EnvironmentData> env =
            text ? Parse(*text, "Environment " + file)
                 : Result<EnvironmentData>::Fail("Environment " + file + " cannot be read");
        if (env) {
            out.push_back(std::make_shared<EnvironmentData>(std::move(*env)));
            continue;
        }
        // A refused entry still fills its place, so positions in the result match those in the
        // index. If the first and third of three files are refused, the result is built-in, second
        // file, built-in.
        if (out.empty()) {
            Log::Line(env.error + "; refused, using the built-in environment");
            out.push_back(std::make_shared<EnvironmentData>(BuiltinDefault()));
        } else {
            Log::Line(env.error + "; refused, using the default environment");
            // Shares the first entry's object and makes no copy, so a change made through one
            // position shows at the other.
            out.push_back(out.front());
        }
    }
    // Reached with an empty list alone, since every entry adds one element above.
    if (out.empty()) {
        Log::Line("Environment list " + indexPath +
                  " names no environments; using the built-in one");
        out.push_back(std::make_shared<EnvironmentData>(BuiltinDefault()));
    }
    return out;
}

std::vector<std::shared_ptr<EnvironmentData>> EnvironmentLoader::LoadShipped() {
    return LoadFolder(Files::Join(Paths::dataPath(), "environments"));
}

// Does not go through Parse, so it has to meet the same minimum itself: at least one noise layer
// and four height textures. Fields not set here, such as gravity, keep the defaults of the struct.
EnvironmentData EnvironmentLoader::BuiltinDefault() {
    EnvironmentData e;
    e.environmentName = "Grassland";
    e.AtmosphereImageBackground = "stars";
    e.AtmosphereImageForeground = "haze";
    // The default of -10 means no water, so this line is what gives the landscape its water
    // surface.
    e.waterLevel = 60.0f;
    TerrainNoiseLayer hills;
    // Comes before the assignments, as in Parse, so that it cannot overwrite them.
    hills.Init();
    hills.Amplitude = 0.35f;
    hills.Frequency = 0.02f;
    hills.NoiseType = NoiseAlgoType::RIDGED;
    hills.CombineType = NoiseCombineType::ADDITION;
    e.NoiseLayers.push_back(hills);
    // Steep ground first, then low to high (see TerrainPainter).
    const Color shades[4][2] = {{{0.45f, 0.40f, 0.32f}, {0.55f, 0.50f, 0.40f}},
                                {{0.30f, 0.55f, 0.20f}, {0.40f, 0.65f, 0.26f}},
                                {{0.42f, 0.52f, 0.24f}, {0.55f, 0.60f, 0.32f}},
                                {{0.85f, 0.87f, 0.90f}, {0.95f, 0.96f, 0.98f}}};
    // Paired with the shades by index, so both must be reordered together.
    const char* names[4] = {"rock", "grass", "meadow", "snow"};
    for (int i = 0; i < 4; ++i) {
        HeightTexture t;
        t.name = names[i];
        t.colorA = shades[i][0];
        t.colorB = shades[i][1];
        // Gives the four textures the different seeds 0 to 3.
        t.seed = i;
        e.HeightTextures.push_back(t);
    }
    return e;
}

}  // namespace bw
