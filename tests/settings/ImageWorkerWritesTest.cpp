// Writes: each set slot reaching the camera, the wide dynamic switch with
// its re-read, the action slots with their results and error codes, and
// the restore of defaults with its count of refused writes.
#include <QVariant>

#include <functional>
#include <ostream>

#include "ImageWorkerTest.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"

namespace {

// One value slot under test: the slot named, the value queued to it, the single camera call the
// log should then hold, and the state key that reads the written value back where the simulated
// camera exposes one.
struct SetCase {
    const char* slot;
    int value;
    const char* call;      // as the camera logs it
    const char* stateKey;  // nullptr where the camera keeps no readable state
};

// Each value is passed as it stands, so sharpness 110 must reach the camera as "v=110". Cases
// without a state key are checked only by their logged call.
const SetCase kSetCases[] = {
    {"setBrightnessSlot", 71, "USBSDK_SetBrightness(v=71)", "brightness"},
    {"setContrastSlot", 72, "USBSDK_SetContrast(v=72)", "contrast"},
    {"setSharpnessSlot", 110, "USBSDK_SetSharpness(v=110)", "sharpness"},
    {"setLCESlot", 40, "USBSDK_SetLCEValue(v=40)", nullptr},
    {"setLocalContrastSlot", 45, "USBSDK_SetLocalContrast(v=45)", nullptr},
    {"setGlobalContrastSlot", 46, "USBSDK_SetGlobalContrast(v=46)", nullptr},
    {"setNoise2DSlot", 47, "USBSDK_SetNoise2D(v=47)", nullptr},
    {"setNoise3DSlot", 48, "USBSDK_SetNoise3D(v=48)", nullptr},
    {"setGainAutoSlot", 200, "USBSDK_SetGainAuto(v=200)", nullptr},
    {"setGainModeSlot", 1, "USBSDK_SetGainMode(mode=1)", "gainMode"},
    {"setFFCModeSlot", 0, "USBSDK_SetFFCMode(mode=0)", "ffcMode"},
};

// Lets gtest name a case by its slot in failure output instead of printing the struct's bytes.
void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.slot;
}

class SetSlotTest : public ImageWorkerTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetSlotTest, WritesTheValueAsItStandsAndReportsNothing)
{
    const SetCase& c = GetParam();
    // The int argument picks the slot's (int) signature; drain returns only once the worker has
    // run it and the journal holds what it emitted.
    request(c.slot, c.value);
    drain();
    // Exactly one logged call: a write that succeeds is neither preceded nor followed by a read.
    EXPECT_EQ(calls(), QStringList{c.call});
    if (c.stateKey) {
        EXPECT_EQ(state(c.stateKey), c.value);
    }
    // Success emits nothing, so the page gets no answer at all.
    EXPECT_TRUE(journal_->entries().isEmpty());
}

// A refused value is not retried: it is reported with what failed and the
// camera's code, and the camera's values are read back for the pages.
TEST_P(SetSlotTest, ARefusedValueIsReportedWithItsCodeAndTheValuesAreReadBack)
{
    const SetCase& c = GetParam();
    // The camera function is the logged call up to its bracket, e.g. "USBSDK_SetBrightness(v=71)"
    // gives "USBSDK_SetBrightness".
    const QString function = QString::fromLatin1(c.call).section('(', 0, 0);
    // Brightness is written directly before the failure is armed, so this write can't use it up,
    // and the read-back has a known 33 to show; in the brightness case the refused 71 leaves that
    // 33 in place.
    ASSERT_EQ(USBSDK_SetBrightness(33), 1);
    // Drops the direct write from the log so only the worker's calls are counted.
    SIMCAM_ClearCallLog();
    // Arms one failure of this call with the sleeping code, which the refusal report must carry.
    ASSERT_EQ(SIMCAM_FailNext(function.toLatin1().constData(), 1, USBSDK_ERR_SLEEPING), 1);
    request(c.slot, c.value);
    drain();
    // One call only: the refused write is not retried.
    EXPECT_EQ(SIMCAM_CountCalls(function.toLatin1().constData()), 1);
    const QList<QVariantList> refused = journal_->argsOf("sendWriteRefusedSignal");
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.at(0).at(0).toString().startsWith("Failed to set "))
        << refused.at(0).at(0).toString().toStdString();
    EXPECT_EQ(refused.at(0).at(1).toInt(), USBSDK_ERR_SLEEPING);
    // Whichever value was refused, the read-back reports brightness as the camera still holds it.
    EXPECT_EQ(journal_->argsOf("setBasicBrightnessSignal"), (QList<QVariantList>{{true, 33}}));
    EXPECT_TRUE(journal_->argsOf("sendgetImageParamRetSignal").isEmpty()) << "not a refresh of the panel";
}

