// The firmware update worker over the simulated camera on the manual clock:
// the single flashes, and the combined package flashed from a private
// scratch folder with the wait for the camera between its two burns.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CrashRow.h"
#include "FirmwarePackageWriter.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "WriterRow.h"
#include "simcam.h"
#include "core/AppPaths.h"
#include "core/UnfinishedFiles.h"
#include "settings/FirmwarePackage.h"
#include "settings/UpdateExec.h"

using firmwaretest::Entry;

namespace {

// Lists every entry under root as relative paths, files and folders alike, so a leftover empty
// folder also makes a test fail.
QStringList below(const QString& root)
{
    return firmwaretest::below(root, QDir::AllEntries);
}

std::string result(bool ok, int a, int b = 0)
{
    // Renders a result as one comparable string; result(true, 0) gives "(1, 0, 0)", because
    // std::to_string of a bool prints 1 or 0 and b defaults to 0.
    return "(" + std::to_string(ok) + ", " + std::to_string(a) + ", " + std::to_string(b) + ")";
}

// A combined result: ok, steps, the camera's error and the failure.
std::string result(bool ok, int steps, int err, UpdateExec::Failure failure)
{
    // The failure's enum value is appended after a space, so two results that differ only in why
    // they failed still compare unequal.
    return result(ok, steps, err) + " " + std::to_string(int(failure));
}

// The combined flow answers once per burn: steps 0 after the first burn, then steps 1 after the
// second.
const std::string kFirstBurnt = result(true, 0, 0, UpdateExec::NoFailure);
const std::string kBothBurnt = result(true, 1, 0, UpdateExec::NoFailure);

// Only these two camera calls count as flashes; flashes() filters the call log down to them.
const QStringList kFlashes{"UpdateMainProgram", "Update3014Program"};

// A scratch folder holding the folder the update unpacks in ("tmp", in place
// of the program's cache folder), the system temporary folder ("sys", TMPDIR
// points there) and the folder of the package ("pkg"); the worker with a
// sleep that moves the simulated camera's manual clock, and its results
// recorded.
class UpdateExecTest : public ::testing::Test {
protected:
    // Each test starts from a freshly reset simulated camera on the manual clock, so time only
    // moves when the worker's sleep advances it.
    void SetUp() override
    {
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_TRUE(simcamera::openFirst());
        // The three folders live inside scratch_, so the QTemporaryDir removes them all when the
        // fixture is destroyed.
        ASSERT_TRUE(QDir(scratch_.path()).mkpath("tmp") && QDir(scratch_.path()).mkpath("sys") &&
                    QDir(scratch_.path()).mkpath("pkg"));
        tmp_ = scratch_.filePath("tmp");
        sys_ = scratch_.filePath("sys");
        pkg_ = scratch_.filePath("pkg");
        // The worker unpacks under tmp_ instead of its default folder; TearDown restores the
        // default by passing an empty string.
        UpdateExec::setScratchFolder(tmp_);
        // Whether TMPDIR was set is kept apart from its value, so TearDown can either restore it
        // or unset it rather than leave an empty variable behind.
        hadTmp_ = qEnvironmentVariableIsSet("TMPDIR");
        oldTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(sys_));
        // Proves Qt reads the redirected TMPDIR; without this, the empty checks on sys_ would not
        // cover the system's temporary folder.
        ASSERT_EQ(QDir::tempPath(), sys_);

        // Every wait the worker makes is recorded and advances the simulated clock by the same
        // amount, so reboot polls run instantly.
        exec_.setSleep([this](int ms) {
            sleeps_.push_back(ms);
            SIMCAM_AdvanceTime(ms);
        });
        // The int reason arrives from the signal and is cast back to the enum, so it is printed
        // the same way as in the expected strings.
        QObject::connect(&exec_, &UpdateExec::Send_Combined_Update_Ret, [this](bool ok, int steps, int err, int why) {
            combined_.push_back(result(ok, steps, err, UpdateExec::Failure(why)));
        });
        // Both single flashes write to one list, since each single test calls only one of them.
        QObject::connect(&exec_, &UpdateExec::Send_MainProgram_Update_Ret,
                         [this](bool ok, int err) { single_.push_back(result(ok, err)); });
        QObject::connect(&exec_, &UpdateExec::Send_USB_Update_Ret,
                         [this](bool ok, int err) { single_.push_back(result(ok, err)); });
        // Clears the calls made while opening the camera in SetUp, so flashes() and call counts
        // see only what the test itself triggers.
        SIMCAM_ClearCallLog();
    }
    void TearDown() override
    {
        UpdateExec::setScratchFolder(QString());
        if (hadTmp_) {
            qputenv("TMPDIR", oldTmp_);
        } else {
            qunsetenv("TMPDIR");
        }
        SIMCAM_Reset();
    }

