// The slot families: what each asks the camera, what it reports, the values
// a failed read reports, the retried reads, and the requests of two steps.
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTemporaryDir>

#include "WorkerTest.h"
#include "core/MetaTypes.h"

namespace {

using CommandsTest = WorkerTest;

// Every value a slot takes or a signal carries can be queued between
// threads, and the records keep the names pages connect by.
TEST_F(CommandsTest, QueuedTypesAreRegistered)
{
    // Each name must be known to QMetaType. UnknownType would mean the value cannot be copied
    // across a queued connection.
    for (const char* name : {"USBSDK_IsothermParams", "USBSDK_Rules", "USBSDK_TemperatureCalibraResult",
                             "DeviceInformation", "ProDebugCmdInfo", "QList<qreal>", "USBSDK_DeviceInfo",
                             "QVector<int>", "DataCollectPage", "USBSDK_GlobalTemperParam", "QVector<PicRuleConfig>"}) {
        EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType)) << name;
    }
    const QMetaObject& meta = QDevCommExec::staticMetaObject;
    // methodOffset skips the methods inherited from QObject, so only QDevCommExec's own slots and
    // signals are checked, each parameter by index.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        for (int p = 0; p < method.parameterCount(); ++p) {
            EXPECT_NE(method.parameterType(p), int(QMetaType::UnknownType))
                << method.methodSignature().constData() << " parameter " << p;
        }
    }
}

// One row of the table: the slot, its arguments, the expected camera call and the signal with its
// arguments.
struct Command {
    const char* slot;
    QVariantList args;
    const char* call;    // the one camera call it makes, with its arguments; null: none
    const char* signal;  // null: no result
    QVariantList result;
};

