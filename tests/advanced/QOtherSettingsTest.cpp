// The factory settings page wired to a device-command worker on its own
// thread, as the advanced page wires it, over the simulated camera: the
// device part's 32-byte field, the part numbers and spot markers read when
// the page is shown, the spot, thermal log and factory switches, the NUC
// backup file, and the automatic recording hours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CrashRow.h"
#include "WriterRow.h"
#include "CorrectionTestSupport.h"
#include "advanced/NucBackupFile.h"
#include "core/AppPaths.h"
#include "core/UnfinishedFiles.h"
#include "core/WriteFailure.h"
#include "IoFaults.h"
#include "core/DeviceSdkWrapper.h"
#include "FakeUiPrompts.h"
#include "FireTimer.h"
#include "DoorRow.h"
#include "RefusalNotice.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QOtherSettings.h"
#include "core/widgets/QSelLineEdit.h"
#include "advanced/QTemperCompareWidget.h"
#include "core/ThermalImageData.h"
#include "SimCamera.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using S = QOtherSettings;
using W = QDevCommExec;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// The camera's device part field as its 32 bytes.
QByteArray cameraPart()
{
    char buf[S::kDevicePartSize];
    std::memset(buf, 0x5a, sizeof buf);
    if (!USBSDK_GetPartNumber(buf, sizeof buf)) return QByteArray("<read failed>");
    return QByteArray(buf, sizeof buf);
}

using simcamera::lastArgs;

// The page and a worker tied together as the advanced page ties them.
class OtherSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerQueuedTypes();
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        advanced_.reset(new QAdvancedSetting);
        page_ = advanced_->otherSettings();
        // Each test shows the page itself, when its reads are wanted.
        page_->hide();
        advanced_->show();
        prompts_.clear();
    }

    void TearDown() override
    {
        page_->hide();
        page_ = nullptr;
        advanced_.reset();
        sdk().setAutoRecordTime(0, 0, 0);
        sdk().Close();
    }

    void open()
    {
        ASSERT_TRUE(simcamera::openFirst());
        SIMCAM_ClearCallLog();
    }

    // Waits for the toast of an answer; its text and type.
    QString answerToast()
    {
        if (!driveUntil([&] { return prompts_.count(Kind::Toast) > 0; })) return QStringLiteral("<no toast>");
        const FakeUiPrompts::Call t = prompts_.last(Kind::Toast);
        return QStringLiteral("%1/%2/%3").arg(t.text).arg(t.type).arg(t.msec);
    }

    // The wait dialog's shows (true) and closes (false), in order.
    QList<bool> waits() const
    {
        QList<bool> out;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus) out << c.shown;
        return out;
    }

    FakeUiPrompts prompts_;
    // The page as the program holds it: on the advanced page, whose worker and
    // wiring are the program's own.
    std::unique_ptr<QAdvancedSetting> advanced_;
    S* page_ = nullptr;
};

const QString kSucceed = QStringLiteral("Operate succeed/0/1000");
const QString kFailed = QStringLiteral("Operate failed/1/1000");

// ---- Device part -------------------------------------------------------------

struct PartCase {
    const char* name;
    QString text;
    int bytes;  // what is sent; 0: nothing
};

std::ostream& operator<<(std::ostream& os, const PartCase& c)
{
    return os << c.name;
}

const QString kChinese = QString::fromUtf8("\xe6\xa8\xa1");  // three bytes in UTF-8

const PartCase kPartCases[] = {
    {"Empty", QString(), 0},
    {"Short", QStringLiteral("PN-7"), 4},
    {"Ascii32FillsTheField", QString(32, QLatin1Char('A')), 32},
    {"Ascii33", QString(33, QLatin1Char('A')), 0},
    {"Chinese10Is30Bytes", kChinese.repeated(10), 30},
    {"Chinese11Is33Bytes", kChinese.repeated(11), 0},
    {"Ascii31AndOneTwoByteLetter", QString(31, QLatin1Char('B')) + QString::fromUtf8("\xc3\xa9"), 0},
};

class DevicePartTest : public OtherSettingsTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(DevicePartTest, BlockHoldsTheTextsBytesZeroFilled)
{
    const PartCase& c = GetParam();
    int nLen = -1;
    const QByteArray block = S::devicePartBlock(c.text, &nLen);
    EXPECT_EQ(nLen, c.bytes);
    if (c.bytes == 0) {
        EXPECT_TRUE(block.isEmpty());
        return;
    }
    ASSERT_EQ(block.size(), S::kDevicePartSize);
    EXPECT_EQ(block.left(nLen), c.text.toUtf8());
    EXPECT_EQ(block.mid(nLen), QByteArray(S::kDevicePartSize - nLen, '\0'));
}

