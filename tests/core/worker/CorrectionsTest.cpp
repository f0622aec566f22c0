// Correction requests: which NUC and SFFC save records are read and in what
// order, the NUC steps, the bad-pixel lists and the drift (DeltaB) cycle.
#include "WorkerTest.h"

namespace {

using CorrectionsTest = WorkerTest;

// The cases fill these fields by position, in this order: device type, extreme, two gears, two
// SFFC.
struct Capabilities {
    int deviceType, extreme, twoGear, twoSFFC;
};

// Reads device 0's profile, changes only the four capability fields and writes it back, so its
// other fields keep their values.
void setCapabilities(const Capabilities& c)
{
    SIMCAM_DeviceProfile profile;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
    profile.deviceType = c.deviceType;
    profile.supportExtreme = c.extreme;
    profile.supportLowTempTwoGear = c.twoGear;
    profile.supportTwoSFFC = c.twoSFFC;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
}

// The gain modes of the save records read, in order, from the call log and
// from the results; every result carries the record's factory values.
void expectSaveRecords(const std::vector<SIMCAM_CallRecord>& log, const QList<QVariantList>& results,
                       const char* function, const QList<int>& gainModes)
{
    // For each logged call to the function, the gain mode is the number after the last '='. For
    // example, args text ending in "=3" yields 3.
    QList<int> called;
    for (const SIMCAM_CallRecord& r : log) {
        if (QByteArray(r.function) != function) continue;
        const QByteArray args(r.args);
        called << args.mid(args.lastIndexOf('=') + 1).toInt();
    }
    EXPECT_EQ(called, gainModes);
    // The size is asserted before the loop because it indexes gainModes by each result's position.
    ASSERT_EQ(results.size(), gainModes.size());
    for (int i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i], (QVariantList{true, 1704067200u, 1u, gainModes[i]})) << i;
    }
}

TEST_F(CorrectionsTest, NucSaveRecordsFollowTheCapabilities)
{
    const struct {
        Capabilities caps;
        // The case rows give the capabilities and the gain modes expected in read order. With all
        // capabilities on, modes 0 to 3 are read. A type 0 camera reads only mode 0, even with
        // extreme set. Type 1 with two gears but no extreme reads 0, 1 and 3.
        QList<int> gainModes;
    } cases[] = {
        {{1, 1, 1, 1}, {0, 1, 2, 3}},
        {{0, 0, 0, 0}, {0}},
        {{0, 1, 0, 1}, {0}},  // extreme needs a measuring camera
        {{1, 0, 1, 0}, {0, 1, 3}},
    };
    // The camera is opened once. Each case then changes only the profile and clears both the call
    // log and the journal.
    openCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.caps.deviceType << " extreme " << c.caps.extreme
                                        << " two gears " << c.caps.twoGear);
        setCapabilities(c.caps);
        SIMCAM_ClearCallLog();
        journal_->clear();
        run("getNUCBasicParamsSlot");
        expectSaveRecords(callLog(), journal_->argsOf("sendGetNUCSaveTimeAndCountRetSignal"),
                          "USBSDK_GetNUCSaveCountAndTime", c.gainModes);
        // The basic-parameters result closes the request.
        ASSERT_FALSE(journal_->names().isEmpty());
        EXPECT_EQ(journal_->names().last(), "sendGetNUCBasicParamsRetSignal");
        // The closing result must be the last signal and must be sent exactly once.
        EXPECT_EQ(journal_->count("sendGetNUCBasicParamsRetSignal"), 1);
    }
}

