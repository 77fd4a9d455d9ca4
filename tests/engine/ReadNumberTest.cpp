// Numbers read from text (play scripts, the command line): the forms taken,
// the forms refused, and the same value whatever the process's locale.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/ReadNumber.h"
#include "support/ScratchDir.h"

using engine::ReadNumber;

namespace {

struct Reading {
  const char* text;
  std::optional<double> value;
};

const Reading kReadings[] = {
    {"0", 0.0},        {"2", 2.0},          {"-3", -3.0},        {"0.5", 0.5},
    {".25", 0.25},     {"5.", 5.0},         {"-0.125", -0.125},  {"1e3", 1000.0},
    {"2.5E-2", 0.025}, {"1e+2", 100.0},     {"007", 7.0},        {"0.1", 0.1},
    {"-0", -0.0},      {"0e999", 0.0},      {"1e-310", 1e-310},  {"1.7976931348623157e308", 1.7976931348623157e308},
    // refused
    {"", std::nullopt},     {"-", std::nullopt},     {".", std::nullopt},      {"+1", std::nullopt},
    {" 1", std::nullopt},   {"1 ", std::nullopt},    {"1,5", std::nullopt},    {"0x10", std::nullopt},
    {"1e", std::nullopt},   {"1e+", std::nullopt},   {"e5", std::nullopt},     {"1..2", std::nullopt},
    {"--1", std::nullopt},  {"inf", std::nullopt},   {"nan", std::nullopt},    {"-infinity", std::nullopt},
    {"1e400", std::nullopt}, {"-1e400", std::nullopt}, {"1e-400", std::nullopt}, {"2s", std::nullopt},
};

TEST(ReadNumber, TakesDecimalFormsAndRefusesTheRest) {
  for (const Reading& r : kReadings) {
    SCOPED_TRACE(std::string("\"") + r.text + "\"");
    std::optional<double> read = ReadNumber(r.text);
    ASSERT_EQ(read.has_value(), r.value.has_value());
    if (read) {
      EXPECT_EQ(*read, *r.value);  // exactly: the nearest double
      EXPECT_EQ(std::signbit(*read), std::signbit(*r.value));
    }
  }
}

// Only the given characters count: a number cut out of a longer text stops
// where the view stops.
TEST(ReadNumber, ReadsOnlyTheViewItIsGiven) {
  std::string line = "wait 1.5 seconds";
  EXPECT_EQ(ReadNumber(std::string_view(line).substr(5, 3)), 1.5);
  EXPECT_EQ(ReadNumber(std::string_view(line).substr(5, 2)), 1.0);
  EXPECT_EQ(ReadNumber(std::string_view(line).substr(5, 4)), std::nullopt);
}

// A decimal-comma locale does not change how "0.5" reads. The locale is
// compiled for the test into a folder of its own (LOCPATH), so that the test
// needs no locale installed on the machine.
TEST(ReadNumber, IgnoresTheLocale) {
  testsupport::ScratchDir locales;
  std::string make = "localedef -i de_DE -f UTF-8 '" + (locales.path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef or its German definitions are missing";
  ::setenv("LOCPATH", locales.path().c_str(), 1);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(ReadNumber("0.5"), 0.5);
  EXPECT_EQ(ReadNumber("-12.75e1"), -127.5);
  EXPECT_EQ(ReadNumber("0,5"), std::nullopt);
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