TEST_P(DevicePartTest, SetStoresExactlyTheBytesOrSendsNothing)
{
    const PartCase& c = GetParam();
    open();
    const QByteArray before = cameraPart();
    page_->devicePartEdit()->setText(c.text);
    page_->devicePartButton()->click();
    if (c.bytes == 0) {
        QCoreApplication::processEvents();
        EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetDevicePart"), 0);
        EXPECT_TRUE(prompts_.calls.isEmpty()) << "refused without a word";
        EXPECT_EQ(cameraPart(), before);
        return;
    }
    EXPECT_EQ(answerToast(), kSucceed);
    EXPECT_EQ(waits(), (QList<bool>{true, false}));
    QByteArray expected = c.text.toUtf8();
    expected.append(QByteArray(S::kDevicePartSize - expected.size(), '\0'));
    EXPECT_EQ(cameraPart(), expected) << "no terminating zero beyond the text's own bytes";
    // And it reads back through the page.
    page_->devicePartEdit()->clear();
    emit page_->sendGetPartNumberSignal();
    ASSERT_TRUE(driveUntil([&] { return !page_->devicePartEdit()->text().isEmpty(); }));
    EXPECT_EQ(page_->devicePartEdit()->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, DevicePartTest, ::testing::ValuesIn(kPartCases),
                         [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

// Typed key by key, each key carrying its character, or pasted whole.
void typeInto(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

struct FieldCase {
    const char* name;
    QString before;  // already in the field
    QString typed;
    bool pasted;   // inserted whole, as a paste
    QString kept;  // what the field holds and Set sends
};

std::ostream& operator<<(std::ostream& os, const FieldCase& c)
{
    return os << c.name;
}

const FieldCase kFieldCases[] = {
    {"Ascii40Typed", QString(), QString(40, QLatin1Char('A')), false, QString(32, QLatin1Char('A'))},
    // 10 three-byte letters fill 30 bytes: two more letters do not fit, two
    // ASCII ones do.
    {"ChineseThenAsciiTyped", QString(), kChinese.repeated(12) + QStringLiteral("ABC"), false,
     kChinese.repeated(10) + QStringLiteral("AB")},
    {"TwoByteLetterAfter31Typed", QString(31, QLatin1Char('B')), QString::fromUtf8("\xc3\xa9") + QStringLiteral("C"),
     false, QString(31, QLatin1Char('B')) + QStringLiteral("C")},
    {"Ascii33Pasted", QString(), QString(33, QLatin1Char('A')), true, QString()},
    {"PasteOverflowingTheText", QStringLiteral("PN-"), QString(30, QLatin1Char('7')), true, QStringLiteral("PN-")},
    {"PasteThatFits", QStringLiteral("PN-"), QString(29, QLatin1Char('7')), true,
     QStringLiteral("PN-") + QString(29, QLatin1Char('7'))},
};

class DevicePartFieldTest : public OtherSettingsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(DevicePartFieldTest, TheFieldTakesNoMoreThanTheCameraHolds)
{
    const FieldCase& c = GetParam();
    open();
    QLineEdit* edit = page_->devicePartEdit();
    edit->setText(c.before);
    edit->end(false);
    if (c.pasted)
        edit->insert(c.typed);
    else
        typeInto(edit, c.typed);
    EXPECT_EQ(edit->text(), c.kept);
    EXPECT_LE(edit->text().toUtf8().size(), S::kDevicePartSize);
    if (c.kept.isEmpty()) return;
    page_->devicePartButton()->click();
    EXPECT_EQ(answerToast(), kSucceed);
    QByteArray expected = c.kept.toUtf8();
    expected.append(QByteArray(S::kDevicePartSize - expected.size(), '\0'));
    EXPECT_EQ(cameraPart(), expected);
}

INSTANTIATE_TEST_SUITE_P(Input, DevicePartFieldTest, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST_F(OtherSettingsTest, RefusedDevicePartIsToldAndClosesTheWait)
{
    open();
    SIMCAM_FailNext("SetDevicePart", 1, 0);
    page_->devicePartEdit()->setText(QStringLiteral("PN-8"));
    page_->devicePartButton()->click();
    // The field shows the camera's part again; the refused text is in the message.
    ASSERT_TRUE(driveUntil([&] { return page_->devicePartEdit()->text() == QStringLiteral("SIM-PN-0001"); }));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to set the device part \"PN-8\",Error Code:14 (the camera gave no reason)"});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(waits(), (QList<bool>{true, false}));
    EXPECT_EQ(cameraPart().left(11), QByteArray("SIM-PN-0001"));
}

TEST_F(OtherSettingsTest, ARefusedDevicePartWhoseReadBackFailsLeavesTheFieldEmpty)
{
    open();
    SIMCAM_FailNext("SetDevicePart", 1, 7);
    SIMCAM_FailNext("GetPartNumber", 1, 8);
    page_->devicePartEdit()->setText(QStringLiteral("PN-8"));
    page_->devicePartButton()->click();
    ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Notice) == 2; }));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList{"Failed to set the device part \"PN-8\",Error Code:7 (the camera is busy with another "
                           "procedure)",
                           "The device part could not be read,Error Code:8 (the camera did not answer in time)"}));
    EXPECT_TRUE(page_->devicePartEdit()->text().isEmpty()) << "neither the refused text nor a guess";
}

// Refused because the camera went: nothing can be read back, so the field
// is left empty rather than show the refused text or a guess.
TEST_F(OtherSettingsTest, ADevicePartRefusedByACameraThatWentLeavesTheFieldEmpty)
{
    open();
    SIMCAM_FailNext("SetDevicePart", 1, 13);
    page_->devicePartEdit()->setText(QStringLiteral("PN-8"));
    page_->devicePartButton()->click();
    sdk().Close();
    ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Notice) > 0; }));
    driveUntil([] { return false; }, 10, 5);
    ASSERT_EQ(prompts_.count(Kind::Notice), 1) << prompts_.texts(Kind::Notice).join('|').toStdString();
    const QString told = prompts_.last(Kind::Notice).text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Failed to set the device part \"PN-8\",Error Code:")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Connect it again"))) << told.toStdString();
    EXPECT_TRUE(page_->devicePartEdit()->text().isEmpty());
}

// ---- What showing the page reads -------------------------------------------

