// Project file throughput: decode and encode of a 1,000-part project (20 settings per part) in
// bytes per second. tools/nrbf_vs_mono.sh runs this on the file Mono writes and prints the
// ratios against Mono's formatter; set BW_NRBF_FILE to bench a given file.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/platform/Files.h"
#include "game/project/ProjectFile.h"

namespace {

// Builds the project in memory from the two counts alone, with no random input, so repeated runs
// encode the same content. The values vary by part and setting index.
std::shared_ptr<bw::WorldData> BuildProject(int parts, int settings) {
    auto w = std::make_shared<bw::WorldData>();
    w->cameraLocation = std::make_shared<bw::SerializableVector2>(1.f, 2.f);
    w->logicData = std::make_shared<bw::LogicData>();
    // One array shared by every Options setting, so the object graph holds many references to a
    // single instance.
    auto captions = std::make_shared<bw::StringArray>(bw::StringArray{"Push", "Toggle", "Slider"});
    for (int i = 0; i < parts; ++i) {
        auto p = std::make_shared<bw::PartData>();
        p->PartName = "Beam";
        p->PartDescription = "A beam for machines";
        p->PartSku = "";
        p->pid = 100000000 + i;
        p->savedVelocities = {std::make_shared<bw::SerializableVector2>(0.5f, -2.f),
                              std::make_shared<bw::SerializableVector2>()};
        p->savedAngularVelocities = {90.f, -0.25f};
        p->lastPositions = {std::make_shared<bw::SerializableVector3>(float(i), 3.25f, 0.5f),
                            std::make_shared<bw::SerializableVector3>(1.f, 2.f, 3.f)};
        p->lastRotations = {45.f, 359.5f};
        p->partColorOverride = std::make_shared<bw::SerializableColor>();
        for (int s = 0; s < settings; ++s) {
            auto st = std::make_shared<bw::PartSetting>();
            st->SettingName = s == 0 ? "Control Switch" : "Setting " + std::to_string(s);
            // Cycles through the type values 0 to 9, so 20 settings give each value twice per
            // part. Setting 13 gets type value 3, Value 6.5 and Max 130.
            st->PartSettingType = bw::PartSettingType(s % 10);
            st->Value = s * 0.5f;
            st->Max = s * 10.f;
            // Only Options and Color settings get extra content here; the others keep their
            // default stringOptions and points.
            if (st->PartSettingType == bw::PartSettingType::Options) st->stringOptions = captions;
            if (st->PartSettingType == bw::PartSettingType::Color)
                st->points.push_back(std::make_shared<bw::SerializableVector3>(1.f, 0.5f, 0.25f));
            p->partSettings.push_back(st);
        }
        w->partsData.push_back(p);
    }
    return w;
}

// The benchmarked file: BW_NRBF_FILE when given (Mono's), else our own encoding of the project.
const std::vector<uint8_t>& Bytes() {
    // Filled on the first call and then shared by both benchmarks, which call Bytes() before their
    // timed loops, so reading or encoding the file is not measured. An unreadable BW_NRBF_FILE
    // ends the program instead of falling back to the built project, whose figures could be
    // mistaken for that file's.
    static const std::vector<uint8_t> bytes = [] {
        if (const char* f = std::getenv("BW_NRBF_FILE")) {
            if (auto b = bw::Files::ReadAll(f)) return *b;
            std::fprintf(stderr, "BW_NRBF_FILE %s: cannot read\n", f);
            std::exit(1);
        }
        return *bw::ProjectFile::Encode(*BuildProject(1000, 20));
    }();
    return bytes;
}

// The decoded project is a local of the loop body, so the time includes destroying it as well as
// building it.
void BM_NrbfDecode(benchmark::State& state) {
    const auto& bytes = Bytes();
    for (auto _ : state) {
        auto w = bw::ProjectFile::Decode(bytes);
        if (!w) state.SkipWithError(w.error.c_str());
        benchmark::DoNotOptimize(w);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_NrbfDecode)->Unit(benchmark::kMillisecond);

// Encodes what decoding the benchmarked file gives, so both directions work on the same project.
// That decode happens once, outside the timing.
void BM_NrbfEncode(benchmark::State& state) {
    auto w = bw::ProjectFile::Decode(Bytes());
    if (!w) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    // Throughput counts the bytes produced, not the size of the input file, which can differ when
    // another writer made it. The last encoding's size stands for every iteration, as each encodes
    // the same project.
    size_t written = 0;
    for (auto _ : state) {
        auto bytes = bw::ProjectFile::Encode(**w);
        written = bytes->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(written));
}
BENCHMARK(BM_NrbfEncode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
