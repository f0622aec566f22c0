// The live page's rows of the refusal table: each camera call of the
// connection, the palette, sleep, FFC and the video refused by the simulated
// camera with a code, driven through the page as the user does, told once
// with ",Error Code:N" and its reason, the page left as the camera is. And
// what the connection reads: a failed read is told as not read, never taken
// for an answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DoorRow.h"
#include "ConnectedLivePage.h"
#include "FakeUiPrompts.h"
#include "RefusalNotice.h"
#include "SimCamera.h"
#include "VideoSurface.h"
#include "calibration/QImageCorrectModule.h"
#include "core/CameraRefusal.h"
#include "core/CameraType.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "core/widgets/CSlider.h"
#include "core/widgets/QIconTextVBtn.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "settings/QBasicSetting.h"
#include "settings/QImageInfo.h"
#include "settings/QImageInfoExec.h"
#include "settings/QImageInfoModule.h"
#include "settings/QSettingModule.h"
#include "simcam.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QVideoPlay.h"
#include "video/QVideoSceneViewCtrl.h"
#include "video/QVideoWndWidget.h"

namespace {

using Kind = FakeUiPrompts::Kind;
using Page = QVideoPreviewModuleWidget;

using livepagetest::kConnectWaitMs;
using livepagetest::kRemovalWaitMs;
using livepagetest::kWaitMs;
using livepagetest::sdk;
using livepagetest::tx;

double simValue(const char* key)
{
    double v = -1;
    SIMCAM_GetValue(0, key, &v);
    return v;
}

bool selected(QPushButton* button)
{
    return button->styleSheet().startsWith("QPushButton{border: 2px solid #C7DB55;}");
}

// Exactly one notice, told anywhere in it (a removal or a checklist may
// stand around it); no toast.
::testing::AssertionResult toldOnce(const FakeUiPrompts& prompts, const QString& failure, int code)
{
    return refusalnotice::toldOnce(prompts, failure, code, refusalnotice::Where::Anywhere);
}

// The live page on the simulated camera, with the prompts recorded.
class LiveFixture : public ::testing::Test {
public:
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        SIMCAM_Reset();
        page_ = std::make_unique<Page>();
        page_->resize(1006, 686);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    }
    void TearDown() override
    {
        page_.reset();
        SIMCAM_ClearFaults();
        sdk().setFrozen(false);
        sdk().SetSleepMode(4);
        sdk().Close();
    }

