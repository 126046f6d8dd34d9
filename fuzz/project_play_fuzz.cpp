// libFuzzer target over the whole game: bytes that decode as a project file are restored into
// the world; any other bytes build a random but well-formed project (every template, extreme and
// non-finite positions, speeds, sizes and settings, joints and ropes between random parts). The
// world then plays 10 frames. Box2D is built with assertions on: any value that reaches it
// unchecked aborts, and libFuzzer reports the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/GameScene.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/library/PartCatalogue.h"
#include "game/project/ProjectFile.h"

namespace {

using namespace bw;

// The app is built on the first call and shared by every later input, since a function-local
// static is initialised once. Nothing here resets it, so each run has to clear the world it
// filled.
App& Game() {
    static App* app = [] {
        Log::SetQuiet(true);
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array. Being
        // static lets the exit handler name it without a capture, which std::atexit needs because
        // it takes a plain function pointer.
        static char dir[] = "/tmp/boxwright-fuzz-XXXXXX";
        Paths::Configure(mkdtemp(dir), "", BW_FUZZ_DATA_DIR);
        // The game lives until the process ends; its scratch folder goes with it.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        auto* a = new App(AppOptions{});
        a->options.headless = true;
        BuildGameScene(*a->scene, a->lua, GameServices{});
        a->RunFrames(2);
        return a;
    }();
    return *app;
}

// One draw picks a class of number and a second the number itself. When the bytes run out, the
// provider answers with the low end of a range and the first array entry, so every further call
// gives 0.
float Wild(FuzzedDataProvider& in) {
    static const float kOdd[] = {0,
                                 -0.0f,
                                 1e-30f,
                                 1e20f,
                                 -1e30f,
                                 3.4e38f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::denorm_min()};
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return in.PickValueInArray(kOdd);
        case 1:
            return in.ConsumeFloatingPointInRange(-10.f, 10.f);
        case 2:
            return in.ConsumeFloatingPointInRange(-1e6f, 1e6f);
        default:
            // This spans the whole float range but yields finite values only; infinities and
            // not-a-number come from the list in case 0.
            return in.ConsumeFloatingPoint<float>();
    }
}

std::shared_ptr<SerializableVector3> Point(FuzzedDataProvider& in) {
    return std::make_shared<SerializableVector3>(Wild(in), Wild(in), Wild(in));
}

