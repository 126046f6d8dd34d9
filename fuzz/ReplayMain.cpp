// A plain driver for a fuzz target, for builds without libFuzzer: runs every file named on the
// command line (or found in a named folder) through the target, then `--generated N` inputs of
// pseudo-random bytes from a fixed seed, so the same run repeats. Exits non-zero only by the
// target aborting, as under libFuzzer.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void RunFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

int RunPath(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "replay: no such file or folder %s\n", path.c_str());
        return 0;
    }
    if (!S_ISDIR(st.st_mode)) {
        RunFile(path);
        return 1;
    }
    int n = 0;
    if (DIR* d = ::opendir(path.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') n += RunPath(path + "/" + e->d_name);
        ::closedir(d);
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    int files = 0;
    long generated = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--generated" && i + 1 < argc)
            generated = std::atol(argv[++i]);
        else
            files += RunPath(a);
    }
    std::mt19937 rng(20261225);
    std::uniform_int_distribution<int> length(0, 4096), byte(0, 255);
    std::vector<uint8_t> bytes;
    for (long k = 0; k < generated; ++k) {
        bytes.resize(static_cast<size_t>(length(rng)));
        for (auto& b : bytes) b = static_cast<uint8_t>(byte(rng));
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("replay: %d files and %ld generated inputs, no failure\n", files, generated);
    return 0;
}
