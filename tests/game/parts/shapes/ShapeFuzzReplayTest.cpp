#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/ShapeFuzzInput.h"

namespace bw {
namespace {

// Every input the shape fuzzer ever crashed on, and its seeds, run through shape building and
// into Box2D: an abort here is the crash coming back.
TEST(ShapeFuzzReplay, RegressionsAndSeedsBuildOrAreRefused) {
    int replayed = 0;
    for (const char* dir : {"/fuzz/regressions_shapes", "/fuzz/corpus_shapes"}) {
        for (const auto& f :
             std::filesystem::directory_iterator(std::string(BW_SOURCE_DIR) + dir)) {
            std::ifstream in(f.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            shapefuzz::Run(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace bw
