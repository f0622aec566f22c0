// The firmware update page over the simulated camera on its manual clock, so
// a flash on the worker's thread takes no real time: the guards before a
// request, a flash end to end with its outcome, the outcomes the worker may
// hand back (the camera's verification error only when the flash itself
// failed with it), the progress bar, the browse pickers, the advanced rows
// and the texts after a language change.
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include "FakeUiPrompts.h"
#include "FireTimer.h"
#include "FirmwarePackageWriter.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"
#include "core/WriteFailure.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QSelLineEdit.h"
#include "settings/QUpdate.h"
#include "settings/UpdateExec.h"
#include "UpdateAnswerWatch.h"
#include "UpdateTexts.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;
using U = QUpdate;

// Each test gets a reset simulated camera on the manual clock, a scratch folder and a fresh page.
// prompts_ is declared before page_, so by the language's rules it is built before the page and
// destroyed after it. The title-signal spy is declared after page_, so the page already exists
// when the spy's default initializer connects to it.
class UpdatePageTest : public ::testing::Test {
protected:
    // Time on the simulated camera then moves only when a test or the worker's sleep hook advances
    // it. Flashes and reboot waits therefore finish without real waiting.
    void SetUp() override
    {
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_TRUE(dir_.isValid());
    }
    // The DeviceSdkWrapper singleton outlives the fixture, so any session a test or the page left
    // open is closed here rather than carried into the next test.
    void TearDown() override { DeviceSdkWrapper::getInstance().Close(); }

    // ASSERT inside a void helper returns only from the helper. The calling test goes on after a
    // failed open, with the failure already recorded.
    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    // A firmware file the simulated camera accepts.
    QString firmware(const QString& name)
    {
        // Returns the path even when the open fails, because EXPECT records the failure and
        // carries on. 4096 bytes is non-empty and far under the 64 MiB limit, so the page's file
        // rules let the file through.
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile closes when it goes out of scope at return, so the bytes are on disk before
        // the page or the camera reads the path.
        f.write(QByteArray(4096, '\x5a'));
        return path;
    }

    // The page in the updating state of a real main request that never
    // reaches the worker, so the test hands the answer in itself.
    void startUnanswered()
    {
        // Cuts every connection from the page to its worker, so the click's request signal reaches
        // no slot. Nothing is burnt, and the test calls the page's Task_* answer slots itself.
        QObject::disconnect(&page_, nullptr, page_.worker(), nullptr);
        // The main row is refused without a connected camera ("MainWithoutCamera"), so the camera
        // is opened first.
        open();
        // A real file is needed, or the guard refuses the request for want of one.
        page_.pathField(U::MainRow)->setText(firmware("main.bin"));
        page_.updateButton(U::MainRow)->click();
        // Only a request that passed every guard leaves the page updating, so this proves the
        // request was sent.
        ASSERT_TRUE(page_.isUpdating());
        // Drops the refusal-free click's own records, including the wait dialog being shown. The
        // WaitStatus that expectOutcome later finds is then the one that closes the dialog.
        prompts_.clear();
    }

    // The camera's own last error, which the page must not consult.
    static void setCameraLastError(int code)
    {
        // GetContrast is made to fail once with the given code and is then called, so the SDK's
        // last error holds that code. The ASSERT checks that it does before any test relies on it.
        int contrast = 0;
        SIMCAM_FailNext("GetContrast", 1, code);
        USBSDK_GetContrast(&contrast);
        ASSERT_EQ(USBSDK_GetLastError(), code);
    }

    // Checks the page's idle state: not updating, bar hidden, poll timer stopped, and the last
    // wait-dialog record hides the page's own dialog.
    void expectIdle()
    {
        EXPECT_FALSE(page_.isUpdating());
        EXPECT_TRUE(page_.progressBar()->isHidden());
        EXPECT_FALSE(page_.progressTimer()->isActive());
        const FakeUiPrompts::Call wait = prompts_.last(Kind::WaitStatus);
        EXPECT_EQ(wait.dialog, page_.waitDialog());
        EXPECT_FALSE(wait.shown);
    }

    // The outcome is told after the wait dialog closed, over the page.
    void expectOutcome(const QString& text)
    {
        // At least two calls are required so that the index size() - 2 used below is in range.
        ASSERT_GE(prompts_.calls.size(), 2);
        // The order is what is checked: the message must be the very last prompt, and the wait
        // dialog must have closed just before it. This means the outcome is never shown under the
        // wait dialog.
        const FakeUiPrompts::Call& told = prompts_.calls.last();
        EXPECT_EQ(told.kind, Kind::Notice);
        EXPECT_EQ(told.text, text);
        EXPECT_EQ(told.parent, &page_);
        EXPECT_EQ(prompts_.calls[prompts_.calls.size() - 2].kind, Kind::WaitStatus);
        // Exactly one message per outcome, so a failure is never told twice.
        EXPECT_EQ(prompts_.count(Kind::Notice), 1);
    }

    FakeUiPrompts prompts_;
    QTemporaryDir dir_;
    QUpdate page_;
    // Counts each sendTitleStatusChangeSignals emission since the page was built. The tables'
    // titleNotices compare against it: 1 where the camera may have been changed, 0 where it is as
    // it was.
    QSignalSpy titleSpy_{&page_, &U::sendTitleStatusChangeSignals};
};

// --- guards ---------------------------------------------------------------

struct GuardCase {
    // The row whose update button the case clicks.
    const char* name;
    U::Row row;
    // Whether the test opens the camera before the click.
    bool connected;
    // Whether a real file goes into the row's path field; without one the field is empty.
    bool withFile;
    const char* refusal;  // nullptr: the request leaves
};
// gtest prints a parameter through PrintTo in failure messages, so the case shows by its name, not
// as raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

// The request signal of each row, indexed by U::Row. The initializers must follow the order of the
// row values, the same order the language test's titles array uses.
void (U::*const kRequests[U::RowCount])(QString) = {&U::sendMainUpgradeExec, &U::sendUSBUpgradeExec,
                                                    &U::sendCombinedUpgradeExec};