// The slot names are valid identifiers, so they serve as the test names.
INSTANTIATE_TEST_SUITE_P(Values, SetSlotTest, ::testing::ValuesIn(kSetCases),
                         [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.slot); });

// ---- FFC period: written, then read back --------------------------------------

struct FfcPeriodCase {
    const char* name;
    int value;
    const char* failing;  // camera call made to fail once, or nullptr
    // Expected arguments of each setFFCTimeSignal as {read succeeded, period}; {false, 0} means
    // the period could not be read.
    QList<QVariantList> shown;
    int held;  // what the camera holds afterwards
    bool refused;  // the camera refused the write
};

// The camera holds 360 before each case; it takes 10..1200.
const FfcPeriodCase kFfcPeriodCases[] = {
    {"TakenIsShown", 600, nullptr, {{true, 600}}, 600, false},
    {"ZeroTheCameraRefusesShowsWhatItHolds", 0, nullptr, {{true, 360}}, 360, true},
    {"BeyondTheRangeShowsWhatItHolds", 5000, nullptr, {{true, 360}}, 360, true},
    {"RefusedWriteShowsWhatItHolds", 600, "USBSDK_SetFFCTime", {{true, 360}}, 360, true},
    {"UnreadPeriodIsToldAsUnread", 600, "USBSDK_GetFFCTime", {{false, 0}}, 600, false},
};

void PrintTo(const FfcPeriodCase& c, std::ostream* os)
{
    *os << c.name;
}

class FfcPeriodTest : public ImageWorkerTest, public ::testing::WithParamInterface<FfcPeriodCase> {};

// Zero and 5000 fall outside 10..1200 and are refused by the camera, not by the worker: the write
// still reaches the log with the value as sent.
TEST_P(FfcPeriodTest, ReportsWhatTheCameraHoldsAfterTheWrite)
{
    const FfcPeriodCase& c = GetParam();
    // Start from 360 so a refused write shows as 360 rather than the value sent, e.g. 5000 refused
    // gives {true, 360}.
    ASSERT_EQ(USBSDK_SetFFCTime(360), 1);
    if (c.failing) {
        // Code 0: these cases check what is shown, not the code.
        ASSERT_EQ(SIMCAM_FailNext(c.failing, 1, 0), 1);
    }
    // Cleared after the set-up writes so only the worker's calls count.
    SIMCAM_ClearCallLog();

    request("setFFCTimeSlot", c.value);
    drain();

    // The write and the read-back both appear in every case, even when the write is refused or the
    // read fails, so the page is told what the camera holds rather than what was asked.
    EXPECT_EQ(calls(),
              (QStringList{QString("USBSDK_SetFFCTime(period=%1)").arg(c.value), "USBSDK_GetFFCTime(period=out)"}));
    EXPECT_EQ(journal_->argsOf("setFFCTimeSignal"), c.shown);
    // A refused write is reported with the camera's code.
    const int refusals = journal_->argsOf("sendWriteRefusedSignal").size();
    EXPECT_EQ(refusals, c.refused ? 1 : 0);
    // Beyond the shown period and any refusal the journal holds nothing.
    EXPECT_EQ(journal_->entries().size(), c.shown.size() + refusals);
    // When only the read fails the write still landed: the camera holds 600 though the page is
    // told the period is unread.
    EXPECT_EQ(state("ffcTime"), c.held);
}