// The order of the draws is the input format: adding or moving one changes what an existing input
// builds. With no bytes at all the project still has one part, with number -1 and id 100000000,
// and no bodies, settings, joints or ropes.
std::shared_ptr<WorldData> RandomProject(FuzzedDataProvider& in) {
    auto d = std::make_shared<WorldData>();
    d->zoom = Wild(in);
    d->cameraLocation = std::make_shared<SerializableVector2>(Wild(in), Wild(in));
    int parts = in.ConsumeIntegralInRange(1, 24);
    int catalogue = static_cast<int>(PartCatalogue().size());
    std::vector<int> pids;
    for (int i = 0; i < parts; ++i) {
        auto r = std::make_shared<PartData>();
        // Both ends lie outside the catalogue: with 50 entries the valid positions are 0 to 49,
        // and this draws from -1 to 50.
        r->PartPrefab = in.ConsumeIntegralInRange(-1, catalogue);
        // From the second part on, a set bit reuses the first or the latest id, so duplicates
        // occur. The bit is drawn before the empty check, so the first part uses one up too.
        r->pid = in.ConsumeBool() && !pids.empty()
                     ? in.PickValueInArray<int>({pids.front(), pids.back()})
                     : 100000000 + i;
        // An id stays in this list even when its record is dropped below, so a joint or rope can
        // name a part the project does not hold.
        pids.push_back(r->pid);
        r->density = Wild(in);
        r->buoyancy = Wild(in);
        r->Z_layer = in.ConsumeIntegralInRange(-5, 5);
        int bodies = in.ConsumeIntegralInRange(0, 3);
        for (int b = 0; b < bodies; ++b) {
            r->lastPositions.push_back(in.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : Point(in));
            r->lastRotations.push_back(Wild(in));
            r->savedVelocities.push_back(std::make_shared<SerializableVector2>(Wild(in), Wild(in)));
            r->savedAngularVelocities.push_back(Wild(in));
        }
        int settings = in.ConsumeIntegralInRange(0, 4);
        static const char* kNames[] = {"Set Scale",      "Length",         "Thickness",
                                       "Width",          "Control Switch", "Fixed Rotation",
                                       "Fixed Position", "Engine Power",   "Points"};
        for (int s = 0; s < settings; ++s) {
            auto st = std::make_shared<PartSetting>();
            st->SettingName = in.PickValueInArray(kNames);
            // The type is drawn apart from the name, and Value, Min and Max apart from each other,
            // so Min may lie above Max.
            st->PartSettingType = static_cast<PartSettingType>(in.ConsumeIntegralInRange(0, 9));
            st->Value = Wild(in);
            st->Min = Wild(in);
            st->Max = Wild(in);
            st->Value2D = std::make_shared<SerializableVector2>(Wild(in), Wild(in));
            int points = in.ConsumeIntegralInRange(0, 6);
            for (int p = 0; p < points; ++p) st->points.push_back(Point(in));
            r->partSettings.push_back(st);
        }
        // Two set bits drop the new record and push the previous one again, so two entries then
        // share one PartData.
        if (in.ConsumeBool())
            r = in.ConsumeBool() && !d->partsData.empty() ? d->partsData.back() : r;
        d->partsData.push_back(r);
    }
    int joints = in.ConsumeIntegralInRange(0, 3);
    for (int j = 0; j < joints; ++j) {
        auto jd = std::make_shared<JointData>();
        jd->joint_id = 200000000 + j;
        jd->jointType = static_cast<NewJointType>(in.ConsumeIntegralInRange(0, 3));
        jd->centerPosition = Point(in);
        jd->_useMotor = in.ConsumeBool();
        jd->_motorSpeed = Wild(in);
        jd->_useLimits = in.ConsumeBool();
        jd->_limitLow = Wild(in);
        jd->_limitHigh = Wild(in);
        auto pair = std::make_shared<JointPartPair>();
        pair->joint_pair_id = 300000000 + j;
        // There is at least one part, so size() - 1 cannot wrap around. The two ends are drawn
        // separately and may name the same part.
        pair->part_id_a = pids[in.ConsumeIntegralInRange<size_t>(0, pids.size() - 1)];
        pair->part_id_b = pids[in.ConsumeIntegralInRange<size_t>(0, pids.size() - 1)];
        pair->body_id_a = in.ConsumeIntegralInRange(-1, 3);
        pair->body_id_b = in.ConsumeIntegralInRange(-1, 3);
        jd->part_pair_list.push_back(pair);
        d->jointsData.push_back(jd);
    }
    int ropes = in.ConsumeIntegralInRange(0, 3);
    for (int k = 0; k < ropes; ++k) {
        auto rd = std::make_shared<RopeData>();
        rd->rope_id = 400000000 + k;
        rd->part_a_id = pids[in.ConsumeIntegralInRange<size_t>(0, pids.size() - 1)];
        rd->part_b_id = pids[in.ConsumeIntegralInRange<size_t>(0, pids.size() - 1)];
        rd->body_a_id = in.ConsumeIntegralInRange(-1, 3);
        rd->body_b_id = in.ConsumeIntegralInRange(-1, 3);
        rd->anchorOffset1 = Point(in);
        rd->anchorOffset2 = Point(in);
        rd->maxDistance = Wild(in);
        rd->ropeType = static_cast<RopeType>(in.ConsumeIntegralInRange(0, 4));
        d->ropesData.push_back(rd);
    }
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App& app = Game();
    std::shared_ptr<WorldData> project;
    // Decoding only reads the bytes, so after a failure the same input drives the generator from
    // its start.
    if (auto decoded = ProjectFile::Decode(data, size)) {
        project = *decoded;
    } else {
        FuzzedDataProvider in(data, size);
        project = RandomProject(in);
    }
    auto* world = WorldController::instance;
    auto* sim = SimulationControlUI::instance;
    world->LoadSave(project);
    app.RunFrames(1);
    sim->Play(true);
    app.RunFrames(10);
    sim->Pause(true);
    // The app outlives this input, so its parts are removed and one more frame runs before the
    // next project is loaded.
    world->ClearConfirmed();
    app.RunFrames(1);
    return 0;
}
