/*
 * Turns project JSON into world records and a live part into JSON. Parse rejects only text that is
 * not JSON or whose top level is not an object; below that, each reader replaces a missing or
 * mistyped field with a default, so one bad value does not cost the whole project. Parse reads the
 * world's own fields, then hands each element of the part, rope and joint lists to its reader.
 * DescribePart goes the other way but is no inverse: it reports a part's present state under keys
 * of its own.
 */
#include "game/project/WorldDataJson.h"

#include <nlohmann/json.hpp>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/Part.h"

namespace bw {

namespace {

using nlohmann::json;

// Reads one field, or gives def when the key is absent, null or of a type that does not convert.
// "zoom": "big" gives 0, while a fraction read as int is cut, 2.7 to 2. A list converts as a
// whole: one text among the numbers of indexListPrimary makes the entire list empty.
template <class T>
T Get(const json& j, const char* key, T def) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return def;
    }
}

// Keeps an absent text apart from an empty one: absent, null or not a string gives nullopt, ""
// gives an empty string.
std::optional<std::string> OptString(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Never throws: a value that is not an array, an index past its end and an entry that is not a
// number all read as 0. So [3] becomes the vector (3, 0), and a plain 5 becomes (0, 0).
float At(const json& a, size_t i) {
    return a.is_array() && i < a.size() && a[i].is_number() ? a[i].get<float>() : 0.f;
}

std::shared_ptr<SerializableVector2> Vec2(const json& a) {
    return std::make_shared<SerializableVector2>(At(a, 0), At(a, 1));
}
std::shared_ptr<SerializableVector3> Vec3(const json& a) {
    return std::make_shared<SerializableVector3>(At(a, 0), At(a, 1), At(a, 2));
}

std::shared_ptr<PartSetting> ReadSetting(const json& j) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = OptString(j, "SettingName");
    s->PartSettingType = static_cast<PartSettingType>(Get<int>(j, "PartSettingType", 1));
    s->Value = Get<float>(j, "Value", 0);
    // The key must be known to exist, because operator[] on a const json may not be used with an
    // absent one. Without the key the field stays as PartSetting made it; with a null there it
    // becomes (0, 0).
    if (j.contains("Value2D")) s->Value2D = Vec2(j["Value2D"]);
    s->IntValue = Get<int>(j, "IntValue", 0);
    s->IndexValue = Get<int>(j, "IndexValue", 0);
    s->StringValue = OptString(j, "StringValue");
    s->Min = Get<float>(j, "Min", 0);
    s->Max = Get<float>(j, "Max", 0);
    s->CustomControlVisible = Get<bool>(j, "CustomControlVisible", false);
    s->indexListPrimary = Get<std::vector<int32_t>>(j, "indexListPrimary", {});
    s->indexListSecondary = Get<std::vector<int32_t>>(j, "indexListSecondary", {});
    // A malformed point is kept as (0, 0, 0) and not dropped, so the points after it keep their
    // index.
    if (auto it = j.find("points"); it != j.end() && it->is_array())
        for (auto& p : *it) s->points.push_back(Vec3(p));
    return s;
}

// Reads one part. The defaults are not all zero: a part without a pid gets -1, and buoyancy and
// density fall back to 1.
std::shared_ptr<PartData> ReadPart(const json& j) {
    auto d = std::make_shared<PartData>();
    d->PartName = OptString(j, "PartName");
    d->PartDescription = OptString(j, "PartDescription");
    d->PartSku = OptString(j, "PartSku");
    d->PartPrefab = Get<int>(j, "PartPrefab", 0);
    d->pid = Get<int>(j, "pid", -1);
    d->partMaterialId = Get<int>(j, "partMaterialId", 0);
    d->buoyancy = Get<float>(j, "buoyancy", 1);
    d->density = Get<float>(j, "density", 1);
    d->Z_layer = Get<int>(j, "Z_layer", 0);
    // As with points, a bad entry turns into a zero vector, so the list keeps its length.
    // savedAngularVelocities and lastRotations are read through Get and become empty as a whole
    // instead.
    if (auto it = j.find("savedVelocities"); it != j.end() && it->is_array())
        for (auto& v : *it) d->savedVelocities.push_back(Vec2(v));
    d->savedAngularVelocities = Get<std::vector<float>>(j, "savedAngularVelocities", {});
    if (auto it = j.find("lastPositions"); it != j.end() && it->is_array())
        for (auto& v : *it) d->lastPositions.push_back(Vec3(v));
    d->lastRotations = Get<std::vector<float>>(j, "lastRotations", {});
    // Set only when the file holds an array, so a null or absent colour leaves no override.
    // Missing numbers read as 0: [1, 0, 0] gets 0 as its fourth.
    if (auto it = j.find("partColorOverride"); it != j.end() && it->is_array())
        d->partColorOverride =
            std::make_shared<SerializableColor>(At(*it, 0), At(*it, 1), At(*it, 2), At(*it, 3));
    if (auto it = j.find("partSettings"); it != j.end() && it->is_array())
        for (auto& s : *it)
            if (s.is_object()) d->partSettings.push_back(ReadSetting(s));
    return d;
}

