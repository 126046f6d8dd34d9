// How a row names and dates a project file.
#include <gtest/gtest.h>

#include <ctime>

#include "game/project/LoadFileRowUI.h"

namespace bw {
namespace {

TEST(LoadFileRowUI, DisplayNameTurnsUnderscoresIntoSpacesAndDropsTheEnding) {
    const std::pair<const char*, const char*> cases[] = {
        {"My_Car.kvb", "My Car"}, {"__a__b.kvb", "  a  b"},       {"plain.kvb", "plain"},
        {"odd.kvb.kvb", "odd"},   {"Сани_деда.kvb", "Сани деда"},
    };
    for (auto [file, shown] : cases) EXPECT_EQ(LoadFileRowUI::DisplayName(file), shown) << file;
}

TEST(LoadFileRowUI, ShortDateIsTheLocalesShortFormInLocalTime) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 14;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    EXPECT_EQ(LoadFileRowUI::ShortDate(t, std::locale::classic()), "03/14/24");
    // The player's own locale answers some date, whatever it is named.
    EXPECT_FALSE(LoadFileRowUI::ShortDate(t).empty());
}

}  // namespace
}  // namespace bw
