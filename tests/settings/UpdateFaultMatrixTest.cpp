// The firmware update against the faults that may come while it runs, table
// by table: each camera call of the update failing, the camera's own
// outcomes, a slow reboot, the camera unplugged during the burn and during
// the reboot, and the package's copy and unpacking with the N-th write,
// flush, close or rename failing for N = 1, 2, ... until the update
// completes, and a disk that fills part-way. After every case the update
// completed, or the page told why in its message box and what state the
// camera may be in; the temporary folder is gone; the page is idle again and
// answers. The camera runs on its manual clock: no case waits in real time.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "WriterRow.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "FirmwarePackageWriter.h"
#include "ImagePagesTestSupport.h"
#include "IoFaults.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "simcam.h"
#include "core/DeviceSdkWrapper.h"
#include "core/WriteFailure.h"
#include "core/widgets/QSelLineEdit.h"
#include "settings/QUpdate.h"
#include "settings/UpdateExec.h"
#include "UpdateAnswerWatch.h"
#include "UpdateTexts.h"
#include "core/FolderCheck.h"

namespace {

using Kind = FakeUiPrompts::Kind;
using U = QUpdate;

const firmwaretest::Entry kInstall{"Install.json", firmwaretest::installFile({"burn main.bin 1", "burn usb.img 2"})};
// Large enough that the copy and the unpacking take several writes each.
const firmwaretest::Entry kMain{"main.bin", QByteArray(40000, 'm'), false, true};
const firmwaretest::Entry kUsb{"usb.img", QByteArray(30000, 'u'), false, true};

const char kSuccess[] = "Upgrade success!";
const char kFail[] = "Upgrade Fail.";
// What the camera may be after a failure: as it was, or half flashed.
const char kPartlyWritten[] = "may be only partly written";
const char kHalfUpdated[] = "half updated";
const char kUnplugged[] = "unplugged during the burn";
// The copy or the unpacking failed: where, why in words (the error number
// of the failed write, flush or close), and that nothing was burnt.
QString nothingBurnt(int error)
{
    return "Upgrade Fail.\nThe package could not be unpacked into the temporary folder " + UpdateExec::scratchFolder() +
           ". " + WriteFailure::cause(error) +
           " Nothing was burnt: run the update again once that folder can be written.";
}

class UpdateFaultMatrix : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath("tmp") && QDir(dir_.path()).mkpath("pkg"));
        tmp_ = dir_.filePath("tmp");
        UpdateExec::setScratchFolder(tmp_);
        package_ = dir_.filePath("pkg/pkg.bin");
        ASSERT_TRUE(firmwaretest::writePackage(package_, {kInstall, kMain, kUsb}));
        packageBytes_ = firmwaretest::readAll(package_);
        page_.setUSBUpdateShowSlots(true);
        page_.worker()->setSleep([this](int ms) {
            SIMCAM_AdvanceTime(ms);
            ++sleeps_;
            if (afterSleep_) afterSleep_(sleeps_);
        });
    }
    void TearDown() override
    {
        IoFaults::stop();
        UpdateExec::setScratchFolder(QString());
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    // Connects the camera afresh and runs one combined update through the
    // page; the page's message, or "" when it told nothing.
    QString runCombined() { return runUpdate(U::CombinedRow); }

    // The same with the update of one row: the main or USB program from a
    // file the camera takes, or the combined package.
    QString runUpdate(U::Row row)
    {
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        EXPECT_TRUE(simcamera::openFirst());
        if (before_) before_();
        SIMCAM_ClearCallLog();
        prompts_.clear();
        sleeps_ = 0;
        QString path = package_;
        if (row != U::CombinedRow) {
            path = dir_.filePath(row == U::MainRow ? "pkg/main.bin" : "pkg/usb.img");
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'f')) == 4096);
        }
        page_.pathField(row)->setText(path);
        AnswerWatch answer(page_.worker());
        page_.updateButton(row)->click();
        EXPECT_TRUE(answer.wait());
        const int notices = prompts_.count(Kind::Notice);
        EXPECT_EQ(notices, 1);
        return notices ? prompts_.last(Kind::Notice).text : QString();
    }
    int flashes() const { return imagepages::cameraCalls({"UpdateMainProgram", "Update3014Program"}).size(); }

    // What holds after every case, whatever its end.
    void expectSettled(const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_EQ(firmwaretest::below(tmp_, QDir::AllEntries), QStringList()) << "the temporary folder is gone";
        EXPECT_EQ(firmwaretest::readAll(package_), packageBytes_) << "the package is untouched";
        EXPECT_FALSE(page_.isUpdating());
        EXPECT_TRUE(page_.progressBar()->isHidden());
        EXPECT_FALSE(page_.progressTimer()->isActive());
        const FakeUiPrompts::Call wait = prompts_.last(Kind::WaitStatus);
        EXPECT_EQ(wait.dialog, page_.waitDialog());
        EXPECT_FALSE(wait.shown) << "the wait dialog is closed";
        // Told in the OK-only message box, over the page: it stays until read.
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
        // The page answers: a new request is refused for want of a file.
        page_.pathField(U::USBRow)->setText(QString());
        page_.updateButton(U::USBRow)->click();
        EXPECT_EQ(prompts_.last(Kind::Notice).text, "Please select a .img file to upgrade.");
    }

    FakeUiPrompts prompts_;
    QTemporaryDir dir_;
    QString tmp_;
    QString package_;
    QByteArray packageBytes_;
    QUpdate page_;
    int sleeps_ = 0;
    std::function<void()> before_;                // once the camera is open, before the update
    std::function<void(int sleeps)> afterSleep_;  // after each wait of the worker
};

