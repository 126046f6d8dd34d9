/*
 * Checks how Device turns the locale environment variables into a language name and which
 * addresses OpenURL refuses. The variables belong to the whole process, so each check depends on
 * what was set or cleared before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Device.h"

namespace bw {
namespace {

TEST(Device, SystemLanguageFromTheLocale) {
    const struct {
        const char* lang;
        const char* expect;
    } cases[] = {{"ru_RU.UTF-8", "Russian"}, {"en_GB.UTF-8", "English"}, {"de_DE@euro", "German"},
                 {"C", "English"}, {"xx_YY", "Unknown"}};
    // Either of these outranks LANG by the usual locale rules, so a value inherited from the shell
    // would hide the table's entries.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Device::systemLanguage(), c.expect) << c.lang;
    }
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), "Russian");  // LC_ALL wins
    unsetenv("LC_ALL");
}

TEST(Device, OnlyWebAddressesAreOpened) {
    // Anything else could make the system opener run a local file or program.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-h", "/usr/bin/xterm", ""})
        EXPECT_FALSE(Device::OpenURL(url)) << url;
    EXPECT_EQ(Device::deviceType(), "Desktop");
    EXPECT_TRUE(Device::isDesktop());
}

}  // namespace
}  // namespace bw