INSTANTIATE_TEST_SUITE_P(Values, FfcPeriodTest, ::testing::ValuesIn(kFfcPeriodCases),
                         [](const ::testing::TestParamInfo<FfcPeriodCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Wide dynamic ----------------------------------------------------------

struct WideDynamicCase {
    const char* name;
    int nEnable;
    // True when the switch is sent as part of a restore of defaults.
    bool bRestore;
    const char* failing;  // camera call made to fail once, or nullptr
    // The full list of logged calls, checked only when the switch is not refused.
    QStringList calls;
    // Expected setBasicLocalContrastSignal arguments as {read succeeded, value}; the global list
    // below works the same way.
    QList<QVariantList> local;
    QList<QVariantList> global;
};

const QStringList kSwitchOn{"USBSDK_SetWideDynamic(on=1)"};
// Switching on from the page is followed by one read of each contrast.
const QStringList kSwitchOnAndRead{"USBSDK_SetWideDynamic(on=1)", "USBSDK_GetLocalContrast(v=out)",
                                   "USBSDK_GetGlobalContrast(v=out)"};

// The contrasts hold 44 and 55 before each case, so a successful read shows {true, 44} and {true,
// 55}; a failed local read gives {false, 0} while global is still read once.
const WideDynamicCase kWideDynamicCases[] = {
    {"OnFromTheRestoreOnlySwitches", 1, true, nullptr, kSwitchOn, {}, {}},
    {"OnFromThePageReadsBothContrasts", 1, false, nullptr, kSwitchOnAndRead, {{true, 44}}, {{true, 55}}},
    {"OffOnlySwitches", 0, false, nullptr, {"USBSDK_SetWideDynamic(on=0)"}, {}, {}},
    // Reported, and the whole parameter set read back (wide dynamic stays
    // off, so neither contrast is read).
    {"ARefusedSwitchIsReportedAndReadBack", 1, false, "USBSDK_SetWideDynamic", {}, {}, {}},
    {"TheContrastsAreReadOnceEach", 1, false, "USBSDK_GetLocalContrast", kSwitchOnAndRead, {{false, 0}}, {{true, 55}}},
};

void PrintTo(const WideDynamicCase& c, std::ostream* os)
{
    *os << c.name;
}

class WideDynamicTest : public ImageWorkerTest, public ::testing::WithParamInterface<WideDynamicCase> {};

TEST_P(WideDynamicTest, SwitchesAndReReadsOnlyWhenSwitchedOnByThePage)
{
    const WideDynamicCase& c = GetParam();
    // The camera starts in the opposite state, e.g. off for a request to switch on, so a refused
    // switch leaves a state that differs from the one asked.
    ASSERT_EQ(USBSDK_SetWideDynamic(c.nEnable == 0 ? 1 : 0), 1);
    ASSERT_EQ(USBSDK_SetLocalContrast(44), 1);
    ASSERT_EQ(USBSDK_SetGlobalContrast(55), 1);
    if (c.failing) {
        ASSERT_EQ(SIMCAM_FailNext(c.failing, 1, 0), 1);
    }
    SIMCAM_ClearCallLog();

    // An int and a bool pick the (int, bool) signature of the slot.
    request("setWideDynamicSlot", c.nEnable, c.bRestore);
    drain();

    // Only a failed set refuses the request; a failed contrast read is not a refusal.
    const bool refused = c.failing && QByteArray(c.failing) == "USBSDK_SetWideDynamic";
    if (refused) {
        // For a refused switch only the first call is fixed; the read-back after it is checked by
        // its wide dynamic read rather than as a full list.
        EXPECT_EQ(calls().value(0), kSwitchOn.at(0));
        EXPECT_TRUE(calls().contains("USBSDK_GetWideDynamic(on=out)")) << calls().join(' ').toStdString();
        // The read-back reports the camera still off, as it started.
        EXPECT_EQ(journal_->argsOf("setBasicWideDynamicSignal"), (QList<QVariantList>{{true, 0}}));
        EXPECT_EQ(journal_->argsOf("sendWriteRefusedSignal").size(), 1);
    } else {
        EXPECT_EQ(calls(), c.calls);
        // Without a refusal the journal holds the contrast reads and nothing more.
        EXPECT_EQ(journal_->entries().size(), c.local.size() + c.global.size());
    }
    EXPECT_EQ(journal_->argsOf("setBasicLocalContrastSignal"), c.local);
    EXPECT_EQ(journal_->argsOf("setBasicGlobalContrastSignal"), c.global);
    // A refused switch leaves the starting state, 1 - nEnable; every other case ends at nEnable.
    const int expectedState = c.failing && QByteArray(c.failing) == "USBSDK_SetWideDynamic" ? 1 - c.nEnable : c.nEnable;
    EXPECT_EQ(state("wideDynamic"), expectedState);
}

INSTANTIATE_TEST_SUITE_P(Requests, WideDynamicTest, ::testing::ValuesIn(kWideDynamicCases),
                         [](const ::testing::TestParamInfo<WideDynamicCase>& info) { return info.param.name; });

// ---- Action slots ----------------------------------------------------------

struct ActionCase {
    const char* name;
    // Queues the request with the arguments its slot takes; since the argument types pick the
    // signature, the pseudo isotherm band goes as shorts.
    std::function<void(ImageWorkerTest&)> send;
    const char* call;
    // The answer signal, expected with {true} on success and {false} on failure.
    QByteArray signal;
};

const ActionCase kActionCases[] = {
    {"IspMode", [](ImageWorkerTest& t) { t.request("setIspModeSlot", 1); }, "USBSDK_SetDeviceIspMode(mode=1)",
     "sendSetIspModeRetSignal"},
    {"SaveImageParam", [](ImageWorkerTest& t) { t.request("setSaveImageParamSlot"); }, "USBSDK_SaveDevImageParam()",
     "sendSaveImageParamRetSignal"},
    {"ShutterCorrect", [](ImageWorkerTest& t) { t.request("setFFCSlot"); }, "USBSDK_ShutterCorrect()",
     "sendFFCRetSignal"},
    {"BackgroundFFC", [](ImageWorkerTest& t) { t.request("setBackgroundFFCSlot"); }, "USBSDK_SetBackgroundFFC()",
     "sendBackgroundFFCRetSignal"},
    {"PseudoIsotherm", [](ImageWorkerTest& t) { t.request("setPseudoIsothermSlot", true, short(-20), short(150)); },
     "USBSDK_SetPseudoIsotherm(enable=1, minLimit=-20, maxLimit=150)", "sendPseudoIsothermRetSignal"},
};

void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActionSlotTest : public ImageWorkerTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionSlotTest, ReportsTheCamerasAnswer)
{
    const ActionCase& c = GetParam();
    c.send(*this);
    drain();
    EXPECT_EQ(calls(), QStringList{c.call});
    // On success the answer is the only signal.
    ASSERT_EQ(journal_->names(), QList<QByteArray>{c.signal});
    EXPECT_EQ(journal_->argsOf(c.signal).first(), QVariantList{true});
}

TEST_P(ActionSlotTest, AFailureComesBackWithTheCamerasErrorCode)
{
    const ActionCase& c = GetParam();
    // The function name is everything before the bracket.
    const QByteArray function = QByteArray(c.call).left(QByteArray(c.call).indexOf('('));
    // Set directly before the failure is armed, so this call doesn't use it up, and a refused
    // image style reads back a known 1.
    ASSERT_EQ(USBSDK_SetDeviceIspMode(1), 1);
    ASSERT_EQ(SIMCAM_FailNext(function.constData(), 1, USBSDK_ERR_DEVICE_FAILED), 1);
    c.send(*this);
    drain();
    // A refused image style is read back before its answer, so the page
    // shows the style the camera kept when it tells the refusal.
    const bool readsBack = c.signal == "sendSetIspModeRetSignal";
    ASSERT_EQ(journal_->names(),
              readsBack ? (QList<QByteArray>{"sendGetIspModeRetSignal", c.signal}) : QList<QByteArray>{c.signal});
    if (readsBack) {
        EXPECT_EQ(journal_->argsOf("sendGetIspModeRetSignal").first(), (QVariantList{true, 1}));
    }
    EXPECT_EQ(journal_->argsOf(c.signal).first(), QVariantList{false});
    // What the page shows after "Error Code:", kept for the page by the
    // facade under the call's name.
    EXPECT_EQ(DeviceSdkWrapper::getInstance().refusalCode(function.mid(7).constData()), USBSDK_ERR_DEVICE_FAILED);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionSlotTest, ::testing::ValuesIn(kActionCases),
                         [](const ::testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

// Each switch is drained before the state is read, so the band is checked on and then off.
TEST_F(ImageWorkerTest, PseudoIsothermSwitchesTheCamerasBand)
{
    request("setPseudoIsothermSlot", true, short(-20), short(150));
    drain();
    EXPECT_EQ(state("pseudoIsothermOn"), 1);
    request("setPseudoIsothermSlot", false, short(-20), short(150));
    drain();
    EXPECT_EQ(state("pseudoIsothermOn"), 0);
    EXPECT_EQ(journal_->argsOf("sendPseudoIsothermRetSignal"), (QList<QVariantList>{{true}, {true}}));
}

// ---- Restore of defaults ---------------------------------------------------

// The defaults the pages send, in the panel's order: basic, gain, FFC, wide
// dynamic.
void sendDefaults(ImageWorkerTest& t)
{
    // Twelve requests, the write count each restore outcome reports.
    t.request("setIspModeSlot", 0);
    t.request("setBrightnessSlot", 50);
    t.request("setContrastSlot", 50);
    t.request("setSharpnessSlot", 60);
    t.request("setNoise2DSlot", 50);
    t.request("setNoise3DSlot", 50);
    t.request("setGainAutoSlot", 1);
    t.request("setFFCModeSlot", 1);
    t.request("setFFCTimeSlot", 360);
    // The true flag marks the switch as part of the restore, so it reads no contrast back.
    t.request("setWideDynamicSlot", 1, true);
    t.request("setLocalContrastSlot", 50);
    t.request("setGlobalContrastSlot", 50);
}

class RestoreTest : public ImageWorkerTest {
protected:
    // Base set-up first so the worker and its camera exist, then every value is moved away from
    // its default (brightness 10, ffcTime 700, wide dynamic 0 and so on), so each check after a
    // restore sees a real change.
    void SetUp() override
    {
        ImageWorkerTest::SetUp();
        // Away from every default first.
        setCameraValues({1, 10, 20, 30, 3, 4, 5, 0, 700, 0, 1, 2});
    }

    // Begin marker, the defaults and the end marker are queued in that order and drained once, so
    // the whole restore has run when this returns.
    void restore()
    {
        request("beginRestoreSlot");
        sendDefaults(*this);
        request("endRestoreSlot");
        drain();
    }

    // Each restore outcome as {succeeded, refused writes, writes}, e.g. {false, 2, 12} for two
    // refusals among twelve.
    QList<QVariantList> outcomes() const { return journal_->argsOf("sendRestoreDefaultRetSignal"); }

    // For values without a state key; starts at -1 so a getter that writes nothing shows, and
    // expects the getter to return 1.
    static int read(int (*get)(int*))
    {
        int value = -1;
        EXPECT_EQ(get(&value), 1);
        return value;
    }
};

TEST_F(RestoreTest, LeavesTheCameraAtItsDefaultsAndReportsSuccess)
{
    restore();
    EXPECT_EQ(state("ispMode"), 0);
    EXPECT_EQ(state("brightness"), 50);
    EXPECT_EQ(state("contrast"), 50);
    EXPECT_EQ(state("sharpness"), 60);
    EXPECT_EQ(read(USBSDK_GetNoise2D), 50);
    EXPECT_EQ(read(USBSDK_GetNoise3D), 50);
    EXPECT_EQ(read(USBSDK_GetGainAuto), 1);
    EXPECT_EQ(state("ffcMode"), 1);
    EXPECT_EQ(state("ffcTime"), 360);
    EXPECT_EQ(state("wideDynamic"), 1);
    EXPECT_EQ(read(USBSDK_GetLocalContrast), 50);
    EXPECT_EQ(read(USBSDK_GetGlobalContrast), 50);
    // The outcome comes once, after every request of the restore, with its
    // twelve writes; the switch made for the restore reads no contrast back.
    EXPECT_EQ(outcomes(), (QList<QVariantList>{QVariantList{true, 0, 12}}));
    // Successful writes answer nothing during a restore: only the image style's answer, the FFC
    // period read-back and the outcome are emitted.
    EXPECT_EQ(journal_->names(),
              (QList<QByteArray>{"sendSetIspModeRetSignal", "setFFCTimeSignal", "sendRestoreDefaultRetSignal"}));
    EXPECT_EQ(journal_->argsOf("setFFCTimeSignal"), (QList<QVariantList>{{true, 360}}));
}

TEST_F(RestoreTest, RefusedWritesAreCountedAndTheRestCarriedOut)
{
    // Two refusals armed for the same restore.
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_SetSharpness", 1, 0), 1);
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_SetWideDynamic", 1, 0), 1);
    restore();
    EXPECT_EQ(outcomes(), (QList<QVariantList>{QVariantList{false, 2, 12}}));
    // Refused writes leave the set-up values, sharpness 30 and wide dynamic 0, while the writes
    // after them are still made.
    EXPECT_EQ(state("sharpness"), 30);
    EXPECT_EQ(state("wideDynamic"), 0);
    EXPECT_EQ(state("brightness"), 50);
    EXPECT_EQ(state("ffcTime"), 360);
}

TEST_F(RestoreTest, CountsOnlyBetweenItsMarkers)
{
    // A refusal before the restore and one of an earlier restore are not
    // this restore's.
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_SetContrast", 1, 0), 1);
    // Refused outside any restore.
    request("setContrastSlot", 5);
    // An end marker with no begin reports {true, 0, 0}: the earlier refusal is not counted.
    request("endRestoreSlot");
    // Armed for the first restore only; the second restore starts its count again from zero.
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_SetFFCMode", 1, 0), 1);
    restore();
    restore();
    EXPECT_EQ(outcomes(), (QList<QVariantList>{{true, 0, 0}, {false, 1, 12}, {true, 0, 12}}));
}

}  // namespace