TEST_F(OtherSettingsTest, ShowingReadsBothPartNumbersAndTheSpotMarkers)
{
    open();
    ASSERT_TRUE(USBSDK_SetHotAndColdPointSwitch(S::kColdSpot, 1));
    page_->spotCheckBox(S::kHotSpot)->setChecked(true);
    page_->show();
    ASSERT_TRUE(driveUntil([&] { return waits() == QList<bool>({true, false}); }));
    ASSERT_TRUE(driveUntil([&] { return page_->spotCheckBox(S::kColdSpot)->isChecked(); }));
    EXPECT_EQ(page_->devicePartEdit()->text(), QStringLiteral("SIM-PN-0001"));
    EXPECT_EQ(page_->partNumberEdit()->text(), QStringLiteral("SIM-MPN-0001"));
    EXPECT_FALSE(page_->partNumberEdit()->isEnabled()) << "display only";
    EXPECT_FALSE(page_->spotCheckBox(S::kHotSpot)->isChecked()) << "the camera's hot marker is off";
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

TEST_F(OtherSettingsTest, FailedReadsAreToldAndClearTheirSpotBox)
{
    open();
    ASSERT_TRUE(USBSDK_SetHotAndColdPointSwitch(S::kHotSpot, 1));
    page_->devicePartEdit()->setText(QStringLiteral("old part"));
    page_->spotCheckBox(S::kHotSpot)->setChecked(true);
    page_->spotCheckBox(S::kColdSpot)->setChecked(true);
    SIMCAM_FailNext("GetMaterialsPartNumber", 1, 0);
    // The first read is the hot marker's.
    SIMCAM_FailNext("GetHotAndColdPointSwitch", 1, 0);
    page_->show();
    ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Notice) == 1; }));
    EXPECT_EQ(prompts_.last(Kind::Notice).text, QStringLiteral("Failed to get DeviceInformation"));
    EXPECT_EQ(page_->devicePartEdit()->text(), QStringLiteral("old part")) << "fields keep their texts";
    ASSERT_TRUE(driveUntil([&] { return !page_->spotCheckBox(S::kColdSpot)->isChecked(); }));
    EXPECT_FALSE(page_->spotCheckBox(S::kHotSpot)->isChecked()) << "a failed read clears the box";
    EXPECT_EQ(waits(), (QList<bool>{true, false}));
}

TEST_F(OtherSettingsTest, ShowingWithoutCameraAsksNothing)
{
    QSignalSpy info(page_, &S::sendGetDeviceInformationSignal);
    QSignalSpy spots(page_, &S::sendGetCVBSSpotsSignal);
    page_->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(info.count() + spots.count(), 0);
    EXPECT_TRUE(prompts_.calls.isEmpty()) << "no wait dialog";
}

// ---- Temperature comparison ----------------------------------------------------

// With a camera, showing the page empties both tables and ticks their
// refresh every second until the page hides; without one nothing ticks.
TEST_F(OtherSettingsTest, ComparisonTicksEverySecondWhileShownWithACamera)
{
    QTimer* timer = page_->temperUpdateTimer();
    HeldTimer held(timer);
    QTemperCompareWidget* compare = page_->temperCompareWidget();
    page_->show();
    EXPECT_FALSE(timer->isActive()) << "no camera";
    page_->hide();

    open();
    // The camera measures once its frames run.
    const auto ignoreFrame = [](const unsigned char*, int, const unsigned char*, int, int, int, void*) {};
    ASSERT_EQ(USBSDK_StartRealPlay(ignoreFrame, this), 1);
    ASSERT_EQ(USBSDK_OpenThermalFunction(), 1);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    compare->setUpdateTemperSlot();  // rows left from an earlier showing
    ASSERT_EQ(compare->clientTable()->rowCount(), 1);
    page_->show();
    EXPECT_EQ(compare->clientTable()->rowCount() + compare->deviceTable()->rowCount(), 0);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    held.fire();
    EXPECT_EQ(compare->clientTable()->item(0, QTemperCompareWidget::NameColumn)->text(), QStringLiteral("G"));
    EXPECT_EQ(compare->deviceTable()->rowCount(), 1);
    page_->hide();
    EXPECT_FALSE(timer->isActive());
    USBSDK_StopRealPlay(this);
}

// "Set Rules" and "Set Params" leave the page under its own signals, and
// the worker's answers close the comparison's wait dialog with the toast.
TEST_F(OtherSettingsTest, ComparisonTransfersLeaveThroughThePage)
{
    open();
    USBSDK_GlobalTemperParam global;
    std::memset(&global, 0, sizeof global);
    global.emissivity = 0.95f;
    global.distance = 3.5f;
    ASSERT_EQ(ThermalImageData::getInstance().setDevGlobalRuleConfig(&global), 0);
    page_->temperCompareWidget()->setParamsButton()->click();
    EXPECT_EQ(answerToast(), QStringLiteral("Operate succeed/0/1000"));
    EXPECT_EQ(lastArgs("USBSDK_SetDeviceThermalDistance"), "metres=3.500");
    EXPECT_EQ(waits(), (QList<bool>{true, false}));
}

// ---- Switches ----------------------------------------------------------------

struct SpotCase {
    const char* name;
    int type;
    const char* key;  // the camera's switch
};

std::ostream& operator<<(std::ostream& os, const SpotCase& c)
{
    return os << c.name;
}

const SpotCase kSpotCases[] = {
    {"Hot", S::kHotSpot, "hotSpotSwitch"},
    {"Cold", S::kColdSpot, "coldSpotSwitch"},
};

