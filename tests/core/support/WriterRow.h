// The fault matrix of the disk door. A row is a parameterised test
// instantiated under the prefix WriterRows, one instance a site:
//
//   WRITER_ROW_FIXTURE(SnapshotFileRow, SnapshotMatrixTest);
//   TEST_P(SnapshotFileRow, EachFileCallFailingInTurn) { ... }
//   WRITER_ROWS(SnapshotFileRow, {"QFile__SnapshotWriter__writePng"}, {"rename__SnapshotWriter__saveSnapshotFile"});
//
// where each site names a place that writes a file as the census finds it:
// "<primitive>__<file stem>__<function around it>"
// (tests/core/census/writer_census.py --list prints them all). The census
// fails for a site without a row, and for a row whose site is gone. Each row
// runs its site's writer with each write, flush, close and rename failing in
// turn (IoFaults::forEachFailure) and with the disk filling part-way, and
// checks that the old file or the whole new one is left, nothing half-made
// under a normal name, and that the failure is told.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "CensusRow.h"

namespace writerrow {

struct Row {
    const char* site;
};

inline void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.site;
}

}  // namespace writerrow

#define WRITER_ROW_FIXTURE(Name, Base) \
    class Name : public Base, public ::testing::WithParamInterface<writerrow::Row> {}

// One row of Name for each site: WRITER_ROWS(Name, {"site one"}, {"site two"}).
#define WRITER_ROWS(Name, ...)                          \
    const writerrow::Row Name##Sites[] = {__VA_ARGS__}; \
    INSTANTIATE_TEST_SUITE_P(WriterRows, Name, ::testing::ValuesIn(Name##Sites), censusrow::name<writerrow::Row>)
