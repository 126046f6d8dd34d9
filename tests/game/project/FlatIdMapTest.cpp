// The id map behind reading and writing project files: what it stores is found again through
// growth, a key is stored once, and ids of every sign and any seed behave alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/project/FlatIdMap.h"

namespace bw {
namespace {

// Going through uint32_t keeps a negative id within 32 bits: -1 becomes 0xFFFFFFFF, where a direct
// cast would fill all 64 bits.
uint64_t Id(int32_t id) { return uint32_t(id); }

TEST(FlatIdMap, FindsWhatItStoresThroughGrowthAndRefusesASecondValue) {
    const struct {
        const char* what;
        uint64_t seed;
        std::vector<uint64_t> keys;
    } cases[] = {
        {"stream ids of both signs", 0,
         [] {
             std::vector<uint64_t> k;
             for (int32_t i = -500; i <= 500; ++i) k.push_back(Id(i));
             return k;
         }()},
        {"record addresses", 12345,
         [] {
             std::vector<uint64_t> k;
             for (uint64_t i = 0; i < 3000; ++i) k.push_back(0x7f0000001000ull + i * 48);
             return k;
         }()},
        {"ids spaced to share low bits", 0xDEADBEEFull,
         [] {
             std::vector<uint64_t> k;
             // The low 20 bits of these keys are all 0, so a map that picked slots from the low
             // bits alone would send them all to the same place.
             for (uint64_t i = 0; i < 2000; ++i) k.push_back(i << 20);
             return k;
         }()},
        {"extremes", 7, {0, Id(INT32_MIN), Id(INT32_MAX), FlatIdMap::kEmpty - 1}},
    };
    for (const auto& c : cases) {
        FlatIdMap m(c.seed);
        EXPECT_EQ(m.find(c.keys[0]), nullptr) << c.what << ": empty map";
        for (size_t i = 0; i < c.keys.size(); ++i)
            ASSERT_TRUE(m.insert(c.keys[i], uint32_t(i))) << c.what << " key " << i;
        EXPECT_EQ(m.size(), c.keys.size()) << c.what;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // The refused insert offers 999999, so a map that returned false but still overwrote
            // the entry is caught by the value check below.
            EXPECT_FALSE(m.insert(c.keys[i], 999999)) << c.what << ": stored twice";
            const uint32_t* v = m.find(c.keys[i]);
            ASSERT_NE(v, nullptr) << c.what << " key " << i;
            EXPECT_EQ(*v, uint32_t(i)) << c.what << ": the first value stays";
        }
        EXPECT_EQ(m.size(), c.keys.size()) << c.what;
    }
}

TEST(FlatIdMap, MissingKeysAreNotFoundAndReserveKeepsEntries) {
    // The fixed seed gives the same keys on each run, so a failure can be repeated.
    std::mt19937_64 random(42);
    FlatIdMap m(random());
    std::vector<uint64_t> stored;
    for (int i = 0; i < 1000; ++i) {
        stored.push_back(random() | 1);  // odd keys stored
        m.insert(stored.back(), uint32_t(i));
    }
    // Reserving comes after the inserts on purpose: the entries already stored have to be found
    // again in the larger table.
    m.reserve(100000);
    for (size_t i = 0; i < stored.size(); ++i) {
        ASSERT_NE(m.find(stored[i]), nullptr);
        EXPECT_EQ(*m.find(stored[i]), uint32_t(i));
    }
    // Clearing the lowest bit makes these keys even, so none can equal a stored one, all of which
    // are odd.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(m.find(random() & ~uint64_t{1}), nullptr);
}

}  // namespace
}  // namespace bw