class UpdateGuardTest : public UpdatePageTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(UpdateGuardTest, RefusesOrSendsTheRequest)
{
    const GuardCase& c = GetParam();
    // The ASSERT on the next line makes sure the case's premise holds: USBSDK_Connect reports a
    // camera exactly when the case opened one.
    if (c.connected) open();
    ASSERT_EQ(USBSDK_Connect() != 0, c.connected);
    // The USB and combined rows start hidden (see AdvancedRowsAppearAndDisappearTogether), so they
    // are shown as a user would see them.
    page_.setUSBUpdateShowSlots(true);
    // An empty QString leaves the field blank, which is the "without file" premise.
    const QString path = c.withFile ? firmware("fw.bin") : QString();
    page_.pathField(c.row)->setText(path);
    // Spies on the signal the chosen row sends to the worker, picked through kRequests.
    QSignalSpy requests(&page_, kRequests[c.row]);
    // Set up before the click so the worker's answer to a sent request can be waited for at the
    // end of the test.
    AnswerWatch answer(page_.worker());

    page_.updateButton(c.row)->click();

    // Refused: no request goes out, and the reason is told once over the page. No wait dialog is
    // shown, and the page stays idle with the bar hidden and the poll timer stopped.
    if (c.refusal) {
        EXPECT_EQ(requests.count(), 0);
        ASSERT_EQ(prompts_.count(Kind::Notice), 1);
        EXPECT_EQ(prompts_.last(Kind::Notice).text, c.refusal);
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
        EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
        EXPECT_FALSE(page_.isUpdating());
        EXPECT_TRUE(page_.progressBar()->isHidden());
        EXPECT_FALSE(page_.progressTimer()->isActive());
        return;
    }
    // Sent: exactly one request carrying the field's path, and no message yet. The page is
    // updating, the bar is shown, the poll runs every 500 ms, and the page's own wait dialog is
    // shown.
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toString(), path);
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_TRUE(page_.isUpdating());
    EXPECT_FALSE(page_.progressBar()->isHidden());
    EXPECT_TRUE(page_.progressTimer()->isActive());
    EXPECT_EQ(page_.progressTimer()->interval(), 500);
    ASSERT_EQ(prompts_.count(Kind::WaitStatus), 1);
    EXPECT_EQ(prompts_.last(Kind::WaitStatus).dialog, page_.waitDialog());
    EXPECT_TRUE(prompts_.last(Kind::WaitStatus).shown);
    // The sent request is waited out here, so the flash ends inside this test rather than
    // overlapping the teardown.
    ASSERT_TRUE(answer.wait());
}

// The table shows the guard order. Without a camera the main row is refused for the camera even
// with no file, while the USB row is sent without any camera. With a camera, the main row asks for
// a .bin and the combined row for a .img.
const GuardCase kGuardCases[] = {
    {"MainWithoutCamera", U::MainRow, false, true, "Device is not connect."},
    {"MainWithoutCameraOrFile", U::MainRow, false, false, "Device is not connect."},
    {"CombinedWithoutCamera", U::CombinedRow, false, true, "Device is not connect."},
    {"UsbWithoutCameraIsSent", U::USBRow, false, true, nullptr},
    {"MainWithoutFile", U::MainRow, true, false, "Please select a .bin file to upgrade."},
    {"UsbWithoutFile", U::USBRow, false, false, "Please select a .img file to upgrade."},
    {"CombinedWithoutFile", U::CombinedRow, true, false, "Please select a .img file to upgrade."},
    {"MainSent", U::MainRow, true, true, nullptr},
    {"CombinedSent", U::CombinedRow, true, true, nullptr},
};

// The name generator turns each case's name into the test name. gtest needs these names to be
// unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, UpdateGuardTest, ::testing::ValuesIn(kGuardCases),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// A single row's file the camera would refuse is refused by the page: the
// camera is not asked, and the reason is told in words of its own.
struct FileRuleCase {
    const char* name;
    U::Row row;
    qint64 bytes;  // -1: no file at the path
    // The exact text of the page's own refusal for this file.
    const char* refusal;
};
void PrintTo(const FileRuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateFileRuleTest : public UpdatePageTest, public ::testing::WithParamInterface<FileRuleCase> {};

TEST_P(UpdateFileRuleTest, FileTheCameraWouldRefuseIsNotSent)
{
    const FileRuleCase& c = GetParam();
    // The camera is connected and every row shown, so only the file rule can refuse the request.
    open();
    page_.setUSBUpdateShowSlots(true);
    // Every row uses the same path. The rule checked here goes by the file's presence and size.
    const QString path = dir_.filePath("fw.bin");
    // bytes -1 creates nothing, so the path names no file.
    if (c.bytes >= 0) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(c.bytes));  // sparse: the size is what counts
    }
    page_.pathField(c.row)->setText(path);
    QSignalSpy requests(&page_, kRequests[c.row]);

    page_.updateButton(c.row)->click();

    EXPECT_EQ(requests.count(), 0);
    // An empty call log proves neither burn call reached the camera.
    EXPECT_TRUE(cameraCalls({"UpdateMainProgram", "Update3014Program"}).isEmpty());
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_EQ(prompts_.last(Kind::Notice).text, c.refusal);
    EXPECT_FALSE(page_.isUpdating());
    // No wait dialog at all: the refusal comes before the update starts.
    EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
}

// 64 << 20 is 67,108,864 bytes, the 64 MiB named in kTooLarge. The cases use one byte more,
// 67,108,865, to sit just past the limit.
constexpr qint64 kCameraTakes = qint64(64) << 20;
const char kEmpty[] = "The file is empty: the camera would refuse it. Choose another file.";
const char kTooLarge[] = "The file is larger than the camera can take (64 MiB): choose another file.";
const char kUnreadable[] = "The file cannot be read: choose another file.";