    QVector<bool> waitSteps() const
    {
        QVector<bool> steps;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus && c.dialog == page_->loadingDlg()) steps << c.shown;
        return steps;
    }
    // Chooses the first camera as the connection dialog does and waits for
    // the worker's answer.
    void choose(int timeoutMs = kWaitMs)
    {
        const int before = waitSteps().size();
        emit page_->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QVector<bool> steps = waitSteps();
                return steps.size() > before + 1 && !steps.last();
            },
            timeoutMs));
    }
    void connectCamera()
    {
        choose();
        ASSERT_TRUE(page_->isConnected());
        // The connection's reads and the thermal function have answered.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page_->paletteIndex() >= 0 && page_->sidePanel()->isEnabled(); }, kWaitMs));
    }
    VideoSurface* surface() const { return page_->videoWnd()->getVideoWnd(); }
    bool framesFlow() const
    {
        const quint64 before = surface()->framesShown();
        return QTest::qWaitFor([&] { return surface()->framesShown() > before + 2; }, kWaitMs);
    }
    bool noticeCame(int timeoutMs = kWaitMs)
    {
        return QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, timeoutMs);
    }
    QComboBox* imagePalette() const { return page_->imageInfoModule()->panel()->basicPage()->paletteCombo(); }
    QPushButton* paletteButton(const char* name) const
    {
        return page_->newPalettePanel()->findChild<QPushButton*>(name);
    }

    // The image page's Restore Default, clicked, until its one result is
    // told and both workers that carry it (the image page's and the live
    // page's, for the palette) have answered and their answers arrived.
    bool restoreImageDefaults()
    {
        prompts_.clear();
        QImageInfo* panel = page_->imageInfoModule()->panel();
        panel->restoreButton()->click();
        if (!QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) + prompts_.count(Kind::Toast) > 0; }, kWaitMs))
            return false;
        for (QObject* worker : {static_cast<QObject*>(panel->worker()), static_cast<QObject*>(page_->devCommExec())})
            QMetaObject::invokeMethod(worker, [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        return true;
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<Page> page_;
};

// A text of the image page in the language loaded.
QString imageTx(const char* source)
{
    return QCoreApplication::translate("QImageInfo", source);
}

// The first line of a restore of the image defaults that took in part.
QString restoredInPart()
{
    return imageTx("Restore Default took effect in part: the settings below were not restored, all others went back "
                   "to their defaults");
}

struct LiveRow {
    std::string site;
    std::vector<int> codes;
    // Runs the refusal of code through the page and checks what follows.
    std::function<void(LiveFixture&, int code)> run;
};

void PrintTo(const LiveRow& row, std::ostream* os)
{
    *os << row.site;
}

class LiveDoor : public LiveFixture, public ::testing::WithParamInterface<LiveRow> {};

// The camera on white hot (0, not its first palette); a refused palette
// leaves the camera, the buttons, the colour bar and the image page's choice
// on it.
void expectPaletteStays(LiveFixture& t, int code)
{
    Page* page = t.page_.get();
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to set the palette"), code));
    EXPECT_EQ(simValue("palette"), 0);
    EXPECT_EQ(page->paletteIndex(), 0);
    EXPECT_EQ(page->colorBarIndex(), Page::colorBarIndexOf(0));
    EXPECT_EQ(t.imagePalette()->currentData().toInt(), 0);
    EXPECT_TRUE(selected(t.paletteButton("newWhiteHotBtn")));
    EXPECT_FALSE(selected(t.paletteButton("newAuroraBtn")));
}

void paletteRow(LiveFixture& t, int code)
{
    t.connectCamera();
    ASSERT_NE(simValue("palette"), 0);
    t.paletteButton("newWhiteHotBtn")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.page_->paletteIndex() == 0; }, kWaitMs));
    ASSERT_EQ(simValue("palette"), 0);
    t.prompts_.clear();

    // The palette button.
    SIMCAM_FailNext("SetColor", 1, code);
    t.paletteButton("newAuroraBtn")->click();
    ASSERT_TRUE(t.noticeCame());
    QApplication::processEvents();
    expectPaletteStays(t, code);

    // The image page's palette choice.
    t.prompts_.clear();
    QComboBox* combo = t.imagePalette();
    const int aurora = combo->findData(19);
    ASSERT_GE(aurora, 0);
    SIMCAM_FailNext("SetColor", 1, code);
    combo->setCurrentIndex(aurora);
    emit combo->activated(aurora);
    ASSERT_TRUE(t.noticeCame());
    QApplication::processEvents();
    expectPaletteStays(t, code);

    // The page still answers: the next palette is taken.
    t.paletteButton("newAuroraBtn")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.page_->paletteIndex() == 19; }, kWaitMs));
    EXPECT_EQ(t.imagePalette()->currentData().toInt(), 19);
}

void ffcRow(LiveFixture& t, int code)
{
    t.connectCamera();
    t.prompts_.clear();
    SIMCAM_FailNext("ShutterCorrect", 1, code);
    t.page_->ffcButton()->click();
    ASSERT_TRUE(t.noticeCame());
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to FFC"), code));
    EXPECT_EQ(USBSDK_GetShutterStatus(), 0) << "no correction runs";
    EXPECT_TRUE(t.page_->isConnected());

    t.prompts_.clear();
    t.page_->ffcButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.prompts_.count(Kind::Toast) == 1; }, kWaitMs));
    EXPECT_EQ(t.prompts_.last(Kind::Toast).text, tx("Operate succeed"));
}

