// Counts the bytes the reader asks for, to show that declared sizes alone never make it allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/project/ProjectFile.h"
#include "tests/game/project/StreamBuilder.h"

namespace {
std::atomic<size_t> g_allocated{0};
std::atomic<bool> g_counting{false};
}  // namespace

// A replacement pair: malloc and free match, whatever the compiler guesses.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    if (g_counting) g_allocated += n;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

size_t AllocatedBy(const std::vector<uint8_t>& bytes) {
    g_allocated = 0;
    g_counting = true;
    auto r = bw::ProjectFile::Decode(bytes);
    g_counting = false;
    EXPECT_FALSE(r.ok());
    return g_allocated;
}

}  // namespace

TEST(NrbfAllocation, DeclaredLengthsWithoutDataAllocateAlmostNothing) {
    using bw::test::StreamBuilder;
    const int32_t huge = 0x7FFFFFFF;
    std::vector<std::vector<uint8_t>> inputs = {
        StreamBuilder().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes,
        StreamBuilder().header().objectArray(1, huge).bytes,
        StreamBuilder().header().u8(15).i32(1).i32(huge).u8(11).bytes,
        StreamBuilder().header().u8(17).i32(1).i32(huge).bytes,
        StreamBuilder().header().u8(7).i32(1).u8(0).i32(1).i32(huge).u8(2).bytes,
        StreamBuilder().header().library(2, "L").u8(5).i32(1).str("C").i32(huge).bytes,
        // A run of nulls fills the whole array from five bytes.
        StreamBuilder().header().objectArray(1, huge).u8(14).i32(huge).end().bytes,
        StreamBuilder().header().objectArray(1, huge).u8(14).i32(huge - 1).u8(10).end().bytes,
    };
    for (size_t i = 0; i < inputs.size(); ++i)
        EXPECT_LT(AllocatedBy(inputs[i]), 300u * 1024) << "input " << i;
}