// One request each, in this order, on an open camera.
TEST_F(CommandsTest, SlotsMakeTheirCameraCallAndReportIt)
{
    openCamera();
    QTemporaryDir dir;
    // The backup goes inside the temporary directory, which is removed with dir when the test
    // ends. The expected call quotes the path in its encoded form.
    const QString backup = dir.filePath("NUCBackup.bin");
    const QByteArray backupCall = "USBSDK_GetNUCBackup(path=\"" + QFile::encodeName(backup) + "\")";
    // A value-initialised rules block, which the call log renders with count 0.
    const QVariant someRules = QVariant::fromValue(USBSDK_Rules{});

    // Rows depend on earlier ones. The failed palette 99 leaves 7, which getCurrentColorSlot
    // reads. The cross cursor, low-temperature gear, SFFC and drift reads return what the rows
    // before them set. Some values are normalised: SFFC enable 7 goes out as enable=1, and spot
    // switch 5 as on=1.
    const Command commands[] = {
        {"setSleepModeSlot", {5}, "USBSDK_SetSleepMode(mode=5)", "sendSleepModeRetSignal", {true}},
        {"setSleepModeSlot", {4}, "USBSDK_SetSleepMode(mode=4)", "sendSleepModeRetSignal", {true}},
        {"setColorrizationSlot", {7}, "USBSDK_SetColor(palette=7)", "sendSetColorrizationRetSignal", {true, 7}},
        // The requested value comes back with a failure too.
        {"setColorrizationSlot", {99}, "USBSDK_SetColor(palette=99)", "sendSetColorrizationRetSignal", {false, 99}},
        {"getCurrentColorSlot", {}, "USBSDK_GetColor(palette=out)", "sendCurrentColorSignal", {true, 7}},
        {"setGainModeSlot", {1}, "USBSDK_SetGainMode(mode=1)", "sendSetGainModeRetSignal", {true, 1}},
        {"setImageFlipModeSlot", {3}, "USBSDK_SetImageFlipMode(mode=3)", "sendSetImageFlipModeRetSignal", {true}},
        {"setShowCrosslineSlot",
         {1, 2},
         "USBSDK_SetCrossCursorParams(enable=1, colour=2)",
         "sendSetCrossCursorRetSignal",
         {true}},
        {"getCrossCursorSlot",
         {},
         "USBSDK_GetCrossCursorParams(enable=out, colour=out)",
         "sendGetCrossCursorRetSignal",
         {true, 1, 2}},
        {"setCVBSSpotsSlot",
         {1, 5},
         "USBSDK_SetHotAndColdPointSwitch(type=1, on=1)",
         "sendSetCVBSSpotsRetSignal",
         {true}},
        {"setLowTempTwoGearSlot",
         {1, 1},
         "USBSDK_SetLowTemperatureTwoGear(nAuto=1, nGear=1)",
         "sendSetLowTempTwoGearRetSignal",
         {true}},
        {"getLowTempTwoGearSlot",
         {},
         "USBSDK_GetLowTemperatureTwoGear(nAuto=out, nGear=out)",
         "sendGetLowTempTwoGearRetSignal",
         {true, 1, 1}},
        {"setDeviceParamsSlot",
         {2.5f},
         "USBSDK_SetDeviceThermalDistance(metres=2.500)",
         "sendSetDeviceParamsRetSignal",
         {true}},
        {"setDeviceRulesSlot",
         {someRules},
         "USBSDK_SetDeviceThermalRules(rules={count=0 ids=[] types=[]})",
         "sendSetDeviceRulesRetSignal",
         {true}},
        {"setSFFCEnableSlot", {7}, "USBSDK_SetSFFCEnable(enable=1)", "sendSetSFFCEnableRetSignal", {true}},
        {"getSFFCEnableSlot", {}, "USBSDK_GetSFFCEnable(enable=out)", "sendGetSFFCEnableRetSignal", {true, true}},
        // Saves need a collection first; the request's values come back.
        {"setNUCSaveTimeAndCountSlot",
         {1700000000u, 4u, 0},
         "USBSDK_SetNUCSaveCountAndTime(time=1700000000, count=4, record=0)",
         "sendSetNUCSaveTimeAndCountRetSignal",
         {false, 1700000000u, 4u}},
        {"setSaveAllBPSlot", {}, "USBSDK_SaveBadPixel()", "sendSaveAllBadSetRetSignal", {true}},
        {"setFocusModeSlot",
         {1},
         "USBSDK_SetRefrigerationFocusMode(mode=1)",
         "sendSetFocusFuncRetSignal",
         {false}},  // not a cooled camera
        {"setZoomBtnPressedSlot",
         {0},
         "USBSDK_SetRefrigerationContinuousZoom(direction=0)",
         "sendSetFocusFuncRetSignal",
         {false}},
        {"setSecondCalibrationInitSlot",
         {},
         "USBSDK_TemperatureCalibrationInit()",
         "sendSecCalibraInitRetSignal",
         {true}},
        {"setSecCalibrationBlackbodyTempSlot",
         {40, 110},
         "USBSDK_SetTemperatureCalibrationBlackBodyTemp(bb={low=40 high=110})",
         "sendSecCalibrationBlackbodyTempRetSignal",
         {true}},
        {"setFullCalibrationBlackbodyTempSlot",
         {300, 550},
         "USBSDK_SetTemperatureCalibrationBlackBodyTemp(bb={low=300 high=550})",
         "sendFullCalibrationBlackbodyTempRetSignal",
         {true}},
        {"setFullCalibrationCalTimeSlot",
         {45u},
         "USBSDK_SetFullCalibrationCalTime(minutes=45)",
         "sendFullCalibrationSetCalTimeRetSignal",
         {true}},
        {"getFullCalibrationPodEnableSlot",
         {},
         "USBSDK_GetFullCalibrationPodEnable(on=out)",
         "sendFullCalibrationPodEnableGetRetSignal",
         {true, 0u}},
        {"setDeltaBSwitchSlot", {1}, "USBSDK_SetTemperDriftSwitch(on=1)", "sendSetDeltaBSwitchSignal", {true}},
        {"getTemperDriftSwitchSlot",
         {},
         "USBSDK_GetTemperDriftSwitch(on=out)",
         "sendGetTemperDriftSwitchSignal",
         {true, 1}},
        {"checkDeltaBResultSlot", {}, "USBSDK_CheckTemperDrift()", "sendCheckDeltaBResultSignal", {false}},
        {"startDataCollectSlot",
         {10},
         "USBSDK_SetDataCollectInterval(on=1, seconds=10)",
         "sendStartDataCollectRetSignal",
         {true}},
        {"stopDataCollectSlot",
         {},
         "USBSDK_SetDataCollectInterval(on=0, seconds=0)",
         "sendStopDataCollectRetSignal",
         {true}},
        {"setNUCBackupSlot", {backup}, backupCall.constData(), "sendNUCBackupRetSignal", {true}},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.slot);
        // Both logs are cleared per row, so each row sees only its own request.
        SIMCAM_ClearCallLog();
        journal_->clear();
        run(c.slot, c.args);
        EXPECT_EQ(callsWithArgs(), c.call ? QStringList{c.call} : QStringList{});
        if (c.signal) {
            // Exactly one signal per request, with exactly the listed arguments.
            EXPECT_EQ(journal_->names(), QList<QByteArray>{c.signal});
            EXPECT_EQ(journal_->argsOf(c.signal), QList<QVariantList>{c.result});
        } else {
            EXPECT_TRUE(journal_->names().isEmpty());
        }
    }
    // setNUCBackupSlot wrote the file at the requested path.
    EXPECT_TRUE(QFileInfo::exists(backup));
    // After the last sleep request, mode 4, the facade reports not sleeping.
    EXPECT_FALSE(DeviceSdkWrapper::getInstance().isSleeping());
}

