/*
 * Builds five named project graphs in memory with fixed values, so that each run yields the same
 * content. Small helpers fill in a setting, a part and a world with ordinary data, and ProbeGraphs
 * then changes the results through shared pointers to reach the cases it wants. Which pointers are
 * equal is part of the content: one object reached from two places is a different graph from two
 * equal objects.
 */
#include "tests/interop/ProbeGraphs.h"

#include <limits>

namespace bw::test {
namespace {

std::shared_ptr<PartSetting> Setting(const char* name, PartSettingType t, float v) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = t;
    s->Value = v;
    return s;
}

// Fills each list with one entry and derives the prefab from the pid, so 112345678 gives 28. The
// first setting is named "Control Switch" and the others "Power". `settings` may be zero, which
// leaves the list empty.
std::shared_ptr<PartData> Part(int32_t pid, const char* name, int settings) {
    auto p = std::make_shared<PartData>();
    p->PartName = name;
    p->PartDescription = std::string("About ") + name;
    p->PartSku = "";
    // Empty but present, in contrast to the absent value that "cpp_odd" puts here.
    p->PartPrefab = pid % 90;
    p->pid = pid;
    p->savedVelocities = {std::make_shared<SerializableVector2>(1.f, -1.f)};
    p->savedAngularVelocities = {12.5f};
    p->lastPositions = {std::make_shared<SerializableVector3>(3.f, 4.f, 0.5f)};
    p->lastRotations = {270.f};
    p->partColorOverride = std::make_shared<SerializableColor>(0.2f, 0.4f, 0.6f, 1.f);
    for (int i = 0; i < settings; ++i) {
        // The type runs through 0 to 9 and starts again, so ten settings use each value once and
        // twenty use each twice.
        auto s = Setting(i == 0 ? "Control Switch" : "Power", PartSettingType(i % 10), float(i));
        s->indexListPrimary = {i, i + 1};
        if (i % 3 == 0)
            s->points.push_back(std::make_shared<SerializableVector3>(float(i), 0.f, 1.f));
        p->partSettings.push_back(s);
    }
    return p;
}

// The first entry must not be null when there is one, because its pid is read. That read and the
// std::move can share an argument list: the move merely binds a reference, and the vector is
// emptied inside make_shared, after the arguments have been evaluated.
std::shared_ptr<WorldData> World(std::vector<std::shared_ptr<PartData>> parts) {
    auto w = std::make_shared<WorldData>(
        parts.empty() ? 0 : parts[0]->pid, std::move(parts), std::make_shared<LogicData>(),
        std::vector<std::shared_ptr<JointData>>{}, std::vector<std::shared_ptr<RopeData>>{}, 1, 8.f,
        Vector2{2.5f, -1.f}, 99);
    return w;
}

}  // namespace