    // The package "pkg.bin" in the package folder.
    QString package(const QVector<Entry>& entries, const QString& mark = "KV")
    {
        // Every package is written to the same name, which is why the tests expect "pkg.bin" to be
        // the only file left in pkg_.
        const QString path = pkg_ + "/pkg.bin";
        EXPECT_TRUE(firmwaretest::writePackage(path, entries, mark));
        return path;
    }
    // The logged flash calls, each "Name(path=...)".
    QStringList flashes() const { return imagepages::cameraCalls(kFlashes); }

    QTemporaryDir scratch_;
    QString tmp_;
    QString sys_;
    QString pkg_;
    bool hadTmp_ = false;
    QByteArray oldTmp_;
    UpdateExec exec_;
    std::vector<int> sleeps_;
    std::vector<std::string> combined_;
    std::vector<std::string> single_;
};

// The commands burn main.bin and then usb.img; the order of the lines sets the order of the
// flashes, main program first.
const Entry kInstall{"Install.json", firmwaretest::installFile({"burn main.bin 1", "burn usb.img 2"})};
const Entry kMain{"main.bin", "MAIN-PROGRAM"};
const Entry kUsb{"usb.img", "USB-PROGRAM"};

// The path the worker handed the camera, as the call log quotes it, from the
// private folder's extraction root.
QString fromExtraction(const QString& flash)
{
    // The part before this marker is the randomly named folder under tmp_, so only the stable tail
    // is compared; a path without the marker is returned whole.
    const int at = flash.indexOf("/TempExtractDir/");
    // For example, ...tmp/x7Q/TempExtractDir/main.bin") becomes /TempExtractDir/main.bin"), with
    // the closing quote and parenthesis of the log entry kept.
    return at < 0 ? flash : flash.mid(at);
}

TEST_F(UpdateExecTest, CombinedPackageFlashesBothFilesInOrderFromAPrivateFolderAndLeavesNothing)
{
    // setCombinedUpdateSlots runs the whole flow synchronously; both answers have been recorded by
    // the time it returns.
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, (std::vector<std::string>{kFirstBurnt, kBothBurnt}));
    const QStringList calls = flashes();
    ASSERT_EQ(calls.size(), 2) << calls.join("; ").toStdString();
    // The file handed to the camera comes from a folder under tmp_, not from the package's own
    // folder.
    EXPECT_TRUE(calls[0].startsWith("UpdateMainProgram(path=\"" + tmp_ + "/")) << calls[0].toStdString();
    EXPECT_EQ(fromExtraction(calls[0]).toStdString(), "/TempExtractDir/main.bin\")");
    EXPECT_TRUE(calls[1].startsWith("Update3014Program(path=\"" + tmp_ + "/")) << calls[1].toStdString();
    EXPECT_EQ(fromExtraction(calls[1]).toStdString(), "/TempExtractDir/usb.img\")");
    // The camera reboots after the first burn: a first wait, then polls.
    ASSERT_FALSE(sleeps_.empty());
    // After the first burn the worker sleeps 3000 ms before its first poll, then 1000 ms between
    // polls.
    EXPECT_EQ(sleeps_.front(), 3000);
    for (size_t i = 1; i < sleeps_.size(); ++i) EXPECT_EQ(sleeps_[i], 1000);

    // Once the update has finished, the unpacking folder and the system temporary folder are
    // empty, and the package itself is still in place.
    EXPECT_EQ(below(tmp_), QStringList());
    EXPECT_EQ(below(sys_), QStringList()) << "nothing in the system's temporary folder";
    EXPECT_EQ(below(pkg_), QStringList{"pkg.bin"});
}