// A missing file is covered for the main row only.
INSTANTIATE_TEST_SUITE_P(Rows, UpdateFileRuleTest,
                         ::testing::Values(FileRuleCase{"MainEmpty", U::MainRow, 0, kEmpty},
                                           FileRuleCase{"UsbEmpty", U::USBRow, 0, kEmpty},
                                           FileRuleCase{"MainOverTheCameraLimit", U::MainRow, kCameraTakes + 1,
                                                        kTooLarge},
                                           FileRuleCase{"UsbOverTheCameraLimit", U::USBRow, kCameraTakes + 1,
                                                        kTooLarge},
                                           FileRuleCase{"MainMissing", U::MainRow, -1, kUnreadable}),
                         [](const ::testing::TestParamInfo<FileRuleCase>& info) {
                             return std::string(info.param.name);
                         });

// --- a flash end to end ---------------------------------------------------

const char kBrokeOff5[] =
    "Upgrade Fail.\nThe camera broke off the burn,Error Code:5 (the camera refused the command)\nIts firmware may be "
    "only partly written. Keep it plugged in, connect it again and run the update again.";
const char kUnplugged[] =
    "Upgrade Fail.\nThe camera was unplugged during the burn: its firmware may be only partly written. Plug it in "
    "again, connect it and run the update again.";
const char kBurnFailed[] =
    "Upgrade Fail.\nThe burn failed: the camera's firmware may be only partly written. Keep it plugged in, connect "
    "it again and run the update again.";

// Told when the burn failed with USBSDK_ERR_IO: the camera read nothing, so the page says nothing
// was burnt.
const char kUnread[] =
    "Upgrade Fail.\nThe camera could not read the file: nothing was burnt, the camera is as it was. Check the file "
    "and run the update again.";
// The refusal and the verification text are joined by a comma. The language test shows each part
// translated on its own and the comma left as it is.
const char kVerifyRefused[] =
    "Upgrade Fail.,File verification error.\nNothing was burnt: the camera's firmware is as it was.";


using updatetexts::brokeOff;
using updatetexts::refused;

// Each reason follows the code number in the message. The tables pair each SDK constant with the
// number shown, for example USBSDK_ERR_BUSY with 7 and USBSDK_ERR_TIMEOUT with 8.
const char kBusy[] = "the camera is busy with another procedure";
const char kAsleep[] = "the camera is asleep";
const char kNoFunction[] = "the camera does not have this function";
const char kBadValue[] = "the camera does not take this value";
const char kTimeout[] = "the camera did not answer in time";

// One outcome of a real main flash on the simulated camera.
struct FlashCase {
    const char* name;
    int outcome;  // SIMCAM_UpdateOutcome
    const char* told;
    // How many title signals the outcome must emit.
    int titleNotices;
};
void PrintTo(const FlashCase& c, std::ostream* os)
{
    *os << c.name;
}

class MainFlashTest : public UpdatePageTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(MainFlashTest, TellsTheOutcomeAndReturnsToIdle)
{
    const FlashCase& c = GetParam();
    // Set before the camera is opened, so the main burn the page requests ends with the case's
    // outcome.
    SIMCAM_SetUpdateBehaviour(4000, c.outcome, 3000);
    open();
    const QString path = firmware("main.bin");
    page_.pathField(U::MainRow)->setText(path);
    AnswerWatch answer(page_.worker());
    page_.updateButton(U::MainRow)->click();
    ASSERT_TRUE(answer.wait());

    // Exactly one main burn, and its logged call contains the chosen path, which proves the page
    // handed the field's file to the camera.
    const QStringList flashes = cameraCalls({"UpdateMainProgram"});
    ASSERT_EQ(flashes.size(), 1);
    EXPECT_TRUE(flashes.at(0).contains(path)) << flashes.at(0).toStdString();
    expectOutcome(c.told);
    // Success and a burn broken off emit one title signal. A file the camera refused emits none,
    // since nothing changed.
    EXPECT_EQ(titleSpy_.count(), c.titleNotices);
    expectIdle();
}

// The same verification error is told as nothing burnt whether it comes from the flash itself or
// from a failed call (MainVerification below).
const FlashCase kFlashCases[] = {
    {"Success", SIMCAM_UPDATE_SUCCESS, "Upgrade success!", 1},
    {"VerificationFails", SIMCAM_UPDATE_VERIFY_FAILS, kVerifyRefused, 0},
    // Broken off at 50 %: what happened, and what to do.
    {"DeviceFails", SIMCAM_UPDATE_DEVICE_FAILS, kBrokeOff5, 1},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, MainFlashTest, ::testing::ValuesIn(kFlashCases),
                         [](const ::testing::TestParamInfo<FlashCase>& info) { return std::string(info.param.name); });