// A failed read reports the value it started from.
TEST_F(CommandsTest, FailedReadsReportTheirInitialValues)
{
    openCamera();
    // Each read is failed once, and its signal must carry false with the value the slot began
    // with. That value is -1 for output mode, thermal equilibrium and the two-SFFC environment,
    // and false or zero for the rest.
    const struct {
        const char* slot;
        const char* function;
        const char* signal;
        QVariantList result;
    } reads[] = {
        {"getCurrentColorSlot", "GetColor", "sendCurrentColorSignal", {false, 0}},
        {"getOutputModeSlot", "GetOutputMode", "sendGetOutputModeRetSignal", {false, -1}},
        {"getSuperResolutionModeSlot", "GetDeviceSuperResMode", "sendGetSuperResolutionModeRetSignal", {false, 0}},
        {"getThermalRawTypeSlot", "GetThermalRawDataType", "sendGetThermalRawTypeRetSignal", {false, 0}},
        {"getThermalEquilibriumSlot", "ThermalBalanceCheck", "sendGetThermalEquilibriumRetSignal", {false, -1}},
        {"setGetTwoSFFCEnvironmentSlot", "GetTwoSFFCEnvironment", "sendGetTwoSFFCEnvironmentRetSignal", {false, -1}},
        {"getSFFCEnableSlot", "GetSFFCEnable", "sendGetSFFCEnableRetSignal", {false, false}},
        {"getFullCalibrationPodEnableSlot",
         "GetFullCalibrationPodEnable",
         "sendFullCalibrationPodEnableGetRetSignal",
         {false, 0u}},
        {"getLowTempTwoGearSlot", "GetLowTemperatureTwoGear", "sendGetLowTempTwoGearRetSignal", {false, 0, 0}},
        {"getDeltaBThresholdSlot", "GetTemperDriftThreshold", "sendGetDeltaBThresholdSignal", {false, 0}},
        {"getDeltaBResultSlot", "GetTemperDriftCollectResult", "sendGetDeltaBResultSignal", {false, uchar(0), 0}},
        {"getSecCalibraProgSlot", "GetAutoTemperatureCalibrationProgress", "sendGetCalibraProgRetSignal", {false, 0}},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.slot);
        journal_->clear();
        // FailNext returns 1 once the failure is armed. The assertion stops the test if it is not
        // armed.
        ASSERT_EQ(SIMCAM_FailNext(r.function, 1, 0), 1);
        run(r.slot);
        EXPECT_EQ(journal_->argsOf(r.signal), QList<QVariantList>{r.result});
    }
    // The records of a failed read are zero.
    ASSERT_EQ(SIMCAM_FailNext("GetIsothermParams", 1, 0), 1);
    // The isotherm record comes back all zero.
    run("getIsothermStatusSlot");
    ASSERT_EQ(journal_->count("sendGetIsothermStatusRetSignal"), 1);
    const QVariantList isotherm = journal_->argsOf("sendGetIsothermStatusRetSignal")[0];
    EXPECT_FALSE(isotherm[0].toBool());
    const USBSDK_IsothermParams params = isotherm[1].value<USBSDK_IsothermParams>();
    EXPECT_EQ(params.on, 0);
    EXPECT_EQ(params.lowerLimit, 0.0f);
    EXPECT_EQ(params.upperLimit, 0.0f);
    EXPECT_EQ(params.mode, 0);
}