// The update unpacks beside the program's cache by default, in a folder the
// next start's clean-up removes when a killed update left it.
TEST_F(UpdateExecTest, TheScratchOfAKilledUpdateGoesAtTheNextStart)
{
    // With an empty path the worker falls back to its default, the folder that holds the program's
    // cache file.
    UpdateExec::setScratchFolder(QString());
    const QString cache = QFileInfo(AppPaths::get().tmpBmp()).absolutePath();
    EXPECT_EQ(UpdateExec::scratchFolder(), cache);
    ASSERT_TRUE(QDir().mkpath(cache));
    // The leftover is named with the unfinished-files template, which is the kind of name the
    // start-up clean-up looks for.
    QTemporaryDir left(UnfinishedFiles::temporaryTemplate(cache + "/calidra-firmware"));
    ASSERT_TRUE(left.isValid());
    // Keeps QTemporaryDir from deleting the folder itself, so its disappearance can only come from
    // cleanUnfinished.
    left.setAutoRemove(false);
    ASSERT_TRUE(firmwaretest::writeFile(left.filePath("package.zip"), "PK"));
    // Starts a new run first, so the folder counts as left by an earlier run, as it would be after
    // the program was killed.
    UnfinishedFiles::startNewRun();
    AppPaths::get().cleanUnfinished();
    EXPECT_FALSE(QFileInfo::exists(left.path())) << left.path().toStdString();
}

// The update's crash rows: the process killed just before each file call of
// a combined update in turn (the copy of the package, its unpacking, the
// camera's reads of the files it burns), then the clean-up of the folder it
// unpacks in as at the next start: nothing of the update is left, neither
// there nor in the system's temporary folder, which no start cleans, and the
// package is untouched. The copy and the unpacking share the scratch: each
// site's row runs the update.
CRASH_ROW_FIXTURE(UpdateCrashRow, UpdateExecTest);

// Each run forks a child that is killed at one file call; the check lambda then inspects the
// scratch folder after the clean-up of tmp_ has run.
TEST_P(UpdateCrashRow, KilledAtEachFileCallLeavesNothingOfTheUpdate)
{
    const QString path = package({kInstall, kMain, kUsb});
    // The package's bytes are taken before any run, so a copy or unpack that wrote back into it
    // would be caught.
    const QByteArray bytes = crashrow::contents(path);
    const int runs = crashrow::killedAtEachCall(
        scratch_.path(), [] {},
        [&] {
            // The child exits 0 only if both burns were reported, so a run that reached its kill
            // site is the only way it ends otherwise.
            exec_.setCombinedUpdateSlots(path);
            ::_exit(combined_.size() == 2 && combined_.back() == kBothBurnt ? 0 : 1);
        },
        crashrow::cleaningFolders({tmp_}),
        [&](int, bool) {
            EXPECT_EQ(below(tmp_), QStringList()) << "nothing left where the update unpacks";
            EXPECT_EQ(below(sys_), QStringList()) << "nothing left in the system's temporary folder";
            EXPECT_EQ(below(pkg_), QStringList{"pkg.bin"});
            EXPECT_EQ(crashrow::contents(path), bytes) << "the package is untouched";
        });
    // With two sites and several file calls each, more than four killed runs shows the rows really
    // reached the calls.
    EXPECT_GT(runs, 4);
}

// Each braced site becomes its own row; the update is rerun in full for every site's row.
CRASH_ROWS(UpdateCrashRow, {"QFile__FirmwarePackage__CopyPackageAsZip"}, {"QFile__FirmwarePackage__readEntries"});

// Files placed where an update might write its temporaries, next to the package, must survive byte
// for byte.
TEST_F(UpdateExecTest, FilesWhereTheOldFlowPutItsTemporariesAreUntouched)
{
    const QString path = package({kInstall, kMain, kUsb});
    ASSERT_TRUE(firmwaretest::writeFile(pkg_ + "/pkg.zip", "the user's own zip"));
    ASSERT_TRUE(QDir(pkg_).mkpath("TempExtractDir"));
    ASSERT_TRUE(firmwaretest::writeFile(pkg_ + "/TempExtractDir/notes.txt", "the user's notes"));
    ASSERT_TRUE(firmwaretest::writeFile(pkg_ + "/TempExtractDir/main.bin", "the user's main.bin"));

    exec_.setCombinedUpdateSlots(path);

    EXPECT_EQ(combined_.back(), kBothBurnt);
    EXPECT_EQ(below(pkg_), (QStringList{"TempExtractDir", "TempExtractDir/main.bin", "TempExtractDir/notes.txt",
                                        "pkg.bin", "pkg.zip"}));
    EXPECT_EQ(firmwaretest::readAll(pkg_ + "/pkg.zip"), "the user's own zip");
    EXPECT_EQ(firmwaretest::readAll(pkg_ + "/TempExtractDir/notes.txt"), "the user's notes");
    EXPECT_EQ(firmwaretest::readAll(pkg_ + "/TempExtractDir/main.bin"), "the user's main.bin");
    // No flash path points into the package folder, so the user's main.bin there was never used.
    EXPECT_FALSE(flashes().join(";").contains(pkg_));
}