TEST_F(CorrectionsTest, SffcSaveRecordsFollowTheCapabilities)
{
    const struct {
        Capabilities caps;
        // The SFFC order is not ascending. With every capability on, seven records are read: 0, 3,
        // 1, 2, 4, 5, 6. Type 1 with only extreme reads 0, 1, 2. Type 0 with two gears and two
        // SFFC reads 0, 3, 5, 6.
        QList<int> gainModes;
    } cases[] = {
        {{1, 1, 1, 1}, {0, 3, 1, 2, 4, 5, 6}},
        {{0, 0, 0, 0}, {0}},
        {{1, 1, 0, 0}, {0, 1, 2}},
        {{0, 1, 1, 1}, {0, 3, 5, 6}},
    };
    openCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.caps.deviceType << " extreme " << c.caps.extreme
                                        << " two gears " << c.caps.twoGear << " two SFFC " << c.caps.twoSFFC);
        setCapabilities(c.caps);
        SIMCAM_ClearCallLog();
        journal_->clear();
        run("getSFFCBasicParamsSlot");
        expectSaveRecords(callLog(), journal_->argsOf("sendGetSFFCSaveTimeAndCountRetSignal"),
                          "USBSDK_GetSFFCSaveCountAndTime", c.gainModes);

        // Enable first, the records, the environment of a two-environment
        // camera, and the closing result last.
        QList<QByteArray> order{"sendGetSFFCEnableRetSignal"};
        // There is one record signal for each gain mode. For the full case that gives 1 + 7 + 1 +
        // 1 = 10 signals in all.
        for (int i = 0; i < c.gainModes.size(); ++i) order << "sendGetSFFCSaveTimeAndCountRetSignal";
        if (c.caps.twoSFFC) order << "sendGetTwoSFFCEnvironmentRetSignal";
        order << "sendGetSFFCBasicParamsRetSignal";
        EXPECT_EQ(journal_->names(), order);
        // The device type is read once, after the enable and before any save record.
        QStringList camera{"USBSDK_GetSFFCEnable", "USBSDK_GetDeviceType"};
        for (int i = 0; i < c.gainModes.size(); ++i) camera << "USBSDK_GetSFFCSaveCountAndTime";
        if (c.caps.twoSFFC) camera << "USBSDK_GetTwoSFFCEnvironment";
        EXPECT_EQ(calls(), camera);
    }
}

// Steps 1 and 2 report on their own signals; other steps reach the camera
// and report nothing.
TEST_F(CorrectionsTest, NucStepsReportOnTheirOwnSignals)
{
    openCamera();
    // Steps 1 and 2 produce signals and step 3 does not. All three steps still reach the camera
    // with their step number.
    run("setNUCBlackOperationSlot", {1});
    run("setNUCBlackOperationSlot", {2});
    run("setNUCBlackOperationSlot", {3});
    EXPECT_EQ(callsWithArgs(),
              (QStringList{"USBSDK_NUCBlackOperator(step=1, rate=out)", "USBSDK_NUCBlackOperator(step=2, rate=out)",
                           "USBSDK_NUCBlackOperator(step=3, rate=out)"}));
    EXPECT_EQ(journal_->names(),
              (QList<QByteArray>{"sendNUCBlackOneOperationSignal", "sendNUCBlackTwoOperationSignal"}));
    EXPECT_EQ(journal_->argsOf("sendNUCBlackOneOperationSignal"), QList<QVariantList>{{true}});
    // Only step 2 passes back a rate along with its result.
    EXPECT_EQ(journal_->argsOf("sendNUCBlackTwoOperationSignal"), (QList<QVariantList>{{true, 12345}}));

    // Step 2 out of order: the rate keeps its start value.
    SIMCAM_Reset();
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    openCamera();
    journal_->clear();
    run("setNUCBlackOperationSlot", {2});
    EXPECT_EQ(journal_->argsOf("sendNUCBlackTwoOperationSignal"), (QList<QVariantList>{{false, -1}}));
}

// The lists travel as values; reads offer the camera room for 256 pixels
// and 1024 columns.
TEST_F(CorrectionsTest, BadPixelListsRoundTrip)
{
    openCamera();
    const QVector<int> rows{10, 20, 30};
    const QVector<int> cols{11, 21, 31};
    const QVector<int> badCols{100, 200};
    // Each list is sent with its count, 3 pixels and 2 columns, and the count matches the list
    // length.
    run("setAllBadPixelsSlot", {QVariant::fromValue(rows), QVariant::fromValue(cols), 3});
    run("setAllBadColsSlot", {QVariant::fromValue(badCols), 2});
    run("getAllBadPixelsSlot");
    run("getAllBadColsSlot");

    const QStringList log = callsWithArgs();
    // The log holds the two writes followed by the two reads, so indexes 2 and 3 are the reads.
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[2], "USBSDK_GetBadPixels(rows=out, cols=out, capacity=256, count=out)");
    EXPECT_EQ(log[3], "USBSDK_GetBadPixelCols(cols=out, capacity=1024, count=out)");
    EXPECT_EQ(journal_->argsOf("sendSetAllBadPixelsRetSignal"), QList<QVariantList>{{true}});
    EXPECT_EQ(journal_->argsOf("sendSetAllBadColsRetSignal"), QList<QVariantList>{{true}});
    EXPECT_EQ(journal_->argsOf("sendGetAllBadPixelsRetSignal"),
              (QList<QVariantList>{{true, 3, QVariant::fromValue(rows), QVariant::fromValue(cols)}}));
    EXPECT_EQ(journal_->argsOf("sendGetAllBadColsRetSignal"),
              (QList<QVariantList>{{true, 2, QVariant::fromValue(badCols)}}));
}

