// The C++ side of the interop suite: decodes project files into the canonical content text,
// re-encodes them with our writer, and writes graphs built here for the peer to read.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/Files.h"
#include "game/project/ProjectDescription.h"
#include "game/project/ProjectFile.h"
#include "tests/interop/ProbeGraphs.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: interop_probe describe FILE | reencode IN OUT | write-suite DIR\n");
    return 2;
}

std::shared_ptr<bw::WorldData> Load(const char* path) {
    auto bytes = bw::Files::ReadAll(path);
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot read\n", path);
        return nullptr;
    }
    auto w = bw::ProjectFile::Decode(*bytes);
    if (!w) {
        std::fprintf(stderr, "%s: %s\n", path, w.error.c_str());
        return nullptr;
    }
    return *w;
}

bool Save(const bw::WorldData& w, const std::string& path) {
    auto bytes = bw::ProjectFile::Encode(w);
    if (!bytes) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), bytes.error.c_str());
        return false;
    }
    auto st = bw::Files::WriteAtomic(path, bytes->data(), bytes->size());
    if (!st) std::fprintf(stderr, "%s: %s\n", path.c_str(), st.error.c_str());
    return st.ok();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string cmd = argv[1];
    if (cmd == "describe") {
        auto w = Load(argv[2]);
        if (!w) return 1;
        std::fputs(bw::DescribeProject(*w).c_str(), stdout);
        return 0;
    }
    if (cmd == "reencode" && argc == 4) {
        auto w = Load(argv[2]);
        return w && Save(*w, argv[3]) ? 0 : 1;
    }
    if (cmd == "write-suite") {
        std::string dir = argv[2];
        if (!bw::Files::CreateDirectory(dir)) return 1;
        for (const auto& [name, w] : bw::test::ProbeGraphs()) {
            if (!Save(*w, dir + "/" + name + ".kvb")) return 1;
            // What the file must hold: knot points stay in the running game, never in files.
            for (auto& r : w->ropesData)
                if (r) r->p_a = r->p_b = nullptr;
            auto st = bw::Files::WriteAtomic(dir + "/" + name + ".txt", bw::DescribeProject(*w));
            if (!st) return 1;
        }
        return 0;
    }
    return Usage();
}