// A burn call the camera fails: refused before it wrote anything, the page
// says the firmware is as it was and the camera stays connected; a failure
// that may come part-way is a burn broken off, and the camera is closed.
struct FailedBurnCase {
    // The row clicked, the camera call made to fail once, and the error code it fails with.
    const char* name;
    U::Row row;
    const char* call;
    int code;
    // The whole message the page must show.
    QString told;
    // 1 only where the failure may have come part-way through a burn.
    int titleNotices;
};
void PrintTo(const FailedBurnCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedBurnTest : public UpdatePageTest, public ::testing::WithParamInterface<FailedBurnCase> {};

TEST_P(FailedBurnTest, RefusedLeavesTheCameraAsItWasBrokenOffClosesIt)
{
    const FailedBurnCase& c = GetParam();
    open();
    page_.setUSBUpdateShowSlots(true);
    QString path = firmware("fw.bin");
    // The combined row needs a real package that names two burns.
    if (c.row == U::CombinedRow) {
        path = dir_.filePath("pkg.bin");
        ASSERT_TRUE(firmwaretest::writePackage(
            path, {{"Install.json", firmwaretest::installFile({"burn main.bin 1", "burn usb.img 2"})},
                   {"main.bin", QByteArray(4096, '\x5a')},
                   {"usb.img", QByteArray(4096, '\x5b')}}));
        // The worker waits between the two burns. Its sleeps are routed to the simulated clock so
        // these waits take no real time.
        page_.worker()->setSleep([](int ms) { SIMCAM_AdvanceTime(ms); });
    }
    page_.pathField(c.row)->setText(path);
    // The fault hits only the first call of that name. For CombinedSecondBusy, the main burn
    // passes and the USB burn is refused.
    SIMCAM_FailNext(c.call, 1, c.code);
    AnswerWatch answer(page_.worker());
    page_.updateButton(c.row)->click();
    ASSERT_TRUE(answer.wait());

    expectOutcome(c.told);
    EXPECT_EQ(titleSpy_.count(), c.titleNotices);
    // Whatever the outcome, the session is still open when the answer comes. Only the title signal
    // counted above stands for the live page closing it.
    EXPECT_EQ(USBSDK_Connect(), 1) << "the camera is still open until the live page closes it";
    expectIdle();
}

// The camera refused the second burn before writing it. So the title count is 0 even though the
// main program is already burnt.
const QString kSecondRefused =
    "Upgrade Fail.\nThe second burn failed: the camera is half updated, run the update again.\nThe camera refused "
    "the burn,Error Code:7 (the camera is busy with another procedure)";

// Busy, not supported, asleep, invalid argument and verification are refusals with the camera as
// it was (title 0). A timeout or a device failure may have come part-way, so it is told as broken
// off (title 1).
const FailedBurnCase kFailedBurnCases[] = {
    {"MainBusy", U::MainRow, "UpdateMainProgram", USBSDK_ERR_BUSY, refused(7, kBusy), 0},
    {"MainNotSupported", U::MainRow, "UpdateMainProgram", USBSDK_ERR_NOT_SUPPORTED, refused(6, kNoFunction), 0},
    {"MainAsleep", U::MainRow, "UpdateMainProgram", USBSDK_ERR_SLEEPING, refused(9, kAsleep), 0},
    {"MainInvalidArgument", U::MainRow, "UpdateMainProgram", USBSDK_ERR_INVALID_ARG, refused(2, kBadValue), 0},
    {"MainVerification", U::MainRow, "UpdateMainProgram", USBSDK_ERR_FILE_VERIFY, kVerifyRefused, 0},
    {"MainTimeout", U::MainRow, "UpdateMainProgram", USBSDK_ERR_TIMEOUT, brokeOff(8, kTimeout), 1},
    {"UsbBusy", U::USBRow, "Update3014Program", USBSDK_ERR_BUSY, refused(7, kBusy), 0},
    {"UsbVerification", U::USBRow, "Update3014Program", USBSDK_ERR_FILE_VERIFY, kVerifyRefused, 0},
    {"UsbDeviceFailed", U::USBRow, "Update3014Program", USBSDK_ERR_DEVICE_FAILED, kBrokeOff5, 1},
    {"CombinedFirstBusy", U::CombinedRow, "UpdateMainProgram", USBSDK_ERR_BUSY, refused(7, kBusy), 0},
    {"CombinedSecondBusy", U::CombinedRow, "Update3014Program", USBSDK_ERR_BUSY, kSecondRefused, 0},
};

INSTANTIATE_TEST_SUITE_P(Codes, FailedBurnTest, ::testing::ValuesIn(kFailedBurnCases),
                         [](const ::testing::TestParamInfo<FailedBurnCase>& info) {
                             return std::string(info.param.name);
                         });

// Combined packages end to end, the worker's waits moving the simulated
// camera's clock.
struct CombinedCase {
    const char* name;
    QVector<firmwaretest::Entry> entries;
    // Whether the camera is unplugged after the worker's first wait, while it is still away
    // rebooting.
    bool pulledDuringTheReboot;
    const char* told;
    int flashes;
    // Compared with the title signals; with 0 the test also checks that the camera was left open.
    int titleNotices;  // 1: the live page closes the camera
};
void PrintTo(const CombinedCase& c, std::ostream* os)
{
    *os << c.name;
}

class CombinedUpdateTest : public UpdatePageTest, public ::testing::WithParamInterface<CombinedCase> {};

TEST_P(CombinedUpdateTest, TellsWhyAndClosesTheCameraOnlyWhenItWasFlashed)
{
    const CombinedCase& c = GetParam();
    open();
    page_.setUSBUpdateShowSlots(true);
    const QString path = dir_.filePath("pkg.bin");
    ASSERT_TRUE(firmwaretest::writePackage(path, c.entries));
    page_.pathField(U::CombinedRow)->setText(path);
    // sleeps lives on this test's stack and is captured by reference. The hook must therefore run
    // only while the test waits for the answer below. pull is copied by value.
    int sleeps = 0;
    const bool pull = c.pulledDuringTheReboot;
    page_.worker()->setSleep([&sleeps, pull](int ms) {
        SIMCAM_AdvanceTime(ms);
        // After the first wait the camera is still away rebooting.
        if (++sleeps == 1 && pull) SIMCAM_Unplug(0);
    });
    AnswerWatch answer(page_.worker());
    page_.updateButton(U::CombinedRow)->click();
    ASSERT_TRUE(answer.wait());

    // Counts both kinds of burn. 2 means the whole package was burnt, 1 means the update stopped
    // after the main program.
    EXPECT_EQ(cameraCalls({"UpdateMainProgram", "Update3014Program"}).size(), c.flashes);
    expectOutcome(c.told);
    EXPECT_EQ(titleSpy_.count(), c.titleNotices);
    expectIdle();
    // Only when nothing was flashed must the session still be open after the outcome.
    if (c.titleNotices == 0) {
        EXPECT_EQ(USBSDK_Connect(), 1) << "the camera was left open";
    }
}

// The Install file names main.bin as the first burn and usb.img as the second, which sets the
// order of the two burn calls.
const firmwaretest::Entry kInstall{"Install.json", firmwaretest::installFile({"burn main.bin 1", "burn usb.img 2"})};
const firmwaretest::Entry kMain{"main.bin", QByteArray(4096, '\x5a')};
const firmwaretest::Entry kUsb{"usb.img", QByteArray(4096, '\x5b')};
// Told when the main program is burnt but the camera never returned for the second burn.
const char kHalfUpdated[] =
    "Upgrade Fail.\nThe camera did not come back after the first burn: the camera is half updated, run the update "
    "again.";

// The package cases with 0 flashes show that every file is checked before the first burn. An empty
// or missing usb.img stops the update before main.bin is burnt, although main.bin itself is fine.
INSTANTIATE_TEST_SUITE_P(
    Packages, CombinedUpdateTest,
    ::testing::Values(
        CombinedCase{"Whole", {kInstall, kMain, kUsb}, false, "Upgrade success!", 2, 1},
        CombinedCase{"PulledDuringTheReboot", {kInstall, kMain, kUsb}, true, kHalfUpdated, 1, 1},
        CombinedCase{"NoInstallFile", {kMain, kUsb}, false, "Upgrade Fail.\nThe package has no Install file.", 0, 0},
        CombinedCase{"SecondBurnFileEmpty",
                     {kInstall, kMain, {"usb.img", ""}},
                     false,
                     "Upgrade Fail.\nA file that the Install file names to burn is empty: the camera would refuse "
                     "it. Nothing was burnt.",
                     0,
                     0},
        CombinedCase{"SecondBurnFileMissing",
                     {{"Install.json", firmwaretest::installFile({"burn main.bin 1", "burn x.img 2"})}, kMain, kUsb},
                     false,
                     "Upgrade Fail.\nA file that the Install file names to burn is missing from the "
                     "package or is not the only one of its name.",
                     0,
                     0}),
    [](const ::testing::TestParamInfo<CombinedCase>& info) { return std::string(info.param.name); });

TEST_F(UpdatePageTest, UsbRowWithSeveralCamerasAndNoneConnectedIsRefused)
{
    // Two simulated cameras are plugged in and none is open. The call returns 1 on success.
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    page_.setUSBUpdateShowSlots(true);
    page_.pathField(U::USBRow)->setText(firmware("usb.img"));
    QSignalSpy requests(&page_, &U::sendUSBUpgradeExec);

    // With several cameras and no session, the USB row cannot tell which camera is meant, so the
    // request is refused.
    page_.updateButton(U::USBRow)->click();

    EXPECT_EQ(requests.count(), 0);
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_EQ(prompts_.last(Kind::Notice).text,
              "More than one camera is plugged in: connect the camera to update, or unplug the others.");
    EXPECT_FALSE(page_.isUpdating());

    // Connected, the USB program goes to the connected camera.
    USBSDK_DeviceInfo list[8] = {};
    // Both cameras are listed, and the second one is opened, so the connected camera is the one to
    // update.
    ASSERT_EQ(USBSDK_GetDevInfoList(list, 8), 2);
    ASSERT_EQ(USBSDK_Open(&list[1]), 1);
    AnswerWatch answer(page_.worker());
    page_.updateButton(U::USBRow)->click();
    // The spy's count is cumulative: the refused click added nothing, so 1 means this click sent
    // the request.
    EXPECT_EQ(requests.count(), 1);
    ASSERT_TRUE(answer.wait());
}

TEST_F(UpdatePageTest, CombinedUpdateTheLayerCannotAimIsRefusedAndLeavesTheCameraOpen)
{
    ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
    USBSDK_DeviceInfo list[8] = {};
    ASSERT_EQ(USBSDK_GetDevInfoList(list, 8), 2);
    ASSERT_EQ(USBSDK_Open(&list[1]), 1);
    // Every listed camera's serial number fails for good, so the worker cannot match the open
    // camera to an entry in the list of two.
    SIMCAM_FailNext("GetDevInfoSerialNumber", -1, USBSDK_ERR_NOT_SUPPORTED);
    page_.setUSBUpdateShowSlots(true);
    const QString path = dir_.filePath("pkg.bin");
    ASSERT_TRUE(firmwaretest::writePackage(path, {kInstall, kMain, kUsb}));
    page_.pathField(U::CombinedRow)->setText(path);
    AnswerWatch answer(page_.worker());
    page_.updateButton(U::CombinedRow)->click();
    ASSERT_TRUE(answer.wait());

    EXPECT_TRUE(cameraCalls({"UpdateMainProgram", "Update3014Program"}).isEmpty());
    expectOutcome(
        "Upgrade Fail.\nMore than one camera is plugged in and they cannot be told apart: unplug the other cameras, "
        "then run the update again.");
    EXPECT_EQ(titleSpy_.count(), 0);
    // The update was refused before any burn, so the session opened above is still there.
    EXPECT_EQ(USBSDK_Connect(), 1);
    expectIdle();
    // Removes the lasting fault so it does not outlive this test's checks.
    SIMCAM_ClearFaults();
}

TEST_F(UpdatePageTest, CombinedPackageThatIsNoPackageFailsWithoutFlashingAndLeavesTheCameraOpen)
{
    open();
    page_.setUSBUpdateShowSlots(true);
    // firmware() writes 4096 plain bytes. They pass the page's file checks, and the worker then
    // finds that they are no package.
    page_.pathField(U::CombinedRow)->setText(firmware("pkg.bin"));
    AnswerWatch answer(page_.worker());
    page_.updateButton(U::CombinedRow)->click();
    ASSERT_TRUE(answer.wait());

    EXPECT_TRUE(cameraCalls({"UpdateMainProgram", "Update3014Program"}).isEmpty());
    expectOutcome("Upgrade Fail.\nThe file is not a firmware package.");
    EXPECT_EQ(titleSpy_.count(), 0);
    expectIdle();
}

// --- the answers the page may be handed -----------------------------------

struct AnswerCase {
    const char* name;
    // Drives the page's answer slots directly, as the worker would.
    std::function<void(U&)> answer;
    QString told;  // null: the page keeps waiting
    int titleNotices;
};
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateAnswerTest : public UpdatePageTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UpdateAnswerTest, OutcomeFromTheErrorHandedIn)
{
    const AnswerCase& c = GetParam();
    // Nothing reaches a real worker, so the only answer the page sees is the one the case hands
    // in.
    startUnanswered();
    // Left behind by some earlier call: the page must go by the error the
    // worker hands it, not by the camera's last one.
    setCameraLastError(USBSDK_ERR_FILE_VERIFY);

    c.answer(page_);

    EXPECT_EQ(titleSpy_.count(), c.titleNotices);
    // A null message marks an interim answer. The page must show no prompt at all and keep its
    // updating state, with the bar shown and the poll running.
    if (c.told.isNull()) {
        EXPECT_TRUE(prompts_.calls.isEmpty());
        EXPECT_TRUE(page_.isUpdating());
        EXPECT_FALSE(page_.progressBar()->isHidden());
        EXPECT_TRUE(page_.progressTimer()->isActive());
        return;
    }
    expectOutcome(c.told);
    expectIdle();
}