TEST_F(CorrectionsTest, BadPixelRequestsOutsideTheirListsAreRefused)
{
    openCamera();
    const QVariant two = QVariant::fromValue(QVector<int>{1, 2});
    const QVariant three = QVariant::fromValue(QVector<int>{1, 2, 3});
    // A count of -1 is refused, and so is a count of 3 for a two-entry list.
    run("setAllBadColsSlot", {two, -1});
    run("setAllBadColsSlot", {two, 3});
    // Row and column lists of different lengths are refused, and so is a negative count with
    // matching lists.
    run("setAllBadPixelsSlot", {two, three, 3});
    run("setAllBadPixelsSlot", {three, three, -1});
    // Not one of the four refusals reaches the camera.
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(journal_->argsOf("sendSetAllBadColsRetSignal"), (QList<QVariantList>{{false}, {false}}));
    EXPECT_EQ(journal_->argsOf("sendSetAllBadPixelsRetSignal"), (QList<QVariantList>{{false}, {false}}));

    // An empty list is a list; a failed read brings no entries.
    run("setAllBadColsSlot", {QVariant::fromValue(QVector<int>{}), 0});
    run("getAllBadColsSlot");
    // The next GetBadPixels call fails, so the pixel read below is the one that comes back empty.
    ASSERT_EQ(SIMCAM_FailNext("GetBadPixels", 1, 0), 1);
    run("getAllBadPixelsSlot");
    EXPECT_EQ(journal_->argsOf("sendSetAllBadColsRetSignal").last(), QVariantList{true});
    EXPECT_EQ(journal_->argsOf("sendGetAllBadColsRetSignal"),
              (QList<QVariantList>{{true, 0, QVariant::fromValue(QVector<int>{})}}));
    // The failed read reports false with count -1 and two empty lists.
    EXPECT_EQ(
        journal_->argsOf("sendGetAllBadPixelsRetSignal"),
        (QList<QVariantList>{{false, -1, QVariant::fromValue(QVector<int>{}), QVariant::fromValue(QVector<int>{})}}));
}

// Collect, check and save a drift correction, then read the saved record
// back: time and count keep their places both ways.
TEST_F(CorrectionsTest, DriftCorrectionCycle)
{
    openCamera();
    run("setDeltaBSwitchSlot", {1});
    run("collectDeltaBSlot", {1});
    // The first result is read 1500 ms after the collect and the second after a further 3500 ms.
    // The two reads report different status bytes.
    ASSERT_EQ(SIMCAM_AdvanceTime(1500), 1);
    run("getDeltaBResultSlot");
    run("checkDeltaBResultSlot");
    ASSERT_EQ(SIMCAM_AdvanceTime(3500), 1);
    run("getDeltaBResultSlot");
    run("saveDeltaBTimeAndCountSlot", {1700000123u, 7u});
    run("getDeltaBTimeAndCountSlot");
    run("getDeltaBThresholdSlot");

    EXPECT_EQ(calls(), (QStringList{"USBSDK_SetTemperDriftSwitch", "USBSDK_CollectTemperDrift",
                                    "USBSDK_GetTemperDriftCollectResult", "USBSDK_CheckTemperDrift",
                                    "USBSDK_GetTemperDriftCollectResult", "USBSDK_SaveTemperDrift",
                                    "USBSDK_GetTemperDriftDataAndCounts", "USBSDK_GetTemperDriftThreshold"}));
    // Index 5 is the sixth call, SaveTemperDrift. Its record lists the count before the time,
    // while the slot takes the time first.
    EXPECT_EQ(callLog()[5].args, std::string("r={count=7 time=1700000123}"));
    EXPECT_EQ(journal_->argsOf("sendGetDeltaBResultSignal"),
              (QList<QVariantList>{{true, uchar(0x02), 0}, {true, uchar(0x32), 0}}));
    EXPECT_EQ(journal_->argsOf("sendSaveDeltaBCountAndTimeSignal"), QList<QVariantList>{{true}});
    EXPECT_EQ(journal_->argsOf("sendGetDeltaBTimeAndCountSignal"), (QList<QVariantList>{{true, 1700000123u, 7u}}));
    // The threshold read reports success and the value 1.
    EXPECT_EQ(journal_->argsOf("sendGetDeltaBThresholdSignal"), (QList<QVariantList>{{true, 1}}));
}

}  // namespace