void sleepRow(LiveFixture& t, int code)
{
    t.connectCamera();
    QPushButton* standby = t.page_->standbyButton();
    QSignalSpy result(t.page_->devCommExec(), &QDevCommExec::sendSleepModeRetSignal);
    t.prompts_.clear();

    // Awake, the sleep request refused: the camera, the flag and the button stay awake.
    SIMCAM_FailNext("SetSleepMode", 1, code);
    QTest::mouseClick(standby, Qt::LeftButton);
    ASSERT_TRUE(t.noticeCame());
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to enter sleep mode"), code));
    EXPECT_EQ(simValue("sleeping"), 0);
    EXPECT_FALSE(sdk().isSleeping());
    EXPECT_EQ(standby->objectName(), "DisStandByBtn");
    EXPECT_TRUE(t.page_->zoomSlider()->isEnabled());

    // Asleep, the wake refused: everything stays asleep.
    t.prompts_.clear();
    QTest::mouseClick(standby, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return standby->objectName() == "StandByBtn"; }, kWaitMs));
    SIMCAM_FailNext("SetSleepMode", 1, code);
    QTest::mouseClick(standby, Qt::LeftButton);
    ASSERT_TRUE(t.noticeCame());
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to leave sleep mode"), code));
    EXPECT_EQ(simValue("sleeping"), 1);
    EXPECT_TRUE(sdk().isSleeping());
    EXPECT_EQ(standby->objectName(), "StandByBtn");
    EXPECT_FALSE(t.page_->zoomSlider()->isEnabled());

    // The page still answers: it wakes.
    QTest::mouseClick(standby, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return standby->objectName() == "DisStandByBtn"; }, kWaitMs));
    EXPECT_EQ(simValue("sleeping"), 0);
}

void disconnectRow(LiveFixture& t, int code)
{
    t.connectCamera();
    QSignalSpy result(t.page_->devCommExec(), &QDevCommExec::sendDevDisconnectRetSignal);
    t.prompts_.clear();
    SIMCAM_FailNext("Close", 1, code);
    t.prompts_.answers.enqueue(true);
    QTest::mouseClick(t.page_->connectButton(), Qt::LeftButton);
    ASSERT_TRUE(t.noticeCame());
    ASSERT_EQ(result.count(), 1);
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to disconnect the camera"), code));
    // The camera was not let go: the page stays connected with it.
    EXPECT_EQ(USBSDK_Connect(), 1);
    EXPECT_TRUE(t.page_->isConnected());
    EXPECT_EQ(t.page_->connectButton()->objectName(), "ConnectBtn");
    EXPECT_TRUE(t.framesFlow());

    // The page still answers: the next disconnection goes through.
    t.prompts_.clear();
    t.prompts_.answers.enqueue(true);
    QTest::mouseClick(t.page_->connectButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.page_->isConnected(); }, kWaitMs));
    EXPECT_EQ(USBSDK_Connect(), 0);
    EXPECT_EQ(t.prompts_.count(Kind::Notice), 0);
}

void wakeAfterOpenRow(LiveFixture& t, int code)
{
    SIMCAM_FailNext("SetSleepMode", 1, code);
    t.choose();
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to wake the camera after connecting"), code));
    // The connection goes on with the camera as the open left it: awake.
    EXPECT_TRUE(t.page_->isConnected());
    EXPECT_EQ(USBSDK_Connect(), 1);
    EXPECT_EQ(simValue("sleeping"), 0);
    EXPECT_EQ(t.page_->standbyButton()->objectName(), "DisStandByBtn");
    EXPECT_TRUE(t.framesFlow());
}

