// The settings store outlives the process and survives a damaged file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

TEST(Settings, ValuesWrittenByOneProcessAreReadByTheNext) {
    test::TempDir dir;
    std::string file = dir / "settings.json";
    // The values are written in a child process, so the parent can get them only from the file and
    // not from memory left over in the store.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Settings::Open(file);
        Settings::SetInt("Quality Setting", 3);
        Settings::SetFloat("Button Size", 1.0f);
        Settings::SetString("language", "ru");
        Settings::SetString("cookie", "");
        Settings::SetInt("gone", 1);
        Settings::DeleteKey("gone");
        // _exit runs no destructors or exit handlers. The settings must therefore be in the file
        // already, and the child's copy of dir does not delete the folder the parent is about to
        // read.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Settings::Open(file);
    EXPECT_EQ(Settings::GetInt("Quality Setting"), 3);
    // A whole float stays a float: reading it as an int gives the default.
    EXPECT_FLOAT_EQ(Settings::GetFloat("Button Size", 7), 1.0f);
    EXPECT_EQ(Settings::GetInt("Button Size", 7), 7);
    EXPECT_EQ(Settings::GetString("language"), "ru");
    EXPECT_TRUE(Settings::HasKey("cookie"));
    EXPECT_FALSE(Settings::HasKey("gone"));
    EXPECT_EQ(Settings::GetString("missing", "dflt"), "dflt");

    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // Only the owner may read or write the file. The mask drops the file type bits that st_mode
    // also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Settings::Open("");
}

TEST(Settings, DamagedFileIsKeptAsideAndTheStoreStartsFromDefaults) {
    test::TempDir dir;
    std::string file = dir / "settings.json";
    // The text breaks off inside the second key. Nothing is salvaged from it: the complete "ru"
    // entry before the break is dropped too, so the lookup below gives its default.
    ASSERT_TRUE(Files::WriteAtomic(file, std::string("{\"language\": \"ru\", trunc")));
    test::LogCapture log;
    Log::SetQuiet(true);
    Settings::Open(file);
    Log::SetQuiet(false);
    EXPECT_EQ(Settings::GetString("language", "en"), "en");
    EXPECT_TRUE(Files::Exists(file + ".bad"));
    EXPECT_EQ(log.lines.size(), 1u);
    // The store keeps working and writes a good file again.
    Settings::SetString("language", "en");
    // Opening the file again makes the value come from disk; with no default passed, "en" can only
    // be the stored one.
    Settings::Open(file);
    EXPECT_EQ(Settings::GetString("language"), "en");
    Settings::Open("");
}

}  // namespace
}  // namespace bw