std::vector<std::pair<std::string, std::shared_ptr<WorldData>>> ProbeGraphs() {
    std::vector<std::pair<std::string, std::shared_ptr<WorldData>>> out;

    out.emplace_back("cpp_one_part", World({Part(112345678, "Wheel", 3)}));

    // One caption array shared by two parts and twice inside one; a position shared by logic.
    auto captions = std::make_shared<StringArray>(StringArray{"Low", "High", "", std::nullopt});
    auto a = Part(111111111, "Switch", 1), b = Part(122222222, "Switch", 1);
    // The braces copy the shared pointers, not the parts, so the settings are added to the parts
    // that `a` and `b` own. Both settings get the same `captions` pointer.
    for (auto& p : {a, b}) {
        auto s = Setting("Mode", PartSettingType::Options, 1);
        s->stringOptions = captions;
        p->partSettings.push_back(s);
    }
    a->partSettings.push_back(a->partSettings.back()->MakeCopy());
    auto shared = World({a, b});
    // One position object, given to the part reference and to the gate by pointer, so an edit
    // through either would show in both.
    auto pos = std::make_shared<SerializableVector2>(0.05f, 0.95f);
    auto ref = std::make_shared<LogicPartReference>();
    ref->PartId = a->pid;
    ref->AnchoredPosition = pos;
    auto gate = std::make_shared<LogicAndOrReference>();
    gate->LogicId = 512345678;
    gate->AnchoredPosition = pos;
    gate->Type = 1;
    shared->logicData->PartReferences = {ref, ref->MakeCopy()};
    shared->logicData->AndOrReferences = {gate};
    out.emplace_back("cpp_sharing", shared);

    // Absent and empty strings, texts beyond ASCII, null entries, special floats.
    auto odd = Part(133333333, "Ünïcødé ✓ 部品 🚀", 2);
    odd->PartSku = std::nullopt;
    odd->PartDescription = "";
    odd->partSettings[0]->StringValue = "";
    odd->partSettings[1]->SettingName = std::nullopt;
    odd->partSettings[1]->UnlockSku = "";
    odd->partSettings[1]->stringOptions = std::make_shared<StringArray>();
    odd->partSettings[1]->Value2D = nullptr;
    odd->partSettings.push_back(nullptr);
    odd->partColorOverride = nullptr;
    // Values that a plain comparison or a rounding step would spoil: -0 equals 0, NaN differs from
    // itself, and the smallest denormal is easily flushed to zero.
    odd->lastRotations = {-0.f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::quiet_NaN()};
    // The null part has to come second, since World reads the pid of the first.
    auto oddWorld = World({odd, nullptr});
    oddWorld->cameraLocation = nullptr;
    oddWorld->logicData = nullptr;
    oddWorld->GlobalProjectID = 321;
    out.emplace_back("cpp_odd", oddWorld);

    // Every enumeration value, joints with several pairs, ropes.
    auto kinds = Part(155555555, "Kinds", 10);
    auto jw = World({kinds});
    // Joint t has t + 1 pairs, ten in all. The factor 10 keeps the pair ids apart, because k is at
    // most 3: t = 2, k = 1 gives 310000021.
    for (int t = 0; t < 4; ++t) {
        auto j = std::make_shared<JointData>();
        j->joint_id = 210000000 + t;
        j->jointType = NewJointType(t);
        j->centerPosition = std::make_shared<SerializableVector3>(float(t), 1.f, 0.f);
        for (int k = 0; k <= t; ++k) {
            auto pp = std::make_shared<JointPartPair>();
            pp->joint_pair_id = 310000000 + 10 * t + k;
            pp->part_id_a = kinds->pid;
            // These ids belong to no part of this world, whose single part is 155555555, so the
            // second side of each pair points outside the project.
            pp->part_id_b = 160000000 + k;
            pp->collider_ids_a = {k, k + 1, k + 2, k + 3, k + 4};
            j->part_pair_list.push_back(pp);
        }
        jw->jointsData.push_back(j);
    }
    for (int t = 0; t < 5; ++t) {
        auto r = std::make_shared<RopeData>();
        r->rope_id = 410000000 + t;
        r->ropeType = RopeType(t);
        r->anchorOffset1 = std::make_shared<SerializableVector3>(0.5f, 0.f, 0.f);
        // One rope alone has knot points, and both of its ends share one object. The probe clears
        // them before it writes the expected text, so the encoder must leave them out.
        if (t == 2) r->p_a = r->p_b = std::make_shared<SerializableVector3>(1.f, 2.f, 3.f);
        jw->ropesData.push_back(r);
    }
    for (int t = 0; t < 4; ++t) {
        auto c = std::make_shared<LogicConnection>();
        c->ConnectionType = LogicConnectionType(t);
        c->SendOn = t % 2;
        jw->logicData->Connections.push_back(c);
    }
    out.emplace_back("cpp_kinds", jw);

    std::vector<std::shared_ptr<PartData>> many;
    // A large project: 300 parts with 20 settings each, 6000 settings in total.
    for (int i = 0; i < 300; ++i) many.push_back(Part(100000000 + i, "Beam", 20));
    out.emplace_back("cpp_many", World(std::move(many)));
    return out;
}

}  // namespace bw::test
