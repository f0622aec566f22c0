// The rules the correction pages share, as tables: the NUC and shutterless
// record a Save writes over every capability, gain mode, gear and
// environment; the records a page shows against the ones the worker reads
// back from the camera; when the temperature-drift page is offered; the
// drift status decoder; save times and counts as shown.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <cstdlib>
#include <ctime>

#include "SimCamera.h"
#include "simcam.h"
#include "core/DeviceSdkWrapper.h"
#include "core/QDevCommExec.h"
#include "calibration/CorrectionRules.h"

namespace {

using namespace correction;

CorrectionCaps caps(bool measuring, bool extreme, bool twoGears, bool twoEnvironments)
{
    CorrectionCaps c;
    c.measuring = measuring;
    c.extreme = extreme;
    c.twoGears = twoGears;
    c.twoEnvironments = twoEnvironments;
    return c;
}

// Every combination of the four capabilities that steer the records.
std::vector<CorrectionCaps> everyCamera()
{
    std::vector<CorrectionCaps> out;
    for (int bits = 0; bits < 16; ++bits)
        out.push_back(caps(bits & 1, bits & 2, bits & 4, bits & 8));
    return out;
}

std::string describe(const CorrectionCaps& c)
{
    return std::string("type ") + (c.measuring ? "1" : "0") + (c.extreme ? " extreme" : "") +
           (c.twoGears ? " two-gear" : "") + (c.twoEnvironments ? " two-env" : "");
}

// The record each gain group saves into, worked out from the camera's
// record list rather than from the page's rule: high temperature exists on
// measuring cameras, ultimate on measuring cameras with the extreme mode,
// the second gear where there are two gears; everything else is the low
// temperature first gear.
struct Expected {
    int nuc;
    int sffcNormal;
    int sffcHigh;
};

Expected expectedRecords(const CorrectionCaps& c, int mode, int gear)
{
    if (mode == kHighTemper && c.measuring) return {1, 1, 1};
    if (mode == kUltimate && c.measuring && c.extreme) return {2, 2, 4};
    if (c.twoGears && gear != 0) return {3, 5, 6};
    return {0, 0, 3};
}

TEST(CorrectionRules, SaveRecordsOverEveryCameraModeGearAndEnvironment)
{
    for (const CorrectionCaps& c : everyCamera()) {
        for (int mode : {kLowTemper, kHighTemper, kUltimate}) {
            for (int gear : {0, 1}) {
                SCOPED_TRACE(describe(c) + " mode " + std::to_string(mode) + " gear " + std::to_string(gear));
                const Expected e = expectedRecords(c, mode, gear);
                EXPECT_EQ(nucSaveRecord(c, mode, gear), e.nuc);
                EXPECT_TRUE(hasNucRecord(c, nucSaveRecord(c, mode, gear)));
                for (int env : {0, 1, kUnknownEnvironment}) {
                    SCOPED_TRACE("environment " + std::to_string(env));
                    int want = c.twoEnvironments && env == 1 ? e.sffcHigh : e.sffcNormal;
                    // High temperature has one record; elsewhere an unknown
                    // environment on a two-environment camera saves nothing.
                    if (c.twoEnvironments && env == kUnknownEnvironment && e.sffcNormal != e.sffcHigh)
                        want = kNoRecord;
                    const int got = sffcSaveRecord(c, mode, gear, env);
                    EXPECT_EQ(got, want);
                    if (got != kNoRecord) {
                        EXPECT_TRUE(hasSffcRecord(c, got));
                    }
                }
            }
        }
    }
}

TEST(CorrectionRules, RecordsOutsideTheirRangeAreNeverShown)
{
    const CorrectionCaps all = caps(true, true, true, true);
    for (int r : {-1, kNucRecords}) EXPECT_FALSE(hasNucRecord(all, r));
    for (int r : {-1, kSffcRecords}) EXPECT_FALSE(hasSffcRecord(all, r));
}

// A page shows a record's row exactly when the worker reads that record
// back; otherwise a row would read "NULL" for ever, or a read record would
// have nowhere to go.
class RecordsTheWorkerReads : public ::testing::Test {
protected:
    void SetUp() override { SIMCAM_Reset(); }
    void TearDown() override { DeviceSdkWrapper::getInstance().Close(); }

    static void setCaps(const CorrectionCaps& c)
    {
        SIMCAM_DeviceProfile p;
        SIMCAM_GetDeviceProfile(0, &p);
        p.deviceType = c.measuring ? 1 : 0;
        p.supportExtreme = c.extreme;
        p.supportLowTempTwoGear = c.twoGears;
        p.supportTwoSFFC = c.twoEnvironments;
        SIMCAM_SetDeviceProfile(0, &p);
    }