// The second int of a combined answer decides whether it is final: with 0 the page keeps waiting,
// with 1 it tells the outcome. The text comes from the error handed in, never from the camera's
// last error set in the test.
const AnswerCase kAnswerCases[] = {
    {"MainSuccess", [](U& p) { p.Task_MainProgram_Update_Ret(true, 0); }, "Upgrade success!", 1},
    {"MainVerification", [](U& p) { p.Task_MainProgram_Update_Ret(false, 73); }, kVerifyRefused, 0},
    {"MainBusy", [](U& p) { p.Task_MainProgram_Update_Ret(false, USBSDK_ERR_BUSY); }, refused(7, kBusy), 0},
    // The camera showed this burn under way: whatever the code, it had
    // begun writing.
    {"MainBusyAfterProgress",
     [](U& p) {
         p.Task_GetProgress(40, 100);
         p.Task_MainProgram_Update_Ret(false, USBSDK_ERR_BUSY);
     },
     brokeOff(7, kBusy), 1},
    {"MainOtherError", [](U& p) { p.Task_MainProgram_Update_Ret(false, 5); }, kBrokeOff5, 1},
    {"MainNoBurnError", [](U& p) { p.Task_MainProgram_Update_Ret(false, 0); }, kBurnFailed, 1},
    {"MainDisconnected", [](U& p) { p.Task_MainProgram_Update_Ret(false, USBSDK_ERR_DISCONNECTED); }, kUnplugged, 1},
    // Whatever the error says, a camera gone by the answer was unplugged.
    {"MainCameraGone",
     [](U& p) {
         SIMCAM_Unplug(0);
         p.Task_MainProgram_Update_Ret(false, USBSDK_ERR_TIMEOUT);
     },
     kUnplugged, 1},
    {"UsbBrokeOff", [](U& p) { p.Task_USB_Updade_Ret(false, 5); }, kBrokeOff5, 1},
    // Read before the flash: nothing burnt, the camera stays open.
    {"MainUnreadable", [](U& p) { p.Task_MainProgram_Update_Ret(false, USBSDK_ERR_IO); }, kUnread, 0},
    {"UsbUnreadable", [](U& p) { p.Task_USB_Updade_Ret(false, USBSDK_ERR_IO); }, kUnread, 0},
    {"CombinedFirstBurnUnreadable",
     [](U& p) { p.Task_Combined_Updade_Ret(false, 1, USBSDK_ERR_IO, UpdateExec::FirstBurnFailed); }, kUnread, 0},
    // The USB program goes to a camera that need not be open: no session is
    // no unplug.
    {"UsbWithoutSessionBrokeOff",
     [](U& p) {
         DeviceSdkWrapper::getInstance().Close();
         p.Task_USB_Updade_Ret(false, 5);
     },
     kBrokeOff5, 1},
    {"UsbSuccess", [](U& p) { p.Task_USB_Updade_Ret(true, 0); }, "Upgrade success!", 1},
    {"UsbVerification", [](U& p) { p.Task_USB_Updade_Ret(false, 73); }, kVerifyRefused, 0},
    {"CombinedFirstBurnDone", [](U& p) { p.Task_Combined_Updade_Ret(true, 0, 0, UpdateExec::NoFailure); }, QString(),
     0},
    {"CombinedSuccess", [](U& p) { p.Task_Combined_Updade_Ret(true, 1, 0, UpdateExec::NoFailure); }, "Upgrade success!",
     1},
    {"CombinedVerification", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 73, UpdateExec::FirstBurnFailed); },
     kVerifyRefused, 0},
    // The second burn's refusal: the first burn's progress is no progress
    // of it.
    {"CombinedSecondBurnRefused",
     [](U& p) {
         p.Task_GetProgress(60, 100);
         p.Task_Combined_Updade_Ret(true, 0, 0, UpdateExec::NoFailure);
         p.Task_Combined_Updade_Ret(false, 1, USBSDK_ERR_BUSY, UpdateExec::SecondBurnFailed);
     },
     kSecondRefused, 0},
    {"CombinedFirstBurnBrokeOff", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 5, UpdateExec::FirstBurnFailed); },
     kBrokeOff5, 1},
    {"CombinedFirstBurnUnplugged",
     [](U& p) { p.Task_Combined_Updade_Ret(false, 1, USBSDK_ERR_DISCONNECTED, UpdateExec::FirstBurnFailed); },
     kUnplugged, 1},
    {"CombinedEmptyBurnFile", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::EmptyBurnFile); },
     "Upgrade Fail.\nA file that the Install file names to burn is empty: the camera would refuse it. Nothing was "
     "burnt.",
     0},
    // Refused before the first burn: why, and the camera stays open.
    {"CombinedNotAPackage", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::NotAPackage); },
     "Upgrade Fail.\nThe file is not a firmware package.", 0},
    {"CombinedTooLarge", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::PackageTooLarge); },
     "Upgrade Fail.\nThe package is larger than the camera can take.", 0},
    {"CombinedNoInstall", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::NoInstallFile); },
     "Upgrade Fail.\nThe package has no Install file.", 0},
    {"CombinedMalformedInstall", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::MalformedInstall); },
     "Upgrade Fail.\nThe package's Install file is malformed: it must name two files to burn.", 0},
    {"CombinedMissingBurnFile", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::MissingBurnFile); },
     "Upgrade Fail.\nA file that the Install file names to burn is missing from the package or is not the only one "
     "of its name.",
     0},
    // The main program is on the camera: half updated, and closed.
    {"CombinedCameraNotBack", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::CameraNotBack); },
     kHalfUpdated, 1},
    {"CombinedSecondBurnFailed", [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 5, UpdateExec::SecondBurnFailed); },
     "Upgrade Fail.\nThe second burn failed: the camera is half updated, run the update again.\nThe camera broke off "
     "the burn,Error Code:5 (the camera refused the command)",
     1},
    // Listed again after the first burn, but the reconnection was refused.
    {"CombinedCameraNotReconnected",
     [](U& p) { p.Task_Combined_Updade_Ret(false, 1, USBSDK_ERR_TIMEOUT, UpdateExec::CameraNotBack); },
     "Upgrade Fail.\nThe camera did not come back after the first burn: the camera is half updated, run the update "
     "again.\nThe camera could not be connected again after its restart,Error Code:8 (the camera did not answer in "
     "time)",
     1},
    {"CombinedSecondBurnVerification",
     [](U& p) { p.Task_Combined_Updade_Ret(false, 1, 73, UpdateExec::SecondBurnFailed); },
     "Upgrade Fail.,File verification error.\nThe second burn failed: the camera is half updated, run the update "
     "again.",
     0},
};