void openRow(LiveFixture& t, int code)
{
    SIMCAM_FailNext("Open", 5, code);
    t.choose(kConnectWaitMs);
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to connect the camera"), code));
    EXPECT_TRUE(t.prompts_.texts(Kind::Notice).value(0).endsWith(Page::connectCheckText())) << "what to check follows";
    EXPECT_FALSE(t.page_->isConnected());
    EXPECT_EQ(USBSDK_Connect(), 0);
    EXPECT_EQ(simValue("open"), 0);
    EXPECT_TRUE(t.page_->loginDialog()->isVisible()) << "the dialog is offered again";
    t.page_->loginDialog()->hide();

    // The page still answers: the next connection goes through.
    t.prompts_.clear();
    t.connectCamera();
    EXPECT_EQ(t.prompts_.count(Kind::Notice), 0);
}

void unconfirmedCloseRow(LiveFixture& t, int code)
{
    ASSERT_EQ(SIMCAM_SetConnectConfirms(0), 1);
    SIMCAM_FailNext("Close", 1, code);
    t.choose();
    const QStringList notices = t.prompts_.texts(Kind::Notice);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(Page::connectFailedText())) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(CameraRefusal::describe(tx("Failed to close the camera"), code)))
        << notices[0].toStdString();
    EXPECT_FALSE(t.page_->isConnected());
    EXPECT_EQ(USBSDK_Connect(), 0);
    EXPECT_EQ(simValue("open"), 1) << "the camera layer still holds it, as the notice says";
    ASSERT_EQ(SIMCAM_SetConnectConfirms(1), 1);
    t.page_->loginDialog()->hide();
}

// Removal (the camera unplugged) and the reconnect after a restart: the page
// goes back to "not connected" even when the close is refused, and says so.
void pageCloseRow(LiveFixture& t, int code)
{
    Page* page = t.page_.get();
    t.connectCamera();
    ASSERT_TRUE(t.framesFlow());
    t.prompts_.clear();
    SIMCAM_FailNext("Close", 1, code);
    if (CameraRefusal::isDisconnect(code)) {
        ASSERT_EQ(SIMCAM_Unplug(0), 1);
        ASSERT_TRUE(t.noticeCame(kRemovalWaitMs));
        const QStringList notices = t.prompts_.texts(Kind::Notice);
        ASSERT_EQ(notices.size(), 1) << notices.join(" | ").toStdString();
        EXPECT_TRUE(notices[0].startsWith(Page::removedCameraText()));
        EXPECT_TRUE(notices[0].contains(CameraRefusal::describe(tx("Failed to close the camera"), code)));
        EXPECT_EQ(USBSDK_Connect(), 0);
        ASSERT_EQ(SIMCAM_Replug(0), 1);
    } else {
        emit page->settingModule()->ReconnectDeviceSignals();
        EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to close the camera"), code));
    }
    EXPECT_FALSE(page->isConnected());
    EXPECT_EQ(page->connectButton()->objectName(), "DisConnectBtn");
    EXPECT_FALSE(page->zoomSlider()->isEnabled());
    EXPECT_FALSE(page->sidePanel()->isEnabled());
    EXPECT_TRUE(page->sceneView()->isHidden());
    QTest::qWait(200);
    EXPECT_EQ(t.prompts_.count(Kind::Notice), 1) << "told once";

    // The page still answers: the camera connects again.
    t.prompts_.clear();
    t.connectCamera();
}

void startPlayRow(LiveFixture& t, int code)
{
    SIMCAM_FailNext("StartRealPlay", 1, code);
    t.choose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.page_->isConnected(); }, kWaitMs));
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to start the video"), code));
    if (!CameraRefusal::isDisconnect(code)) {
        EXPECT_TRUE(
            t.prompts_.texts(Kind::Notice).value(0).contains(tx("The camera is disconnected now: connect it again.")));
    }
    // The page closed the camera it could not show.
    EXPECT_EQ(USBSDK_Connect(), 0);
    EXPECT_EQ(t.page_->connectButton()->objectName(), "DisConnectBtn");
    QTest::qWait(200);
    EXPECT_EQ(t.prompts_.count(Kind::Notice), 1) << "the disconnection adds nothing";

    t.prompts_.clear();
    t.connectCamera();
    EXPECT_TRUE(t.framesFlow());
}

