#pragma once

#include <string>

#include <gtest/gtest.h>

// Names a parameterised test after its case: every table of cases has a `name`. A named functor
// rather than a lambda at each INSTANTIATE_TEST_SUITE_P, whose own parameter is called `info`.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return std::string(test.param.name);
    }
};