class SpotSwitchTest : public OtherSettingsTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(SpotSwitchTest, ClickSwitchesOnlyThatMarker)
{
    const SpotCase& c = GetParam();
    const char* other = c.type == S::kHotSpot ? "coldSpotSwitch" : "hotSpotSwitch";
    open();
    QCheckBox* box = page_->spotCheckBox(c.type);
    for (double want : {1.0, 0.0}) {
        SCOPED_TRACE(want);
        prompts_.clear();
        box->click();
        EXPECT_EQ(answerToast(), kSucceed);
        EXPECT_EQ(simValue(c.key), want);
        EXPECT_EQ(simValue(other), 0.0);
        EXPECT_TRUE(prompts_.texts(Kind::WaitStatus).isEmpty()) << "no wait dialog";
    }
    prompts_.clear();
    SIMCAM_FailNext("SetHotAndColdPointSwitch", 1, 0);
    box->click();
    ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Notice) == 1; }));
    EXPECT_EQ(prompts_.last(Kind::Notice).text,
              "Failed to switch the CVBS spots,Error Code:14 (the camera gave no reason)");
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    // The camera refused: the box is read back from it.
    ASSERT_TRUE(driveUntil([&] { return !box->isChecked(); })) << "the box shows what the camera holds";
    EXPECT_EQ(simValue(c.key), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Markers, SpotSwitchTest, ::testing::ValuesIn(kSpotCases),
                         [](const ::testing::TestParamInfo<SpotCase>& info) { return std::string(info.param.name); });

TEST_F(OtherSettingsTest, ThermalLogTellsTheCamerasAnswerAndUndoesARefusedClick)
{
    open();
    QCheckBox* box = page_->thermalLogCheckBox();
    box->click();
    EXPECT_EQ(answerToast(), kSucceed);
    EXPECT_EQ(lastArgs("USBSDK_SetThermalLog"), "enable=1");
    box->click();
    EXPECT_EQ(lastArgs("USBSDK_SetThermalLog"), "enable=0");
    prompts_.clear();
    SIMCAM_FailNext("SetThermalLog", 1, 0);
    box->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to open the thermal log,Error Code:14 (the camera gave no reason)"});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_FALSE(box->isChecked()) << "the camera's log stays off";
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetThermalLog"), 3);
}

// The thermal log is a file written for the user: a logs folder that takes
// no file is told with the disk's cause, never as a success, and the box
// goes back.
struct LogFolderCase {
    const char* name;
    int cause;
};

class ThermalLogFolderTest : public OtherSettingsTest, public ::testing::WithParamInterface<LogFolderCase> {};

TEST_P(ThermalLogFolderTest, IsToldWithTheCauseAndTheBoxGoesBack)
{
    const LogFolderCase& c = GetParam();
    open();
    AppPaths::get().prepareLogs();
    const QString logs = AppPaths::get().logDir();
    QFile::remove(logs + "/thermal.log");
    IoFaults::watch(logs);
    if (c.cause == EROFS) IoFaults::readOnly(logs);
    if (c.cause == ENOSPC) IoFaults::diskFullAfter(0);
    QCheckBox* box = page_->thermalLogCheckBox();
    box->click();
    QCoreApplication::processEvents();
    IoFaults::stop();

    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QString("The thermal log could not be written in %1: %2 The log stays off.")
                              .arg(QDir::toNativeSeparators(logs), WriteFailure::cause(c.cause))});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "no success said";
    EXPECT_FALSE(box->isChecked());

    // The disk takes files again: the log opens and its file is there.
    prompts_.clear();
    box->click();
    EXPECT_EQ(answerToast(), kSucceed);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(QFile::exists(logs + "/thermal.log"));
    box->click();
}

INSTANTIATE_TEST_SUITE_P(Disks, ThermalLogFolderTest,
                         ::testing::Values(LogFolderCase{"ReadOnly", EROFS}, LogFolderCase{"Full", ENOSPC}),
                         [](const ::testing::TestParamInfo<LogFolderCase>& info) { return std::string(info.param.name); });

// The page's own refresh reads the client temperatures, which the thermal
// log records: a line the disk refuses stops the log, and the same tick
// tells it once and unticks the box.
TEST_F(OtherSettingsTest, ALogStoppedByTheComparisonsReadsIsToldOnceAtItsTick)
{
    open();
    AppPaths::get().prepareLogs();
    const QString logs = AppPaths::get().logDir();
    HeldTimer held(page_->temperUpdateTimer());
    const auto ignoreFrame = [](const unsigned char*, int, const unsigned char*, int, int, int, void*) {};
    ASSERT_EQ(USBSDK_StartRealPlay(ignoreFrame, this), 1);
    ASSERT_EQ(USBSDK_OpenThermalFunction(), 1);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    page_->show();
    IoFaults::watch(logs);
    QCheckBox* box = page_->thermalLogCheckBox();
    box->click();
    EXPECT_EQ(answerToast(), kSucceed);
    held.fire();
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);

    IoFaults::diskFullAfter(0);
    held.fire();
    const bool struck = IoFaults::fired();
    IoFaults::stop();
    ASSERT_TRUE(struck);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QString("The thermal log could not be written in %1: %2 The log is now off.")
                              .arg(QDir::toNativeSeparators(logs), WriteFailure::cause(ENOSPC))});
    EXPECT_FALSE(box->isChecked());
    held.fire();
    EXPECT_EQ(prompts_.count(Kind::Notice), 1) << "told once";
    page_->hide();
    USBSDK_StopRealPlay(this);
}

