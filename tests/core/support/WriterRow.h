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
//
// That last check is not left to the reader: a row's body calls
// writerrow::expectTold() or expectToldThat() (or toldChecked() beside a
// check of its own) where it checks the message the user gets, or, for a
// site in a library with no window, writerrow::expectErrorReturned() where
// it checks that the failure reaches the caller's return value. A row that met a fault (IoFaults struck)
// and made no such check after it fails, and so does a row that made none at
// all.
//
// Each site has its crash row too, instantiated under the prefix CrashRows:
//
//   CRASH_ROW_FIXTURE(SnapshotCrashRow, SnapshotMatrixTest);
//   TEST_P(SnapshotCrashRow, KilledAtEachFileCall) { ... }
//   CRASH_ROWS(SnapshotCrashRow, {"QFile__SnapshotWriter__writePng"});
//
// which runs the site's own function in a child killed before each of its
// file calls in turn, then the next start's clean-up (CrashRow.h), and checks
// that the old file or the whole new one is left and nothing else.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CensusRow.h"
#include "IoFaults.h"

namespace writerrow {

struct Row {
    const char* site;
};

inline void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.site;
}

// What the running row checked of the telling of its failures.
struct ToldRecord {
    long long strikesBefore = 0;  // IoFaults::strikes() when the row began
    int checks = 0;               // checks of the message or of the error returned
    int checksAfterAStrike = 0;   // those made once a fault had struck in the row
};

inline ToldRecord& toldRecord()
{
    static ToldRecord record;
    return record;
}

// Counts a check of what the user is told (or of the error handed to the
// caller) as made here; a row calls it where it makes that check.
inline void toldChecked()
{
    ToldRecord& record = toldRecord();
    ++record.checks;
    if (IoFaults::strikes() > record.strikesBefore) ++record.checksAfterAStrike;
}

// The message the user got is the one expected, counted as the row's check.
template <typename Told, typename Expected>
void expectTold(const Told& told, const Expected& expected, const std::string& what = std::string())
{
    EXPECT_EQ(told, expected) << "told " << what;
    toldChecked();
}

// The message the user got says what it must (`says` holds), counted as
// the row's check.
inline void expectToldThat(bool says, const std::string& what)
{
    EXPECT_TRUE(says) << "told: " << what;
    toldChecked();
}

// A library site has no window: its failure is told by reaching the
// caller, in the value returned (or kept for it to ask). `returned` holds
// when it did.
inline void expectErrorReturned(bool returned, const std::string& what)
{
    EXPECT_TRUE(returned) << "the failure reaches the caller: " << what;
    toldChecked();
}

// The guard around a row's body: begin() before it, end() after it, which
// fails the test when the row met a fault but checked no message after it,
// or checked none at all. A row that already failed fatally or was skipped
// is left alone.
inline void beginRow()
{
    toldRecord() = ToldRecord{};
    toldRecord().strikesBefore = IoFaults::strikes();
}

inline void endRow()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (::testing::Test::HasFatalFailure() || (test && test->result()->Skipped())) return;
    const ToldRecord& record = toldRecord();
    const long long struck = IoFaults::strikes() - record.strikesBefore;
    if (struck > 0 && record.checksAfterAStrike == 0) {
        ADD_FAILURE() << "a fault struck " << struck
                      << " times in this row, but it never checked what the user is told after one "
                         "(writerrow::expectTold, expectToldThat, expectErrorReturned or toldChecked where it checks the message)";
    } else if (record.checks == 0) {
        ADD_FAILURE() << "this row never checked what the user is told of a failure "
                         "(writerrow::expectTold, expectToldThat, expectErrorReturned or toldChecked where it checks the message)";
    }
}

}  // namespace writerrow

#define WRITER_ROW_FIXTURE(Name, Base)                                            \
    class Name : public Base, public ::testing::WithParamInterface<writerrow::Row> { \
    protected:                                                                    \
        void SetUp() override                                                     \
        {                                                                         \
            writerrow::beginRow();                                                \
            Base::SetUp();                                                        \
        }                                                                         \
        void TearDown() override                                                  \
        {                                                                         \
            Base::TearDown();                                                     \
            writerrow::endRow();                                                  \
        }                                                                         \
    }

// One row of Name for each site: WRITER_ROWS(Name, {"site one"}, {"site two"}).
#define WRITER_ROWS(Name, ...)                          \
    const writerrow::Row Name##Sites[] = {__VA_ARGS__}; \
    INSTANTIATE_TEST_SUITE_P(WriterRows, Name, ::testing::ValuesIn(Name##Sites), censusrow::name<writerrow::Row>)

#define CRASH_ROW_FIXTURE(Name, Base) \
    class Name : public Base, public ::testing::WithParamInterface<writerrow::Row> {}

// One crash row of Name for each site: CRASH_ROWS(Name, {"site one"}, {"site two"}).
#define CRASH_ROWS(Name, ...)                                \
    const writerrow::Row Name##CrashSites[] = {__VA_ARGS__}; \
    INSTANTIATE_TEST_SUITE_P(CrashRows, Name, ::testing::ValuesIn(Name##CrashSites), censusrow::name<writerrow::Row>)