void stopPlayRow(LiveFixture& t, int code)
{
    t.connectCamera();
    ASSERT_TRUE(t.framesFlow());
    t.prompts_.clear();
    SIMCAM_FailNext("StopRealPlay", 1, code);
    emit t.page_->sendVideoStopPlaySignals();
    ASSERT_TRUE(t.noticeCame());
    EXPECT_TRUE(toldOnce(t.prompts_, tx("Failed to stop the video"), code));
    // The camera still sends its frames: the page goes on showing them.
    EXPECT_TRUE(t.page_->isConnected());
    EXPECT_TRUE(t.framesFlow());
}

// The image page's Restore Default with the palette refused: the other
// defaults took, and the one message of the restore says the palette did
// not, with the code; the page stays on the camera's palette.
void restorePaletteRow(LiveFixture& t, int code)
{
    t.connectCamera();
    t.paletteButton("newAuroraBtn")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.page_->paletteIndex() == 19; }, kWaitMs));
    ASSERT_TRUE(USBSDK_SetContrast(20));

    SIMCAM_FailNext("SetColor", 1, code);
    ASSERT_TRUE(t.restoreImageDefaults());
    EXPECT_EQ(t.prompts_.texts(Kind::Notice),
              QStringList{restoredInPart() + "\n" + CameraRefusal::describe(imageTx("Failed to set the palette"), code)});
    EXPECT_EQ(t.prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(simValue("contrast"), 50) << "the rest went back to its defaults";
    EXPECT_EQ(simValue("palette"), 19);
    EXPECT_EQ(t.page_->paletteIndex(), 19);
    EXPECT_EQ(t.imagePalette()->currentData().toInt(), 19);
    EXPECT_TRUE(selected(t.paletteButton("newAuroraBtn")));

    // Taken the next time, and told as the restore's success alone.
    ASSERT_TRUE(t.restoreImageDefaults());
    EXPECT_EQ(t.prompts_.count(Kind::Notice), 0);
    EXPECT_EQ(t.prompts_.texts(Kind::Toast), QStringList{imageTx("Operate succeed")});
    EXPECT_EQ(simValue("palette"), 0);
    EXPECT_EQ(t.page_->paletteIndex(), 0);
    EXPECT_TRUE(selected(t.paletteButton("newWhiteHotBtn")));
}

const LiveRow kRows[] = {
    {"SetColor__setRestoreColorSlot__QVideoPreviewModuleWidget", {7, 13}, restorePaletteRow},
    {"SetColor__setColorrizationSlot__QVideoPreviewModuleWidget", {7, 13}, paletteRow},
    {"ShutterCorrect__setFFCSlot__QVideoPreviewModuleWidget", {8, 13}, ffcRow},
    {"SetSleepMode__setSleepModeSlot__QVideoPreviewModuleWidget", {7, 13}, sleepRow},
    {"Close__setDevDisconnectSlot__QVideoPreviewModuleWidget", {7, 13}, disconnectRow},
    {"SetSleepMode__setDevConnectSlot__QVideoPreviewModuleWidget", {9, 13}, wakeAfterOpenRow},
    {"Open__setDevConnectSlot__QVideoPreviewModuleWidget", {8}, openRow},
    {"Close__setDevConnectSlot__QVideoPreviewModuleWidget", {7}, unconfirmedCloseRow},
    {"Close__QVideoPreviewModuleWidgetConnection", {13, 7}, pageCloseRow},
    {"StartRealPlay__QVideoPlay", {7, 13}, startPlayRow},
    {"StopRealPlay__QVideoPlay", {7, 13}, stopPlayRow},
};

