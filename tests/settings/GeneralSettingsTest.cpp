// The general settings page over the simulated camera: which controls a
// refresh enables and which rows it shows, the reads it asks for; the
// snapshot folder and its Config.ini keys; the cross cursor and flip guards;
// restart, restore, output interface, super resolution and raw data type
// with their questions, wait dialog and answers; choices the camera refuses
// put back; and the texts after a language change.
#include <cerrno>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QTest>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "IoFaults.h"
#include "RefusalNotice.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "StoreRow.h"
#include "WorkerSync.h"
#include "core/AppHelpers.h"
#include "core/AppPaths.h"
#include "core/CameraRefusal.h"
#include "core/ConfigManager.h"
#include "core/WriteFailure.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FolderCheck.h"
#include "core/WriteFailure.h"
#include "core/QDevCommExec.h"
#include "core/widgets/QSelLineEdit.h"
#include "core/widgets/SwitchButton.h"
#include "settings/QSettingCtrl.h"
#include "settings/QSettingModule.h"
#include "settings/QSettingsDlg.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;
using S = QSettingsDlg;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

QString configText(const char* key)
{
    return ConfigManager::getInstance().getValue(ConfigManager::kGroup, key).toString();
}

void setConfig(const char* key, const QString& value)
{
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, key, value);
}

// The facade keeps code as the latest failure of call, as after a refused
// call: a page's answer slot called by hand tells it.
void keepRefusal(const char* call, int code)
{
    int colour = 0;
    ASSERT_EQ(SIMCAM_FailNext("GetColor", 1, code), 1);
    ASSERT_EQ(USBSDK_GetColor(&colour), 0);
    sdk().keepRefusal(call);
}

const char kBusy[] = ",Error Code:7 (the camera is busy with another procedure)";

// The user picks item n of a combo.
void choose(QComboBox* combo, int n)
{
    combo->setCurrentIndex(n);
    emit combo->activated(n);
}

// Which radio of a two-radio row is checked: the first, the second or none.
QString checkedOf(QRadioButton* first, QRadioButton* second)
{
    if (first->isChecked() && !second->isChecked()) return first->text();
    if (second->isChecked() && !first->isChecked()) return second->text();
    return first->isChecked() ? "both" : "none";
}

// A table case prints as its name.
template <class Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os)
{
    return os << c.name;
}

// A table case's test name.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return std::string(info.param.name);
    }
};

// Every request and notice the page sends, in order.
class GeneralSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        setConfig("ManualSnapshotPath", QString());
        setConfig("ManualRecordPath", QString());
        openPage();
        journal();
    }

    void TearDown() override
    {
        owner_.reset();
        page_ = nullptr;
        sdk().setFrozen(false);
        if (sdk().isSleeping()) sdk().SetSleepMode(4);
        sdk().Close();
    }

    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    void journal()
    {
        S* p = page_;
        auto note = [this](const char* name) { return [this, name] { requests_ << name; }; };
        auto noteInt = [this](const char* name) {
            return [this, name](int v) { requests_ << QString("%1(%2)").arg(name).arg(v); };
        };
        QObject::connect(p, &S::sendShowCrossCursorSignal,
                         [this](int on, int colour) { requests_ << QString("cross(%1,%2)").arg(on).arg(colour); });
        QObject::connect(p, &S::sendGetCrossCursorSignal, note("getCross"));
        QObject::connect(p, &S::sendSetImageFlipModeSignal, noteInt("flip"));
        QObject::connect(p, &S::sendGetImageFlipModeSignal, note("getFlip"));
        QObject::connect(p, &S::sendFlipChangedStateSignal, noteInt("flipChanged"));
        QObject::connect(p, &S::sendRebootDeviceSignal, note("reboot"));
        QObject::connect(p, &S::RestoreDeviceSignals, note("restore"));
        QObject::connect(p, &S::ReconnectDeviceSignals, note("reconnect"));
        QObject::connect(p, &S::sendOutputModeSwitchSignal, noteInt("output"));
        QObject::connect(p, &S::sendGetOutputModeSignal, note("getOutput"));
        QObject::connect(p, &S::sendSetSuperResolutionModeSignal, noteInt("superRes"));
        QObject::connect(p, &S::sendGetSuperResolutionModeSignal, note("getSuperRes"));
        QObject::connect(p, &S::sendSetThermalRawTypeSignal, noteInt("rawType"));
        QObject::connect(p, &S::sendGetThermalRawTypeSignal, note("getRawType"));
    }

    // The wait dialog's shows (true) and closes (false), in order.
    QList<bool> waits() const
    {
        QList<bool> out;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus) {
                EXPECT_EQ(c.dialog, page_->waitDialog());
                out << c.shown;
            }
        return out;
    }

    FakeUiPrompts prompts_;
    // A page of its own, hidden, as the page tests want it.
    virtual void openPage()
    {
        page_ = nullptr;
        owner_.reset(new QSettingsDlg);
        page_ = static_cast<S*>(owner_.get());
    }

    std::unique_ptr<QWidget> owner_;  // the page, or the module holding it
    S* page_ = nullptr;
    QStringList requests_;
};

// ---- Refresh ---------------------------------------------------------------------------

TEST_F(GeneralSettingsTest, WithoutCameraTheCameraControlsAreOffAndNothingIsAsked)
{
    page_->setOutputSwitchShowSlot(true);
    page_->refreshDeviceSupport();

    EXPECT_FALSE(page_->crossCursorSwitch()->isEnabled());
    EXPECT_FALSE(page_->crossCursorCombo()->isEnabled());
    EXPECT_FALSE(page_->imageFlipCombo()->isEnabled());
    EXPECT_FALSE(page_->outputRow()->isEnabled());
    EXPECT_TRUE(page_->superResolutionRow()->isHidden());
    EXPECT_TRUE(page_->rawTypeRow()->isHidden());
    // The folder row works without a camera.
    EXPECT_TRUE(page_->snapshotPathEdit()->isEnabled());
    EXPECT_TRUE(requests_.isEmpty());
}

struct RefreshCase {
    const char* name;
    int superRes;  // the camera's capabilities
    int rawType;
    bool outputShown;  // the Advanced Settings entry unlocked
    QStringList reads;
};

class RefreshTest : public GeneralSettingsTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTest, ShowsTheCamerasRowsAndReadsThemInOrder)
{
    const RefreshCase& c = GetParam();
    SIMCAM_DeviceProfile profile;
    SIMCAM_GetDeviceProfile(0, &profile);
    profile.supportSuperRes = c.superRes;
    profile.supportRawDataType = c.rawType;
    SIMCAM_SetDeviceProfile(0, &profile);
    open();
    page_->setOutputSwitchShowSlot(c.outputShown);
    requests_.clear();

    page_->refreshDeviceSupport();

