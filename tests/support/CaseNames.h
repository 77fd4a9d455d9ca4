#pragma once
// Names for the cases of a table test from their own words ("a bar filled"
// becomes abarfilled), which gtest wants as letters and digits only.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

// For INSTANTIATE_TEST_SUITE_P over rows with a `what` that says the case.
struct NamedByWhat {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    std::string name;
    for (char c : info.param.what)
      if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
  }
};

}  // namespace testing_support