TEST_P(LiveDoor, RefusalIsToldOnceAndThePageFollowsTheCamera)
{
    for (int code : GetParam().codes) {
        SCOPED_TRACE("code " + std::to_string(code));
        TearDown();
        SetUp();
        prompts_.clear();
        GetParam().run(*this, code);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(DoorRows, LiveDoor, ::testing::ValuesIn(kRows), doorrow::name<LiveRow>);

// ---- The image page's Restore Default ----------------------------------------------

class ImageRestore : public LiveFixture {};

// Each write of the restore refused in turn, the palette (carried by the live
// page's worker) among the image values (carried by the image page's): one
// message in one wording, what was not restored with its code under the line
// that says the rest was. Two refused at once share the message; every one
// refused is a restore that failed.
TEST_F(ImageRestore, EachRefusedPartIsToldInOneMessageOfOneWording)
{
    struct Part {
        const char* call;
        const char* failure;  // of the QImageInfo context
    };
    const Part parts[] = {
        {"SetColor", "Failed to set the palette"},
        {"SetDeviceIspMode", "Operate failed"},
        {"SetBrightness", "Failed to set brightness"},
        {"SetContrast", "Failed to set contrast"},
        {"SetSharpness", "Failed to set sharpness"},
        {"SetNoise2D", "Failed to set Noise2D"},
        {"SetNoise3D", "Failed to set Noise3D"},
        {"SetGainAuto", "Failed to set auto gain"},
        {"SetFFCMode", "Failed to set FFC mode"},
        {"SetFFCTime", "Failed to set FFC time"},
        {"SetWideDynamic", "Failed to set wide dynamic"},
        {"SetLocalContrast", "Failed to set local contrast"},
        {"SetGlobalContrast", "Failed to set global contrast"},
    };
    const int code = USBSDK_ERR_BUSY;
    const auto line = [&](const Part& part) { return CameraRefusal::describe(imageTx(part.failure), code); };
    connectCamera();
    ASSERT_TRUE(restoreImageDefaults());
    ASSERT_EQ(prompts_.texts(Kind::Toast), QStringList{imageTx("Operate succeed")});

    for (const Part& part : parts) {
        SCOPED_TRACE(part.call);
        SIMCAM_FailNext(part.call, 1, code);
        ASSERT_TRUE(restoreImageDefaults());
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{restoredInPart() + "\n" + line(part)});
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    }

    // The contrast and the palette, whose answers come from two workers.
    SIMCAM_FailNext("SetContrast", 1, code);
    SIMCAM_FailNext("SetColor", 1, code);
    ASSERT_TRUE(restoreImageDefaults());
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{restoredInPart() + "\n" + line(parts[0]) + "\n" + line(parts[3])});

    // Nothing taken.
    QStringList lines;
    for (const Part& part : parts) {
        SIMCAM_FailNext(part.call, 1, code);
        lines << line(part);
    }
    ASSERT_TRUE(restoreImageDefaults());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{(QStringList{imageTx("Restore Default failed")} + lines).join('\n')});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

// ---- What the connection reads ----------------------------------------------------

class LiveReads : public LiveFixture {};

// A palette read that fails at the connection is told as not read, and the
// page switches nothing on it.
TEST_F(LiveReads, APaletteThatCouldNotBeReadIsToldAsNotRead)
{
    SIMCAM_FailNext("GetColor", -1, USBSDK_ERR_TIMEOUT);
    choose();
    SIMCAM_FailNext("GetColor", 0, 0);
    ASSERT_TRUE(page_->isConnected());
    const QStringList notices = prompts_.texts(Kind::Notice);
    ASSERT_EQ(notices.size(), 1) << notices.join(" | ").toStdString();
    EXPECT_EQ(notices[0], CameraRefusal::unread(tx("The palette"), USBSDK_ERR_TIMEOUT));
    EXPECT_TRUE(notices[0].contains(",Error Code:8"));
    EXPECT_EQ(page_->paletteIndex(), -1) << "no palette taken for an answer";
}