// data.bin contains "a.bin" and fw/u.img.bak contains "u.img"; only an exact file-name match may
// be burnt, even inside a subfolder.
TEST_F(UpdateExecTest, BurnEntryMatchesTheFileNameBeforeAContainingDecoy)
{
    exec_.setCombinedUpdateSlots(package({{"Install.json", firmwaretest::installFile({"burn a.bin 1", "burn u.img 2"})},
                                          {"data.bin", "DECOY"},
                                          {"fw/u.img.bak", "DECOY"},
                                          {"a.bin", "MAIN"},
                                          {"fw/u.img", "USB"}}));

    EXPECT_EQ(combined_.back(), kBothBurnt);
    const QStringList calls = flashes();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(fromExtraction(calls[0]).toStdString(), "/TempExtractDir/a.bin\")");
    EXPECT_EQ(fromExtraction(calls[1]).toStdString(), "/TempExtractDir/fw/u.img\")");
}

// One refused package: its entries, the mark written at its start, and the failure the worker must
// report.
struct RefusedCase {
    const char* name;
    QVector<Entry> entries;
    const char* mark;
    UpdateExec::Failure why;
};
// gtest prints the row by its name instead of dumping the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedPackage : public UpdateExecTest, public ::testing::WithParamInterface<RefusedCase> {};

// Every refusal is reported as a single failed answer, before any flash is made.
TEST_P(RefusedPackage, FailsBeforeAnythingIsFlashedAndLeavesNothing)
{
    exec_.setCombinedUpdateSlots(package(GetParam().entries, GetParam().mark));

    EXPECT_EQ(combined_, std::vector<std::string>{result(false, 1, 0, GetParam().why)});
    EXPECT_EQ(flashes(), QStringList());
    EXPECT_EQ(below(tmp_), QStringList());
    // The whole scratch folder holds only the fixture's own folders and the package, so nothing
    // was unpacked or escaped anywhere.
    EXPECT_EQ(below(scratch_.path()), (QStringList{"pkg", "pkg/pkg.bin", "sys", "tmp"}));
    // The absolute entry's target must not have been created outside the scratch folder.
    EXPECT_FALSE(QFile::exists("/tmp/calidra-escaped.bin"));
}

// Builds an Install.json entry from the given burn commands.
Entry install(const QStringList& commands)
{
    return {"Install.json", firmwaretest::installFile(commands)};
}

// One byte over what the camera takes in a firmware file.
constexpr qint64 kOverCamera = (qint64(64) << 20) + 1;