// The answers table runs one test per entry, each named by its case.
INSTANTIATE_TEST_SUITE_P(Answers, UpdateAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// A package that could not be unpacked for a reason not known names the
// folder, a generic cause (not a full disk, which would advise freeing space
// on a read-only one), and that nothing was burnt; the camera stays open.
TEST_F(UpdatePageTest, CombinedPackageThatCouldNotBeUnpackedTellsWhere)
{
    // The page is left waiting so the answer below is the only one it gets.
    startUnanswered();
    page_.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::CannotUnpack);
    // The message shows the folder with native separators. Error 0 gives the generic cause from
    // WriteFailure, not a full disk.
    expectOutcome("Upgrade Fail.\nThe package could not be unpacked into the temporary folder " +
                  QDir::toNativeSeparators(UpdateExec::scratchFolder()) + ". " + WriteFailure::cause(0) +
                  " Nothing was burnt: run the update again once that folder can be written.");
    // Nothing was burnt, so no title signal.
    EXPECT_EQ(titleSpy_.count(), 0);
    expectIdle();
}

// A close of the window refused while an update runs is told over it ("A
// firmware update is running…"); an update that ends while that message is
// open withdraws it before its outcome is told, so no message says that an
// update runs which has ended.
TEST_F(UpdatePageTest, CloseRefusalIsWithdrawnWhenTheUpdateEnds)
{
    // Messages that stay open while the program goes on, and the wait
    // dialog really shown and closed.
    struct ModalPrompts : FakeUiPrompts {
        // Runs once while the next message is open, imitating an answer that arrives while a modal
        // box waits to be read.
        std::function<void()> whileOpen;
        int notice(QWidget* parent, const QString& text) override
        {
            const int result = FakeUiPrompts::notice(parent, text);
            // std::exchange clears the callback before it runs. The outcome message raised inside
            // it therefore does not run it a second time.
            if (auto open = std::exchange(whileOpen, nullptr)) open();
            return result;
        }
        void showWait(QLoadingMsgDlg* dialog, bool shown) override
        {
            FakeUiPrompts::showWait(dialog, shown);
            // Also shows or hides the real dialog, so the isVisible checks below see the dialog's
            // true state.
            dialog->setShowStatus(shown);
        }
    };
    ModalPrompts modal;
    // The window's title-bar close button.
    QPushButton closeButton(&page_);
    closeButton.setObjectName("CloseBtn");
    // The page must be shown for its wait dialog to become visible.
    page_.show();
    startUnanswered();
    // Confirms that showWait opened the real dialog before the close is tried.
    ASSERT_TRUE(page_.waitDialog()->isVisible());
    // From here only the close and what follows it are recorded.
    modal.clear();

    // The burn breaks off while the refusal is open.
    modal.whileOpen = [&] { page_.Task_MainProgram_Update_Ret(false, USBSDK_ERR_TIMEOUT); };
    // The refusal message opens, and inside it the burn's answer arrives.
    QTest::mouseClick(&closeButton, Qt::LeftButton);

    QVector<Kind> kinds;
    for (const FakeUiPrompts::Call& c : modal.calls) kinds << c.kind;
    // The refusal comes first, then the wait dialog closes, the refusal is withdrawn, and only
    // then is the outcome told.
    ASSERT_EQ(kinds, (QVector<Kind>{Kind::Notice, Kind::WaitStatus, Kind::Withdraw, Kind::Notice}));
    const FakeUiPrompts::Call refusal = modal.calls.at(0);
    EXPECT_TRUE(refusal.text.startsWith("A firmware update is running.")) << refusal.text.toStdString();
    EXPECT_FALSE(modal.calls.at(1).shown);
    // The withdrawal goes to the same parent as the refusal.
    EXPECT_EQ(modal.calls.at(2).parent, refusal.parent) << "the refusal is withdrawn";
    EXPECT_TRUE(modal.calls.at(3).text.startsWith("Upgrade Fail.\nThe camera broke off the burn,Error Code:8"))
        << modal.calls.at(3).text.toStdString();
    EXPECT_FALSE(page_.waitDialog()->isVisible());
    EXPECT_FALSE(page_.isUpdating());

    // With the update over, a close is not refused.
    modal.clear();
    // With the update over, the close brings no message.
    QTest::mouseClick(&closeButton, Qt::LeftButton);
    EXPECT_EQ(modal.count(Kind::Notice), 0);
}

