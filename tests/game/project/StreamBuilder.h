/*
 * Assembles a record stream piece by piece: each call appends to one byte vector and returns the
 * builder, so the chain order is the byte order. The record methods are made of u8, i32 and str,
 * and nothing checks ids, counts or the closing end(), which are up to the caller. TestFile
 * instead reads a stored sample.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

namespace bw::test {

/// Writes record-stream bytes by hand, for inputs no formatter would produce.
class StreamBuilder {
public:
    std::vector<uint8_t> bytes;

    StreamBuilder& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBuilder& i32(int32_t v) {
        // Lowest byte first: 258 becomes 2, 1, 0, 0. The unsigned cast makes -1 four 0xFF bytes.
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& raw(std::initializer_list<uint8_t> b) {
        bytes.insert(bytes.end(), b);
        return *this;
    }
    StreamBuilder& str(const std::string& s) {
        uint32_t n = uint32_t(s.size());
        // The length goes out 7 bits at a time, with the high bit set while more follow: 300
        // becomes 0xAC, 0x02. An empty string still needs its single 0 byte, hence do-while.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            bytes.push_back(n ? b | 0x80 : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    StreamBuilder& library(int32_t id, const std::string& name) { return u8(12).i32(id).str(name); }
    /// A class record with Int32 members only.
    StreamBuilder& intClass(int32_t id, const std::string& name, std::vector<std::string> members,
                            int32_t library) {
        // Writes only the description; the caller appends one i32 per member afterwards.
        u8(5).i32(id).str(name).i32(int32_t(members.size()));
        for (auto& m : members) str(m);
        // All the 0 bytes come before all the 8 bytes: two members give 0, 0, 8, 8.
        for (size_t i = 0; i < members.size(); ++i) u8(0);
        for (size_t i = 0; i < members.size(); ++i) u8(8);
        return i32(library);
    }
    /// A class record with one member of type Object.
    StreamBuilder& objectClass(int32_t id, const std::string& name, const std::string& member,
                               int32_t library) {
        return u8(5).i32(id).str(name).i32(1).str(member).u8(2).i32(library);
    }
    StreamBuilder& ref(int32_t id) { return u8(9).i32(id); }
    StreamBuilder& string(int32_t id, const std::string& s) { return u8(6).i32(id).str(s); }
    StreamBuilder& objectArray(int32_t id, int32_t length) { return u8(16).i32(id).i32(length); }
    StreamBuilder& end() { return u8(11); }
};

/// A file of tests/game/project/data/.
inline std::vector<uint8_t> TestFile(const std::string& name) {
    auto bytes = Files::ReadAll(std::string(BW_SOURCE_DIR) + "/tests/game/project/data/" + name);
    // A sample that cannot be read comes back empty instead of failing here.
    return bytes ? *bytes : std::vector<uint8_t>{};
}

}  // namespace bw::test