// Each row is named by its name field, so a failure points to the case directly; the last row
// totals 2 × 64 MiB + 2 MiB = 130 MiB across its three entries.
INSTANTIATE_TEST_SUITE_P(
    Packages, RefusedPackage,
    ::testing::Values(
        RefusedCase{"plainZip", {kInstall, kMain, kUsb}, "PK", UpdateExec::NotAPackage},
        // From the extraction folder three levels up is the scratch folder.
        RefusedCase{
            "escapingEntry", {kInstall, kMain, kUsb, {"../../../escaped.bin", "X"}}, "KV", UpdateExec::NotAPackage},
        RefusedCase{
            "absoluteEntry", {kInstall, kMain, kUsb, {"/tmp/calidra-escaped.bin", "X"}}, "KV", UpdateExec::NotAPackage},
        RefusedCase{"symlinkEntry", {kInstall, {"main.bin", "/etc/passwd", true}, kUsb}, "KV", UpdateExec::NotAPackage},
        RefusedCase{"noInstallFile", {kMain, kUsb}, "KV", UpdateExec::NoInstallFile},
        RefusedCase{"installNotJson",
                    {{"Install.json", "{\"Commands\": [\"burn main.bin 1\""}, kMain, kUsb},
                    "KV",
                    UpdateExec::MalformedInstall},
        RefusedCase{"oneBurnEntry", {install({"burn main.bin 1"}), kMain, kUsb}, "KV", UpdateExec::MalformedInstall},
        RefusedCase{"firstBurnFileMissing",
                    {install({"burn other.bin 1", "burn usb.img 2"}), kMain, kUsb},
                    "KV",
                    UpdateExec::MissingBurnFile},
        // The main program would go first and leave the camera half updated.
        RefusedCase{"secondBurnFileMissing",
                    {install({"burn main.bin 1", "burn other.img 2"}), kMain, kUsb},
                    "KV",
                    UpdateExec::MissingBurnFile},
        // "n" is in "Install.json" and "main.bin": it names neither.
        RefusedCase{
            "partialName", {install({"burn n 1", "burn usb.img 2"}), kMain, kUsb}, "KV", UpdateExec::MissingBurnFile},
        RefusedCase{"twoContainingTheName",
                    {install({"burn main 1", "burn usb.img 2"}), {"main_a.bin", "A"}, {"main_b.bin", "B"}, kUsb},
                    "KV",
                    UpdateExec::MissingBurnFile},
        RefusedCase{"twoOfTheFileName",
                    {install({"burn main.bin 1", "burn usb.img 2"}), {"a/main.bin", "A"}, {"b/main.bin", "B"}, kUsb},
                    "KV",
                    UpdateExec::MissingBurnFile},
        RefusedCase{"installNamedAsBurnFile",
                    {install({"burn Install.json 1", "burn usb.img 2"}), kMain, kUsb},
                    "KV",
                    UpdateExec::MissingBurnFile},
        RefusedCase{"installNamedInPart",
                    {install({"burn main.bin 1", "burn stall 2"}), kMain, kUsb},
                    "KV",
                    UpdateExec::MissingBurnFile},
        // The camera refuses an empty file: found before the first burn, not
        // after it, with the camera half updated.
        RefusedCase{"secondBurnFileEmpty", {kInstall, kMain, {"usb.img", ""}}, "KV", UpdateExec::EmptyBurnFile},
        RefusedCase{"firstBurnFileEmpty", {kInstall, {"main.bin", ""}, kUsb}, "KV", UpdateExec::EmptyBurnFile},
        RefusedCase{"secondBurnFileOverTheCameraLimit",
                    {kInstall, kMain, {"usb.img", "USB", false, false, kOverCamera}},
                    "KV",
                    UpdateExec::PackageTooLarge},
        // Two programs the camera would each take, and more beside them:
        // refused from the archive's headers, before anything is unpacked.
        RefusedCase{"unpackedOverTheCameraLimit",
                    {kInstall,
                     {"main.bin", "MAIN", false, false, kOverCamera - 1},
                     {"usb.img", "USB", false, false, kOverCamera - 1},
                     {"notes.txt", "N", false, false, qint64(2) << 20}},
                    "KV",
                    UpdateExec::PackageTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateExecTest, PackageFileOverTheLimitIsRefusedBeforeItIsCopied)
{
    // Built by hand instead of with package(), so the file can be grown past the limit without
    // writing its content.
    const QString path = pkg_ + "/pkg.bin";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with the same "KV" mark that package() writes, and the resize below fills
    // the rest with zeros.
    ASSERT_EQ(file.write("KV\x03\x04"), 4);
    // Sparse: the size is what the check reads.
    ASSERT_TRUE(file.resize(FirmwarePackage::Limits().maxPackageBytes + 1));
    file.close();

    exec_.setCombinedUpdateSlots(path);

    // Refusals report steps 1 and camera error 0; nothing is copied to tmp_.
    EXPECT_EQ(combined_, std::vector<std::string>{result(false, 1, 0, UpdateExec::PackageTooLarge)});
    EXPECT_EQ(flashes(), QStringList());
    EXPECT_EQ(below(tmp_), QStringList());
}

TEST_F(UpdateExecTest, NoPackageFileFails)
{
    // A missing package file is reported as NotAPackage.
    exec_.setCombinedUpdateSlots(pkg_ + "/none.bin");
    EXPECT_EQ(combined_, std::vector<std::string>{result(false, 1, 0, UpdateExec::NotAPackage)});
    EXPECT_EQ(below(tmp_), QStringList());
}

TEST_F(UpdateExecTest, FirstBurnVerificationFailureReportsTheCamerasError)
{
    // With the second argument set to 1 the simulated flash fails; the camera's last error then
    // reads 73, as the single-flash tests show.
    SIMCAM_SetUpdateBehaviour(4000, 1, 3000);
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    // The camera's error is passed on, and no second flash is tried.
    EXPECT_EQ(combined_, std::vector<std::string>{result(false, 1, 73, UpdateExec::FirstBurnFailed)});
    EXPECT_EQ(flashes().size(), 1);
    EXPECT_EQ(below(tmp_), QStringList());
}

TEST_F(UpdateExecTest, SecondBurnFailureReportsItsErrorAfterTheFirstStep)
{
    // Only the next Update3014Program call fails, with error 73, so the first burn still succeeds
    // and is reported before the failure.
    SIMCAM_FailNext("Update3014Program", 1, 73);
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, (std::vector<std::string>{kFirstBurnt, result(false, 1, 73, UpdateExec::SecondBurnFailed)}));
    EXPECT_EQ(below(tmp_), QStringList());
}

TEST_F(UpdateExecTest, EarlyPackageFailureReportsNoErrorThoughTheCameraStillHoldsAnOldOne)
{
    SIMCAM_SetUpdateBehaviour(4000, 1, 3000);
    ASSERT_TRUE(firmwaretest::writeFile(pkg_ + "/single.bin", "MAIN"));
    // A failing single flash leaves 73 as the camera's last error, and the next step checks that
    // it does.
    exec_.setMainProgramUpdateSlots(pkg_ + "/single.bin");
    ASSERT_EQ(SIMCAM_GetLastError(), 73);
    // Sets the camera back to succeeding, so only the package can make the combined update fail.
    SIMCAM_SetUpdateBehaviour(4000, 0, 3000);

    // A "PK" mark is refused as not a package, before the camera is asked anything.
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}, "PK"));

    EXPECT_EQ(combined_, std::vector<std::string>{result(false, 1, 0, UpdateExec::NotAPackage)});
    // The reported error is 0 even though the camera still holds 73, so a stale error is never
    // attached to a package failure.
    EXPECT_EQ(SIMCAM_GetLastError(), 73);
}

