// What the rows of the door censuses share: a row is named after the site it
// covers, as the census scripts under tests/core/census find it.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace censusrow {

// The test instance's name: the row's `site`.
template <typename Row>
std::string name(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.site;
}

}  // namespace censusrow