// Gain, flip and cross cursor are read up to three times without a pause
// and reported once.
TEST_F(CommandsTest, RetriedReadsTryThreeTimes)
{
    openCamera();
    // Values are set directly through the SDK, so each successful read has a known answer.
    ASSERT_EQ(USBSDK_SetGainMode(1), 1);
    ASSERT_EQ(USBSDK_SetImageFlipMode(2), 1);
    ASSERT_EQ(USBSDK_SetCrossCursorParams(1, 2), 1);
    const struct {
        const char* slot;
        const char* function;
        const char* signal;
        QVariantList read, initial;
    } reads[] = {
        {"getGainModeSlot", "USBSDK_GetGainMode", "sendGetGainModeRetSignal", {true, 1}, {false, 0}},
        {"getImageFlipModeSlot", "USBSDK_GetImageFlipMode", "sendGetImageFlipModeRetSignal", {true, 2}, {false, 0}},
        {"getCrossCursorSlot",
         "USBSDK_GetCrossCursorParams",
         "sendGetCrossCursorRetSignal",
         {true, 1, 2},
         {false, 0, 0}},
    };
    // Each row gives the failures armed before the read, the calls expected, and whether the read
    // succeeds. No failure takes one call. Two failures take three calls, with the third
    // succeeding. Three failures use up every attempt and report the initial values.
    const struct {
        int failures, calls;
        bool ok;
    } outcomes[] = {{0, 1, true}, {2, 3, true}, {3, 3, false}};
    for (const auto& r : reads) {
        for (const auto& o : outcomes) {
            SCOPED_TRACE(testing::Message() << r.slot << " after " << o.failures << " failures");
            SIMCAM_ClearCallLog();
            journal_->clear();
            ASSERT_EQ(SIMCAM_FailNext(r.function, o.failures, 0), 1);
            run(r.slot);
            // The expected log is the same call name repeated once per attempt.
            EXPECT_EQ(calls(), repeated(o.calls, r.function));
            EXPECT_EQ(journal_->argsOf(r.signal), QList<QVariantList>{o.ok ? r.read : r.initial});
        }
    }
    // The facade's flip cache follows the last read that succeeded: the
    // three failed ones left the camera's flip, never "Default".
    EXPECT_EQ(DeviceSdkWrapper::getInstance().getFlipMode(), 2);
    // A new flip value read successfully moves the cache to 1.
    ASSERT_EQ(USBSDK_SetImageFlipMode(1), 1);
    run("getImageFlipModeSlot");
    EXPECT_EQ(DeviceSdkWrapper::getInstance().getFlipMode(), 1);
}