TEST_F(UpdatePageTest, FirstBurnDoneThenFinalAnswerEndsTheCombinedUpdate)
{
    startUnanswered();
    // The first answer is interim, with 0 as its second argument; only the final one, with 1, ends
    // the update.
    page_.Task_Combined_Updade_Ret(true, 0, 0, UpdateExec::NoFailure);
    page_.Task_Combined_Updade_Ret(true, 1, 0, UpdateExec::NoFailure);
    expectOutcome("Upgrade success!");
    EXPECT_EQ(titleSpy_.count(), 1);
    expectIdle();
}

// --- progress -------------------------------------------------------------

TEST_F(UpdatePageTest, ProgressBarTakesTheCamerasMaximumAndCurrent)
{
    startUnanswered();
    QTimer* timer = page_.progressTimer();
    QProgressBar* bar = page_.progressBar();

    // Before any flash the camera reports (maximum 100, current 0).
    fireTimer(timer);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);

    // A direct burn on the simulated camera completes at once, so the next poll reads 100 of 100.
    ASSERT_EQ(USBSDK_UpdateMainProgram(QFile::encodeName(firmware("main.bin")).constData()), 1);
    fireTimer(timer);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 100);

    // A progress report handed in directly sets both the maximum and the value of the bar.
    page_.Task_GetProgress(30, 200);
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(bar->value(), 30);
}