    EXPECT_TRUE(page_->crossCursorSwitch()->isEnabled());
    EXPECT_TRUE(page_->crossCursorCombo()->isEnabled());
    EXPECT_TRUE(page_->imageFlipCombo()->isEnabled());
    EXPECT_TRUE(page_->outputRow()->isEnabled());
    EXPECT_EQ(page_->superResolutionRow()->isHidden(), c.superRes == 0);
    EXPECT_EQ(page_->rawTypeRow()->isHidden(), c.rawType == 0);
    EXPECT_EQ(page_->outputRow()->isHidden(), !c.outputShown);
    EXPECT_EQ(requests_, c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefreshTest,
    ::testing::Values(RefreshCase{"plain", 0, 0, false, {"getFlip", "getCross"}},
                      RefreshCase{"superRes", 1, 0, false, {"getFlip", "getCross", "getSuperRes"}},
                      RefreshCase{"rawAndOutput", 0, 1, true, {"getFlip", "getCross", "getOutput", "getRawType"}},
                      RefreshCase{
                          "all", 1, 1, true, {"getFlip", "getCross", "getOutput", "getSuperRes", "getRawType"}}),
    CaseName());

TEST_F(GeneralSettingsTest, ShowingTheOutputRowReadsTheModeOnlyOnAShownPageWithACamera)
{
    open();
    page_->setOutputSwitchShowSlot(true);  // the page is not shown yet
    EXPECT_TRUE(requests_.isEmpty());
    page_->show();
    page_->setOutputSwitchShowSlot(false);
    page_->setOutputSwitchShowSlot(true);
    EXPECT_EQ(requests_, QStringList({"getOutput"}));
    EXPECT_TRUE(page_->outputRow()->isVisible());
}

// ---- Snapshot folder -------------------------------------------------------------------

struct PathCase {
    const char* name;
    int length;  // of the chosen folder; 0 when the picker is cancelled
    bool saved;
};

class SnapshotPathTest : public GeneralSettingsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SnapshotPathTest, SavesAFolderOfAtMostAHundredCharacters)
{
    const PathCase& c = GetParam();
    const QString before = page_->snapshotPathEdit()->text();
    // The picker gives a folder that is there.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString chosen;
    if (c.length > 0) {
        chosen = QString(dir.path() + "/snap").leftJustified(c.length, 'x');
        ASSERT_TRUE(QDir().mkpath(chosen));
    }
    prompts_.picks.enqueue(chosen);

    emit page_->snapshotPathEdit()->sendSelBtnClickedSignals();

    const FakeUiPrompts::Call pick = prompts_.last(Kind::PickExistingDirectory);
    EXPECT_EQ(pick.parent, page_);
    EXPECT_EQ(pick.text, before);  // the picker starts at the shown folder
    if (c.saved) {
        EXPECT_EQ(page_->snapshotPathEdit()->text(), chosen);
        EXPECT_EQ(configText("ManualSnapshotPath"), chosen);
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList({"Save succeed"}));
        EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
        return;
    }
    EXPECT_EQ(page_->snapshotPathEdit()->text(), before);
    EXPECT_EQ(configText("ManualSnapshotPath"), QString());
    EXPECT_EQ(configText("ManualRecordPath"), QString());
    if (c.length == 0) {
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        return;
    }
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList({"Snapshot Path Too Long"}));
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 3);
    EXPECT_EQ(prompts_.last(Kind::Toast).msec, 1000);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SnapshotPathTest,
                         ::testing::Values(PathCase{"hundred", 100, true}, PathCase{"hundredAndOne", 101, false},
                                           PathCase{"cancelled", 0, false}),
                         CaseName());

// The cause a write into a refused folder gives in the table below.
int gCause = 0;
int givenCause(const QString&)
{
    return gCause;
}
bool refuseAll(const QString&)
{
    return false;
}

// A folder the picker gives that takes no snapshots is refused with the
// check the start makes: why, in words, in a message that stays, and the
// stored folder kept.
TEST_F(GeneralSettingsTest, APickedFolderThatTakesNoFilesIsRefusedWithWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stored = dir.path() + "/stored";
    ASSERT_TRUE(QDir().mkpath(stored));
    setConfig("ManualSnapshotPath", stored);
    openPage();
    {
        QFile file(dir.path() + "/file");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/ro"));
    const struct {
        const char* name;
        QString folder;
        bool refuse;  // a file created in the folder fails with `cause`
        int cause;
    } cases[] = {
        {"read-only disk", dir.path() + "/ro", true, EROFS},
        {"no write permission", dir.path() + "/ro", true, EACCES},
        {"full disk", dir.path() + "/ro", true, ENOSPC},
        {"a file", dir.path() + "/file", false, ENOTDIR},
        {"missing, below a file", dir.path() + "/file/snap", false, ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gCause = c.cause;
        FolderCheck::setWriteProbe(c.refuse ? &refuseAll : nullptr);
        FolderCheck::setCauseProbe(c.refuse ? &givenCause : nullptr);
        prompts_.clear();
        prompts_.picks.enqueue(c.folder);
        emit page_->snapshotPathEdit()->sendSelBtnClickedSignals();
        FolderCheck::setWriteProbe(nullptr);
        FolderCheck::setCauseProbe(nullptr);
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{QString("Snapshots cannot be saved in %1. %2 Snapshots still go to %3.")
                                  .arg(c.folder, WriteFailure::cause(c.cause), stored)});
        EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "a message that stays, not a toast";
        EXPECT_EQ(page_->snapshotPathEdit()->text(), stored);
        EXPECT_EQ(configText("ManualSnapshotPath"), stored);
    }
}

// A folder standing in place of Config.ini for the life of the object.
class ConfigFileBlocked {
public:
    ConfigFileBlocked() : path_(AppPaths::get().configFile())
    {
        QFile::remove(path_);
        EXPECT_TRUE(QDir().mkdir(path_));
    }
    ~ConfigFileBlocked() { EXPECT_TRUE(QDir().rmdir(path_)); }

private:
    QString path_;
};

struct SaveCase {
    const char* name;
    bool blocked;  // a folder in place of Config.ini
    const char* toast;
};

class SnapshotSaveTest : public GeneralSettingsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SnapshotSaveTest, TheToastSaysWhetherConfigIniTookTheFolder)
{
    const SaveCase& c = GetParam();
    QString stored;
    {
        std::unique_ptr<ConfigFileBlocked> blocked(c.blocked ? new ConfigFileBlocked : nullptr);
        prompts_.picks.enqueue("/snap/chosen");
        emit page_->snapshotPathEdit()->sendSelBtnClickedSignals();
    }
    if (*c.toast) {
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList({c.toast}));
        EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    } else {
        EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "a failure stays until read";
        ASSERT_EQ(prompts_.count(Kind::Notice), 1);
        EXPECT_TRUE(prompts_.last(Kind::Notice).text.startsWith("Save failed\n"));
    }
    // What the next start reads.
    QFile file(AppPaths::get().configFile());
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    EXPECT_EQ(text.contains("ManualSnapshotPath=/snap/chosen"), !c.blocked) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ConfigIni, SnapshotSaveTest,
                         ::testing::Values(SaveCase{"written", false, "Save succeed"},
                                           SaveCase{"folderInPlaceOfTheFile", true, ""}),
                         CaseName());

// After "Save failed" the field, the folder the snapshots go to and what the
// next start reads are one folder: the stored one.
TEST_F(GeneralSettingsTest, RefusedFolderLeavesFieldProgramAndFileOnTheStoredFolder)
{
    const QString stored = GetManualSnapshotPath();
    {
        ConfigFileBlocked blocked;
        prompts_.picks.enqueue("/snap/chosen");
        emit page_->snapshotPathEdit()->sendSelBtnClickedSignals();
        EXPECT_EQ(page_->snapshotPathEdit()->text(), stored);
        EXPECT_EQ(GetManualSnapshotPath(), stored);
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList({"Save failed\nThe snapshot folder could not be stored in Config.ini. " +
                               WriteFailure::cause(EISDIR) + " Snapshots still go to " + stored + "."}));
    }
    // Nor does a later write of another key bring the refused folder back.
    ASSERT_TRUE(ConfigManager::getInstance().setValue(ConfigManager::kGroup, "SaveRules", GetSaveRules()));
    EXPECT_EQ(GetManualSnapshotPath(), stored);
    QFile file(AppPaths::get().configFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("SaveRules=")) << text.toStdString();
    EXPECT_FALSE(text.contains("/snap/chosen")) << text.toStdString();
}