TEST_F(UpdateExecTest, CameraNotBackWithinTheDefaultWaitsFailsWithoutTheSecondBurn)
{
    // The reboot lasts ten minutes, far longer than the default waits allow.
    SIMCAM_SetUpdateBehaviour(4000, 0, 10 * 60 * 1000);
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, (std::vector<std::string>{kFirstBurnt, result(false, 1, 0, UpdateExec::CameraNotBack)}));
    // The default waits are one 3000 ms sleep followed by 30 polls of 1000 ms each, 33 s in all.
    std::vector<int> expected{3000};
    expected.insert(expected.end(), 30, 1000);
    EXPECT_EQ(sleeps_, expected);
    EXPECT_EQ(flashes().size(), 1);
    // One listing before the first burn (which cameras are there), then the
    // 30 polls.
    EXPECT_EQ(SIMCAM_CountCalls("GetDevInfoList"), 31);
    EXPECT_EQ(below(tmp_), QStringList());
}

TEST_F(UpdateExecTest, InjectedWaitsAreTheOnesSlept)
{
    SIMCAM_SetUpdateBehaviour(4000, 0, 10 * 60 * 1000);
    // The three values are the first wait, the poll interval and the poll count: 500, then three
    // sleeps of 200.
    exec_.setWaits({500, 200, 3});
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(sleeps_, (std::vector<int>{500, 200, 200, 200}));
    EXPECT_EQ(combined_.back(), result(false, 1, 0, UpdateExec::CameraNotBack));
}

TEST_F(UpdateExecTest, CameraBackOnALaterPollGetsTheSecondBurn)
{
    SIMCAM_SetUpdateBehaviour(4000, 0, 6000);
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_.back(), kBothBurnt);
    // Back 200 ms + 6000 ms after the flash: 3000, then four polls miss.
    EXPECT_EQ(sleeps_, (std::vector<int>{3000, 1000, 1000, 1000, 1000}));
}

TEST_F(UpdateExecTest, CameraPulledDuringTheRebootIsNotBackAndGetsNoSecondBurn)
{
    // The sleep is replaced, so the camera can be unplugged right after the first wait, while it
    // is still rebooting.
    exec_.setSleep([this](int ms) {
        sleeps_.push_back(ms);
        SIMCAM_AdvanceTime(ms);
        if (sleeps_.size() == 1) SIMCAM_Unplug(0);  // away, rebooting, and pulled
    });
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, (std::vector<std::string>{kFirstBurnt, result(false, 1, 0, UpdateExec::CameraNotBack)}));
    EXPECT_EQ(flashes().size(), 1);
    EXPECT_EQ(below(tmp_), QStringList());
}

// --- two cameras: the second burn goes to the camera of the first ---------

double simValue(int index, const char* key)
{
    // Stays -1 unless SIMCAM_GetValue writes a value, so a missing key never reads as 0 or 1.
    double v = -1;
    SIMCAM_GetValue(index, key, &v);
    return v;
}

