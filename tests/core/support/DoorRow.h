// The refusal table of the camera door. A row is a parameterised test
// instantiated under the prefix DoorRows, one instance a site:
//
//   INSTANTIATE_TEST_SUITE_P(DoorRows, PaletteRefusal, ::testing::ValuesIn(kRows), doorrow::name<PaletteRow>);
//
// where each row type has a member `site` naming the camera call and where
// it is made, as the census finds it: "<Call>__<file stem>" for a call
// written in a page, "<Call>__<worker slot>__<file that connects to it>"
// for a command of a worker (tests/core/census/door_census.py --list prints
// them all). The census fails for a site without a row, and for a row whose
// site is gone. Each row drives its site's refusal through the real page
// (SIMCAM_FailNext) and checks what the user reads (one message that stays,
// with ",Error Code:N" and the reason, or the disconnect text) and that the
// page and the camera agree afterwards.
#pragma once

#include "CensusRow.h"

namespace doorrow {

using censusrow::name;

}  // namespace doorrow