// The store failing at the snapshot folder, or only at the record folder
// written beside it: one message that stays names the key that failed and
// what the folders are; a stored snapshot folder is said to be stored.
struct FolderNotStoredRow {
    const char* site;
    // The rename that fails: each store renames its scratch copy and then
    // Config.ini; 2 the snapshot folder's store, 4 the record folder's.
    int failingRename;
    bool snapshotStored;
    const char* notice;  // %1 the snapshot folder before, %2 the record folder, %3 the cause
};

std::ostream& operator<<(std::ostream& os, const FolderNotStoredRow& r)
{
    return os << r.site;
}

const FolderNotStoredRow kFolderRows[] = {
    {"ManualSnapshotPath__QSettingsDlg", 2, false,
     "Save failed\nThe snapshot folder could not be stored in Config.ini. %3 Snapshots still go to %1."},
    {"ManualRecordPath__QSettingsDlg", 4, true,
     "The snapshot folder is stored.\nThe record folder could not be stored in Config.ini. %3 Recordings still go to "
     "%2."},
};

class FolderNotStored : public GeneralSettingsTest, public ::testing::WithParamInterface<FolderNotStoredRow> {};

TEST_P(FolderNotStored, TheKeyThatFailedIsToldUntilRead)
{
    const FolderNotStoredRow& r = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString before = page_->snapshotPathEdit()->text();
    const QString chosen = scratch.path() + "/snaps";
    prompts_.picks.enqueue(chosen);
    IoFaults::watch(QFileInfo(AppPaths::get().configFile()).absolutePath());
    IoFaults::failAt(IoFaults::Rename, r.failingRename);
    emit page_->snapshotPathEdit()->sendSelBtnClickedSignals();
    const bool fired = IoFaults::fired();
    IoFaults::stop();
    ASSERT_TRUE(fired);

    EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "no success toast, no toast that goes";
    ASSERT_EQ(prompts_.texts(Kind::Notice), QStringList{QString(r.notice)
                                                            .replace("%1", r.snapshotStored ? chosen : before)
                                                            .replace("%2", GetManualRecordPath())
                                                            .replace("%3", WriteFailure::cause(EIO))});
    EXPECT_EQ(prompts_.last(Kind::Notice).parent, page_);
    EXPECT_EQ(page_->snapshotPathEdit()->text(), r.snapshotStored ? chosen : before);
    EXPECT_EQ(GetManualSnapshotPath(), page_->snapshotPathEdit()->text()) << "the field shows what snapshots use";
    EXPECT_EQ(configText("ManualSnapshotPath"), r.snapshotStored ? chosen : QString());
}

INSTANTIATE_TEST_SUITE_P(StoreRows, FolderNotStored, ::testing::ValuesIn(kFolderRows),
                         storerow::name<FolderNotStoredRow>);

TEST_F(GeneralSettingsTest, SavingTheFolderWritesTheRecordPathAsLoaded)
{
    // Both keys empty at construction: the page shows the default folder and
    // the save fills the record key in with the default too.
    const QString defaultFolder = AppPaths::get().userDataDir();
    EXPECT_EQ(page_->snapshotPathEdit()->text(), defaultFolder);
    setConfig("ManualRecordPath", "/changed/meanwhile");
    prompts_.picks.enqueue("/snap/here");

    emit page_->snapshotPathEdit()->sendSelBtnClickedSignals();

    EXPECT_EQ(configText("ManualSnapshotPath"), "/snap/here");
    EXPECT_EQ(configText("ManualRecordPath"), defaultFolder);
}

TEST_F(GeneralSettingsTest, OpenFolderCreatesItOrTellsItCannot)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString folder = scratch.path() + "/a/b";
    prompts_.picks.enqueue(folder);
    emit page_->snapshotPathEdit()->sendSelBtnClickedSignals();

    page_->openSnapshotPathButton()->click();
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(prompts_.texts(Kind::OpenLocalPath), QStringList({folder}));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);

    // A folder below a plain file cannot be made: the picker refuses one,
    // so the file takes the place of its parent after it was chosen.
    prompts_.picks.enqueue(scratch.path() + "/file/sub");
    emit page_->snapshotPathEdit()->sendSelBtnClickedSignals();
    ASSERT_TRUE(QDir(scratch.path() + "/file").removeRecursively());
    QFile file(scratch.path() + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    prompts_.clear();

    page_->openSnapshotPathButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({"Path open failed"}));
    EXPECT_EQ(prompts_.count(Kind::OpenLocalPath), 0);
}

// ---- Cross cursor and flip -------------------------------------------------------------

// A camera state that refuses a change, the control the user moves, the
// notice and what the control shows afterwards.
struct GuardCase {
    const char* name;
    bool sleeping;
    bool frozen;
    const char* notice;
};

class GuardTest : public GeneralSettingsTest, public ::testing::WithParamInterface<GuardCase> {
protected:
    void SetUp() override
    {
        GeneralSettingsTest::SetUp();
        open();
        // The camera's cursor: on, blue; its flip: mirrored.
        page_->getCrossCursorRetSlot(true, 1, 1);
        page_->getImageFlipModeRetSlot(true, 2);
        requests_.clear();
        if (GetParam().sleeping) {
            ASSERT_TRUE(sdk().SetSleepMode(5));
        }
        sdk().setFrozen(GetParam().frozen);
    }
};

TEST_P(GuardTest, RefusedChangesPutTheControlBackAndSendNothing)
{
    const GuardCase& c = GetParam();

    QTest::mouseClick(page_->crossCursorSwitch(), Qt::LeftButton);
    EXPECT_TRUE(page_->crossCursorSwitch()->isChecked());
    choose(page_->crossCursorCombo(), 2);
    EXPECT_EQ(page_->crossCursorCombo()->currentIndex(), 1);
    choose(page_->imageFlipCombo(), 3);
    EXPECT_EQ(page_->imageFlipCombo()->currentIndex(), 2);

    EXPECT_TRUE(requests_.isEmpty());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({c.notice, c.notice, c.notice}));
}

INSTANTIATE_TEST_SUITE_P(States, GuardTest,
                         ::testing::Values(GuardCase{"sleeping", true, false, "Device is sleeping"},
                                           GuardCase{"frozen", false, true, "Video is freezing."},
                                           GuardCase{"both", true, true, "Device is sleeping"}),
                         CaseName());

TEST_F(GeneralSettingsTest, AColourChosenWhileTheCursorIsOffGoesWithTheNextSwitchOn)
{
    open();
    page_->getCrossCursorRetSlot(true, 0, 0);
    choose(page_->crossCursorCombo(), 2);
    EXPECT_TRUE(requests_.isEmpty());

    QTest::mouseClick(page_->crossCursorSwitch(), Qt::LeftButton);
    choose(page_->crossCursorCombo(), 1);
    QTest::mouseClick(page_->crossCursorSwitch(), Qt::LeftButton);
    EXPECT_EQ(requests_, QStringList({"cross(1,2)", "cross(1,1)", "cross(0,1)"}));
}

TEST_F(GeneralSettingsTest, ReadBacksSetTheControlsWithoutRequests)
{
    open();
    page_->getCrossCursorRetSlot(true, 1, 2);
    EXPECT_TRUE(page_->crossCursorSwitch()->isChecked());
    EXPECT_EQ(page_->crossCursorCombo()->currentIndex(), 2);
    // A failed read leaves what the camera last told.
    page_->getCrossCursorRetSlot(false, 0, 0);
    page_->getImageFlipModeRetSlot(false, 0);
    EXPECT_TRUE(page_->crossCursorSwitch()->isChecked());

    page_->getImageFlipModeRetSlot(true, 3);
    EXPECT_EQ(page_->imageFlipCombo()->currentIndex(), 3);
    // The live overlay follows the camera's flip; nothing goes to the camera.
    EXPECT_EQ(requests_, QStringList({"flipChanged(3)"}));
    EXPECT_EQ(prompts_.calls.size(), 0);
}