// Two simulated cameras, the second one connected; every sleep of the flow
// notes whether the first camera (which nobody connected) was ever flashed
// or rebooting.
class TwoCameraUpdate : public UpdateExecTest {
protected:
    // Camera 1 is opened by hand from its list entry, making it the connected one while camera 0
    // stays listed but closed.
    void SetUp() override
    {
        UpdateExecTest::SetUp();
        ASSERT_EQ(SIMCAM_SetDeviceCount(2), 1);
        USBSDK_DeviceInfo list[8] = {};
        ASSERT_EQ(USBSDK_GetDevInfoList(list, 8), 2);
        ASSERT_EQ(USBSDK_Open(&list[1]), 1);
        char serial[64] = {};
        ASSERT_EQ(USBSDK_GetSerialNumber(serial, sizeof serial), 1);
        // The serial number confirms the open reached the second simulated camera.
        ASSERT_STREQ(serial, "SIM00000002");
        exec_.setSleep([this](int ms) { sleep(ms); });
        SIMCAM_ClearCallLog();
    }
    // The first camera is checked at both ends of every clock step taken during the flow.
    void sleep(int ms)
    {
        sleeps_.push_back(ms);
        noteFirstCamera();
        SIMCAM_AdvanceTime(ms);
        noteFirstCamera();
        // The callback gets the number of sleeps so far; 1 means just after the first wait, while
        // the burnt camera is rebooting.
        if (afterSleep_) afterSleep_(int(sleeps_.size()));
    }
    void noteFirstCamera()
    {
        // Rebooting, flashing or no longer being present all count as the first camera having been
        // touched.
        if (simValue(0, "rebooting") != 0 || simValue(0, "flashing") != 0 || simValue(0, "present") != 1)
            firstTouched_ = true;
    }
    // After the flow: the last burn's reboot starts 200 ms after it.
    void expectSecondBurnInTheSecondCamera()
    {
        // Advances the 200 ms after the last burn, so the connected camera's reboot is seen to
        // start only if the second burn reached it.
        ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);
        EXPECT_EQ(simValue(1, "rebooting"), 1);
        noteFirstCamera();
        EXPECT_FALSE(firstTouched_);
        // The camera was opened again by its list entry, and only it.
        const QStringList opens = imagepages::cameraCalls({"Open"});
        // Every reopen must use the connected camera's list id as the log shows it; opening camera
        // 0 would fail this.
        for (const QString& open : opens) EXPECT_TRUE(open.contains("id=0x01000002")) << open.toStdString();
    }

    std::function<void(int sleeps)> afterSleep_;
    bool firstTouched_ = false;
};

TEST_F(TwoCameraUpdate, SecondBurnGoesToTheConnectedCameraNotToTheFirstListed)
{
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, (std::vector<std::string>{kFirstBurnt, kBothBurnt}));
    const QStringList calls = flashes();
    ASSERT_EQ(calls.size(), 2) << calls.join("; ").toStdString();
    EXPECT_EQ(fromExtraction(calls[1]).toStdString(), "/TempExtractDir/usb.img\")");
    expectSecondBurnInTheSecondCamera();
    // A single Open is made: the reconnect after the reboot, since the camera was opened in SetUp
    // before the log was cleared.
    EXPECT_EQ(imagepages::cameraCalls({"Open"}).size(), 1);
}

TEST_F(TwoCameraUpdate, SlowRebootIsWaitedForWhileTheOtherCameraStaysListed)
{
    SIMCAM_SetUpdateBehaviour(4000, 0, 6000);
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_.back(), kBothBurnt);
    // Back 200 ms + 6000 ms after the flash: 3000, then four polls miss.
    EXPECT_EQ(sleeps_, (std::vector<int>{3000, 1000, 1000, 1000, 1000}));
    expectSecondBurnInTheSecondCamera();
}

TEST_F(TwoCameraUpdate, CameraPulledDuringItsRebootFailsHalfUpdatedAndTheOtherIsLeftAlone)
{
    afterSleep_ = [](int sleeps) {
        if (sleeps == 1) SIMCAM_Unplug(1);  // away, rebooting, and pulled
    };
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, (std::vector<std::string>{kFirstBurnt, result(false, 1, 0, UpdateExec::CameraNotBack)}));
    EXPECT_EQ(flashes().size(), 1);
    // A camera that never came back is never reopened.
    EXPECT_EQ(imagepages::cameraCalls({"Open"}), QStringList());
    EXPECT_EQ(sleeps_.size(), 31u);
    noteFirstCamera();
    EXPECT_FALSE(firstTouched_);
    // The first camera is never opened in its place.
    EXPECT_EQ(simValue(0, "open"), 0);
    EXPECT_EQ(below(tmp_), QStringList());
}