// A second step runs only when the first took; one result, of the step
// that matters.
TEST_F(CommandsTest, TwoStepRequestsStopAtTheFirstFailure)
{
    USBSDK_IsothermParams isotherm{};
    isotherm.on = 1;
    isotherm.lowerLimit = 20.0f;
    isotherm.upperLimit = 30.0f;
    isotherm.mode = 2;
    // The first argument and the isotherm block travel together. SetColor is expected first, then
    // SetIsothermParams.
    const QVariantList isothermArgs{3, QVariant::fromValue(isotherm)};
    const struct {
        const char* slot;
        QVariantList args;
        const char* failing;  // null: nothing fails
        QStringList calls;
        const char* signal;
        // Each pair runs its second call only after the first succeeds. A failing first step stops
        // there, and a failing second step shows both calls. Either failure reports false in a
        // single signal.
        bool result;
    } cases[] = {
        {"setIsothermFuncSlot",
         isothermArgs,
         nullptr,
         {"USBSDK_SetColor", "USBSDK_SetIsothermParams"},
         "sendSetIsothermStatusRetSignal",
         true},
        {"setIsothermFuncSlot", isothermArgs, "SetColor", {"USBSDK_SetColor"}, "sendSetIsothermStatusRetSignal", false},
        {"setIsothermFuncSlot",
         isothermArgs,
         "SetIsothermParams",
         {"USBSDK_SetColor", "USBSDK_SetIsothermParams"},
         "sendSetIsothermStatusRetSignal",
         false},
        {"setFullCalibrationCollectConfigSlot",
         {1u, 1u},
         nullptr,
         {"USBSDK_SetFullCalibrationPodEnable", "USBSDK_SetFullCalibrationCollectMode"},
         "sendFullCalibrationCollectConfigRetSignal",
         true},
        {"setFullCalibrationCollectConfigSlot",
         {1u, 1u},
         "SetFullCalibrationPodEnable",
         {"USBSDK_SetFullCalibrationPodEnable"},
         "sendFullCalibrationCollectConfigRetSignal",
         false},
        {"setFullCalibrationCollectConfigSlot",
         {1u, 1u},
         "SetFullCalibrationCollectMode",
         {"USBSDK_SetFullCalibrationPodEnable", "USBSDK_SetFullCalibrationCollectMode"},
         "sendFullCalibrationCollectConfigRetSignal",
         false},
    };
    openCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " failing " << (c.failing ? c.failing : "nothing"));
        SIMCAM_ClearCallLog();
        journal_->clear();
        if (c.failing) {
            ASSERT_EQ(SIMCAM_FailNext(c.failing, 1, 0), 1);
        }
        run(c.slot, c.args);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(journal_->names(), QList<QByteArray>{c.signal});
        EXPECT_EQ(journal_->argsOf(c.signal), QList<QVariantList>{{c.result}});
    }
    // The simulated camera still holds isotherm on, set by the first, successful case.
    double isothermOn = -1;
    ASSERT_EQ(SIMCAM_GetValue(0, "isothermOn", &isothermOn), 1);
    EXPECT_EQ(isothermOn, 1.0);
}

// The factory reset changes the working settings; only the save after it
// makes it last, so a failed save is a failed restore, told apart from a
// reset the camera refused.
TEST_F(CommandsTest, FactoryRestoreCountsTheSaveAfterTheReset)
{
    // The signal carries two flags. The rows expect true,false on success, false,false when the
    // reset is refused, and false,true when the reset took but the save failed.
    const struct {
        const char* failing;  // null: nothing fails
        QStringList calls;
        QVariantList answer;  // restored and saved, taken but unsaved
    } cases[] = {
        {nullptr, {"USBSDK_FactoryDefault", "USBSDK_SaveDevImageParam"}, {true, false}},
        {"FactoryDefault", {"USBSDK_FactoryDefault"}, {false, false}},
        {"SaveDevImageParam", {"USBSDK_FactoryDefault", "USBSDK_SaveDevImageParam"}, {false, true}},
    };
    openCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing ? c.failing : "nothing");
        SIMCAM_ClearCallLog();
        journal_->clear();
        if (c.failing) {
            ASSERT_EQ(SIMCAM_FailNext(c.failing, 1, 0), 1);
        }
        run("setRestoreDeviceSlot");
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(journal_->argsOf("sendRestoreDeviceRetSignal"), QList<QVariantList>{c.answer});
    }
}

