/*
 * Runs a table of cases through ChooseDataDir: a flag wins and is taken as it is, then comes an
 * absolute XDG data folder, then an absolute home folder, and with none of these the path is
 * empty.
 */
#include <gtest/gtest.h>

#include "platform/store/DataDir.h"

namespace {

// An empty flag means none was given; a null xdgDataHome or home stands for a variable that is not
// set.
struct DataDirCase {
  const char* name;
  const char* flag;
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

const DataDirCase kCases[] = {
    {"FlagWinsOverEverything", "/srv/saves", "/xdg", "/home/p", "/srv/saves"},
    {"RelativeFlagIsTakenAsGiven", "saves", "/xdg", "/home/p", "saves"},
    {"XdgDataHome", "", "/xdg/data", "/home/p", "/xdg/data/truckgame"},
    {"HomeWithoutXdg", "", nullptr, "/home/p", "/home/p/.local/share/truckgame"},
    {"EmptyXdgIsUnset", "", "", "/home/p", "/home/p/.local/share/truckgame"},
    {"RelativeXdgIsIgnored", "", "data", "/home/p", "/home/p/.local/share/truckgame"},
    {"NothingKnown", "", nullptr, nullptr, ""},
    {"RelativeHomeIsIgnored", "", nullptr, "p", ""},
};

class DataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirTest, ChoosesTheFolder) {
  const DataDirCase& c = GetParam();
  EXPECT_EQ(engine::ChooseDataDir(c.flag, c.xdgDataHome, c.home), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDirTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