// The log lives as long as its box: a page that goes (the program's end)
// takes a log still on with it, and the next page starts with both off.
TEST_F(OtherSettingsTest, APageThatGoesSwitchesItsLogOff)
{
    open();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        advanced_.reset(new QAdvancedSetting);
        page_ = advanced_->otherSettings();
        if (on) page_->thermalLogCheckBox()->click();
        SIMCAM_ClearCallLog();
        page_ = nullptr;
        advanced_.reset();
        EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetThermalLog"), on ? 1 : 0);
        if (on) {
            EXPECT_EQ(lastArgs("USBSDK_SetThermalLog"), "enable=0");
        }
    }
    advanced_.reset(new QAdvancedSetting);
    page_ = advanced_->otherSettings();
    EXPECT_FALSE(page_->thermalLogCheckBox()->isChecked());
}

TEST_F(OtherSettingsTest, FactorySwitchAsksForModeEighteenAndTellsOnlyARefusal)
{
    open();
    for (int fail : {0, 1}) {
        SCOPED_TRACE(fail);
        if (fail) SIMCAM_FailNext("SetFactoryMode", 1, 0);
        page_->factoryButton()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(lastArgs("USBSDK_SetFactoryMode"), "mode=18");
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  fail ? QStringList{"Failed to switch to factory mode,Error Code:14 (the camera gave no reason)"}
                       : QStringList());
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    }
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetFactoryMode"), 2);
}

TEST_F(OtherSettingsTest, HistogramButtonOnlyAsksForTheWindow)
{
    open();
    QSignalSpy shown(page_, &S::sendShowHistogramSignal);
    page_->histogramButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.count(), 1);
    int total = -1;
    SIMCAM_GetCallLog(nullptr, 0, &total, nullptr);
    EXPECT_EQ(total, 0) << "no camera call";
}

// ---- NUC backup --------------------------------------------------------------

TEST_F(OtherSettingsTest, BrowsePutsTheChosenFolderAndKeepsItOnCancel)
{
    prompts_.picks << QStringLiteral("/tmp/nuc") << QString();
    for (int i = 0; i < 2; ++i) emit page_->nucBackupPathEdit()->sendSelBtnClickedSignals();
    ASSERT_EQ(prompts_.count(Kind::PickExistingDirectory), 2);
    // The first opens where the program keeps the user's files, the next
    // at the folder chosen.
    EXPECT_EQ(prompts_.calls[0].text, AppPaths::get().userDataDir());
    const FakeUiPrompts::Call pick = prompts_.last(Kind::PickExistingDirectory);
    EXPECT_EQ(pick.title, QStringLiteral("Choose Folder"));
    EXPECT_EQ(pick.text, QStringLiteral("/tmp/nuc"));
    EXPECT_EQ(pick.parent, page_) << "over the page, not the middle of the screen";
    EXPECT_EQ(page_->nucBackupPathEdit()->text(), QStringLiteral("/tmp/nuc"));
}

TEST_F(OtherSettingsTest, BackupIsRefusedWithoutCameraOrFolder)
{
    QSignalSpy sent(page_, &S::sendNUCBackupSignal);
    page_->nucBackupPathEdit()->setText(QStringLiteral("/tmp"));
    page_->nucBackupButton()->click();
    open();
    page_->nucBackupPathEdit()->setText(QString());
    page_->nucBackupButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList{QStringLiteral("Device is not connect."), QStringLiteral("Please input save path.")}));
    EXPECT_EQ(sent.count(), 0);
    EXPECT_TRUE(waits().isEmpty());
}

// Every file in a folder, hidden ones too.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST_F(OtherSettingsTest, BackupWritesTheCamerasFileInTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    open();
    page_->nucBackupPathEdit()->setText(dir.path());
    page_->nucBackupButton()->click();
    EXPECT_EQ(answerToast(), kSucceed);
    EXPECT_EQ(waits(), (QList<bool>{true, false}));
    const QStringList files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 1) << "nothing but the backup: " << files.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^NUCBackup_\\d{8}_\\d{6}_\\d{3}\\.bin$")).match(files[0]).hasMatch())
        << files[0].toStdString();
    QFile file(dir.filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(14), QByteArray("CALIDRA-SIMNUC"));
    // The camera wrote it under another name, in the same folder.
    const QString written = QString::fromStdString(lastArgs("USBSDK_GetNUCBackup"));
    EXPECT_TRUE(written.startsWith(QStringLiteral("path=\"") + dir.path() + QStringLiteral("/.") + files[0]))
        << written.toStdString();
}

TEST_F(OtherSettingsTest, BackupIntoAMissingFolderIsToldBeforeTheCameraIsAsked)
{
    QTemporaryDir dir;
    open();
    const QString folder = dir.filePath(QStringLiteral("missing"));
    page_->nucBackupPathEdit()->setText(folder);
    page_->nucBackupButton()->click();
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    const QString told = prompts_.last(Kind::Notice).text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("The NUC backup could not be saved as ") + folder +
                                QStringLiteral("/NUCBackup_")))
        << told.toStdString();
    EXPECT_TRUE(
        told.endsWith(QStringLiteral(": ") + WriteFailure::cause(ENOENT) + QStringLiteral(" Nothing was saved.")))
        << told.toStdString();
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetNUCBackup"), 0);
    EXPECT_TRUE(waits().isEmpty());
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

// The camera layer writes the backup where it is told and leaves a short
// file where its write fails: whatever fails, no short backup stands under
// the backup's name, nothing is left beside it, and the failure is told.
struct BackupFault {
    const char* name;
    IoFaults::Op op;  // Any: the disk fills instead, after `error` bytes
    int error;
    QString told;   // what the message begins with
    int cause = 0;  // the error whose words end it, if any
    int at = 1;     // the call of kind op that fails
};

