// The store-failure table of the settings door. A row is a parameterised test
// instantiated under the prefix StoreRows, one instance a place that stores a
// value into Config.ini:
//
//   INSTANTIATE_TEST_SUITE_P(StoreRows, UnitNotStored, ::testing::ValuesIn(kRows), storerow::name<UnitRow>);
//
// where each row type has a member `site` naming the place as the census
// finds it: "<Key>__<file stem>" (tests/core/census/store_census.py --list
// prints them all). The census fails for a site without a row, for a row
// whose site is gone, and for a site that does not look at what the store
// kept. Each row drives its page with the store failing (a folder in place of
// Config.ini, or a full disk) and checks the message that stays and what the
// control shows afterwards.
#pragma once

#include "CensusRow.h"

namespace storerow {

using censusrow::name;

}  // namespace storerow