TEST_F(CommandsTest, SpotSwitchesAreReadHotThenCold)
{
    openCamera();
    // Spot type 0 is switched on first, so the reads report type 0 with on 1 and type 1 with on 0.
    ASSERT_EQ(USBSDK_SetHotAndColdPointSwitch(0, 1), 1);
    SIMCAM_ClearCallLog();
    run("getCVBSSpotsSlot");
    // Type 0 is read before type 1, one call each, and there is one signal per type.
    EXPECT_EQ(callsWithArgs(), (QStringList{"USBSDK_GetHotAndColdPointSwitch(type=0, on=out)",
                                            "USBSDK_GetHotAndColdPointSwitch(type=1, on=out)"}));
    EXPECT_EQ(journal_->argsOf("sendGetCVBSSpotsRetSignal"), (QList<QVariantList>{{true, 0, 1}, {true, 1, 0}}));

    // Each switch is read into a cleared byte.
    journal_->clear();
    ASSERT_EQ(SIMCAM_FailNext("GetHotAndColdPointSwitch", 1, 0), 1);
    run("getCVBSSpotsSlot");
    // When the type 0 read fails it reports false with 0, while type 1 is still read and reported.
    EXPECT_EQ(journal_->argsOf("sendGetCVBSSpotsRetSignal"), (QList<QVariantList>{{false, 0, 0}, {true, 1, 0}}));
}

// The global block travels with the request; without one nothing is sent.
TEST_F(CommandsTest, GlobalParametersGoFromTheBlockOfTheRequest)
{
    openCamera();
    USBSDK_GlobalTemperParam block{};
    block.emissivity = 0.95f;
    block.distance = 3.5f;
    block.reflectedTemp = 22.0f;
    block.ambientTemp = 18.5f;
    block.humidity = 60;

    // With the flag false, no SDK call is made and false is reported.
    run("setUpdateGlobalInfoSlots", {false, QVariant::fromValue(block)});
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(journal_->argsOf("sendUpdateGlobalInfoRetSignal"), QList<QVariantList>{{false}});

    journal_->clear();
    // With the flag true, the block is sent in one call and then read back through the SDK to
    // confirm its values.
    run("setUpdateGlobalInfoSlots", {true, QVariant::fromValue(block)});
    EXPECT_EQ(calls(), QStringList{"USBSDK_SetCommonTemperParam"});
    EXPECT_EQ(journal_->argsOf("sendUpdateGlobalInfoRetSignal"), QList<QVariantList>{{true}});
    USBSDK_GlobalTemperParam read{};
    ASSERT_EQ(USBSDK_GetCommonTemperParam(&read), 1);
    EXPECT_FLOAT_EQ(read.emissivity, 0.95f);
    EXPECT_FLOAT_EQ(read.distance, 3.5f);
    EXPECT_FLOAT_EQ(read.ambientTemp, 18.5f);
    EXPECT_EQ(read.humidity, 60);
}

// Without a camera every request simply reports the failure.
TEST_F(CommandsTest, WithoutACameraRequestsFail)
{
    // No openCamera here, so each request reports failure.
    run("setFFCSlot");
    run("getGainModeSlot");
    run("setGetDeviceInfoSlot");
    EXPECT_EQ(journal_->argsOf("sendFFCRetSignal"), QList<QVariantList>{{false}});
    EXPECT_EQ(journal_->argsOf("sendGetGainModeRetSignal"), (QList<QVariantList>{{false, 0}}));
    ASSERT_EQ(journal_->count("sendGetDeviceInfoRetSignal"), 1);
    // Device info arrives with bValid set to 0.
    EXPECT_EQ(journal_->argsOf("sendGetDeviceInfoRetSignal")[0][0].value<DeviceInformation>().bValid, 0);
}

}  // namespace