TEST_F(TwoCameraUpdate, CameraThatOpensOnlyOnALaterTryGetsTheSecondBurn)
{
    afterSleep_ = [](int sleeps) {
        // The first two opens after the reboot fail, so the worker has to retry; three opens in
        // total are expected.
        if (sleeps == 1) SIMCAM_SetOpenSucceedsOnAttempt(3);  // still starting up
    };
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_.back(), kBothBurnt);
    EXPECT_EQ(imagepages::cameraCalls({"Open"}).size(), 3);
    expectSecondBurnInTheSecondCamera();
}

TEST_F(TwoCameraUpdate, LayerThatCannotTellTheCamerasApartIsRefusedBeforeTheFirstBurn)
{
    // The next GetDevInfoSerialNumber call fails with error 6, so the worker cannot tell the
    // listed cameras apart.
    SIMCAM_FailNext("GetDevInfoSerialNumber", -1, 6);  // NOT_SUPPORTED
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, std::vector<std::string>{result(false, 1, 0, UpdateExec::CameraNotTold)});
    EXPECT_EQ(flashes(), QStringList());
    // Refusing the update leaves the connected camera open.
    EXPECT_EQ(simValue(1, "open"), 1);  // still connected, as it was
    EXPECT_EQ(below(tmp_), QStringList());
}

TEST_F(TwoCameraUpdate, TwoCamerasOfOneSerialNumberAreRefusedBeforeTheFirstBurn)
{
    SIMCAM_DeviceProfile p;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &p), 1);
    // Both cameras now report one serial number, so matching by serial cannot pick one out.
    std::strcpy(p.serial, "SIM00000002");
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &p), 1);
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, std::vector<std::string>{result(false, 1, 0, UpdateExec::CameraNotTold)});
    EXPECT_EQ(flashes(), QStringList());
}

TEST_F(UpdateExecTest, LoneCameraOfALayerWithoutListedSerialsIsOpenedAndCheckedAfterItsReboot)
{
    // Same failure as in the two-camera test, but with a single listed camera there is nothing to
    // confuse, so the update proceeds.
    SIMCAM_FailNext("GetDevInfoSerialNumber", -1, 6);  // NOT_SUPPORTED
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_.back(), kBothBurnt);
    EXPECT_EQ(imagepages::cameraCalls({"Open"}).size(), 1);
}

TEST_F(UpdateExecTest, UnreadableSerialNumberIsRefusedBeforeTheFirstBurn)
{
    // The connected camera's serial cannot be read, so the worker could not find it again after
    // the reboot.
    SIMCAM_FailNext("GetSerialNumber", 1, 0);
    exec_.setCombinedUpdateSlots(package({kInstall, kMain, kUsb}));

    EXPECT_EQ(combined_, std::vector<std::string>{result(false, 1, 0, UpdateExec::SerialUnreadable)});
    EXPECT_EQ(flashes(), QStringList());
}

// --- single flashes --------------------------------------------------------

struct SingleCase {
    const char* name;
    // The slot under test, taken as a member pointer and called with the file's path.
    void (UpdateExec::*slot)(QString);
    // The camera call that this slot is expected to log.
    const char* function;
};
void PrintTo(const SingleCase& c, std::ostream* os)
{
    *os << c.name;
}

class SingleFlash : public UpdateExecTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleFlash, SucceedsWithoutError)
{
    ASSERT_TRUE(firmwaretest::writeFile(pkg_ + "/fw.bin", "FIRMWARE"));
    (exec_.*GetParam().slot)(pkg_ + "/fw.bin");

    EXPECT_EQ(single_, std::vector<std::string>{result(true, 0)});
    // A single flash hands the camera the given path as it is, with no copy or unpacking.
    EXPECT_EQ(flashes(), QStringList{QString("%1(path=\"%2/fw.bin\")").arg(GetParam().function, pkg_)});
}

TEST_P(SingleFlash, FailureCarriesTheCamerasLastError)
{
    SIMCAM_SetUpdateBehaviour(4000, 1, 3000);
    ASSERT_TRUE(firmwaretest::writeFile(pkg_ + "/fw.bin", "FIRMWARE"));
    (exec_.*GetParam().slot)(pkg_ + "/fw.bin");

    // The failure carries the camera's last error, 73, in place of 0.
    EXPECT_EQ(single_, std::vector<std::string>{result(false, 73)});
}

// One row for each single-flash slot, each paired with its own camera call.
INSTANTIATE_TEST_SUITE_P(Rows, SingleFlash,
                         ::testing::Values(SingleCase{"main", &UpdateExec::setMainProgramUpdateSlots,
                                                      "UpdateMainProgram"},
                                           SingleCase{"usb", &UpdateExec::setUSBUpdateSlots, "Update3014Program"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