TEST_F(GeneralSettingsTest, AConfirmedFlipIsStoredAndARefusedOneIsTakenBack)
{
    open();
    page_->getImageFlipModeRetSlot(true, 1);
    requests_.clear();

    choose(page_->imageFlipCombo(), 2);
    EXPECT_EQ(requests_, QStringList({"flip(2)"}));
    ASSERT_TRUE(sdk().SetImageFlipMode(2));  // what the worker does
    page_->setImageFlipModeRetSlot(true);
    EXPECT_EQ(requests_, QStringList({"flip(2)", "flipChanged(2)"}));

    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    choose(page_->imageFlipCombo(), 3);
    ASSERT_EQ(SIMCAM_FailNext("SetImageFlipMode", 1, USBSDK_ERR_BUSY), 1);
    ASSERT_FALSE(sdk().SetImageFlipMode(3));
    page_->setImageFlipModeRetSlot(false);
    // The camera kept flip 2, the combo shows it again and says why.
    EXPECT_EQ(page_->imageFlipCombo()->currentIndex(), 2);
    EXPECT_EQ(requests_, QStringList({"flip(2)", "flipChanged(2)", "flip(3)"}));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList({"Failed to set image flip,Error Code:7 (the camera is busy with another procedure)"}));
    EXPECT_EQ(prompts_.last(Kind::Notice).parent, page_);

    // A frozen image puts back the confirmed flip, not the refused one.
    sdk().setFrozen(true);
    choose(page_->imageFlipCombo(), 0);
    EXPECT_EQ(page_->imageFlipCombo()->currentIndex(), 2);
}

// ---- Restart and restore ---------------------------------------------------------------

struct DeviceActionCase {
    const char* name;
    QPushButton* (S::*button)() const;
    void (*answer)(S* page, bool bRet);
    const char* title;
    const char* question;
    const char* request;
    const char* call;  // the camera call the request makes
    const char* failure;
    bool asleepRefused;  // a sleeping camera is refused before the question
    // Shown after the live page was asked to close the camera; empty: the
    // user asked for the camera to go.
    const char* success;
};

const DeviceActionCase kDeviceActions[] = {
    {"restart", &S::restartButton, [](S* page, bool bRet) { page->setRebootDeviceRetSlot(bRet); }, "Restart Device",
     "Repower the device?", "reboot", "Reboot", "Failed to reboot device", false, ""},
    {"restore", &S::restoreButton, [](S* page, bool bRet) { page->setRestoreDeviceRetSlot(bRet, false); },
     "Restore Factory Set", "Restore factory set?", "restore", "FactoryDefault", "Failed to restore device", true,
     "Factory settings restored, please connect the device again"},
};

class DeviceActionTest : public GeneralSettingsTest, public ::testing::WithParamInterface<DeviceActionCase> {
protected:
    void press() { (page_->*GetParam().button)()->click(); }
    void answer(bool bRet) { GetParam().answer(page_, bRet); }
};

TEST_P(DeviceActionTest, WithoutCameraTellsItIsNotConnected)
{
    press();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({"Device is not connect."}));
    EXPECT_EQ(prompts_.count(Kind::Question), 0);
    EXPECT_TRUE(requests_.isEmpty());
}

TEST_P(DeviceActionTest, ASleepingCamera)
{
    const DeviceActionCase& c = GetParam();
    open();
    ASSERT_TRUE(sdk().SetSleepMode(5));
    prompts_.answers.enqueue(false);
    press();
    if (c.asleepRefused) {
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({"Device is sleeping"}));
        EXPECT_EQ(prompts_.count(Kind::Question), 0);
    } else {
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        EXPECT_EQ(prompts_.count(Kind::Question), 1);
    }
    EXPECT_TRUE(requests_.isEmpty());
}

TEST_P(DeviceActionTest, CancelledSendsNothing)
{
    const DeviceActionCase& c = GetParam();
    open();
    prompts_.answers.enqueue(false);
    press();
    const FakeUiPrompts::Call q = prompts_.last(Kind::Question);
    EXPECT_EQ(q.title, c.title);
    EXPECT_EQ(q.text, c.question);
    EXPECT_EQ(q.parent, page_);
    EXPECT_TRUE(requests_.isEmpty());
    EXPECT_TRUE(waits().isEmpty());
}

TEST_P(DeviceActionTest, AcceptedWaitsForTheAnswer)
{
    const DeviceActionCase& c = GetParam();
    open();
    prompts_.answers << true << true;
    press();
    EXPECT_EQ(requests_, QStringList({c.request}));
    EXPECT_EQ(waits(), QList<bool>({true}));

    keepRefusal(c.call, USBSDK_ERR_BUSY);
    answer(false);
    EXPECT_EQ(waits(), QList<bool>({true, false}));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({c.failure + QString(kBusy)}));
    EXPECT_EQ(requests_, QStringList({c.request}));

    press();
    prompts_.clear();
    QStringList order;
    QObject::connect(page_, &S::ReconnectDeviceSignals, [&] { order << "reconnect"; });
    answer(true);
    order << prompts_.texts(Kind::Notice);
    // The live page closes the camera, then the page says what happened.
    EXPECT_EQ(requests_, QStringList({c.request, c.request, "reconnect"}));
    EXPECT_EQ(waits(), QList<bool>({false}));
    QStringList expected{"reconnect"};
    if (*c.success) expected << c.success;
    EXPECT_EQ(order, expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, DeviceActionTest, ::testing::ValuesIn(kDeviceActions), CaseName());

// A reset the camera took but could not save lasts only until the camera
// restarts: what took and what was not saved, and the camera is not closed.
TEST_F(GeneralSettingsTest, RestoreTheCameraCouldNotSaveSaysWhatTookAndWhy)
{
    open();
    prompts_.answers << true;
    page_->restoreButton()->click();
    ASSERT_EQ(requests_, QStringList({"restore"}));

    keepRefusal("SaveDevImageParam", USBSDK_ERR_BUSY);
    page_->setRestoreDeviceRetSlot(false, true);

    EXPECT_EQ(waits(), QList<bool>({true, false}));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList({"The camera went back to its factory settings, but could not save them" + QString(kBusy) +
                           "\nThey last only until the camera restarts."}));
    // Not closed: the page reads what the camera holds now.
    EXPECT_EQ(requests_, QStringList({"restore", "getFlip", "getCross", "getSuperRes", "getRawType"}));
}

// ---- Output interface ------------------------------------------------------------------

// The checked output radio's mode; -1 for none.
int checkedOutput(const QSettingsDlg& page)
{
    for (int m = 0; m < S::OutputModeCount; ++m)
        if (page.outputRadio(m)->isChecked()) return m;
    return -1;
}

TEST_F(GeneralSettingsTest, OutputRadiosAskBeforeSwitching)
{
    open();
    page_->setOutputSwitchShowSlot(true);
    page_->setGetOutputModeRetSlot(true, S::MIPIOutput);
    EXPECT_EQ(checkedOutput(*page_), S::MIPIOutput);

    // Each radio asks and sends its own mode, the active one too.
    for (int m : {S::BTOutput, S::MIPIOutput, S::USBOutput, S::UVCOutput}) {
        prompts_.answers.enqueue(true);
        page_->outputRadio(m)->click();
    }
    EXPECT_EQ(requests_, QStringList({"output(0)", "output(1)", "output(2)", "output(3)"}));
    const QString confirm = "Please confirm whether to switch the output mode";
    EXPECT_EQ(prompts_.texts(Kind::Question), QStringList({confirm, confirm, confirm, confirm}));
    EXPECT_EQ(waits(), QList<bool>({true, true, true, true}));

    // Cancelled: the camera's mode is checked again.
    requests_.clear();
    prompts_.answers.enqueue(false);
    page_->outputRadio(S::BTOutput)->click();
    EXPECT_EQ(checkedOutput(*page_), S::MIPIOutput);
    EXPECT_TRUE(requests_.isEmpty());
}