const BackupFault kBackupFaults[] = {
    // The camera says only "error 10": the disk is found full all the same.
    {"DiskFillsWhileTheCameraWrites", IoFaults::Any, 320 * 1024, "The NUC backup could not be saved as ", ENOSPC},
    {"DiskFillsAfterAFewBytes", IoFaults::Any, 100, "The NUC backup could not be saved as ", ENOSPC},
    {"DiskIsFullAlready", IoFaults::Any, 0, "The NUC backup could not be saved as ", ENOSPC},
    // A full disk is not claimed where it is not.
    // The first close is that of the empty file made for the camera to fill.
    {"TheCamerasCloseFails", IoFaults::Close, EIO,
     "NUC backup failed,Error Code:10 (a file could not be created, read or written)", 0, 2},
    {"TheFinishedBackupCannotTakeItsName", IoFaults::Rename, EIO, "The NUC backup could not be saved as ", EIO},
};

class BackupFaultTest : public OtherSettingsTest {
protected:
    void TearDown() override
    {
        IoFaults::stop();
        OtherSettingsTest::TearDown();
    }
};

WRITER_ROW_FIXTURE(NucBackupRow, BackupFaultTest);

TEST_P(NucBackupRow, NoShortBackupStandsUnderItsName)
{
    for (const BackupFault& c : kBackupFaults) {
        SCOPED_TRACE(c.name);
        if (&c != kBackupFaults) {
            // A fresh page for each case.
            TearDown();
            SetUp();
        }
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        open();
        page_->nucBackupPathEdit()->setText(dir.path());
        IoFaults::watch(dir.path());
        if (c.op == IoFaults::Any)
            IoFaults::diskFullAfter(c.error);
        else
            IoFaults::failAt(c.op, c.at, c.error);
        page_->nucBackupButton()->click();
        ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Notice) + prompts_.count(Kind::Toast) > 0; }));
        EXPECT_TRUE(IoFaults::fired());
        IoFaults::stop();
        driveUntil([] { return false; }, 10, 5);
        EXPECT_EQ(filesIn(dir.path()), QStringList()) << "neither a short backup nor the camera's temporary file";
        ASSERT_EQ(prompts_.count(Kind::Notice), 1);
        writerrow::expectToldThat(prompts_.last(Kind::Notice).text.startsWith(c.told),
                              prompts_.last(Kind::Notice).text.toStdString());
        if (c.cause != 0) {
            EXPECT_TRUE(prompts_.last(Kind::Notice)
                            .text.endsWith(WriteFailure::cause(c.cause) + QStringLiteral(" Nothing was saved.")))
                << prompts_.last(Kind::Notice).text.toStdString();
        }
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        EXPECT_EQ(waits(), (QList<bool>{true, false}));

        // The next backup goes through.
        prompts_.clear();
        page_->nucBackupButton()->click();
        EXPECT_EQ(answerToast(), kSucceed);
        EXPECT_EQ(filesIn(dir.path()).size(), 1);
    }
}

// Each file call of a backup failing in turn, the camera's and ours: the
// whole backup under its name and the success told, or nothing in the
// folder and the failure told in a message that stays.
TEST_P(NucBackupRow, EachFileCallFailingInTurn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    open();
    page_->nucBackupPathEdit()->setText(dir.path());
    page_->nucBackupButton()->click();
    ASSERT_EQ(answerToast(), kSucceed);
    QStringList files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 1);
    QFile first(dir.filePath(files[0]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray whole = first.readAll();
    first.close();
    ASSERT_TRUE(QFile::remove(dir.filePath(files[0])));
    for (const IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        SCOPED_TRACE(op);
        IoFaults::watch(dir.path());
        const int runs = IoFaults::forEachFailure(
            op,
            [&] {
                prompts_.clear();
                page_->nucBackupButton()->click();
                ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Notice) + prompts_.count(Kind::Toast) > 0; }));
            },
            [&](int n, bool fired) {
                SCOPED_TRACE(n);
                IoFaults::Unwatched quiet;
                driveUntil([] { return false; }, 10, 5);
                files = filesIn(dir.path());
                if (prompts_.count(Kind::Toast) > 0) {
                    EXPECT_EQ(answerToast(), kSucceed);
                    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
                    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
                    QFile file(dir.filePath(files[0]));
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                    EXPECT_EQ(file.readAll(), whole) << "whole";
                    file.close();
                    QFile::remove(dir.filePath(files[0]));
                    return;
                }
                EXPECT_TRUE(fired) << "a failure told where none struck";
                EXPECT_EQ(files, QStringList()) << "neither a short backup nor the camera's temporary file";
                ASSERT_EQ(prompts_.count(Kind::Notice), 1);
                const QString told = prompts_.last(Kind::Notice).text;
                writerrow::expectToldThat(told.startsWith(QStringLiteral("The NUC backup could not be saved as ")) ||
                                          told.startsWith(QStringLiteral("NUC backup failed,Error Code:10")),
                                      told.toStdString());
            });
        EXPECT_LT(runs, 400);
    }
}

WRITER_ROWS(NucBackupRow, {"GetNUCBackup__QDevCommExecCommands__setNUCBackupSlot"}, {"mkstemp__NucBackupFile__begin"},
            {"open__NucBackupFile__refusalCause"}, {"moveInWhole__NucBackupFile__commit"});

// The backup's crash rows: the process killed just before each file call of
// a backup in turn (the camera's writes and close, the sync, before and
// after the rename), then the folder's clean-up as at the next start: the
// whole backup under its name or nothing, and nothing beside it. The
// making of the temporary file and its rename are the two ends of one
// backup: each site's row runs the backup. The probe of why a backup was
// refused leaves nothing. The worker's slot has the camera layer write the
// backup at the path it is given: its row runs the slot on the simulated
// camera, opened and not streaming, so that no other thread holds the layer
// when the child is made.
CRASH_ROW_FIXTURE(NucBackupCrashRow, ::testing::Test);

