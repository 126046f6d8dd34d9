// libFuzzer target over drawn-shape building: bytes become a free-hand stroke or stored "Points"
// in any draw mode, raw floats included (not-a-number, infinities, huge values). Whatever the
// builder lets through goes into Box2D, which aborts the process on a polygon it cannot take.
// Crashes go to fuzz/regressions_shapes/, which the unit tests replay.
#include "fuzz/ShapeFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::shapefuzz::Run(data, size);
    return 0;
}