TEST_F(GeneralSettingsTest, OutputSwitchAnswers)
{
    open();
    page_->setGetOutputModeRetSlot(true, S::USBOutput);
    prompts_.answers << true << true;

    page_->outputRadio(S::BTOutput)->click();
    keepRefusal("SetOutputMode", USBSDK_ERR_BUSY);
    page_->setOutputModeSwitchRetSlot(false);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({"Output Mode Switch Failed" + QString(kBusy)}));
    EXPECT_EQ(checkedOutput(*page_), S::USBOutput);

    page_->outputRadio(S::UVCOutput)->click();
    prompts_.clear();
    page_->setOutputModeSwitchRetSlot(true);
    EXPECT_EQ(waits(), QList<bool>({false}));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList({"Switching successful, device will automatically reboot soon"}));
    EXPECT_EQ(requests_.last(), "reconnect");
}

TEST_F(GeneralSettingsTest, AModeOutsideTheFourIsAFailedRead)
{
    page_->setGetOutputModeRetSlot(true, S::BTOutput);
    keepRefusal("GetOutputMode", USBSDK_ERR_BUSY);
    const struct {
        bool bRet;
        int nMode;
        QString notice;
    } answers[] = {{true, 4, "Failed to get Output Mode"},
                   {true, -1, "Failed to get Output Mode"},
                   {false, 2, "The output mode could not be read" + QString(kBusy)}};
    for (const auto& answer : answers) {
        prompts_.clear();
        page_->setGetOutputModeRetSlot(answer.bRet, answer.nMode);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({answer.notice}));
        EXPECT_EQ(checkedOutput(*page_), S::BTOutput);
    }
    // The stored mode stayed BT: a cancel checks BT again.
    prompts_.answers.enqueue(false);
    page_->outputRadio(S::USBOutput)->click();
    EXPECT_EQ(checkedOutput(*page_), S::BTOutput);
}

TEST_F(GeneralSettingsTest, BeforeAnyReadACancelChecksUvc)
{
    prompts_.answers.enqueue(false);
    page_->outputRadio(S::MIPIOutput)->click();
    EXPECT_EQ(checkedOutput(*page_), S::UVCOutput);
}

// ---- Super resolution and raw data type --------------------------------------------------

TEST_F(GeneralSettingsTest, SuperResolutionAsksAndSendsTheClickedMode)
{
    page_->setGetSuperResolutionModeRetSlot(true, 0);
    EXPECT_EQ(checkedOf(page_->superResolutionOpen(), page_->superResolutionClose()), "Close");

    prompts_.answers.enqueue(true);
    page_->superResolutionOpen()->click();
    const FakeUiPrompts::Call q = prompts_.last(Kind::Question);
    EXPECT_EQ(q.title, "Super Resolution");
    EXPECT_EQ(q.text, "Switch super resolution mode?\r\nDevice will automatically reboot");
    EXPECT_EQ(requests_, QStringList({"superRes(1)"}));
    EXPECT_EQ(waits(), QList<bool>({true}));

    prompts_.clear();
    QStringList order;
    QObject::connect(page_, &S::ReconnectDeviceSignals, [&] { order << "reconnect"; });
    page_->setSuperResolutionModeRetSlot(true);
    order << prompts_.texts(Kind::Notice);
    EXPECT_EQ(waits(), QList<bool>({false}));
    EXPECT_EQ(order, QStringList({"reconnect", "Switching successful, device will automatically reboot soon"}));

    // The active mode asks too.
    prompts_.answers.enqueue(true);
    page_->superResolutionOpen()->click();
    EXPECT_EQ(requests_.last(), "superRes(1)");
}

TEST_F(GeneralSettingsTest, SuperResolutionCancelPutsTheOtherRadioBack)
{
    page_->setGetSuperResolutionModeRetSlot(true, 1);
    prompts_.answers.enqueue(false);
    page_->superResolutionClose()->click();
    EXPECT_EQ(checkedOf(page_->superResolutionOpen(), page_->superResolutionClose()), "Open");
    EXPECT_TRUE(requests_.isEmpty());
    EXPECT_TRUE(waits().isEmpty());
}

// What the radios showed before the click, the click, and what they show
// after the camera refused the switch: the state before the click.
struct RefusalCase {
    const char* name;
    int read;  // the camera's value read before; -1 none read
    bool clickSecond;
    const char* expected;
};

class SuperResolutionRefusalTest : public GeneralSettingsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SuperResolutionRefusalTest, ARefusedSwitchShowsThePreviousState)
{
    const RefusalCase& c = GetParam();
    if (c.read >= 0) page_->setGetSuperResolutionModeRetSlot(true, c.read);
    prompts_.answers.enqueue(true);
    (c.clickSecond ? page_->superResolutionClose() : page_->superResolutionOpen())->click();

    keepRefusal("SetDeviceSuperResMode", USBSDK_ERR_BUSY);
    page_->setSuperResolutionModeRetSlot(false);

    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({"Failed to switch super resolution mode." + QString(kBusy)}));
    EXPECT_EQ(checkedOf(page_->superResolutionOpen(), page_->superResolutionClose()), c.expected);
    EXPECT_EQ(waits(), QList<bool>({true, false}));
    EXPECT_FALSE(requests_.contains("reconnect"));
}

INSTANTIATE_TEST_SUITE_P(States, SuperResolutionRefusalTest,
                         ::testing::Values(RefusalCase{"closedToOpen", 0, false, "Close"},
                                           RefusalCase{"openToClosed", 1, true, "Open"},
                                           RefusalCase{"noneToOpen", -1, false, "none"},
                                           RefusalCase{"noneToClosed", -1, true, "none"}),
                         CaseName());

TEST_F(GeneralSettingsTest, SuperResolutionReadFailureTells)
{
    keepRefusal("GetDeviceSuperResMode", USBSDK_ERR_BUSY);
    page_->setGetSuperResolutionModeRetSlot(false, 1);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList({"The super resolution mode could not be read" + QString(kBusy)}));
    EXPECT_EQ(checkedOf(page_->superResolutionOpen(), page_->superResolutionClose()), "none");
}

class RawTypeRefusalTest : public GeneralSettingsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RawTypeRefusalTest, ARefusedTypeShowsThePreviousChoice)
{
    const RefusalCase& c = GetParam();
    if (c.read >= 0) page_->getThermalRawTypeRetSlot(true, c.read);
    (c.clickSecond ? page_->temperatureRadio() : page_->grayScaleRadio())->click();

    keepRefusal("SetThermalRawDataType", USBSDK_ERR_BUSY);
    page_->setThermalRawTypeRetSlot(false);

    // A message that stays, not a toast.
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList({"Failed to switch the temperature matrix type" + QString(kBusy)}));
    EXPECT_EQ(checkedOf(page_->grayScaleRadio(), page_->temperatureRadio()), c.expected);
    EXPECT_EQ(waits(), QList<bool>({true, false}));
}

INSTANTIATE_TEST_SUITE_P(States, RawTypeRefusalTest,
                         ::testing::Values(RefusalCase{"grayToTemperature", 0, true, "Gray Scale"},
                                           RefusalCase{"temperatureToGray", 1, false, "Temperature"},
                                           RefusalCase{"noneToGray", -1, false, "none"},
                                           RefusalCase{"noneToTemperature", -1, true, "none"}),
                         CaseName());

