/*
 * Exercises the stream reader with stored files, damaged copies of them and small streams
 * assembled record by record with StreamBuilder. Sound input must yield a graph whose references
 * are indexes into its object list. Bad input must yield an error that starts with the offset of
 * the trouble and names the reason. The writer takes part where a graph has to go back to bytes,
 * and ProjectFile where the stream also has to make sense as a project.
 */
#include <gtest/gtest.h>

#include "game/project/NrbfReader.h"
#include "game/project/NrbfWriter.h"
#include "game/project/ProjectFile.h"
#include "tests/game/project/StreamBuilder.h"

using namespace bw;
using bw::nrbf::NrbfReader;
using bw::test::StreamBuilder;

namespace {

Result<nrbf::Graph> Read(const std::vector<uint8_t>& b) {
    return NrbfReader::Read(b.data(), b.size());
}

// Finding "offset " at position 0 pins it as a prefix, while the reason may stand anywhere after
// it, so cases can quote just the telling part of a message.
void ExpectError(const std::vector<uint8_t>& b, const std::string& part) {
    auto r = Read(b);
    ASSERT_FALSE(r.ok()) << "expected failure containing: " << part;
    EXPECT_EQ(r.error.rfind("offset ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(part), std::string::npos) << r.error;
}

}  // namespace

TEST(NrbfReader, ReadsAFormatterFileWithSharedStringsAndForwardReferences) {
    auto bytes = test::TestFile("shared_captions.kvb");
    ASSERT_FALSE(bytes.empty());
    auto g = Read(bytes);
    ASSERT_TRUE(g.ok()) << g.error;
    const auto& root = g->objects[g->root];
    EXPECT_EQ(g->classOf(root).name, "WorldData");
    ASSERT_EQ(g->libraries.size(), 1u);
    EXPECT_EQ(g->libraries[0],
              "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // Enumerations arrive inline as value types; every reference resolved to an object.
    bool sawEnum = false;
    for (const auto& c : g->classes) sawEnum |= c.name == "PartSettingType" && c.valueType;
    EXPECT_TRUE(sawEnum);
}

TEST(NrbfReader, RejectsEveryTruncationOfARealFile) {
    for (const char* name : {"one_part.kvb", "shared_captions.kvb"}) {
        auto bytes = test::TestFile(name);
        ASSERT_FALSE(bytes.empty());
        // n stops one short of the full size, so each proper prefix is tried, from no bytes at all
        // to a file lacking only its last byte. The reader gets the shorter length over the same
        // buffer and has to stop there.
        for (size_t n = 0; n < bytes.size(); ++n) {
            auto r = NrbfReader::Read(bytes.data(), n);
            ASSERT_FALSE(r.ok()) << name << " cut at " << n;
            ASSERT_EQ(r.error.rfind("offset ", 0), 0u) << r.error;
        }
    }
}

TEST(NrbfReader, FlippedBytesNeverCrashAndFailuresAreExplained) {
    auto bytes = test::TestFile("one_part.kvb");
    int failures = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The masks invert the whole byte, its lowest bit and its top bit. The lowest bit turns an
        // id or count into its neighbour; the top bit makes a one-byte length prefix claim that
        // another byte follows.
        for (uint8_t mask : {0xFF, 0x01, 0x80}) {
            auto b = bytes;
            b[i] ^= mask;
            auto r = ProjectFile::Decode(b);
            if (!r.ok()) {
                ++failures;
                ASSERT_FALSE(r.error.empty());
            }
        }
    }
    // Some changed bytes may still decode, such as a letter swapped for another inside a name, so
    // the test asks only that failures occur and carry a message.
    EXPECT_GT(failures, 0);
}

TEST(NrbfReader, RejectsMalformedStreamsWithTheReason) {
    const std::string lib = "L";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Many streams lack the closing end() because the reader must stop at the fault before it gets
    // that far. Dangling references and a missing root need the end, since a later record could
    // still define them. Among the length prefixes, FF FF FF FF 07 carries seven bits per byte and
    // means 2^31 - 1, the largest length allowed, so it fails only for lack of data; a last byte
    // of 0F goes past the limit. For the text cases the header takes 17 bytes, record kind and id
    // 5 and the length 1, so text starts at offset 23 and the stray byte after "ab" is at 25.
    std::vector<Case> cases = {
        {"no header", StreamBuilder().u8(11).bytes, "no header"},
        {"wrong version", StreamBuilder().u8(0).i32(1).i32(-1).i32(2).i32(0).end().bytes,
         "version 2.0"},
        {"string longer than the stream",
         StreamBuilder().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes,
         "only 0 left"},
        {"length prefix of six bytes",
         StreamBuilder().header().u8(6).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).bytes,
         "2^31 - 1"},
        {"length prefix beyond 2^31 - 1",
         StreamBuilder().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).bytes,
         "2^31 - 1"},
        {"huge primitive array", StreamBuilder().header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).bytes,
         "exceeds"},
        {"negative array length", StreamBuilder().header().objectArray(1, -1).bytes,
         "negative array length"},
        {"huge member count",
         StreamBuilder().header().library(2, lib).u8(5).i32(1).str("C").i32(0x7FFFFFFF).bytes,
         "member count"},
        {"duplicate object id", StreamBuilder().header().string(1, "a").string(1, "b").end().bytes,
         "object id 1 defined twice"},
        {"duplicate library id", StreamBuilder().header().library(2, lib).library(2, "M").bytes,
         "library id 2 defined twice"},
        {"dangling reference",
         StreamBuilder().header().library(2, lib).objectClass(1, "C", "m", 2).ref(77).end().bytes,
         "object 77 that the stream never defines"},
        {"root never defined", StreamBuilder().header(5).string(1, "a").end().bytes,
         "root object 5"},
        {"unknown library", StreamBuilder().header().intClass(1, "C", {"a"}, 9).i32(0).end().bytes,
         "unknown library id 9"},
        {"metadata of no class", StreamBuilder().header().u8(1).i32(1).i32(42).end().bytes,
         "metadata id 42"},
        {"class without types", StreamBuilder().header().u8(3).i32(1).str("C").i32(0).end().bytes,
         "without member types"},
        {"method call", StreamBuilder().header().u8(21).bytes, "method call"},
        {"unknown record kind", StreamBuilder().header().u8(99).bytes, "unknown record kind 99"},
        {"reference at the top level", StreamBuilder().header().ref(1).bytes, "at the top level"},
        {"too many nulls", StreamBuilder().header().objectArray(1, 2).u8(14).i32(3).end().bytes,
         "run of 3 nulls"},
        {"bytes after the end", StreamBuilder().header().string(1, "a").end().u8(0).bytes,
         "after the message end"},
        {"multi-dimensional array", StreamBuilder().header().u8(7).i32(1).u8(2).i32(2).bytes,
         "single-dimension"},
        {"bad boolean", StreamBuilder().header().u8(15).i32(1).i32(1).u8(1).u8(7).end().bytes,
         "boolean byte 7"},
        // Text the standard formatter refuses: we must not load what we could not write back.
        {"string with a stray byte", StreamBuilder().header().string(1, "ab\xFF").end().bytes,
         "offset 25: string is not valid UTF-8"},
        {"string cut inside a character",
         StreamBuilder().header().string(1, "\xE2\x82").end().bytes,
         "offset 23: string is not valid UTF-8"},
        {"overlong character", StreamBuilder().header().string(1, "a\xC0\x80").end().bytes,
         "offset 24: string is not valid UTF-8"},
        {"surrogate", StreamBuilder().header().string(1, "\xED\xA0\x80").end().bytes,
         "offset 23: string is not valid UTF-8"},
        {"library name", StreamBuilder().header().library(2, "L\x80").bytes,
         "offset 24: string is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT inside the helper leaves only the helper, so the remaining cases still
        // run.
        ExpectError(c.bytes, c.reason);
    }
}