// The identity reads after the open: one the camera does not answer is
// told once as not read, with its code, and the connection goes on.
TEST_F(LiveReads, AnIdentityThatCouldNotBeReadAtTheConnectionIsToldOnce)
{
    const struct {
        const char* call;
        const char* what;
        int code;
    } cases[] = {{"GetSerialNumber", "The camera's serial number", USBSDK_ERR_TIMEOUT},
                 {"GetSoftwareVersion", "The camera's software version", USBSDK_ERR_BUSY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        TearDown();
        SetUp();
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(c.call, 1, c.code), 1);
        choose();
        ASSERT_TRUE(page_->isConnected());
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{CameraRefusal::unread(tx(c.what), c.code)});
        EXPECT_TRUE(framesFlow());
    }
}

// A type query that fails reads 0, as an observation camera's does: the
// temperature controls stay on for a camera that said it measures.
TEST_F(LiveReads, AFailedTypeQueryLeavesTheTemperatureControlsOn)
{
    connectCamera();
    ASSERT_TRUE(page_->sidePanel()->isEnabled());
    SIMCAM_FailNext("GetDeviceType", -1, 0);
    QTest::mouseClick(page_->standbyButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->standbyButton()->objectName() == "StandByBtn"; }, kWaitMs));
    EXPECT_FALSE(page_->sidePanel()->isEnabled());
    QTest::mouseClick(page_->standbyButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->standbyButton()->objectName() == "DisStandByBtn"; }, kWaitMs));
    EXPECT_TRUE(page_->sidePanel()->isEnabled()) << "the temperature controls came back with the camera awake";
    EXPECT_FALSE(page_->scaleColumn()->isHidden());
    SIMCAM_FailNext("GetDeviceType", 0, 0);
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// One unplug is told once: a palette the camera refused because it is gone
// says so, and the removal check that follows adds no second notice.
TEST_F(LiveReads, ARefusalThatSaysTheCameraIsGoneIsNotFollowedByTheRemovalNotice)
{
    connectCamera();
    ASSERT_TRUE(framesFlow());
    prompts_.clear();
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    emit page_->sendSetColorrizationSignal(19);
    ASSERT_TRUE(noticeCame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isConnected(); }, kRemovalWaitMs));
    QTest::qWait(200);
    EXPECT_TRUE(toldOnce(prompts_, tx("Failed to set the palette"), USBSDK_ERR_DISCONNECTED));
    ASSERT_EQ(SIMCAM_Replug(0), 1);
}

// The same for a refusal another page tells (a correction page's collection
// the unplug broke off): the loss is told once, whichever page told it.
TEST_F(LiveReads, AnotherPagesRefusalThatSaysTheCameraIsGoneStandsForTheRemovalNotice)
{
    connectCamera();
    ASSERT_TRUE(framesFlow());
    prompts_.clear();
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    ASSERT_FALSE(DeviceSdkWrapper::getInstance().SFFCCollect());
    QWidget correctionPage;
    CameraRefusal::tell(&correctionPage, "SFFC Collect failed", "SFFCCollect");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isConnected(); }, kRemovalWaitMs));
    QTest::qWait(200);
    EXPECT_TRUE(toldOnce(prompts_, "SFFC Collect failed", CameraRefusal::codeOf("SFFCCollect")));
    EXPECT_TRUE(CameraRefusal::isDisconnect(CameraRefusal::codeOf("SFFCCollect")));
    ASSERT_EQ(SIMCAM_Replug(0), 1);
}