// The backup's bytes into `path` as the camera layer writes them, through
// the worker's slot, or as a stand-in writes a backup of the whole size.
bool writeBackupAt(const QString& path, bool camera, const QByteArray& whole)
{
    if (camera) {
        QDevCommExec exec;
        bool written = false;
        QObject::connect(&exec, &QDevCommExec::sendNUCBackupRetSignal, [&written](bool ok) { written = ok; });
        exec.setNUCBackupSlot(path);
        return written;
    }
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    const bool written = f && std::fwrite(whole.constData(), 1, size_t(whole.size()), f) == size_t(whole.size());
    return f && std::fclose(f) == 0 && written;
}

TEST_P(NucBackupCrashRow, KilledAtEachFileCallLeavesTheWholeBackupOrNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString final = dir.filePath(QStringLiteral("NUCBackup_20261214_063600_000.bin"));
    QByteArray whole(int(NucBackupFile::kWholeSize), 'n');
    const bool probe = std::string(GetParam().site) == "open__NucBackupFile__refusalCause";
    const bool camera = std::string(GetParam().site) == "GetNUCBackup__QDevCommExecCommands__setNUCBackupSlot";
    if (camera) {
        ASSERT_TRUE(simcamera::openFirst());
        // What the camera writes when nothing stops it.
        NucBackupFile backup;
        ASSERT_TRUE(backup.begin(final));
        ASSERT_TRUE(writeBackupAt(backup.temporaryPath(), true, whole));
        ASSERT_TRUE(backup.commit());
        QFile f(final);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
        ASSERT_EQ(whole.size(), qint64(NucBackupFile::kWholeSize));
        f.close();
        ASSERT_TRUE(QFile::remove(final));
    }
    const int runs = crashrow::killedAtEachCall(
        dir.path(), [] {},
        [&] {
            NucBackupFile backup;
            if (!backup.begin(final)) ::_exit(1);
            if (probe) ::_exit(backup.refusalCause() == 0 ? 0 : 1);
            if (!writeBackupAt(backup.temporaryPath(), camera, whole)) ::_exit(1);
            ::_exit(backup.commit() ? 0 : 1);
        },
        crashrow::cleaningFolders({dir.path()}),
        [&](int, bool killed) {
            const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            if (left.isEmpty()) {
                EXPECT_TRUE(killed || probe) << "a backup that finished is there";
                return;
            }
            ASSERT_FALSE(probe) << "the probe leaves nothing: " << left.join(' ').toStdString();
            ASSERT_EQ(left, QStringList{QFileInfo(final).fileName()}) << "nothing beside the backup";
            QFile f(final);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), whole) << "whole";
            f.close();
            QFile::remove(final);
        });
    EXPECT_GT(runs, probe ? 2 : 4);
    if (camera) DeviceSdkWrapper::getInstance().Close();
}

CRASH_ROWS(NucBackupCrashRow, {"mkstemp__NucBackupFile__begin"}, {"moveInWhole__NucBackupFile__commit"},
           {"open__NucBackupFile__refusalCause"}, {"GetNUCBackup__QDevCommExecCommands__setNUCBackupSlot"});

TEST(OtherSettingsNames, BackupNameCarriesTheTimeToTheMillisecond)
{
    const QDateTime when(QDate(2024, 1, 1), QTime(12, 0, 0, 7));
    EXPECT_EQ(S::nucBackupFilePath(QStringLiteral("/data/nuc"), when),
              QStringLiteral("/data/nuc/NUCBackup_20240101_120000_007.bin"));
    EXPECT_NE(S::nucBackupFilePath(QStringLiteral("/d"), when),
              S::nucBackupFilePath(QStringLiteral("/d"), when.addMSecs(1)));
}

// ---- Automatic recording -----------------------------------------------------

struct HoursCase {
    const char* name;
    int start;
    int end;
    bool accepted;
};

std::ostream& operator<<(std::ostream& os, const HoursCase& c)
{
    return os << c.name;
}

const HoursCase kHoursCases[] = {
    {"Day", 8, 17, true},
    {"OverMidnight", 23, 0, true},
    {"EqualHours", 5, 5, false},
};

class AutoRecordTest : public OtherSettingsTest, public ::testing::WithParamInterface<HoursCase> {};

TEST_P(AutoRecordTest, SetStoresTheHoursUnlessTheyAreEqual)
{
    const HoursCase& c = GetParam();
    sdk().setAutoRecordTime(1, 2, 3);
    ASSERT_EQ(page_->startTimeComboBox()->count(), 24);
    EXPECT_EQ(page_->finishTimeComboBox()->itemText(23), QStringLiteral("23"));
    page_->startTimeComboBox()->setCurrentIndex(c.start);
    page_->finishTimeComboBox()->setCurrentIndex(c.end);
    page_->autoRecordSetButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList(c.accepted ? "Operate succeed" : "Operate failed"));
    EXPECT_EQ(prompts_.last(Kind::Toast).type, c.accepted ? 0 : 1);
    int on = -1, start = -1, end = -1;
    sdk().getAutoRecordTime(&on, &start, &end);
    if (c.accepted)
        EXPECT_EQ((std::vector<int>{on, start, end}), (std::vector<int>{1, c.start, c.end}));
    else
        EXPECT_EQ((std::vector<int>{on, start, end}), (std::vector<int>{1, 2, 3})) << "unchanged";

    prompts_.clear();
    page_->autoRecordStopButton()->click();
    sdk().getAutoRecordTime(&on, &start, &end);
    EXPECT_EQ((std::vector<int>{on, start, end}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList("Operate succeed"));
}