TEST_F(GeneralSettingsTest, RawTypeIsSentAtOnceAndATakenTypeIsTheNextPrevious)
{
    // No question and no camera test.
    page_->temperatureRadio()->click();
    EXPECT_EQ(requests_, QStringList({"rawType(1)"}));
    EXPECT_EQ(prompts_.count(Kind::Question), 0);
    page_->setThermalRawTypeRetSlot(true);
    EXPECT_EQ(waits(), QList<bool>({true, false}));
    EXPECT_EQ(prompts_.count(Kind::Toast) + prompts_.count(Kind::Notice), 0);

    page_->grayScaleRadio()->click();
    EXPECT_EQ(requests_, QStringList({"rawType(1)", "rawType(0)"}));
    page_->setThermalRawTypeRetSlot(false);
    EXPECT_EQ(checkedOf(page_->grayScaleRadio(), page_->temperatureRadio()), "Temperature");

    prompts_.clear();
    keepRefusal("GetThermalRawDataType", USBSDK_ERR_BUSY);
    page_->getThermalRawTypeRetSlot(false, 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList({"The temperature matrix type could not be read" + QString(kBusy)}));
    EXPECT_EQ(checkedOf(page_->grayScaleRadio(), page_->temperatureRadio()), "Temperature");
}

// ---- Language --------------------------------------------------------------------------

TEST_F(GeneralSettingsTest, ALanguageChangeSetsEveryTextAgain)
{
    TaggingTranslator tagging;
    QCoreApplication::installTranslator(&tagging);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page_, &change);
    QStringList labels;
    for (QLabel* label : page_->rowLabels()) labels << label->text();
    QStringList items;
    for (QComboBox* combo : {page_->crossCursorCombo(), page_->imageFlipCombo()})
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    const QStringList buttons = {page_->restartButton()->text(),          page_->restoreButton()->text(),
                                 page_->superResolutionOpen()->text(),    page_->superResolutionClose()->text(),
                                 page_->grayScaleRadio()->text(),         page_->temperatureRadio()->text(),
                                 page_->outputRadio(S::UVCOutput)->text()};
    QCoreApplication::removeTranslator(&tagging);
    QCoreApplication::sendEvent(page_, &change);

    const QString c = "QSettingsDlg|";
    EXPECT_EQ(labels, QStringList({c + "Save Path", c + "CrossCursor", c + "ImageFlip", c + "Super Resolution",
                                   c + "Restart Device", c + "Restore Factory Set", c + "Temperature Matrix",
                                   c + "Output mode switch"}));
    EXPECT_EQ(items, QStringList({c + "Green", c + "Blue", c + "Red", c + "Default", c + "Vertical", c + "Horizontal",
                                  c + "AllFlip"}));
    // The interface names stay as they are.
    EXPECT_EQ(buttons, QStringList({c + "Restart", c + "Restore", c + "Open", c + "Close", c + "Gray Scale",
                                    c + "Temperature", "UVC"}));
    // Back to the source texts once the translator is gone.
    EXPECT_EQ(page_->rowLabels().first()->text(), "Save Path");
}

}  // namespace

// ---- With the device-command worker ----------------------------------------------------

namespace {

// The page wired to a device-command worker on a thread of its own, as the
// live page wires it through the panel.
class GeneralSettingsWorkerTest : public GeneralSettingsTest {
protected:
    void SetUp() override
    {
        GeneralSettingsTest::SetUp();
        worker_ = new QDevCommExec;
        sync_ = new WorkerSync;
        worker_->moveToThread(&thread_);
        sync_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        QObject::connect(&thread_, &QThread::finished, sync_, &QObject::deleteLater);
        QSettingModule::connectWorker(module(), worker_);
        thread_.start();
    }

    void TearDown() override
    {
        thread_.quit();
        thread_.wait();
        GeneralSettingsTest::TearDown();
    }

    // The page as the program holds it: inside the settings module, whose
    // wiring to the worker is the program's own.
    void openPage() override
    {
        page_ = nullptr;
        owner_.reset(new QSettingModule);
        page_ = module()->panel()->settingsPage();
    }
    QSettingModule* module() const { return static_cast<QSettingModule*>(owner_.get()); }

    // A fresh camera set up by `before`, the page showing what it holds
    // with the output row, and nothing told or asked so far.
    void startFresh(const std::function<void()>& before)
    {
        SIMCAM_Reset();
        open();
        before();
        page_->setOutputSwitchShowSlot(true);
        page_->refreshDeviceSupport();
        drain();
        ASSERT_EQ(prompts_.count(Kind::Notice), 0);
        prompts_.clear();
        requests_.clear();
    }

    // Lets the worker run every request sent so far, then hands its answers
    // to the page.
    void drain()
    {
        sync_->waitForWorker();
        QCoreApplication::sendPostedEvents();
    }