// --- the temporary folder ---------------------------------------------------

int gTempCause = 0;
int givenTempCause(const QString&)
{
    return gTempCause;
}

// The private folder of the update cannot even be made in the temporary
// folder: why, in words (not a possibly full disk when it is read-only),
// and that nothing was burnt; the camera is not asked to burn.
TEST_F(UpdateFaultMatrix, ATemporaryFolderThatCannotBeMadeIsToldWithItsCause)
{
    {
        QFile file(dir_.filePath("file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* name;
        QString tmp;
        int injected;  // what a write into it fails with; 0: the real failure
        int cause;
    } cases[] = {
        {"a file", dir_.filePath("file"), 0, ENOTDIR},
        {"read-only disk", dir_.filePath("file"), EROFS, EROFS},
        {"full disk", dir_.filePath("file"), ENOSPC, ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateExec::setScratchFolder(c.tmp);
        gTempCause = c.injected;
        FolderCheck::setCauseProbe(c.injected ? &givenTempCause : nullptr);
        const QString told = runCombined();
        FolderCheck::setCauseProbe(nullptr);
        EXPECT_EQ(told, nothingBurnt(c.cause));
        EXPECT_EQ(flashes(), 0);
        EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "a message that stays";
    }
    UpdateExec::setScratchFolder(tmp_);
}

// --- the camera ------------------------------------------------------------

struct CameraCase {
    const char* name;
    std::function<void()> fault;             // set before the update starts
    std::function<void(int sleeps)> during;  // after each wait of the worker
    const char* told;                        // a part of the message
    int flashes;
};
void PrintTo(const CameraCase& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateCameraFaults : public UpdateFaultMatrix, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(UpdateCameraFaults, CompletesOrTellsWhyAndWhatTheCameraMayBe)
{
    const CameraCase& c = GetParam();
    before_ = c.fault;
    afterSleep_ = c.during;
    const QString told = runCombined();
    EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
    EXPECT_TRUE(told == kSuccess || told.startsWith(kFail)) << told.toStdString();
    EXPECT_EQ(flashes(), c.flashes);
    expectSettled(c.name);
}

std::function<void()> failNext(const char* function, int count, int error)
{
    return [=] { SIMCAM_FailNext(function, count, error); };
}

const CameraCase kCameraCases[] = {
    {"Whole", nullptr, nullptr, kSuccess, 2},
    // Each camera call the update makes, failing once and for good.
    {"SerialNumberOnce", failNext("GetSerialNumber", 1, 0), nullptr, "serial number could not be read", 0},
    {"DeviceListOnce", failNext("GetDevInfoList", 1, 0), nullptr, kSuccess, 2},
    {"DeviceListForGood", failNext("GetDevInfoList", -1, 0), nullptr, "did not come back", 1},
    {"ListedSerialForGood", failNext("GetDevInfoSerialNumber", -1, USBSDK_ERR_NOT_SUPPORTED), nullptr, kSuccess, 2},
    {"FirstBurnInjected", failNext("UpdateMainProgram", 1, 0), nullptr, kPartlyWritten, 1},
    {"FirstBurnUnplugged", failNext("UpdateMainProgram", 1, USBSDK_ERR_DISCONNECTED), nullptr, kUnplugged, 1},
    {"FirstBurnVerification", failNext("UpdateMainProgram", 1, USBSDK_ERR_FILE_VERIFY), nullptr,
     "File verification error.", 1},
    {"FirstBurnFileUnread", failNext("UpdateMainProgram", 1, USBSDK_ERR_IO), nullptr, "nothing was burnt", 1},
    {"ReopenOnce", failNext("Open", 1, USBSDK_ERR_TIMEOUT), nullptr, kSuccess, 2},
    // The page's progress query answers "no device" throughout.
    {"ProgressForGood", failNext("GetProgress", -1, 0), nullptr, kSuccess, 2},
    {"ReopenForGood", failNext("Open", -1, USBSDK_ERR_TIMEOUT), nullptr,
     "did not come back after the first burn: the camera is half updated, run the update again.\nThe camera could not "
     "be connected again after its restart,Error Code:8 (the camera did not answer in time)",
     1},
    {"SecondBurnInjected", failNext("Update3014Program", 1, 0), nullptr, kHalfUpdated, 2},
    {"SecondBurnUnplugged", failNext("Update3014Program", 1, USBSDK_ERR_DISCONNECTED), nullptr, kHalfUpdated, 2},
    // The camera's own outcomes.
    {"CameraRefusesTheFile", [] { SIMCAM_SetUpdateBehaviour(4000, SIMCAM_UPDATE_VERIFY_FAILS, 3000); }, nullptr,
     "File verification error.", 1},
    {"CameraFailsAtHalfway", [] { SIMCAM_SetUpdateBehaviour(3000, SIMCAM_UPDATE_DEVICE_FAILS, 2000); }, nullptr,
     "Error Code:5 (the camera refused the command)", 1},
    // Reboots: slow but within the wait, too slow, and the camera pulled.
    {"SlowReboot", [] { SIMCAM_SetUpdateBehaviour(4000, SIMCAM_UPDATE_SUCCESS, 20000); }, nullptr, kSuccess, 2},
    {"RebootNeverEnds", [] { SIMCAM_SetUpdateBehaviour(4000, SIMCAM_UPDATE_SUCCESS, 600000); }, nullptr,
     "did not come back", 1},
    {"UnpluggedDuringTheReboot", nullptr,
     [](int sleeps) {
         if (sleeps == 1) SIMCAM_Unplug(0);
     },
     "did not come back", 1},
    {"UnpluggedAndBackDuringTheReboot", nullptr,
     [](int sleeps) {
         if (sleeps == 1) SIMCAM_Unplug(0);
         if (sleeps == 3) SIMCAM_Replug(0);
     },
     kSuccess, 2},
};

INSTANTIATE_TEST_SUITE_P(Faults, UpdateCameraFaults, ::testing::ValuesIn(kCameraCases),
                         [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

// --- the file system -------------------------------------------------------

struct FileCase {
    const char* name;
    IoFaults::Op op;
    int error;
};

const FileCase kFileCases[] = {{"Write", IoFaults::Write, EIO},
                               {"WriteDiskFull", IoFaults::Write, ENOSPC},
                               {"Flush", IoFaults::Flush, EIO},
                               {"Close", IoFaults::Close, EIO},
                               {"Rename", IoFaults::Rename, EIO}};

WRITER_ROW_FIXTURE(UpdateFileRow, UpdateFaultMatrix);

// A fault in the copy or the unpacking comes before the first burn: the
// update is refused with the reason and the camera is left as it was.
void expectWholeOrRefusedBeforeBurning(const QString& told, int flashes, bool fired, int error)
{
    if (!fired) {
        EXPECT_EQ(told, kSuccess);
        EXPECT_EQ(flashes, 2);
        return;
    }
    writerrow::expectTold(told, nothingBurnt(error));
    EXPECT_EQ(flashes, 0);
}

TEST_P(UpdateFileRow, EachCallFailingInTurnUntilTheUpdateCompletes)
{
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        bool completed = false;
        for (int n = 1; n <= 200 && !completed; ++n) {
            IoFaults::watch(tmp_);
            IoFaults::failAt(c.op, n, c.error);
            const QString told = runCombined();
            const bool fired = IoFaults::fired();
            IoFaults::stop();
            ++runs;
            SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(n));
            expectWholeOrRefusedBeforeBurning(told, flashes(), fired, c.error);
            expectSettled(c.name);
            completed = !fired;
            if (HasFailure()) return;
        }
        EXPECT_TRUE(completed) << runs << " runs";
    }
}

TEST_P(UpdateFileRow, DiskFillingPartWayRefusesBeforeTheFirstBurnOrCompletes)
{
    // From a disk full at the start to one with room for everything.
    bool completed = false;
    for (long long room = 0; room <= 4 * packageBytes_.size() && !completed; room += 4096) {
        IoFaults::watch(tmp_);
        IoFaults::diskFullAfter(room);
        const QString told = runCombined();
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        SCOPED_TRACE("room " + std::to_string(room));
        expectWholeOrRefusedBeforeBurning(told, flashes(), fired, ENOSPC);
        expectSettled("disk full");
        completed = !fired;
        if (HasFailure()) return;
    }

    EXPECT_TRUE(completed);
}

WRITER_ROWS(UpdateFileRow, {"QFile__FirmwarePackage__CopyPackageAsZip"}, {"QFile__FirmwarePackage__readEntries"});

// --- the refusal table -----------------------------------------------------

// A burn or the reconnection after the first burn refused by the camera,
// through the real page: one message that stays, with what failed, the
// camera's code and its reason (an unplug told as one), or the update goes
// on where the refusal does not stop it; the page idle and answering after.
struct UpdateTry {
    const char* name;
    U::Row row;
    std::function<void()> fault;             // set before the update starts
    std::function<void(int sleeps)> during;  // after each wait of the worker
    QString told;                            // the whole message
    int flashes;
};

struct UpdateRow {
    std::string site;
    std::vector<UpdateTry> tries;
};
void PrintTo(const UpdateRow& r, std::ostream* os)
{
    *os << r.site;
}

class UpdateRefusal : public UpdateFaultMatrix, public ::testing::WithParamInterface<UpdateRow> {};

TEST_P(UpdateRefusal, IsToldWithItsCodeAndThePageIsIdleAgain)
{
    for (const UpdateTry& t : GetParam().tries) {
        SCOPED_TRACE(t.name);
        before_ = t.fault;
        afterSleep_ = t.during;
        const QString told = runUpdate(t.row);
        EXPECT_EQ(told, t.told);
        EXPECT_EQ(flashes(), t.flashes);
        expectSettled(t.name);
    }
}

using updatetexts::brokeOff;
using updatetexts::refused;


QString notReconnected(int code, const char* reason)
{
    return QString(
               "Upgrade Fail.\nThe camera did not come back after the first burn: the camera is half updated, run "
               "the update again.\nThe camera could not be connected again after its restart,Error Code:%1 (%2)")
        .arg(code)
        .arg(reason);
}

// After the first burn's wait, before the first poll.
std::function<void(int)> afterFirstBurn(std::function<void()> fault)
{
    return [fault](int sleeps) {
        if (sleeps == 1) fault();
    };
}

const char kBusy[] = "the camera is busy with another procedure";
const char kTimeout[] = "the camera did not answer in time";
const char kAsleep[] = "the camera is asleep";

const UpdateRow kUpdateRows[] = {
    {"UpdateMainProgram__UpdateExec",
     {{"main row, busy", U::MainRow, failNext("UpdateMainProgram", 1, 7), nullptr, refused(7, kBusy), 1},
      {"main row, unplugged", U::MainRow, failNext("UpdateMainProgram", 1, 13), nullptr,
       "Upgrade Fail.\nThe camera was unplugged during the burn: its firmware may be only partly written. Plug it in "
       "again, connect it and run the update again.",
       1},
      {"combined, asleep", U::CombinedRow, failNext("UpdateMainProgram", 1, 9), nullptr, refused(9, kAsleep), 1}}},
    {"Update3014Program__UpdateExec",
     {{"USB row, timeout", U::USBRow, failNext("Update3014Program", 1, 8), nullptr, brokeOff(8, kTimeout), 1},
      {"combined, busy", U::CombinedRow, failNext("Update3014Program", 1, 7), nullptr,
       QString("Upgrade Fail.\nThe second burn failed: the camera is half updated, run the update again.\nThe camera "
               "refused the burn,Error Code:7 (%1)")
           .arg(kBusy),
       2}}},
    {"Open__UpdateExec",
     {{"refused for good", U::CombinedRow, failNext("Open", -1, 8), nullptr, notReconnected(8, kTimeout), 1},
      {"refused once, the next poll opens it", U::CombinedRow, failNext("Open", 1, 13), nullptr, kSuccess, 2}}},
    // The camera listed again is opened, but its serial number cannot be
    // read: it is closed again, and that close may be refused too.
    {"Close__UpdateExec",
     {{"refused for good", U::CombinedRow, nullptr, afterFirstBurn([] {
           SIMCAM_FailNext("GetSerialNumber", -1, 8);
           SIMCAM_FailNext("Close", -1, 7);
       }),
       notReconnected(7, kBusy), 1},
      {"refused once, the next open closes the session", U::CombinedRow, nullptr, afterFirstBurn([] {
           SIMCAM_FailNext("GetSerialNumber", 1, 9);
           SIMCAM_FailNext("Close", 1, 13);
       }),
       kSuccess, 2}}},
};

INSTANTIATE_TEST_SUITE_P(DoorRows, UpdateRefusal, ::testing::ValuesIn(kUpdateRows), doorrow::name<UpdateRow>);

}  // namespace