// A procedure that ends on the loss and tells it in words of its own (a
// calibration's "Calibration failed" with the read's code), and a page whose
// action finds no camera before the live page noticed: each is the one
// message of the loss.
TEST_F(LiveReads, AProcedureOrAPageThatFindsTheCameraGoneStandsForTheRemovalNotice)
{
    for (const bool procedure : {true, false}) {
        SCOPED_TRACE(procedure ? "a procedure's own words" : "a page's action without a camera");
        connectCamera();
        ASSERT_TRUE(framesFlow());
        prompts_.clear();
        ASSERT_EQ(SIMCAM_Unplug(0), 1);
        QWidget otherPage;
        const QString told = procedure ? "Calibration failed\n" + CameraRefusal::describe("Progress not read", 13)
                                       : CameraRefusal::noCamera();
        UiPrompts::instance().notice(&otherPage, told);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isConnected(); }, kRemovalWaitMs));
        QTest::qWait(200);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{told}) << "one loss, one message";
        if (!procedure) {
            EXPECT_EQ(told, Page::removedCameraText()) << "told as the loss it is";
        }
        ASSERT_EQ(SIMCAM_Replug(0), 1);
    }
}

// A refusal that says "disconnected" while the camera is still there is not
// the loss: an unplug after it is told as a removal of its own.
TEST_F(LiveReads, AnUnplugAfterADisconnectRefusalOfAPresentCameraIsStillTold)
{
    connectCamera();
    ASSERT_TRUE(framesFlow());
    prompts_.clear();
    SIMCAM_FailNext("SetColor", 1, USBSDK_ERR_DISCONNECTED);
    paletteButton("newAuroraBtn")->click();
    ASSERT_TRUE(noticeCame());
    ASSERT_TRUE(page_->isConnected());
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) == 2; }, kRemovalWaitMs));
    EXPECT_EQ(prompts_.texts(Kind::Notice).last(), Page::removedCameraText());
    EXPECT_FALSE(page_->isConnected());
    ASSERT_EQ(SIMCAM_Replug(0), 1);
}

// ---- The camera's type -------------------------------------------------------------

// A type query that fails answers 0 without an error. CameraType believes a
// 1 at once, asks a 0 again, and keeps the cameras (by serial number) that
// said they measure.
TEST(CameraType, AFailedQueryIsAskedAgainAndAMeasuringCameraIsKept)
{
    struct Row {
        const char* name;
        const char* serial;   // given to the camera; empty: none read
        int type;             // the camera's
        bool seenBefore;      // measured once already, under this serial
        int failures;         // of the next type queries; -1 every one
        bool measures;
    };
    const Row rows[] = {
        {"measuring, answers", "TYPE0001", 1, false, 0, true},
        {"measuring, two queries fail", "TYPE0002", 1, false, 2, true},
        {"measuring, every query fails, never seen", "TYPE0003", 1, false, -1, false},
        {"measuring, every query fails, seen measuring", "TYPE0004", 1, true, -1, true},
        {"observation camera", "TYPE0005", 0, false, 0, false},
        {"no serial read, two fail", "", 1, false, 2, true},
        {"no serial read, three fail", "", 1, false, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SIMCAM_Reset();
        SIMCAM_DeviceProfile profile;
        ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
        std::memset(profile.serial, 0, sizeof profile.serial);
        std::strncpy(profile.serial, *r.serial ? r.serial : "TYPE0000", sizeof profile.serial - 1);
        profile.deviceType = r.type;
        ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
        EXPECT_FALSE(CameraType::measures()) << "no camera";
        EXPECT_FALSE(CameraType::observation()) << "no camera";
        ASSERT_TRUE(simcamera::openFirst());
        char serial[256] = {};
        if (*r.serial) {
            ASSERT_TRUE(sdk().GetSerialNumber(serial));
        }
        if (r.seenBefore) {
            ASSERT_TRUE(CameraType::measures());
        }
        ASSERT_EQ(SIMCAM_FailNext("GetDeviceType", r.failures, 0), 1);
        EXPECT_EQ(CameraType::measures(), r.measures);
        ASSERT_EQ(SIMCAM_FailNext("GetDeviceType", 0, 0), 1);
        EXPECT_EQ(CameraType::observation(), r.type == 0) << "asked again once the queries answer";
        sdk().Close();
    }
    SIMCAM_Reset();
}

}  // namespace