INSTANTIATE_TEST_SUITE_P(Hours, AutoRecordTest, ::testing::ValuesIn(kHoursCases),
                         [](const ::testing::TestParamInfo<HoursCase>& info) { return std::string(info.param.name); });

// ---- The refusal table ---------------------------------------------------------
//
// Each camera call of the page refused once, as a user meets it: told once
// with its code and reason, no success said, the page showing what the
// camera holds, and the same request going through when made again.

enum class OtherAct { DevicePart, HotSpot, ThermalLog, FactoryMode, Backup };

struct OtherRow {
    const char* site;
    OtherAct act;
    const char* call;
    int code;
    const char* failure;
};

std::ostream& operator<<(std::ostream& os, const OtherRow& r)
{
    return os << r.site;
}

class OtherSettingsRefusal : public OtherSettingsTest, public ::testing::WithParamInterface<OtherRow> {};

TEST_P(OtherSettingsRefusal, IsToldOnceAndThePageShowsWhatTheCameraHolds)
{
    const OtherRow& r = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    open();
    page_->nucBackupPathEdit()->setText(dir.path());
    ASSERT_TRUE(USBSDK_SetHotAndColdPointSwitch(S::kHotSpot, 0));
    ASSERT_TRUE(USBSDK_SetThermalLog(0));
    const QByteArray part = cameraPart();
    page_->devicePartEdit()->setText(QString::fromUtf8(part.left(11)));
    auto ask = [&] {
        switch (r.act) {
            case OtherAct::DevicePart:
                page_->devicePartEdit()->setText(QStringLiteral("PN-8"));
                page_->devicePartButton()->click();
                break;
            case OtherAct::HotSpot:
                page_->spotCheckBox(S::kHotSpot)->click();
                break;
            case OtherAct::ThermalLog:
                page_->thermalLogCheckBox()->click();
                break;
            case OtherAct::FactoryMode:
                page_->factoryButton()->click();
                break;
            case OtherAct::Backup:
                page_->nucBackupButton()->click();
                break;
        }
    };
    SIMCAM_ClearCallLog();
    prompts_.clear();
    ASSERT_EQ(SIMCAM_FailNext(r.call, 1, r.code), 1);
    ask();
    ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Notice) > 0; }));
    // The read-back, when there is one, comes after the message.
    ASSERT_TRUE(driveUntil([&] {
        return page_->devicePartEdit()->text() == QStringLiteral("SIM-PN-0001") &&
               !page_->spotCheckBox(S::kHotSpot)->isChecked();
    }));
    EXPECT_TRUE(refusalnotice::toldOnce(prompts_, r.failure, r.code));
    EXPECT_EQ(SIMCAM_CountCalls((std::string("USBSDK_") + r.call).c_str()), 1);
    // Nothing changed: the camera's part, spots and log, the folder, the
    // boxes.
    EXPECT_EQ(cameraPart(), part);
    EXPECT_EQ(simValue("hotSpotSwitch"), 0.0);
    EXPECT_FALSE(page_->thermalLogCheckBox()->isChecked());
    EXPECT_EQ(filesIn(dir.path()), QStringList());
    if (r.act == OtherAct::DevicePart) {
        EXPECT_TRUE(QString(r.failure).contains("\"PN-8\"")) << "the refused text is quoted";
    }

    // The page still answers: asked again, the camera takes it.
    prompts_.clear();
    ask();
    if (r.act == OtherAct::FactoryMode) {
        EXPECT_EQ(lastArgs("USBSDK_SetFactoryMode"), "mode=18");
        EXPECT_TRUE(prompts_.calls.isEmpty());
        return;
    }
    EXPECT_EQ(answerToast(), kSucceed);
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    switch (r.act) {
        case OtherAct::DevicePart:
            EXPECT_EQ(cameraPart().left(5), QByteArray("PN-8\0", 5));
            break;
        case OtherAct::HotSpot:
            EXPECT_EQ(simValue("hotSpotSwitch"), 1.0);
            break;
        case OtherAct::ThermalLog:
            EXPECT_EQ(lastArgs("USBSDK_SetThermalLog"), "enable=1");
            EXPECT_TRUE(page_->thermalLogCheckBox()->isChecked());
            break;
        case OtherAct::Backup:
            EXPECT_EQ(filesIn(dir.path()).size(), 1);
            break;
        default:
            break;
    }
}

const OtherRow kOtherRows[] = {
    {"SetDevicePart__setPartNumberSlot__AdvancedRelays", OtherAct::DevicePart, "SetDevicePart", 7,
     "Failed to set the device part \"PN-8\""},
    {"SetHotAndColdPointSwitch__setCVBSSpotsSlot__AdvancedRelays", OtherAct::HotSpot, "SetHotAndColdPointSwitch", 13,
     "Failed to switch the CVBS spots"},
    {"SetThermalLog__QOtherSettings", OtherAct::ThermalLog, "SetThermalLog", 8, "Failed to open the thermal log"},
    {"SetFactoryMode__QOtherSettings", OtherAct::FactoryMode, "SetFactoryMode", 9, "Failed to switch to factory mode"},
    {"GetNUCBackup__setNUCBackupSlot__AdvancedRelays", OtherAct::Backup, "GetNUCBackup", 7, "NUC backup failed"},
};

INSTANTIATE_TEST_SUITE_P(DoorRows, OtherSettingsRefusal, ::testing::ValuesIn(kOtherRows), doorrow::name<OtherRow>);

}  // namespace
