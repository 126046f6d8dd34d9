// boxwright-file: project files as JSON and back, and validation.
//   dump FILE            the file's object graph as JSON on stdout
//   pack FILE.json OUT   a file from such JSON (written atomically)
//   check FILE           exit 0 and a one-line summary, or non-zero and the error text
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "boxwright/Version.h"
#include "engine/platform/Files.h"
#include "game/project/NrbfJson.h"
#include "game/project/NrbfReader.h"
#include "game/project/NrbfWriter.h"
#include "game/project/ProjectDecoder.h"
#include "game/project/ProjectFile.h"

namespace {

const char kUsage[] =
    "usage: boxwright-file dump FILE | pack FILE.json OUT | check FILE\n"
    "  dump FILE            print the project file's object graph as JSON\n"
    "  pack FILE.json OUT   write a project file from such JSON\n"
    "  check FILE           validate a project file and print a summary\n"
    "  --help, --version\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& path, const std::string& error) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return 1;
}

int Dump(const std::string& path) {
    auto bytes = bw::Files::ReadRegular(path, bw::ProjectFile::kMaxFileBytes);
    if (!bytes) return Fail(path, "cannot read the file: " + bytes.error);
    auto g = bw::nrbf::NrbfReader::Read(bytes->data(), bytes->size());
    if (!g) return Fail(path, g.error);
    // Strings are checked by the reader; replacing what slips through keeps dump from aborting.
    std::puts(bw::nrbf::GraphToJson(*g)
                  .dump(1, ' ', false, nlohmann::json::error_handler_t::replace)
                  .c_str());
    return 0;
}

int Pack(const std::string& in, const std::string& out) {
    auto text = bw::Files::ReadText(in);
    if (!text) return Fail(in, "cannot read the file");
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) return Fail(in, "not valid JSON");
    auto g = bw::nrbf::GraphFromJson(j);
    if (!g) return Fail(in, g.error);
    auto bytes = bw::nrbf::NrbfWriter::Write(*g);
    if (!bytes) return Fail(in, bytes.error);
    auto st = bw::Files::WriteAtomic(out, bytes->data(), bytes->size());
    if (!st) return Fail(out, st.error);
    return 0;
}

int Check(const std::string& path) {
    auto bytes = bw::Files::ReadRegular(path, bw::ProjectFile::kMaxFileBytes);
    if (!bytes) return Fail(path, "cannot read the file: " + bytes.error);
    auto g = bw::nrbf::NrbfReader::Read(bytes->data(), bytes->size());
    if (!g) return Fail(path, g.error);
    auto w = bw::ProjectDecoder::FromGraph(*g);
    if (!w) return Fail(path, w.error);
    const auto& d = **w;
    size_t settings = 0;
    for (const auto& p : d.partsData)
        if (p) settings += p->partSettings.size();
    size_t gates = d.logicData ? d.logicData->AndOrReferences.size() : 0;
    size_t connections = d.logicData ? d.logicData->Connections.size() : 0;
    std::printf(
        "%s: project with %zu parts (%zu settings), %zu joints, %zu ropes, %zu gates, %zu "
        "connections; %zu bytes, %zu objects\n",
        path.c_str(), d.partsData.size(), settings, d.jointsData.size(), d.ropesData.size(), gates,
        connections, bytes->size(), g->objects.size());
    return 0;
}

int Run(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "";
    if (argc == 2 && (cmd == "--help" || cmd == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && cmd == "--version") {
        std::printf("boxwright-file %s\n", bw::kVersion);
        return 0;
    }
    if (argc < 3) return Usage();
    if (cmd == "dump" && argc == 3) return Dump(argv[2]);
    if (cmd == "pack" && argc == 4) return Pack(argv[2], argv[3]);
    if (cmd == "check" && argc == 3) return Check(argv[2]);
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    // A hostile file must end in an error line, never in an abort with a core dump.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(argc > 2 ? argv[2] : "boxwright-file", e.what());
    }
}