    QThread thread_;
    QDevCommExec* worker_ = nullptr;  // deleted on thread_'s finished
    WorkerSync* sync_ = nullptr;      // deleted on thread_'s finished
};

TEST_F(GeneralSettingsWorkerTest, ARefreshShowsTheCamerasSettings)
{
    open();
    ASSERT_TRUE(sdk().SetImageFlipMode(3));
    ASSERT_TRUE(USBSDK_SetCrossCursorParams(1, 2));
    ASSERT_TRUE(USBSDK_SetThermalRawDataType(1));

    page_->refreshDeviceSupport();
    drain();

    EXPECT_EQ(page_->imageFlipCombo()->currentIndex(), 3);
    EXPECT_TRUE(page_->crossCursorSwitch()->isChecked());
    EXPECT_EQ(page_->crossCursorCombo()->currentIndex(), 2);
    // A switch of super resolution would restart the camera: the factory
    // mode is read.
    EXPECT_EQ(checkedOf(page_->superResolutionOpen(), page_->superResolutionClose()), "Close");
    EXPECT_EQ(checkedOf(page_->grayScaleRadio(), page_->temperatureRadio()), "Temperature");
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

TEST_F(GeneralSettingsWorkerTest, AFlipReachesTheCameraAndARefusedOneIsTakenBack)
{
    open();
    page_->refreshDeviceSupport();
    drain();
    requests_.clear();

    choose(page_->imageFlipCombo(), 2);
    drain();
    EXPECT_EQ(simValue("flip"), 2);
    EXPECT_EQ(requests_, QStringList({"flip(2)", "flipChanged(2)"}));

    SIMCAM_FailNext("SetImageFlipMode", 1, 0);
    choose(page_->imageFlipCombo(), 1);
    drain();
    EXPECT_EQ(simValue("flip"), 2);
    EXPECT_EQ(page_->imageFlipCombo()->currentIndex(), 2);

    // The cursor follows the switch with the colour of the combo.
    choose(page_->crossCursorCombo(), 1);
    QTest::mouseClick(page_->crossCursorSwitch(), Qt::LeftButton);
    drain();
    EXPECT_EQ(simValue("crossCursor"), 1);
    EXPECT_EQ(simValue("crossColour"), 1);
}

TEST_F(GeneralSettingsWorkerTest, ARawTypeTheCameraRefusesIsTakenBack)
{
    open();
    page_->refreshDeviceSupport();
    drain();
    ASSERT_EQ(checkedOf(page_->grayScaleRadio(), page_->temperatureRadio()), "Gray Scale");

    SIMCAM_FailNext("SetThermalRawDataType", 1, 0);
    page_->temperatureRadio()->click();
    drain();
    EXPECT_EQ(simValue("rawType"), 0);
    EXPECT_EQ(checkedOf(page_->grayScaleRadio(), page_->temperatureRadio()), "Gray Scale");

    page_->temperatureRadio()->click();
    drain();
    EXPECT_EQ(simValue("rawType"), 1);
    EXPECT_EQ(checkedOf(page_->grayScaleRadio(), page_->temperatureRadio()), "Temperature");
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_TRUE(
        prompts_.last(Kind::Notice).text.startsWith("Failed to switch the temperature matrix type,Error Code:14"))
        << prompts_.last(Kind::Notice).text.toStdString();
}

// ---- Refusals told through the camera door ---------------------------------------------

// The camera's value of a state key, read through the simulated camera.
int camera(const char* key)
{
    return int(simValue(key));
}

// One site of the refusal table: the camera call refused with each code,
// what the camera holds before, the user's action, the failure the notice
// names, and what the page shows afterwards against the camera.
struct SettingsRow {
    const char* site;
    const char* call;
    std::vector<int> codes;
    const char* failure;
    const char* hint;                             // a line after the code; empty: none
    std::function<void()> before;                 // sets the camera up, before the page reads it
    std::function<void(S&, FakeUiPrompts&)> act;  // the user's action
    std::function<void(S&)> agrees;               // the page shows what the camera holds
};

const SettingsRow kSettingsRows[] = {
    {"SetCrossCursorParams__setShowCrosslineSlot__QSettingModule",
     "SetCrossCursorParams",
     {8, 13},
     "Failed to set the cross cursor",
     "",
     [] { ASSERT_TRUE(USBSDK_SetCrossCursorParams(1, 2)); },
     [](S& page, FakeUiPrompts&) { choose(page.crossCursorCombo(), 0); },
     [](S& page) {
         EXPECT_EQ(camera("crossCursor"), 1);
         EXPECT_EQ(camera("crossColour"), 2);
         EXPECT_TRUE(page.crossCursorSwitch()->isChecked());
         EXPECT_EQ(page.crossCursorCombo()->currentIndex(), 2);
     }},
    {"SetImageFlipMode__setImageFlipModeSlot__QSettingModule",
     "SetImageFlipMode",
     {7, 13},
     "Failed to set image flip",
     "",
     // Set behind the facade's back: the cache learns it from the page's read.
     [] { ASSERT_TRUE(USBSDK_SetImageFlipMode(3)); },
     [](S& page, FakeUiPrompts&) { choose(page.imageFlipCombo(), 1); },
     [](S& page) {
         EXPECT_EQ(camera("flip"), 3);
         EXPECT_EQ(page.imageFlipCombo()->currentIndex(), 3);
         EXPECT_EQ(sdk().getFlipMode(), 3);
     }},
    {"Reboot__setRebootDeviceSlot__QSettingModule",
     "Reboot",
     {9, 13},
     "Failed to reboot device",
     "",
     [] {},
     [](S& page, FakeUiPrompts& prompts) {
         prompts.answers.enqueue(true);
         page.restartButton()->click();
     },
     [](S&) { EXPECT_TRUE(sdk().Connect()) << "the camera runs on"; }},
    {"FactoryDefault__setRestoreDeviceSlot__QSettingModule",
     "FactoryDefault",
     {7, 13},
     "Failed to restore device",
     "",
     [] {
         ASSERT_TRUE(USBSDK_SetImageFlipMode(2));
         ASSERT_TRUE(USBSDK_SetCrossCursorParams(1, 1));
         ASSERT_TRUE(USBSDK_SetColor(6));
     },
     [](S& page, FakeUiPrompts& prompts) {
         prompts.answers.enqueue(true);
         page.restoreButton()->click();
     },
     [](S& page) {
         EXPECT_EQ(camera("flip"), 2);
         EXPECT_EQ(camera("palette"), 6);
         EXPECT_EQ(page.imageFlipCombo()->currentIndex(), 2);
         EXPECT_TRUE(page.crossCursorSwitch()->isChecked());
         EXPECT_EQ(page.crossCursorCombo()->currentIndex(), 1);
     }},
    // The reset took, the save did not: the camera runs on the factory
    // settings until it restarts, and the page shows them.
    {"SaveDevImageParam__setRestoreDeviceSlot__QSettingModule",
     "SaveDevImageParam",
     {8, 5},
     "The camera went back to its factory settings, but could not save them",
     "They last only until the camera restarts.",
     [] {
         ASSERT_TRUE(USBSDK_SetImageFlipMode(2));
         ASSERT_TRUE(USBSDK_SetCrossCursorParams(1, 1));
     },
     [](S& page, FakeUiPrompts& prompts) {
         prompts.answers.enqueue(true);
         page.restoreButton()->click();
     },
     [](S& page) {
         EXPECT_EQ(camera("flip"), 0);
         EXPECT_EQ(camera("crossCursor"), 0);
         EXPECT_EQ(page.imageFlipCombo()->currentIndex(), 0);
         EXPECT_EQ(sdk().getFlipMode(), 0);
         EXPECT_FALSE(page.crossCursorSwitch()->isChecked());
     }},
    {"SetOutputMode__setOutputModeSwitchSlot__QSettingModule",
     "SetOutputMode",
     {7, 13},
     "Output Mode Switch Failed",
     "",
     [] { ASSERT_TRUE(USBSDK_SetOutputMode(S::UVCOutput)); },
     [](S& page, FakeUiPrompts& prompts) {
         prompts.answers.enqueue(true);
         page.outputRadio(S::USBOutput)->click();
     },
     [](S& page) {
         EXPECT_EQ(camera("outputMode"), S::UVCOutput);
         EXPECT_TRUE(page.outputRadio(S::UVCOutput)->isChecked());
         EXPECT_FALSE(page.outputRadio(S::USBOutput)->isChecked());
     }},
    {"SetDeviceSuperResMode__setSuperResolutionModeSlot__QSettingModule",
     "SetDeviceSuperResMode",
     {8, 13},
     "Failed to switch super resolution mode.",
     "",
     [] {},
     [](S& page, FakeUiPrompts& prompts) {
         prompts.answers.enqueue(true);
         page.superResolutionOpen()->click();
     },
     [](S& page) {
         EXPECT_EQ(camera("superRes"), 0);
         EXPECT_EQ(checkedOf(page.superResolutionOpen(), page.superResolutionClose()), "Close");
     }},
    {"SetThermalRawDataType__setThermalRawTypeSlot__QSettingModule",
     "SetThermalRawDataType",
     {9, 13},
     "Failed to switch the temperature matrix type",
     "",
     [] {},
     [](S& page, FakeUiPrompts&) { page.temperatureRadio()->click(); },
     [](S& page) {
         EXPECT_EQ(camera("rawType"), 0);
         EXPECT_EQ(checkedOf(page.grayScaleRadio(), page.temperatureRadio()), "Gray Scale");
     }},
};

// A row prints as its site.
void PrintTo(const SettingsRow& row, std::ostream* os)
{
    *os << row.site;
}

class SettingsRefusal : public GeneralSettingsWorkerTest, public ::testing::WithParamInterface<SettingsRow> {};

TEST_P(SettingsRefusal, TellsTheCodeAndShowsWhatTheCameraHolds)
{
    const SettingsRow& row = GetParam();
    for (const int code : row.codes) {
        SCOPED_TRACE(code);
        ASSERT_NO_FATAL_FAILURE(startFresh(row.before));

        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, code), 1);
        row.act(*page_, prompts_);
        // The answer, and the reads it may ask for.
        drain();
        drain();

        ASSERT_TRUE(refusalnotice::toldOnce(prompts_, row.failure, code));
        const QString text = prompts_.last(Kind::Notice).text;
        if (*row.hint) {
            EXPECT_TRUE(text.endsWith(QString("\n") + row.hint)) << text.toStdString();
        }
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, page_);
        EXPECT_FALSE(requests_.contains("reconnect")) << "the camera is not let go";
        if (!waits().isEmpty()) {
            EXPECT_FALSE(waits().last()) << "the wait dialog is closed";
        }
        row.agrees(*page_);