TEST(NrbfReader, HandlesTenThousandLevelsOfNestingWithoutRecursion) {
    // Each array holds the next one inline; the innermost holds a string.
    StreamBuilder b;
    b.header();
    const int depth = 10000;
    // Each array has length 1 and its one slot is filled by the record that comes next, so the
    // loop opens 10000 arrays before the string closes them all.
    for (int i = 1; i <= depth; ++i) b.objectArray(i, 1);
    b.string(depth + 1, "deep").end();
    auto g = Read(b.bytes);
    ASSERT_TRUE(g.ok()) << g.error;
    // 10000 arrays plus the string with id 10001 make 10001 objects.
    EXPECT_EQ(g->objects.size(), size_t(depth + 1));
    // The graph writes back without recursion too; as a project it is rejected as a whole.
    auto again = nrbf::NrbfWriter::Write(*g);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_TRUE(Read(*again).ok());
    auto project = ProjectFile::Decode(b.bytes);
    ASSERT_FALSE(project.ok());
    EXPECT_NE(project.error.find("not a WorldData"), std::string::npos) << project.error;
}

TEST(NrbfReader, AcceptsCyclesAndNullRuns) {
    StreamBuilder b;
    b.header().library(2, "L");
    // Object 1 refers to id 3 before that record has been read, so the reader has to settle the
    // reference later.
    b.objectClass(1, "A", "next", 2).ref(3);
    b.u8(1).i32(3).i32(1).ref(1);  // a second A, pointing back at the first
    // The slots add up to the declared length: 200 nulls from the short run, one string, then 399
    // nulls from the long run make 600. The string therefore lands at index 200.
    b.objectArray(4, 600).u8(13).u8(200).string(5, "x").u8(14).i32(399).end();
    auto g = Read(b.bytes);
    ASSERT_TRUE(g.ok()) << g.error;
    const auto& first = g->objects[g->root];
    const auto& second = g->at(first.values[0]);
    // object() gives an index into the object list, not the id from the stream, which is why it
    // can be compared with root.
    EXPECT_EQ(second.values[0].object(), g->root);
    // Objects keep stream order here: ids 1, 3 and 4 sit at indexes 0, 1 and 2.
    const auto& array = g->objects[2];
    EXPECT_EQ(array.length, 600);
    EXPECT_TRUE(array.element(199).isNull());
    EXPECT_TRUE(array.element(200).isObject());
    EXPECT_TRUE(array.element(599).isNull());
    // Trailing nulls cost nothing to keep.
    EXPECT_EQ(array.values.size(), 201u);
}

TEST(NrbfWriter, RefusesTextThatPeersCannotRead) {
    auto good = Read(StreamBuilder().header().string(1, "caf\xC3\xA9").end().bytes);
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_TRUE(nrbf::NrbfWriter::Write(*good).ok());
    // The text is changed in the graph after reading, because the reader would refuse such bytes
    // itself. A lone E9 opens a three-byte UTF-8 character whose other bytes never come.
    good->objects[0].text = "caf\xE9";
    auto bytes = nrbf::NrbfWriter::Write(*good);
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error.find("not valid UTF-8"), std::string::npos) << bytes.error;
}
