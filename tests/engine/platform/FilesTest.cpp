/*
 * Runs the file helpers and the path rules against real folders on disk. Each test that touches
 * the disk builds its paths inside its own TempDir, so tests do not meet one another's files. A
 * failed write or Configure reports through a Status whose error text names the path, while a
 * failed read gives an empty optional. The path tests also work on process-wide state, the
 * environment and the configured folders, so they set what they need first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

TEST(Files, InterruptedAtomicWriteLeavesTheOldFile) {
    test::TempDir dir;
    std::string f = dir / "project.kvb";
    ASSERT_TRUE(Files::WriteAtomic(f, std::string("old contents")));
    // The fail point stops the write once the temporary file holds the new text but before it
    // takes the target's place, so the target still has its old contents.
    Status s = Files::WriteAtomic(f, std::string("new"), Files::FailPoint::AfterTempWritten);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(*Files::ReadText(f), "old contents");
    // The next whole write replaces it completely, even when shorter.
    ASSERT_TRUE(Files::WriteAtomic(f, std::string("new")));
    EXPECT_EQ(*Files::ReadText(f), "new");
}

TEST(Files, WriteIntoMissingFolderFailsWithReason) {
    test::TempDir dir;
    Status s = Files::WriteAtomic(dir / "no/such/file", std::string("x"));
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find("no/such/file"), std::string::npos);
}

TEST(Files, FolderOperations) {
    test::TempDir dir;
    std::string sub = dir / "a/b/c";
    // Only the temporary folder exists so far: the call has to make the parents a and b as well as
    // c.
    ASSERT_TRUE(Files::CreateDirectory(sub));
    EXPECT_TRUE(Files::IsDirectory(sub));
    ASSERT_TRUE(Files::WriteAtomic(sub + "/one.kvb", std::string("1")));
    ASSERT_TRUE(Files::WriteAtomic(sub + "/two.png", std::string("2")));
    auto names = Files::List(sub);
    // Sorting keeps the comparison independent of the order in which List returns the names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.kvb", "two.png"}));
    EXPECT_TRUE(Files::LastWriteTime(sub + "/one.kvb").has_value());
    EXPECT_FALSE(Files::ReadAll(sub + "/none").has_value());
    // Reading a folder gives no value, just like a missing file, rather than empty contents.
    EXPECT_FALSE(Files::ReadAll(sub).has_value());
    ASSERT_TRUE(Files::Delete(sub + "/one.kvb"));
    EXPECT_FALSE(Files::Exists(sub + "/one.kvb"));
    EXPECT_TRUE(Files::Delete(sub + "/one.kvb").ok());  // already gone is fine
    EXPECT_TRUE(Files::List(dir / "missing").empty());
}

TEST(Paths, XdgVariablesMustBeAbsolute) {
    setenv("HOME", "/home/player", 1);
    const struct {
        const char* value;
        const char* expect;
    } cases[] = {{"/xdg/data", "/xdg/data"}, {"", "/home/player/.local/share"},
                 {"relative/dir", "/home/player/.local/share"}};
    // An empty or relative value counts as unset: "relative/dir" gives HOME plus the fallback,
    // /home/player/.local/share.
    for (auto& c : cases) {
        setenv("XDG_DATA_HOME", c.value, 1);
        EXPECT_EQ(Paths::XdgDir("XDG_DATA_HOME", ".local/share"), c.expect) << c.value;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Paths::XdgDir("XDG_DATA_HOME", ".local/share"), "/home/player/.local/share");
}

TEST(Paths, DataDirHoldsEveryWritablePlace) {
    test::TempDir dir;
    // The run folder does not exist yet, so Configure has to create it.
    ASSERT_TRUE(Paths::Configure(dir / "run", "", "/src/data"));
    EXPECT_EQ(Paths::persistentDataPath(), dir / "run");
    EXPECT_EQ(Paths::configPath(), dir / "run");
    EXPECT_EQ(Paths::logFile(), dir / "run/boxwright.log");
    EXPECT_TRUE(Files::IsDirectory(dir / "run"));
}

TEST(Paths, UnwritableDataDirIsAnError) {
    // A file where a folder must be stops even root.
    test::TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir / "file", std::string("x")));
    Status s = Paths::Configure(dir / "file/sub", "", "/src/data");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find("file/sub"), std::string::npos);
}

}  // namespace
}  // namespace bw