    template <typename Signal, typename Slot>
    static QSet<int> recordsRead(Signal signal, Slot slot)
    {
        QDevCommExec worker;
        QSet<int> read;
        QObject::connect(&worker, signal, [&read](bool, uint, uint, int record) { read.insert(record); });
        (worker.*slot)();
        return read;
    }
};

TEST_F(RecordsTheWorkerReads, AreTheRowsThePagesShow)
{
    for (const CorrectionCaps& c : everyCamera()) {
        SCOPED_TRACE(describe(c));
        DeviceSdkWrapper::getInstance().Close();
        setCaps(c);
        ASSERT_TRUE(simcamera::openFirst());
        const QSet<int> nuc = recordsRead(&QDevCommExec::sendGetNUCSaveTimeAndCountRetSignal,
                                          &QDevCommExec::getNUCSaveTimeAndCountSlot);
        for (int r = 0; r < kNucRecords; ++r) EXPECT_EQ(hasNucRecord(c, r), nuc.contains(r)) << "NUC record " << r;
        const QSet<int> sffc = recordsRead(&QDevCommExec::sendGetSFFCSaveTimeAndCountRetSignal,
                                           &QDevCommExec::getSFFCSaveTimeAndCountSlot);
        for (int r = 0; r < kSffcRecords; ++r)
            EXPECT_EQ(hasSffcRecord(c, r), sffc.contains(r)) << "SFFC record " << r;
    }
}

TEST(CorrectionRules, DriftPageIsOfferedForObservationCamerasAndForMeasuringOnesInUltimate)
{
    struct Case {
        bool supported;
        int type;
        int mode;
        bool offered;
    };
    const Case cases[] = {
        {true, 0, 0, true},  {true, 0, 1, true},   {true, 0, 2, true},   {true, 1, 0, false},
        {true, 1, 1, false}, {true, 1, 2, true},   {true, 2, 2, false},  {true, -1, 2, false},
        {false, 0, 0, false}, {false, 1, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDeltaBOffered(c.supported, c.type, c.mode), c.offered)
            << c.supported << " type " << c.type << " mode " << c.mode;
}

TEST(CorrectionRules, DriftStatusDecoderTakesTheFirstMatchingRule)
{
    struct Case {
        unsigned char status;
        int state;
    };
    const Case cases[] = {
        {0x0A, 7},  // checking
        {0x1A, 7},  // 0x08 is tested before 0x10
        {0x32, 8},  // qualified
        {0x12, 9},  // abnormal
        {0x02, 5},  // collected, not checked
        {0x03, 5},  // 0x02 wins over collecting
        {0x01, 3},  // collecting
        {0x05, 3},
        {0x04, 4},  // collect failed
        {0x44, 4},
        {0x40, 2},  // never collected
        {0x80, 6},  // saved, not checked
        {0xC0, 2},  // 0x40 before 0x80
        {0x00, 1},
        {0x20, 1},
        {0x10, 1},
        {0x08, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeDriftStatus(c.status), c.state) << "status " << int(c.status);
}

TEST(CorrectionRules, DriftStatesReadAsThePageShowsThem)
{
    struct Case {
        int state;
        const char* text;
        const char* style;
    };
    const Case cases[] = {
        {0, "Failed to obtain temperature drift compensation results", "color:red"},
        {1, "Unknown", "color:#b2b2b2"},
        {2, "Not collected", "color:#b2b2b2"},
        {3, "Collecting", "color:#b2b2b2"},
        {4, "Collect failed", "color:red"},
        {5, "Collect success: Unknown", "color:#b2b2b2"},
        {6, "Not checked", "color:#b2b2b2"},
        {7, "Collect success: Checking", "color:#b2b2b2"},
        {8, "Check success: Qualified", "color:green"},
        {9, "Check success: Data abnormality, please collect again after the device cools down", "color:red"},
        {10, "Unknown", "color:#b2b2b2"},
        {-1, "Unknown", "color:#b2b2b2"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(driftStateText(c.state), c.text) << c.state;
        EXPECT_STREQ(driftStateStyle(c.state), c.style) << c.state;
    }
}

// Runs with the process's time zone set to tz.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* tz)
    {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(CorrectionRules, SaveTimesAreShownInLocalTimeAndANeverSavedRecordWithNone)
{
    struct Case {
        const char* zone;
        uint seconds;
        const char* text;
    };
    const Case cases[] = {
        {"UTC0", 1704067200u, "2024-01-01 00:00:00"},
        {"UTC0", 1u, "1970-01-01 00:00:01"},
        {"UTC0", 4294967295u, "2106-02-07 06:28:15"},
        {"CST-8", 1704067200u, "2024-01-01 08:00:00"},
        // 0 is a record the camera never saved, in every zone.
        {"UTC0", 0u, ""},
        {"CST-8", 0u, ""},
        {"EST5", 0u, ""},
    };
    for (const Case& c : cases) {
        ZoneGuard zone(c.zone);
        EXPECT_EQ(formatSaveTime(c.seconds), QString::fromLatin1(c.text)) << c.zone << " " << c.seconds;
    }
}

TEST(CorrectionRules, NextCountIsTheShownCountPlusOne)
{
    struct Case {
        const char* shown;
        uint next;
    };
    const Case cases[] = {{"NULL", 1}, {"", 1}, {"0", 1}, {"7", 8}, {"12abc", 1}, {"-3", 1}, {"41", 42}};
    for (const Case& c : cases) EXPECT_EQ(nextSaveCount(c.shown), c.next) << c.shown;
}

}  // namespace