// --- browsing -------------------------------------------------------------

struct BrowseCase {
    U::Row row;
    // The file filter the picker must be given for that row.
    const char* filter;
};
// No name generator is given for these cases, so the filter printed here is what identifies a case
// in failure messages.
void PrintTo(const BrowseCase& c, std::ostream* os)
{
    *os << c.filter;
}

class UpdateBrowseTest : public UpdatePageTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(UpdateBrowseTest, PickerStartsAtTheFieldAndReplacesItOnAChoice)
{
    const BrowseCase& c = GetParam();
    QSelLineEdit* field = page_.pathField(c.row);
    field->setText("/old/fw.bin");
    // Queued answers of the picker: first a choice, then an empty string that stands for a cancel.
    prompts_.picks << "/new/fw.img" << QString();
    // The picker button is the field's child with the object name "SelButton".
    QPushButton* browse = field->findChild<QPushButton*>("SelButton");
    ASSERT_NE(browse, nullptr);

    browse->click();
    const FakeUiPrompts::Call pick = prompts_.last(Kind::PickOpenFile);
    EXPECT_EQ(pick.parent, &page_);
    EXPECT_TRUE(pick.title.isEmpty());
    // The picker starts at the path already in the field.
    EXPECT_EQ(pick.text, "/old/fw.bin");
    EXPECT_EQ(pick.filter, c.filter);
    EXPECT_EQ(field->text(), "/new/fw.img");

    // Cancelled: the field keeps its path.
    browse->click();
    // The second pick starts at the path chosen by the first pick.
    EXPECT_EQ(prompts_.last(Kind::PickOpenFile).text, "/new/fw.img");
    EXPECT_EQ(field->text(), "/new/fw.img");
}

// Only the main row limits the picker to .bin files; the other two rows also offer .img.
INSTANTIATE_TEST_SUITE_P(Rows, UpdateBrowseTest,
                         ::testing::Values(BrowseCase{U::MainRow, "Bin File(*.bin)"},
                                           BrowseCase{U::USBRow, "File(*.img *.bin)"},
                                           BrowseCase{U::CombinedRow, "File(*.img *.bin)"}));

// --- the advanced rows and the texts --------------------------------------

TEST_F(UpdatePageTest, AdvancedRowsAppearAndDisappearTogether)
{
    // Counts how many of a row's four widgets are hidden: 4 means the whole row is hidden, 0 means
    // it is all shown.
    auto rowHidden = [this](U::Row r) {
        const QList<QWidget*> widgets{page_.titleLabel(r), page_.fileLabel(r), page_.pathField(r),
                                      page_.updateButton(r)};
        int hidden = 0;
        for (QWidget* w : widgets) hidden += w->isHidden() ? 1 : 0;
        return hidden;
    };
    // The USB and combined rows start hidden.
    EXPECT_EQ(rowHidden(U::USBRow), 4);
    EXPECT_EQ(rowHidden(U::CombinedRow), 4);

    // Shows, hides and shows again, so both directions and a repeat are checked. The main row
    // never hides.
    for (bool shown : {true, false, true}) {
        page_.setUSBUpdateShowSlots(shown);
        EXPECT_EQ(rowHidden(U::USBRow), shown ? 0 : 4) << shown;
        EXPECT_EQ(rowHidden(U::CombinedRow), shown ? 0 : 4) << shown;
        EXPECT_EQ(rowHidden(U::MainRow), 0) << shown;
    }
}

TEST_F(UpdatePageTest, LanguageChangeSetsTheTextsAgain)
{
    // The expected texts show this translator's output as the context, a bar, then the source
    // text.
    TaggingTranslator tagger;
    QApplication::installTranslator(&tagger);
    QEvent change(QEvent::LanguageChange);
    // Sending LanguageChange makes the page set every row's texts again.
    QApplication::sendEvent(&page_, &change);
    const char* const titles[U::RowCount] = {"MainProgramUpdate", "USBUpdate", "CombinedUpdate"};
    for (int r = 0; r < U::RowCount; ++r) {
        const U::Row row = U::Row(r);
        EXPECT_EQ(page_.titleLabel(row)->text(), QString("QUpdate|") + titles[r]);
        EXPECT_EQ(page_.fileLabel(row)->text(), "QUpdate|File");
        EXPECT_EQ(page_.updateButton(row)->text(), "QUpdate|UpdateFile");
    }

    // Each part of a verification failure is translated, the comma not.
    startUnanswered();
    page_.Task_MainProgram_Update_Ret(false, USBSDK_ERR_FILE_VERIFY);
    EXPECT_EQ(prompts_.last(Kind::Notice).text,
              "QUpdate|Upgrade Fail.,QUpdate|File verification error.\nQUpdate|Nothing was burnt: the camera's "
              "firmware is as it was.");
    // So is the line that says why.
    startUnanswered();
    page_.Task_Combined_Updade_Ret(false, 1, 0, UpdateExec::NoInstallFile);
    EXPECT_EQ(prompts_.last(Kind::Notice).text, "QUpdate|Upgrade Fail.\nQUpdate|The package has no Install file.");
    // With the translator removed and the event sent again, the texts return to their untranslated
    // source.
    QApplication::removeTranslator(&tagger);
    QApplication::sendEvent(&page_, &change);
    EXPECT_EQ(page_.titleLabel(U::MainRow)->text(), "MainProgramUpdate");
}

}  // namespace