// Reads one rope. Its ends are kept as plain ids; nothing here checks that parts with those ids
// exist.
std::shared_ptr<RopeData> ReadRope(const json& j) {
    auto r = std::make_shared<RopeData>();
    r->rope_id = Get<int>(j, "rope_id", 0);
    r->part_a_id = Get<int>(j, "part_a_id", 0);
    r->part_b_id = Get<int>(j, "part_b_id", 0);
    r->body_a_id = Get<int>(j, "body_a_id", 0);
    r->body_b_id = Get<int>(j, "body_b_id", 0);
    if (j.contains("anchorOffset1")) r->anchorOffset1 = Vec3(j["anchorOffset1"]);
    if (j.contains("anchorOffset2")) r->anchorOffset2 = Vec3(j["anchorOffset2"]);
    r->maxDistance = Get<float>(j, "maxDistance", 0);
    r->ropeType = static_cast<RopeType>(Get<int>(j, "ropeType", 0));
    return r;
}

// Reads one joint with its list of part pairs. A joint without limits in the file gets the range 0
// to 360 with limits off, and a motor speed of 10 with the motor off.
std::shared_ptr<JointData> ReadJoint(const json& j) {
    auto d = std::make_shared<JointData>();
    d->joint_id = Get<int>(j, "joint_id", 0);
    if (j.contains("centerPosition")) d->centerPosition = Vec3(j["centerPosition"]);
    d->jointType = static_cast<NewJointType>(Get<int>(j, "jointType", 0));
    d->_useMotor = Get<bool>(j, "_useMotor", false);
    d->_motorSpeed = Get<float>(j, "_motorSpeed", 10);
    d->_useLimits = Get<bool>(j, "_useLimits", false);
    d->_limitLow = Get<float>(j, "_limitLow", 0);
    d->_limitHigh = Get<float>(j, "_limitHigh", 360);
    if (auto it = j.find("part_pair_list"); it != j.end() && it->is_array())
        for (auto& p : *it) {
            // An entry that is no object is skipped, since the field lookups below need one. An
            // empty object still makes a pair, with joint_pair_id -1 and the other ids 0.
            if (!p.is_object()) continue;
            auto pair = std::make_shared<JointPartPair>();
            pair->joint_pair_id = Get<int>(p, "joint_pair_id", -1);
            pair->part_id_a = Get<int>(p, "part_id_a", 0);
            pair->part_id_b = Get<int>(p, "part_id_b", 0);
            pair->body_id_a = Get<int>(p, "body_id_a", 0);
            pair->body_id_b = Get<int>(p, "body_id_b", 0);
            d->part_pair_list.push_back(pair);
        }
    return d;
}

}  // namespace

Result<std::shared_ptr<WorldData>> WorldDataJson::Parse(const std::string& text) {
    // The last argument turns exceptions off: bad text gives a discarded value, which the next
    // line turns into a failed result.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return Result<std::shared_ptr<WorldData>>::Fail("not valid JSON");
    if (!j.is_object())
        return Result<std::shared_ptr<WorldData>>::Fail("a project must be a JSON object");
    auto w = std::make_shared<WorldData>();
    w->environmentDataId = Get<int>(j, "environmentDataId", 0);
    w->zoom = Get<float>(j, "zoom", 0);
    if (j.contains("cameraLocation")) w->cameraLocation = Vec2(j["cameraLocation"]);
    w->FollowingID = Get<int>(j, "FollowingID", 0);
    // Appends the elements of one list in file order. An absent key or a value that is no array
    // leaves the list empty, and elements that are not objects are dropped, so [{}, 7, {}] yields
    // two records.
    auto list = [&](const char* key, auto read, auto& out) {
        if (auto it = j.find(key); it != j.end() && it->is_array())
            for (auto& e : *it)
                if (e.is_object()) out.push_back(read(e));
    };
    list("partsData", ReadPart, w->partsData);
    list("ropesData", ReadRope, w->ropesData);
    list("jointsData", ReadJoint, w->jointsData);
    return Result<std::shared_ptr<WorldData>>::Ok(w);
}

// Describes a part as it is now: identity and settings from its data record, motion from its
// bodies. The part must have its partData, which is dereferenced without a test.
std::string WorldDataJson::DescribePart(Part& p) {
    json j;
    const PartData& d = *p.partData;
    j["pid"] = d.pid;
    j["template"] = d.PartPrefab;
    j["name"] = d.PartName.value_or("");
    j["layer"] = d.Z_layer;
    j["material"] = d.partMaterialId;
    // An override with alpha 0 counts as none, so it is reported as null just like a missing one.
    if (d.partColorOverride && d.partColorOverride->ToColor().a > 0) {
        Color c = d.partColorOverride->ToColor();
        j["color"] = {c.r, c.g, c.b, c.a};
    } else {
        j["color"] = nullptr;  // its own look
    }
    j["playState"] = p.playState == PlayState::Play ? "Play" : "Pause";
    // Created as an array, so a part without bodies reports [] and not null; settings below starts
    // as an object for the same reason.
    json bodies = json::array();
    for (Rigidbody2D* rb : p.GetPartBodies()) {
        Vector2 pos = rb->position(), v = rb->velocity();
        bodies.push_back({{"x", pos.x},
                          {"y", pos.y},
                          {"rotation", rb->rotation()},
                          {"vx", v.x},
                          {"vy", v.y},
                          {"angularVelocity", rb->angularVelocity()}});
    }
    j["bodies"] = bodies;
    json settings = json::object();
    // Keyed by name, so null and unnamed settings are left out and the last of two with the same
    // name wins. Only Value is reported, not the integer, text or list values.
    for (auto& s : d.partSettings)
        if (s && s->SettingName) settings[*s->SettingName] = s->Value;
    j["settings"] = settings;
    return j.dump();
}

}  // namespace bw