        // The page still answers: the next read shows the camera again.
        prompts_.clear();
        page_->refreshDeviceSupport();
        drain();
        row.agrees(*page_);
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        sdk().Close();
    }
}

INSTANTIATE_TEST_SUITE_P(DoorRows, SettingsRefusal, ::testing::ValuesIn(kSettingsRows), doorrow::name<SettingsRow>);

// A camera gone before it saved its reset loses the reset with it: told as
// a disconnect of the restore, once, with nothing said to have taken.
TEST_F(GeneralSettingsWorkerTest, RestoreWhoseSaveFindsTheCameraGoneIsADisconnect)
{
    open();
    page_->refreshDeviceSupport();
    drain();
    prompts_.clear();
    ASSERT_EQ(SIMCAM_FailNext("SaveDevImageParam", 1, USBSDK_ERR_DISCONNECTED), 1);
    prompts_.answers.enqueue(true);
    page_->restoreButton()->click();
    drain();
    drain();

    ASSERT_TRUE(refusalnotice::toldOnce(prompts_, "Failed to restore device", USBSDK_ERR_DISCONNECTED));
    EXPECT_EQ(prompts_.last(Kind::Notice).text,
              CameraRefusal::describe("Failed to restore device", USBSDK_ERR_DISCONNECTED));
}

// A refused setting is read back; when that read fails too, both are told
// in one message, the read naming what could not be read. A camera that is
// gone is told once, by the refusal. The control shows what the camera last
// told either way.
struct ReadBackRow {
    const char* name;
    int settingsRow;  // of kSettingsRows: the call, the action and the check
    const char* read;
    int attempts;  // the worker's tries of the read
    const char* what;
};

void PrintTo(const ReadBackRow& row, std::ostream* os)
{
    *os << row.name;
}

class RefusedReadBack : public GeneralSettingsWorkerTest, public ::testing::WithParamInterface<ReadBackRow> {};

TEST_P(RefusedReadBack, IsToldWithTheRefusalInOneMessage)
{
    const ReadBackRow& r = GetParam();
    const SettingsRow& row = kSettingsRows[r.settingsRow];
    const struct {
        int set;
        int read;
    } codes[] = {{USBSDK_ERR_BUSY, USBSDK_ERR_DEVICE_FAILED},
                 {USBSDK_ERR_TIMEOUT, USBSDK_ERR_DISCONNECTED},
                 {USBSDK_ERR_DISCONNECTED, USBSDK_ERR_DISCONNECTED}};
    for (const auto& c : codes) {
        SCOPED_TRACE(std::to_string(c.set) + "/" + std::to_string(c.read));
        prompts_.clear();
        ASSERT_NO_FATAL_FAILURE(startFresh(row.before));

        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, c.set), 1);
        ASSERT_EQ(SIMCAM_FailNext(r.read, r.attempts, c.read), 1);
        row.act(*page_, prompts_);
        drain();
        drain();

        QString told = CameraRefusal::describe(row.failure, c.set);
        if (!CameraRefusal::isDisconnect(c.set)) told += "\n" + CameraRefusal::unread(r.what, c.read);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{told});
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        row.agrees(*page_);
        sdk().Close();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedReadBack,
    ::testing::Values(ReadBackRow{"crossCursor", 0, "GetCrossCursorParams", 3, "The cross cursor"},
                      ReadBackRow{"flip", 1, "GetImageFlipMode", 3, "The image flip"},
                      ReadBackRow{"outputMode", 5, "GetOutputMode", 1, "The output mode"},
                      ReadBackRow{"superResolution", 6, "GetDeviceSuperResMode", 1, "The super resolution mode"},
                      ReadBackRow{"rawType", 7, "GetThermalRawDataType", 1, "The temperature matrix type"}),
    CaseName());

// A refused flip leaves the facade's flip, which the bad-pixel mapping and
// the snapshots read, on the camera's flip, whatever it is: the cache is
// never taken back to "Default".
TEST_F(GeneralSettingsWorkerTest, ARefusedFlipKeepsTheCamerasFlipForThePictureAndTheCombo)
{
    for (const int held : {1, 2, 3}) {
        SCOPED_TRACE(held);
        open();
        ASSERT_TRUE(sdk().SetImageFlipMode(held));
        page_->refreshDeviceSupport();
        drain();
        for (const int asked : {0, 1, 2, 3}) {
            if (asked == held) continue;
            SCOPED_TRACE(asked);
            prompts_.clear();
            requests_.clear();
            ASSERT_EQ(SIMCAM_FailNext("SetImageFlipMode", 1, USBSDK_ERR_TIMEOUT), 1);
            choose(page_->imageFlipCombo(), asked);
            drain();
            EXPECT_EQ(camera("flip"), held);
            EXPECT_EQ(sdk().getFlipMode(), held);
            EXPECT_EQ(page_->imageFlipCombo()->currentIndex(), held);
            // The overlay was never told of another flip.
            EXPECT_EQ(requests_, QStringList({QString("flip(%1)").arg(asked)}));
            EXPECT_EQ(prompts_.count(Kind::Notice), 1);
        }
        sdk().Close();
    }
}

// The connect sequence reads the flip; a read that fails is no answer: the
// facade keeps the flip it had and the page does not move.
TEST_F(GeneralSettingsWorkerTest, AFailedFlipReadAtConnectIsNoFlip)
{
    open();
    ASSERT_TRUE(sdk().SetImageFlipMode(2));
    page_->refreshDeviceSupport();
    drain();
    sdk().Close();
    requests_.clear();

    // All three tries of the read fail.
    ASSERT_EQ(SIMCAM_FailNext("GetImageFlipMode", 3, USBSDK_ERR_TIMEOUT), 1);
    const USBSDK_DeviceInfo device = simcamera::firstDevice();
    QDevCommExec* worker = worker_;
    QMetaObject::invokeMethod(worker, [worker, device] { worker->setDevConnectSlot(device); });
    drain();
    ASSERT_TRUE(sdk().Connect());
    EXPECT_EQ(sdk().getFlipMode(), 2);
    EXPECT_EQ(page_->imageFlipCombo()->currentIndex(), 2);
    EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
}

// Right after an unplug every change is refused; a burst of them (the
// arrow keys over a combo) is told once, and the controls show what the
// camera held.
struct BurstCase {
    const char* name;
    QComboBox* (S::*combo)() const;
    int shown;  // what the combo shows before, from the camera
};

class BurstAfterUnplugTest : public GeneralSettingsWorkerTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstAfterUnplugTest, IsToldOnce)
{
    const BurstCase& c = GetParam();
    open();
    ASSERT_TRUE(USBSDK_SetImageFlipMode(c.shown));
    ASSERT_TRUE(USBSDK_SetCrossCursorParams(1, c.shown));
    page_->refreshDeviceSupport();
    drain();
    QComboBox* combo = (page_->*c.combo)();
    ASSERT_EQ(combo->currentIndex(), c.shown);
    prompts_.clear();

    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    drain();

    const QStringList notices = prompts_.texts(Kind::Notice);
    ASSERT_EQ(notices.size(), 1) << notices.join(" | ").toStdString();
    EXPECT_TRUE(notices.first().contains(",Error Code:13 (the camera is not connected)\n"))
        << notices.first().toStdString();
    EXPECT_EQ(combo->currentIndex(), c.shown);
    EXPECT_EQ(sdk().getFlipMode(), 2);
}

INSTANTIATE_TEST_SUITE_P(Controls, BurstAfterUnplugTest,
                         ::testing::Values(BurstCase{"flip", &S::imageFlipCombo, 2},
                                           BurstCase{"crossColour", &S::crossCursorCombo, 2}),
                         CaseName());

}  // namespace
