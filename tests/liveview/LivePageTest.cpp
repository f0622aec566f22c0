// The live page on the simulated camera: construction and its threads, the
// module switch, connecting through the connection dialog (success, failed
// opens, an open never confirmed, a device without video), the device label,
// unplugging, sleep, disconnecting through the question, the digital zoom
// and the retranslation of the texts the builder sets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include "core/widgets/CSlider.h"
#include "DeviceChangeNotifier.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/AppHelpers.h"
#include "ConnectedLivePage.h"
#include "FakeUiPrompts.h"
#include "core/MetaTypes.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/QDevCommExec.h"
#include "core/widgets/QDeviceInfoModule.h"
#include "core/widgets/QIconTextVBtn.h"
#include "calibration/QImageCorrectModule.h"
#include "settings/QBasicSetting.h"
#include "core/widgets/QCombineImageParamWidget.h"
#include "settings/QImageInfo.h"
#include "settings/QImageInfoModule.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "settings/QSettingCtrl.h"
#include "settings/QSettingModule.h"
#include "core/widgets/QSelLineEdit.h"
#include "settings/QSettingsDlg.h"
#include "settings/QUpdate.h"
#include "calibration/QTempCaliModule.h"
#include "video/QSecondCalibration.h"
#include "video/QTempRule.h"
#include "video/QVideoHistogram.h"
#include "video/QVideoPlay.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "video/QVideoSceneViewCtrl.h"
#include "video/QVideoWndWidget.h"
#include "core/ThermalImageData.h"
#include "core/PicRuleList.h"
#include "rulekit/RuleItem.h"
#include "VideoSurface.h"
#include "video/ZoomTable.h"
#include "simcam.h"

namespace {

using Kind = FakeUiPrompts::Kind;
using Page = QVideoPreviewModuleWidget;

using livepagetest::kConnectWaitMs;
using livepagetest::kRemovalWaitMs;
using livepagetest::kWaitMs;
using livepagetest::sdk;
using livepagetest::tx;

// Builds the three-line notice for a camera that opened but never confirmed the connection. Each
// line is translated in the page's context and the lines are joined with "\r\n", so the comparison
// in FailedConnectionsReportAndOfferTheDialogAgain matches only the exact text and line breaks.
QString connectFailText()
{
    // Each piece goes through tx, so under another catalogue the expected text follows the same
    // translation the page uses.
    return tx("Device connect failed, please check:") + "\r\n" + tx("Device connect fail prompt2") + "\r\n" +
           tx("Device connect fail prompt3");
}

// The unplugged-camera notice is taken from the page itself, so the unplug tests compare with
// whatever the page builds under the installed catalogue.
QString removedText()
{
    return Page::removedCameraText();
}

// Asks the facade for up to eight entries and returns the first. EXPECT_GE records a failure but
// does not stop the test, so with an empty list this returns the zeroed first entry.
USBSDK_DeviceInfo firstDevice()
{
    USBSDK_DeviceInfo list[8];
    // Zeroing the array means entries the facade leaves unfilled stay all zero rather than holding
    // stack garbage.
    std::memset(list, 0, sizeof list);
    // Every test that calls this expects at least one simulated camera in the list.
    EXPECT_GE(sdk().GetDevInfoList(list, 8), 1);
    return list[0];
}

// Reads one named value of simulated camera 0, such as "open", "openAttempts", "sleeping" or
// "palette".
double simValue(const char* key)
{
    // Starts at -1, a value none of the checks here expect, so a read that leaves it untouched
    // fails the comparison instead of passing by chance.
    double v = -1;
    SIMCAM_GetValue(0, key, &v);
    return v;
}

// Each test gets a freshly reset simulated camera and a newly built, shown page. prompts_ is
// declared before page_, so C++ destroys page_ first and the page never outlives the prompt
// recorder it may still call while closing.
class LivePageTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any page is built.
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        // Reset before the page is built, so the page's construction and its workers see a clean
        // simulated camera.
        SIMCAM_Reset();
        page_ = std::make_unique<Page>();
        // A fixed size keeps geometry checks, such as the column width and the overlay rectangle,
        // working against the same layout in every test.
        page_->resize(1006, 686);
        page_->show();
        // Waiting for exposure means tests that measure geometry or wait for drawn frames start on
        // a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    }
    void TearDown() override
    {
        // The page goes first, which stops its threads and deletes its workers (see
        // DestructionStopsTemperatureFrameCommandAndDeletesTheWorkers), so no worker touches the
        // facade while it is reset below.
        page_.reset();
        // Unfreeze, wake (mode 4 is the wake request, 5 the sleep request in the standby test) and
        // close, so the facade singleton carries no frozen, sleeping or open state into the next
        // test.
        sdk().setFrozen(false);
        sdk().SetSleepMode(4);
        sdk().Close();
    }

    // The page's own wait dialog, shown (true) or closed (false), in order.
    QVector<bool> waitSteps() const
    {
        // Only calls for the page's own loading dialog count; other dialogs, such as the image
        // panel's wait dialog, record WaitStatus calls too and would spoil the order.
        QVector<bool> steps;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus && c.dialog == page_->loadingDlg()) steps << c.shown;
        // A successful or failed connect both give {true, false}: shown when the choice is made,
        // closed when the worker answers.
        return steps;
    }
    // False before the dialog was ever shown, so a wait that starts before the first step keeps
    // waiting rather than passing on an empty list.
    bool waitDialogClosed() const { return !waitSteps().isEmpty() && !waitSteps().last(); }

    // Chooses a camera as the connection dialog does and waits for the
    // worker's answer.
    void choose(const USBSDK_DeviceInfo& info, int timeoutMs = kWaitMs)
    {
        // Emitted as the connection dialog would. The wait ends on the dialog's close, which
        // happens on failure too, so choose itself asserts nothing about the connection.
        emit page_->loginDialog()->sendConncetDeviceSignal(info);
        // Failed-connect tests pass a longer timeout, since the worker may retry the open several
        // times first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return waitDialogClosed(); }, timeoutMs));
    }
    void connectCamera(const USBSDK_DeviceInfo& info)
    {
        choose(info);
        // Only connectCamera requires success; tests of refused connects call choose directly.
        ASSERT_TRUE(page_->isConnected());
    }
    // The widget that draws the frames and carries the notice text shown over the video.
    VideoSurface* surface() const { return page_->videoWnd()->getVideoWnd(); }
    // The image module's palette choice.
    QComboBox* imagePalette() const { return page_->imageInfoModule()->panel()->basicPage()->paletteCombo(); }
    bool framesFlow() const
    {
        // Counts frames drawn from now on: with 10 already shown it waits until 13, so a single
        // leftover frame already queued cannot make it pass.
        const quint64 before = surface()->framesShown();
        return QTest::qWaitFor([&] { return surface()->framesShown() > before + 2; }, kWaitMs);
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<Page> page_;
};

// ---- Construction ------------------------------------------------------------------

TEST_F(LivePageTest, BuildsTheColumnBarsAndControls)
{
    // The function column holds the six module pages stacked in one layout.
    QWidget* column = page_->functionWidget();
    EXPECT_EQ(column->width(), 254);
    // Equal minimum and maximum widths pin the column at 254 pixels whatever the window size.
    EXPECT_EQ(column->minimumWidth(), column->maximumWidth());
    // The column order used here is the same one the module-switch test indexes into.
    const QWidget* pages[] = {page_->sidePanel(),       page_->settingModule(),      page_->deviceInfoModule(),
                              page_->imageInfoModule(), page_->imageCorrectModule(), page_->tempCaliModule()};
    auto* layout = qobject_cast<QVBoxLayout*>(column->layout());
    ASSERT_NE(layout, nullptr);
    // Exactly six items, so no spacer or extra widget sits in the column.
    ASSERT_EQ(layout->count(), 6);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(layout->itemAt(i)->widget(), pages[i]) << i;
        // Index 0, the side panel, is the only page not hidden at start.
        EXPECT_EQ(pages[i]->isHidden(), i != 0) << "only the side panel starts shown: " << i;
    }
    // The side panel stays off until the thermal function has answered after a connect (see
    // ConnectsThroughTheDialogAndStartsVideoAndTheThermalFunction).
    EXPECT_FALSE(page_->sidePanel()->isEnabled());

    // The temperature scale column stays hidden until a camera with video is connected and the
    // thermal function answered.
    EXPECT_EQ(page_->scaleColumn()->objectName(), "TemperScaleWidget");
    EXPECT_EQ(page_->scaleColumn()->maximumWidth(), 48);
    EXPECT_TRUE(page_->scaleColumn()->isHidden());
    EXPECT_EQ(page_->moduleBar()->objectName(), "ModuleWidget");
    EXPECT_EQ(page_->moduleBar()->maximumWidth(), 70);
    EXPECT_EQ(page_->videoWnd()->parentWidget(), page_.get());
    EXPECT_TRUE(page_->sceneView()->isHidden());
    // The overlay is a child of the page, placed over the video rather than inside it, and stays
    // hidden until the first frame.
    EXPECT_EQ(page_->sceneView()->parentWidget(), page_.get()) << "a child above the video, no window of its own";

    // While disconnected the connect button carries the name "DisConnectBtn" and the tooltip names
    // the action it will take; both switch once connected.
    EXPECT_EQ(page_->connectButton()->objectName(), "DisConnectBtn");
    EXPECT_EQ(page_->connectButton()->toolTip(), tx("Connect"));
    EXPECT_EQ(page_->standbyButton()->objectName(), "DisStandByBtn");
    EXPECT_EQ(page_->standbyButton()->toolTip(), tx("Sleep"));

    // The zoom slider runs from step 0 to 16 in single steps, the same range the zoom test drives
    // through the field and buttons.
    CSlider* slider = page_->zoomSlider();
    EXPECT_EQ(slider->objectName(), "SliderStyle1");
    EXPECT_EQ(slider->orientation(), Qt::Vertical);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 16);
    EXPECT_EQ(slider->pageStep(), 1);
    // The field mirrors the slider and starts at step 0.
    EXPECT_EQ(page_->zoomField()->text(), "0");
    // Disconnected: the toolbar is off.
    for (QWidget* w : {static_cast<QWidget*>(slider), static_cast<QWidget*>(page_->zoomField()),
                       static_cast<QWidget*>(page_->plusButton()), static_cast<QWidget*>(page_->minusButton()),
                       static_cast<QWidget*>(page_->freezeCheckBox()), static_cast<QWidget*>(page_->hotpointCheckBox()),
                       static_cast<QWidget*>(page_->coldpointCheckBox())})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // The freeze box is checkable so it can hold the freeze state, but starts disabled with the
    // rest of the toolbar.
    EXPECT_EQ(page_->freezeCheckBox()->text(), tx("Freeze"));
    EXPECT_TRUE(page_->freezeCheckBox()->isCheckable());
    EXPECT_FALSE(page_->hotpointCheckBox()->isChecked());
    EXPECT_FALSE(page_->coldpointCheckBox()->isChecked());
    EXPECT_EQ(page_->ffcButton()->textLabel()->text(), "FFC");
    EXPECT_EQ(page_->snapshotButton()->textLabel()->text(), tx("Snapshot"));
    EXPECT_EQ(page_->recordButton()->textLabel()->text(), tx("Record"));

    // The hidden form parts: the older palette panel, the rule buttons.
    EXPECT_TRUE(page_->oldPalettePanel()->isHidden());
    EXPECT_FALSE(page_->newPalettePanel()->isHidden());
    // The rule-drawing buttons are built from the form and kept hidden; findChild by name proves
    // they exist.
    for (const char* name : {"PointBtn", "LineBtn", "RectBtn", "EllipseBtn", "PolygonBtn", "RuleClearBtn"}) {
        auto* button = page_->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isHidden()) << name;
    }
    // The histogram is parented to the page, like the overlay.
    EXPECT_EQ(page_->histogram()->parentWidget(), page_.get());
    // The connection dialog is built with the page but opens only on the connect button.
    EXPECT_TRUE(page_->loginDialog()->isHidden());
}

TEST_F(LivePageTest, PaletteButtonsCarryTheirNamesAndTooltips)
{
    // Each row pairs a palette panel with the number of buttons it must hold.
    struct Row {
        QWidget* panel;
        int count;
    };
    // 18 buttons on the older panel, 10 on the newer one.
    const Row rows[] = {{page_->oldPalettePanel(), 18}, {page_->newPalettePanel(), 10}};
    for (const Row& r : rows) {
        const auto buttons = r.panel->findChildren<QPushButton*>();
        EXPECT_EQ(buttons.size(), r.count);
        EXPECT_EQ(r.panel->objectName(), "VideoCtrlWidget");
        // Both panels share one object name and a height cap of 170 pixels.
        EXPECT_EQ(r.panel->maximumHeight(), 170);
    }
    // Every older button's tooltip is the translated name of the palette its table entry points
    // at, and every one starts enabled.
    for (const Page::PaletteButton& b : Page::oldPaletteButtons()) {
        auto* button = page_->oldPalettePanel()->findChild<QPushButton*>(b.objectName);
        ASSERT_NE(button, nullptr) << b.objectName;
        // The table's palette number indexes Page::palettes(), so a wrong palette number in the
        // button table shows up here as a wrong tooltip.
        EXPECT_EQ(button->toolTip(), tx(Page::palettes()[size_t(b.palette)].name));
        EXPECT_TRUE(button->isEnabled());
    }
    struct Named {
        const char* objectName;
        const char* tooltip;
    };
    // The renamed ones and both ends of the table.
    const Named named[] = {{"newOilPaintBtn", "Oil-Paint"},
                           {"newGoldenfallBtn", "Golden-fall"},
                           {"newIcefireBtn", "Ice fire"},
                           {"newWhiteHotBtn", "White Hot"},
                           {"newAuroraBtn", "Aurora"}};
    // The newer panel's tooltips are checked by hand, since some buttons carry names that differ
    // from the palette table's wording.
    for (const Named& n : named) {
        auto* button = page_->newPalettePanel()->findChild<QPushButton*>(n.objectName);
        ASSERT_NE(button, nullptr) << n.objectName;
        EXPECT_EQ(button->toolTip(), tx(n.tooltip));
    }
    // Colour-bar pictures skip 14 and 19; nothing past 19.
    const int bars[][2] = {{0, 0}, {13, 13}, {14, 15}, {17, 18}, {18, 20}, {19, 21}, {20, -1}, {-1, -1}};
    for (const auto& b : bars) EXPECT_EQ(Page::colorBarIndexOf(b[0]), b[1]) << b[0];
}

// Runs a lambda on the worker's own thread and returns that thread's kernel id. The blocking
// queued call waits until the worker's event loop runs it, so the worker's thread must be running
// and must not be the calling thread, or the call deadlocks.
long threadId(QObject* worker)
{
    long tid = 0;
    // The lambda's return value is written into tid through the last argument once the call
    // completes.
    QMetaObject::invokeMethod(
        worker, [] { return long(syscall(SYS_gettid)); }, Qt::BlockingQueuedConnection, &tid);
    return tid;
}

TEST_F(LivePageTest, WorkersRunOnThreadsStartedFrameTemperatureCommand)
{
    // The two arrays are parallel: frame worker with the frame thread, temperature worker with the
    // temperature thread, command worker with the command thread.
    QObject* workers[] = {page_->videoPlay(), page_->tempRule(), page_->devCommExec()};
    const QThread* threads[] = {page_->frameThread(), page_->temperThread(), page_->commandThread()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(threads[i]->isRunning()) << i;
        EXPECT_EQ(workers[i]->thread(), threads[i]) << i;
        // Each worker has no parent, as moving a QObject to another thread requires; the page must
        // therefore delete them itself.
        EXPECT_EQ(workers[i]->parent(), nullptr) << i;
    }
    // The system hands out thread ids in creation order.
    const long frame = threadId(workers[0]), temper = threadId(workers[1]), command = threadId(workers[2]);
    // With ids handed out in creation order, a smaller id means an earlier start, so these two
    // checks fix the start order frame, temperature, command.
    EXPECT_LT(frame, temper);
    EXPECT_LT(temper, command);
}

TEST_F(LivePageTest, DestructionStopsTemperatureFrameCommandAndDeletesTheWorkers)
{
    // QThread::finished is emitted from the thread that is finishing, and these lambdas have no
    // context object, so they run there; the mutex keeps the three threads from writing the list
    // at once.
    std::mutex lock;
    QStringList finished;
    const auto note = [&](const char* name) {
        std::lock_guard<std::mutex> guard(lock);
        finished << name;
    };
    QObject::connect(page_->temperThread(), &QThread::finished, [&] { note("temperature"); });
    QObject::connect(page_->frameThread(), &QThread::finished, [&] { note("frame"); });
    QObject::connect(page_->commandThread(), &QThread::finished, [&] { note("command"); });
    // QPointer turns null when its object is deleted, which shows whether the page deleted each
    // parentless worker.
    QPointer<QObject> play = page_->videoPlay(), temper = page_->tempRule(), worker = page_->devCommExec();
    // Destruction is synchronous: by the time reset returns, all three threads have finished, in
    // the order temperature, frame, command.
    page_.reset();
    EXPECT_EQ(finished, (QStringList{"temperature", "frame", "command"}));
    EXPECT_TRUE(play.isNull());
    EXPECT_TRUE(temper.isNull());
    EXPECT_TRUE(worker.isNull());
}

// ---- Module switching ----------------------------------------------------------------

TEST_F(LivePageTest, ModuleSwitchShowsOnePageOfTheColumn)
{
    // refreshes is a hook for counting a module's refresh on entry; every row here leaves it null,
    // so the before and after check is skipped and the comments point to the tests that cover
    // those refreshes.
    struct Row {
        int module;
        // Modules 4 and 5 show no page of the column, so their rows use -1 and every page is
        // expected hidden.
        int shown;  // index into the column, -1 none
        std::function<int()> refreshes;
    };
    // Module 6 shows column index 4 and module 7 index 5; returning to 0 brings back the side
    // panel each time.
    const Row rows[] = {
        // Module 1's refresh: ShowingTheSettingsModuleReadsTheCamerasSettings.
        {1, 1, nullptr},
        {2, 2, nullptr},
        // Module 3's refresh: ShowingTheImageModuleReadsTheCamerasImageParameters.
        {3, 3, nullptr},
        {4, -1, nullptr},
        {0, 0, nullptr},
        {5, -1, nullptr},
        {6, 4, nullptr},
        // Module 7's refresh: EnteringTheCalibrationModuleRefreshesItsPagesWithACamera.
        {7, 5, nullptr},
        {0, 0, nullptr},
    };
    const QWidget* pages[] = {page_->sidePanel(),       page_->settingModule(),      page_->deviceInfoModule(),
                              page_->imageInfoModule(), page_->imageCorrectModule(), page_->tempCaliModule()};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.module);
        // Read before the switch only when a hook is given, so the comparison after it sees
        // exactly one new refresh.
        const int before = r.refreshes ? r.refreshes() : 0;
        page_->setMainWindowMode(r.module);
        EXPECT_EQ(page_->mainWindowMode(), r.module);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(pages[i]->isHidden(), i != r.shown) << i;
        if (r.refreshes) {
            EXPECT_EQ(r.refreshes(), before + 1);
        }
    }
    // The image correction warning appears only with a camera (see
    // EnteringImageCorrectionWarnsEveryTimeWithACamera), so none is expected here.
    EXPECT_EQ(prompts_.count(Kind::Notice), 0) << "no camera: no guidance warning";

    // Numbers outside 0..7 are kept and change nothing.
    page_->setMainWindowMode(3);
    for (int module : {8, 42, -1}) {
        page_->setMainWindowMode(module);
        // The number is kept as the current mode even though no page changes for it.
        EXPECT_EQ(page_->mainWindowMode(), module);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(pages[i]->isHidden(), i != 3) << module << " " << i;
    }
}

TEST_F(LivePageTest, ShowingTheImageModuleReadsTheCamerasImageParameters)
{
    // The image panel has its own wait dialog, separate from the page's loading dialog.
    QLoadingMsgDlg* panelWait = page_->imageInfoModule()->panel()->waitDialog();
    // True only when this dialog has a recorded status and its last one is a close, so the wait
    // covers the whole refresh and not just its start.
    auto panelWaitClosed = [&] {
        const FakeUiPrompts::Call* last = nullptr;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus && c.dialog == panelWait) last = &c;
        return last && !last->shown;
    };
    // Without a camera the module refreshes its pages only.
    page_->setMainWindowMode(3);
    // Without a camera the module makes no brightness read at all.
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetBrightness"), 0);
    page_->setMainWindowMode(0);

    connectCamera(firstDevice());
    // Set on the simulated camera directly, so 37 can only reach the field through the module's
    // read.
    ASSERT_TRUE(USBSDK_SetBrightness(37));
    // Clearing the call log leaves only the reads made by this module switch to be counted.
    SIMCAM_ClearCallLog();
    page_->setMainWindowMode(3);
    ASSERT_TRUE(QTest::qWaitFor(panelWaitClosed, kWaitMs));
    // Exactly one brightness read and one FFC time read per entry into the module.
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetBrightness"), 1);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetFFCTime"), 1);
    EXPECT_EQ(page_->imageInfoModule()->panel()->basicPage()->valueControl(QBasicSetting::BrightnessValue)->text(),
              "37");
}

TEST_F(LivePageTest, ShowingTheSettingsModuleReadsTheCamerasSettings)
{
    // The settings page's image flip choice.
    QComboBox* flip = page_->settingModule()->panel()->settingsPage()->imageFlipCombo();
    ASSERT_NE(flip, nullptr);
    // Without a camera the page only turns its device controls off.
    page_->setMainWindowMode(1);
    // Without a camera the choice is disabled and no flip mode read is made.
    EXPECT_FALSE(flip->isEnabled());
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetImageFlipMode"), 0);
    page_->setMainWindowMode(0);

    connectCamera(firstDevice());
    // Flip mode 3 is set on the camera first, so the combo reaching index 3 proves the read came
    // from the camera.
    ASSERT_TRUE(USBSDK_SetImageFlipMode(3));
    page_->setMainWindowMode(1);
    EXPECT_TRUE(flip->isEnabled());
    // Read through the worker; the live rule layer follows the flip read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flip->currentIndex() == 3; }, kWaitMs));
}

TEST_F(LivePageTest, EnteringImageCorrectionWarnsEveryTimeWithACamera)
{
    // Looked up in the image correction module's own context, since that module raises the
    // warning.
    const QString warning = QCoreApplication::translate(
        "QImageCorrectModule",
        "This module must be operated under the guidance of the manufacturer's professional personnel,otherwise, "
        "it may result in image abnormalities!");
    connectCamera(firstDevice());
    // Two entries in a row, each with the prompt list cleared, show the warning is given on every
    // entry and not only the first.
    for (int entry = 1; entry <= 2; ++entry) {
        prompts_.calls.clear();
        page_->setMainWindowMode(6);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{warning}) << entry;
        // The warning is parented to the image correction module, not the page.
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, page_->imageCorrectModule());
        page_->setMainWindowMode(0);
    }
}

TEST_F(LivePageTest, EnteringTheCalibrationModuleRefreshesItsPagesWithACamera)
{
    connectCamera(firstDevice());
    QTempCaliModule* module = page_->tempCaliModule();
    // Each spy counts a request the calibration module sends when its pages refresh.
    QSignalSpy gainReads(module, &QTempCaliModule::sendGetGainModeSignal);
    QSignalSpy calibrationInits(module, &QTempCaliModule::sendSecCalibraInitSignal);
    QSignalSpy podReads(module, &QTempCaliModule::sendFullCalibraGetPodEnableSignal);
    page_->setMainWindowMode(7);
    // At least one, since more than one refresh may send the gain read.
    EXPECT_GE(gainReads.count(), 1);
    EXPECT_GE(calibrationInits.count(), 1) << "the second calibration page is open at start";
    // The full calibration page is closed, so no pod read is requested for it.
    EXPECT_EQ(podReads.count(), 0) << "the full calibration page is closed";
    EXPECT_TRUE(module->secondCalibrationPage()->button(QSecondCalibration::CalibrateButton)->isEnabled());
}

// The blackbody boxes a calibration draws over the video belong to the
// temperature calibration module: they leave the video with it, come back
// with it as they were left, and go for good with the camera.
TEST_F(LivePageTest, CalibrationBoxesComeAndGoWithTheCalibrationModuleAndTheCamera)
{
    // Boxes can be drawn only once the overlay is visible and the camera's global rule block has
    // been read into the store.
    connectCamera(firstDevice());
    ThermalImageData& store = ThermalImageData::getInstance();
    // Video drawn and the live global block read: rules can be drawn.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !page_->sceneView()->isHidden() && store.getDevGlobalRuleConfig().has_value(); }, kWaitMs));
    // Collects the titles of the items currently on the overlay, in list order.
    const auto titles = [&] {
        QStringList shown;
        for (const RuleItemList::Entry& e : page_->sceneView()->ruleItemList()) shown << e.title;
        return shown;
    };
    // Counts the rule records the store holds for the camera; an empty store counts as zero.
    const auto recordCount = [&] { return store.getDevRuleList().value_or(PicRuleList{}).size(); };
    // One title per temperature passed to the generate slot, low box first, each followed by the
    // same unit character.
    const QStringList boxes{QString("40") + QChar(0x2103), QString("110") + QChar(0x2103)};
    page_->setMainWindowMode(7);
    // With module 7 current, the two temperatures become two boxes on the overlay and two rules in
    // the store.
    page_->setFullCalibrationGenerateRectSlot(40, 110);
    ASSERT_EQ(titles(), boxes) << prompts_.texts(Kind::Notice).join('|').toStdString();
    // The operator moved the low box over the blackbody.
    const quint32 low = RuleItem::idOf(page_->sceneView()->ruleItemList().entries().first().item);
    PicRuleConfig moved = *store.findDevRuleById(low);
    for (ThermPoint& p : moved.points) p.x += 512;
    ASSERT_EQ(store.updateDevRule(low, moved), 0);

    // For each other module the boxes leave both the overlay and the store; back in module 7 they
    // return with the moved coordinates, checked on one x and one y.
    for (int module : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(module);
        page_->setMainWindowMode(module);
        EXPECT_TRUE(titles().isEmpty());
        EXPECT_EQ(recordCount(), 0) << "nothing measured for them either";
        page_->setMainWindowMode(7);
        ASSERT_EQ(titles(), boxes);
        const PicRuleConfig back = store.getDevRuleList()->records[0].rule;
        EXPECT_EQ(back.points[0].x, moved.points[0].x);
        EXPECT_EQ(back.points[2].y, moved.points[2].y);
    }

    // The boxes leave with the camera, shown or not.
    page_->setMainWindowMode(0);
    page_->setMainWindowMode(7);
    // The queued true answers the disconnect question the connect button asks while a camera is
    // connected.
    prompts_.answers.enqueue(true);
    QTest::mouseClick(page_->connectButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isConnected(); }, kWaitMs));
    EXPECT_TRUE(titles().isEmpty());
    // After a reconnect the store holds no boxes, whether module 7 is entered or not.
    connectCamera(firstDevice());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->sceneView()->isHidden(); }, kWaitMs));
    EXPECT_EQ(recordCount(), 0) << "nothing measured for boxes nobody sees";
    page_->setMainWindowMode(0);
    page_->setMainWindowMode(7);
    EXPECT_TRUE(titles().isEmpty()) << "the camera holds no boxes after a reconnect";
    EXPECT_EQ(recordCount(), 0);
}

// ---- Connecting ----------------------------------------------------------------------

TEST_F(LivePageTest, ConnectsThroughTheDialogAndStartsVideoAndTheThermalFunction)
{
    // Spies on the play request, the thermal-function request and the connection status signal,
    // each expected once on a successful connect.
    QSignalSpy play(page_.get(), &Page::sendVideoPlaySignals);
    QSignalSpy thermal(page_.get(), &Page::sendOpenThermalFuncSignal);
    QSignalSpy status(page_.get(), &Page::sendConnectDeviceStatusSignals);

    // Without a camera the connect button opens the connection dialog instead of asking to
    // disconnect.
    QTest::mouseClick(page_->connectButton(), Qt::LeftButton);
    QLoginSetting* dialog = page_->loginDialog();
    ASSERT_TRUE(dialog->isVisible()) << "not connected: the button opens the dialog";
    ASSERT_GE(dialog->deviceListWidget()->count(), 1);
    // The dialog's own connect button picks a listed camera and hides the dialog before the worker
    // answers.
    QTest::mouseClick(dialog->connectButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitDialogClosed(); }, kWaitMs));

    // Exactly one show and one close of the page's wait dialog for a single connect.
    EXPECT_EQ(waitSteps(), (QVector<bool>{true, false}));
    EXPECT_TRUE(page_->isConnected());
    EXPECT_TRUE(page_->streamFlag());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    ASSERT_EQ(play.count(), 1);
    // The play request carries the drawing surface as a pointer and true as its second argument.
    EXPECT_EQ(qvariant_cast<void*>(play.at(0).at(0)), static_cast<void*>(surface()));
    EXPECT_TRUE(play.at(0).at(1).toBool());
    EXPECT_EQ(thermal.count(), 1);
    // Polled on the simulated camera, since the temperature worker opens the thermal function on
    // its own thread.
    EXPECT_TRUE(QTest::qWaitFor([] { return USBSDK_GetThermalFunctionStatus() != 0; }, kWaitMs))
        << "the temperature worker opened the thermal function";
    EXPECT_EQ(status.count(), 1);
    // Once connected the button takes the name "ConnectBtn" and its tooltip offers to disconnect.
    EXPECT_EQ(page_->connectButton()->objectName(), "ConnectBtn");
    EXPECT_EQ(page_->connectButton()->toolTip(), tx("Disconnect"));
    EXPECT_TRUE(page_->zoomSlider()->isEnabled());
    EXPECT_TRUE(page_->freezeCheckBox()->isEnabled());
    // Connecting starts the automatic recording timer with a 60000 ms interval; disconnecting
    // stops it.
    EXPECT_TRUE(page_->autoRecordTimer()->isActive());
    EXPECT_EQ(page_->autoRecordTimer()->interval(), 60000);
    // The caption joins the device name and its port, as DeviceLabelFollowsTheEntrysNameAndPort
    // checks case by case.
    EXPECT_EQ(page_->deviceCaption(), "SimCam Thermal #1-Com3");

    // The worker read the palette on the way: the newer panel shows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page_->paletteIndex() >= 0; }, kWaitMs));
    EXPECT_FALSE(page_->newPalettePanel()->isHidden());
    EXPECT_TRUE(page_->oldPalettePanel()->isHidden());

    // Frames are drawn and the first one shows the overlay over the picture.
    EXPECT_TRUE(framesFlow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page_->sceneView()->isHidden(); }, kWaitMs));
    // The surface's rectangle mapped into the page's coordinates, so it can be compared with the
    // overlay, which is a child of the page.
    const QRect label(page_->mapFromGlobal(surface()->mapToGlobal(QPoint(0, 0))), surface()->size());
    EXPECT_TRUE(label.contains(page_->sceneView()->geometry()));
    // The overlay fits inside the picture and fills either its whole width or its whole height.
    EXPECT_TRUE(page_->sceneView()->width() == label.width() || page_->sceneView()->height() == label.height());

    // The temperature worker's answer turns the thermal controls on.
    // The temperature worker opened the thermal function and the page
    // answered by starting the refresh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->tempRule()->isRefreshing(); }, kWaitMs));
    EXPECT_TRUE(page_->sidePanel()->isEnabled());
    EXPECT_FALSE(page_->scaleColumn()->isHidden());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

TEST_F(LivePageTest, FailedConnectionsReportAndOfferTheDialogAgain)
{
    // Each row sets up one way the connect fails, how many opens it costs and the notice it must
    // give.
    struct Row {
        const char* name;
        std::function<void()> arrange;
        int openAttempts;
        QString told;
    };
    // Refused opens are told with the camera's code; an open the camera
    // never confirmed has none, only what to check.
    const Row rows[] = {
        {"five failed opens", [] { SIMCAM_SetOpenSucceedsOnAttempt(0); }, 5,
         CameraRefusal::describe(tx("Failed to connect the camera"), USBSDK_ERR_TIMEOUT, Page::connectCheckText())},
        {"opened but never confirmed", [] { SIMCAM_SetConnectConfirms(0); }, 1, connectFailText()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Faults and prompts are cleared for each row, so the first row's refused opens do not
        // carry into the second.
        SIMCAM_ClearFaults();
        prompts_.clear();
        r.arrange();
        const USBSDK_DeviceInfo info = firstDevice();
        // Attempts are counted as a difference, since the simulated counter is not reset between
        // rows.
        const double attemptsBefore = simValue("openAttempts");
        QSignalSpy play(page_.get(), &Page::sendVideoPlaySignals);
        // The longer wait allows for the worker's repeated open attempts.
        choose(info, kConnectWaitMs);

        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{r.told});
        EXPECT_EQ(waitSteps(), (QVector<bool>{true, false}));
        EXPECT_FALSE(page_->isConnected());
        EXPECT_EQ(play.count(), 0);
        EXPECT_TRUE(page_->loginDialog()->isVisible()) << "the dialog is offered again";
        EXPECT_EQ(page_->connectButton()->objectName(), "DisConnectBtn");
        // Neither the facade nor the simulated camera is left open after the failure.
        EXPECT_EQ(USBSDK_Connect(), 0);
        EXPECT_EQ(simValue("open"), 0) << "no half-open camera is left";
        EXPECT_EQ(simValue("openAttempts") - attemptsBefore, r.openAttempts);
        // Hidden again so the next row's visibility check shows the dialog was offered anew.
        page_->loginDialog()->hide();
    }
}

TEST_F(LivePageTest, DeviceWithoutVideoNeverAsksForVideoNorShowsTheScale)
{
    // A zero streamFlag marks the entry as a device without video.
    USBSDK_DeviceInfo info = firstDevice();
    info.streamFlag = 0;
    QSignalSpy play(page_.get(), &Page::sendVideoPlaySignals);
    // The page keeps the entry's flag: no play request is made and the scale column stays hidden,
    // though the thermal controls come on.
    connectCamera(info);
    EXPECT_FALSE(page_->streamFlag());

    // The temperature worker opened the thermal function and the page
    // answered by starting the refresh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->tempRule()->isRefreshing(); }, kWaitMs));
    EXPECT_TRUE(page_->sidePanel()->isEnabled());
    EXPECT_TRUE(page_->scaleColumn()->isHidden());

    // Neither a stream change nor showing the page again asks for video.
    page_->setChangeVideoStreamSlot(true);
    page_->hide();
    page_->show();
    EXPECT_TRUE(page_->scaleColumn()->isHidden());
    EXPECT_EQ(play.count(), 0);
}

TEST_F(LivePageTest, DeviceLabelFollowsTheEntrysNameAndPort)
{
    // Only the label is wanted here: the worker stays out of it.
    QObject::disconnect(page_.get(), &Page::sendDevConnectSignal, page_->devCommExec(), nullptr);
    struct Row {
        const char* name;
        const char* label;
    };
    // An empty name gives the port alone, the second row's name gives the fixed prefix "Thermal",
    // and any other name is used as it stands before the port.
    const Row rows[] = {{"", "Com5"}, {"Vostok 640", "Thermal-Com5"}, {"name", "name-Com5"}};
    for (const Row& r : rows) {
        USBSDK_DeviceInfo info{};
        // The entry is zero-initialised and strncpy copies at most one byte less than the field,
        // so the name always ends in a terminator.
        std::strncpy(info.name, r.name, sizeof info.name - 1);
        info.port = 5;
        info.streamFlag = 1;
        page_->loginDialog()->show();
        QSignalSpy sent(page_.get(), &Page::sendDevConnectSignal);
        emit page_->loginDialog()->sendConncetDeviceSignal(info);
        // The label is set synchronously on the emit, before any worker answer.
        EXPECT_EQ(page_->deviceCaption(), r.label);
        EXPECT_TRUE(page_->loginDialog()->isHidden());
        EXPECT_EQ(sent.count(), 1);
        // The wait dialog's last step is a show, since no worker is connected to close it.
        EXPECT_EQ(waitSteps().last(), true) << "waiting for the worker";
    }
}

// ---- Unplugging ----------------------------------------------------------------------

TEST_F(LivePageTest, UnpluggedCameraIsClosedAndReportedOnce)
{
    connectCamera(firstDevice());
    ASSERT_TRUE(framesFlow());
    // Recording is switched on so the test can see the recording stop when the camera is lost.
    page_->setRecording(true);
    QSignalSpy stopPlay(page_.get(), &Page::sendVideoStopPlaySignals);
    // Stopped as ended by the camera's loss, which its end tells.
    QSignalSpy stopRecord(page_.get(), &Page::sendRecordCameraLostSignal);

    // The unplug first arms a removal check while the page stays connected, leaving time for
    // frames to show the camera is really gone.
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isRemovalCheckPending(); }, kWaitMs));
    EXPECT_TRUE(page_->isConnected()) << "the frames get their time first";
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    // A second source reports the same unplug.
    emit page_->deviceNotifiers().first()->deviceRemoved();

    // The notice comes only after the removal check has run, hence the longer removal wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kRemovalWaitMs));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{removedText()});
    EXPECT_FALSE(page_->isConnected());
    EXPECT_FALSE(page_->isRecording());
    // The camera-lost stop is signalled once, before the notice.
    EXPECT_EQ(stopRecord.count(), 1) << "the recording stops before the message";
    EXPECT_EQ(stopPlay.count(), 1);
    EXPECT_EQ(page_->connectButton()->objectName(), "DisConnectBtn");
    // The simulated camera's session is closed by the page, not merely marked disconnected.
    EXPECT_EQ(simValue("open"), 0) << "the session was closed";
    EXPECT_FALSE(page_->zoomSlider()->isEnabled());
    EXPECT_FALSE(page_->isRemovalCheckPending());
    // After a further second there is still exactly one notice, so no later check repeats it.
    QTest::qWait(1000);
    EXPECT_EQ(prompts_.count(Kind::Notice), 1);
}

TEST_F(LivePageTest, RemovalOfAnotherDeviceChangesNothing)
{
    connectCamera(firstDevice());
    ASSERT_TRUE(framesFlow());
    // A removal notice while the camera keeps sending arms the check, which then clears without
    // disconnecting.
    emit page_->deviceNotifiers().first()->deviceRemoved();
    EXPECT_TRUE(page_->isRemovalCheckPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isRemovalCheckPending(); }, kRemovalWaitMs));
    EXPECT_TRUE(page_->isConnected());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    // The facade still reports the camera connected after the check.
    EXPECT_EQ(USBSDK_Connect(), 1);
}

TEST_F(LivePageTest, UnplugDuringAFirmwareUpdateArmsNothing)
{
    connectCamera(firstDevice());
    // Playing: an unplug before the worker started play would be told as
    // a refused play instead.
    ASSERT_TRUE(framesFlow());
    // Marks a firmware update as running, during which removals are not checked.
    page_->settingModule()->panel()->updatePage()->setUpdating(true);
    // Counted after the page has heard it.
    int removed = 0;
    // Connected after the page's own connections, so the count rises after the page has heard the
    // notice.
    for (DeviceChangeNotifier* n : page_->deviceNotifiers())
        QObject::connect(n, &DeviceChangeNotifier::deviceRemoved, page_.get(), [&] { ++removed; });
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed > 0; }, kWaitMs)) << "the camera layer's notice";
    // During the update no removal check is armed, the camera stays connected and nothing is told.
    EXPECT_FALSE(page_->isRemovalCheckPending());
    EXPECT_TRUE(page_->isConnected());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

TEST_F(LivePageTest, RefusedFirmwarePackageLeavesTheCameraOpenAndTheRecordingRunning)
{
    connectCamera(firstDevice());
    ASSERT_TRUE(framesFlow());
    // Recording runs and the advanced entry is unlocked before the update, so the test can see
    // that neither is touched by a refused package.
    page_->setRecording(true);
    page_->setUSBUpdateShowSlots(true);  // the advanced entry unlocked
    QSignalSpy stopRecord(page_.get(), &Page::sendStopRecordSignals);
    QTemporaryDir dir;
    // A file with arbitrary text and no firmware package in it.
    const QString notAPackage = dir.filePath("pkg.bin");
    {
        QFile file(notAPackage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("firmware, but no package of it");
    }
    QUpdate* update = page_->settingModule()->panel()->updatePage();
    update->pathField(QUpdate::CombinedRow)->setText(notAPackage);

    // The update refuses the file and clears its updating state, which is waited for.
    update->updateButton(QUpdate::CombinedRow)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !update->isUpdating(); }, kWaitMs));

    // The notice is the update page's failure line and its reason, joined by "\n".
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QCoreApplication::translate("QUpdate", "Upgrade Fail.") + "\n" +
                          QCoreApplication::translate("QUpdate", "The file is not a firmware package.")});
    EXPECT_TRUE(page_->isConnected());
    EXPECT_TRUE(page_->isRecording());
    // No stop-record signal: a refused package leaves the recording, the connection and the frames
    // as they were.
    EXPECT_EQ(stopRecord.count(), 0);
    EXPECT_EQ(USBSDK_Connect(), 1);
    EXPECT_TRUE(framesFlow());
}

TEST_F(LivePageTest, NoRemovalCheckWithoutAConnection)
{
    // Without a connection a removal notice arms no check.
    emit page_->deviceNotifiers().first()->deviceRemoved();
    EXPECT_FALSE(page_->isRemovalCheckPending());
}

TEST_F(LivePageTest, DeviceWithoutVideoIsJudgedByTheCamerasAnswer)
{
    // With no frames to watch, the removal check relies on the camera answering.
    USBSDK_DeviceInfo info = firstDevice();
    info.streamFlag = 0;
    connectCamera(info);
    // No frames at all, yet the camera answers: not removed.
    emit page_->deviceNotifiers().first()->deviceRemoved();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isRemovalCheckPending(); }, kRemovalWaitMs));
    EXPECT_TRUE(page_->isConnected());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);

    // A real unplug then ends the connection with the usual removed-camera notice.
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kRemovalWaitMs));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{removedText()});
    EXPECT_FALSE(page_->isConnected());
}

// ---- Sleep ---------------------------------------------------------------------------

TEST_F(LivePageTest, StandbyRefusesInOrder)
{
    // The standby button's guards are checked in order, and no sleep request may be sent while any
    // of them refuses.
    QSignalSpy sleep(page_.get(), &Page::sendSleepModeSignal);
    struct Row {
        const char* name;
        std::function<void()> arrange;
        const char* text;
    };
    // The rows build on each other's state: the second opens the camera, freezes it and starts a
    // recording, and is told about the freeze, so freezing is checked before recording; the third
    // unfreezes and leaves only the recording.
    const Row rows[] = {
        {"no camera", [] {}, "Device is not connect."},
        {"frozen and recording",
         [&] {
             const USBSDK_DeviceInfo info = firstDevice();
             // Opened through the facade directly, without the page's connect, so the page has no
             // worker-side connection.
             ASSERT_TRUE(sdk().Open(&info));
             sdk().setFrozen(true);
             page_->setRecording(true);
         },
         "Video is freezing."},
        {"recording", [] { sdk().setFrozen(false); }, "Device is recording."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        prompts_.clear();
        r.arrange();
        QTest::mouseClick(page_->standbyButton(), Qt::LeftButton);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{tx(r.text)});
    }
    // None of the three clicks got past its guard.
    EXPECT_EQ(sleep.count(), 0);
}

TEST_F(LivePageTest, StandbyPutsTheCameraToSleepAndWakesIt)
{
    connectCamera(firstDevice());
    // Waiting for the overlay makes its hiding on sleep a real change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->sceneView()->isHidden(); }, kWaitMs));
    QSignalSpy sleep(page_.get(), &Page::sendSleepModeSignal);
    // Counts the command worker's answers to sleep requests, used below to wait for the third one.
    QSignalSpy result(page_->devCommExec(), &QDevCommExec::sendSleepModeRetSignal);

    QTest::mouseClick(page_->standbyButton(), Qt::LeftButton);
    // The button's object name switches to "StandByBtn" only once the worker has answered the
    // sleep request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->standbyButton()->objectName() == "StandByBtn"; }, kWaitMs));
    // The sleep request carries mode 5; the wake request below carries 4.
    EXPECT_EQ(sleep.at(0).at(0).toInt(), 5);
    EXPECT_TRUE(sdk().isSleeping());
    EXPECT_EQ(simValue("sleeping"), 1);
    EXPECT_EQ(page_->standbyButton()->toolTip(), tx("Close"));
    EXPECT_FALSE(page_->zoomSlider()->isEnabled());
    EXPECT_FALSE(page_->freezeCheckBox()->isEnabled());
    EXPECT_FALSE(page_->sidePanel()->isEnabled());
    EXPECT_TRUE(page_->sceneView()->isHidden());
    EXPECT_TRUE(page_->scaleColumn()->isHidden());
    EXPECT_EQ(surface()->notice(), QCoreApplication::translate("QVideoWndWidget", "Sleeping"))
        << "the dark video says why";
    // The connection's start of the measurement can answer after the sleep
    // (a slow machine): the sleeping page keeps its controls off.
    page_->getOpenThermalFuncRet(true);
    EXPECT_FALSE(page_->sidePanel()->isEnabled());
    EXPECT_TRUE(page_->scaleColumn()->isHidden());

    QTest::mouseClick(page_->standbyButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->standbyButton()->objectName() == "DisStandByBtn"; }, kWaitMs));
    // Waking restores the controls, the overlay and the scale, and clears the notice over the
    // video.
    EXPECT_EQ(sleep.at(1).at(0).toInt(), 4);
    EXPECT_FALSE(sdk().isSleeping());
    EXPECT_EQ(page_->standbyButton()->toolTip(), tx("Sleep"));
    EXPECT_TRUE(page_->zoomSlider()->isEnabled());
    EXPECT_TRUE(page_->sidePanel()->isEnabled());
    EXPECT_FALSE(page_->sceneView()->isHidden());
    EXPECT_FALSE(page_->scaleColumn()->isHidden());
    EXPECT_TRUE(surface()->notice().isEmpty());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);

    // A sleep request the camera refused leaves it awake, and says that
    // sleep could not be entered.
    SIMCAM_FailNext("SetSleepMode", 1, 0);
    QTest::mouseClick(page_->standbyButton(), Qt::LeftButton);
    // Three worker answers in all: the sleep, the wake and this refused sleep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.count() == 3; }, kWaitMs));
    // The worker's answer reaches the page through the event loop, so pending events are processed
    // before the notices are checked.
    QApplication::processEvents();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{CameraRefusal::describe(tx("Failed to enter sleep mode"), USBSDK_ERR_INJECTED)});
    // After the refusal the button keeps its awake name.
    EXPECT_EQ(page_->standbyButton()->objectName(), "DisStandByBtn");
}

// ---- Disconnecting -------------------------------------------------------------------

TEST_F(LivePageTest, DisconnectAsksFirstThenResetsTheControls)
{
    connectCamera(firstDevice());
    ASSERT_TRUE(framesFlow());
    // The temperature worker opened the thermal function and the page
    // answered by starting the refresh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->tempRule()->isRefreshing(); }, kWaitMs));
    // Zoom, freeze and recording are set first so each can be seen reset by the disconnect.
    page_->zoomSlider()->setValue(5);
    page_->freezeCheckBox()->click();
    ASSERT_TRUE(sdk().isFrozen());
    page_->setRecording(true);
    QSignalSpy disconnect(page_.get(), &Page::sendDevDisconnectSignal);
    QSignalSpy stopPlay(page_.get(), &Page::sendVideoStopPlaySignals);
    QSignalSpy stopRecord(page_.get(), &Page::sendStopRecordSignals);
    QSignalSpy timer(page_.get(), &Page::SendTimerStatusSignals);
    QSignalSpy status(page_.get(), &Page::sendConnectDeviceStatusSignals);

    // The first answer declines: the question is asked, but nothing is sent, the recording goes on
    // and the connection dialog does not open.
    prompts_.answers.enqueue(false);
    QTest::mouseClick(page_->connectButton(), Qt::LeftButton);
    ASSERT_EQ(prompts_.count(Kind::Question), 1);
    EXPECT_EQ(prompts_.last(Kind::Question).title, tx("Disconnect"));
    EXPECT_EQ(prompts_.last(Kind::Question).text, tx("Disconnect the device?"));
    EXPECT_EQ(disconnect.count(), 0);
    EXPECT_TRUE(page_->isRecording());
    EXPECT_TRUE(page_->loginDialog()->isHidden());

    // The second answer accepts: the disconnect request and the recording stop are sent at once on
    // the click, while the connection itself closes asynchronously.
    prompts_.answers.enqueue(true);
    QTest::mouseClick(page_->connectButton(), Qt::LeftButton);
    EXPECT_EQ(disconnect.count(), 1);
    EXPECT_EQ(stopRecord.count(), 1);
    EXPECT_FALSE(page_->isRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->isConnected(); }, kWaitMs));

    EXPECT_EQ(USBSDK_Connect(), 0);
    EXPECT_EQ(page_->connectButton()->objectName(), "DisConnectBtn");
    EXPECT_EQ(page_->connectButton()->toolTip(), tx("Connect"));
    EXPECT_EQ(stopPlay.count(), 1);
    // The timer status is signalled once, with false.
    ASSERT_EQ(timer.count(), 1);
    EXPECT_FALSE(timer.at(0).at(0).toBool());
    EXPECT_EQ(status.count(), 1);
    EXPECT_FALSE(page_->autoRecordTimer()->isActive());
    EXPECT_TRUE(page_->sceneView()->isHidden());
    EXPECT_TRUE(page_->scaleColumn()->isHidden());
    EXPECT_FALSE(page_->sidePanel()->isEnabled());
    EXPECT_FALSE(page_->freezeCheckBox()->isChecked());
    // The camera is unfrozen and the freeze box unchecked, not only the box reset.
    EXPECT_FALSE(sdk().isFrozen());
    // Zoom goes back to step 0 in both the slider and the field, and the zoom controls turn off.
    EXPECT_EQ(page_->zoomSlider()->value(), 0);
    EXPECT_EQ(page_->zoomField()->text(), "0");
    EXPECT_FALSE(page_->zoomSlider()->isEnabled());
    EXPECT_FALSE(page_->plusButton()->isEnabled());
    EXPECT_EQ(page_->videoWnd()->getDisplayMode(), 0);
    // The surface drops its last frame and shows the connect picture again, asynchronously.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !surface()->hasFrame(); }, kWaitMs)) << "the connect picture again";
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// The page asks its owner to close the advanced page when the camera goes,
// and to show it again when a camera connects while it is the module.
TEST_F(LivePageTest, AsksForTheAdvancedPageOnConnectAndItsCloseOnDisconnect)
{
    QSignalSpy show(page_.get(), &Page::sendAdvancedPageShowSignal);
    QSignalSpy close(page_.get(), &Page::sendAdvancedPageCloseSignal);
    connectCamera(firstDevice());
    // With the live view current, a connect asks for no advanced page.
    EXPECT_EQ(show.count(), 0) << "the live view is the module";
    EXPECT_EQ(close.count(), 0);

    // The settings module's reconnect signal closes the camera, and the page asks for the advanced
    // page to close.
    emit page_->settingModule()->ReconnectDeviceSignals();
    ASSERT_FALSE(page_->isConnected());
    EXPECT_EQ(close.count(), 1);

    // With module 5 current, the next connect asks for the advanced page to be shown.
    page_->setMainWindowMode(5);
    connectCamera(firstDevice());
    EXPECT_EQ(show.count(), 1);
    EXPECT_EQ(close.count(), 1);
}

TEST_F(LivePageTest, StatusChangeOfTheSettingsClosesTheCamera)
{
    connectCamera(firstDevice());
    // No answer is queued: this path closes the camera without asking a question.
    emit page_->settingModule()->ReconnectDeviceSignals();
    EXPECT_FALSE(page_->isConnected());
    EXPECT_EQ(USBSDK_Connect(), 0);
    EXPECT_EQ(page_->connectButton()->objectName(), "DisConnectBtn");
}

// ---- Zoom and the thin guards ------------------------------------------------------------

TEST_F(LivePageTest, DigitalZoomKeepsSliderFieldButtonsAndTheFrameWorkerInStep)
{
    connectCamera(firstDevice());
    ASSERT_TRUE(framesFlow());
    // The crop is computed from the frame worker's frame size, the same size the page uses.
    const QSize frame = page_->videoPlay()->getFrameSize();
    CSlider* slider = page_->zoomSlider();
    QPushButton* plus = page_->plusButton();
    QPushButton* minus = page_->minusButton();
    // At step 0 there is nothing to zoom out of, so only the plus button is on.
    EXPECT_FALSE(minus->isEnabled()) << "nothing to zoom out of";
    EXPECT_TRUE(plus->isEnabled());

    slider->setValue(4);
    EXPECT_EQ(page_->zoomField()->text(), "4");
    // The page's zoom offset must equal the crop centre ZoomTable gives for this frame size and
    // step 4.
    const ZoomCrop crop = ZoomTable::crop(frame.width(), frame.height(), 4);
    EXPECT_EQ(page_->zoomOffset(), QPoint(crop.cx, crop.cy));
    EXPECT_TRUE(minus->isEnabled());

    slider->setValue(15);
    // From 15 the plus button reaches 16 and then turns itself off.
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(slider->value(), 16);
    EXPECT_FALSE(plus->isEnabled());
    // The plus slot called directly at 16 leaves the step at 16.
    page_->setScalePlusSlots();
    EXPECT_EQ(slider->value(), 16) << "the plus button at 16 keeps 16";
    EXPECT_FALSE(plus->isEnabled());

    // Replaces the field's text and confirms with Enter, the way a user types a step.
    auto typeStep = [&](const char* text) {
        page_->zoomField()->clear();
        QTest::keyClicks(page_->zoomField(), text);
        QTest::keyClick(page_->zoomField(), Qt::Key_Return);
    };
    typeStep("0");
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(minus->isEnabled());
    EXPECT_TRUE(plus->isEnabled());
    // The minus slot at step 0 leaves it at 0 and the minus button off.
    page_->setScaleMinusSlots();
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(minus->isEnabled());

    // A step beyond the last is refused with the range, never zoomed to 16.
    prompts_.clear();
    // 99 is refused with the range in a toast; the slider stays at 0 and the field is put back to
    // "0".
    typeStep("99");
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(page_->zoomField()->text(), "0");
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Zoom step: The value must be at most 16."});

    typeStep("9");
    EXPECT_EQ(slider->value(), 9);
    // A sign or a comma stays in the field and is refused at Enter, never
    // taken as step 2 or 15.
    const struct {
        const char* typed;
        const char* says;
    } refused[] = {{"-2", "Zoom step: The value must be at least 0."},
                   {"1,5", "Zoom step: Enter a whole number from 0 to 16."}};
    for (const auto& r : refused) {
        prompts_.clear();
        page_->zoomField()->clear();
        QTest::keyClicks(page_->zoomField(), r.typed);
        EXPECT_EQ(page_->zoomField()->text(), r.typed);
        QTest::keyClick(page_->zoomField(), Qt::Key_Return);
        EXPECT_EQ(slider->value(), 9) << r.typed;
        EXPECT_EQ(page_->zoomField()->text(), "9") << r.typed;
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{r.says}) << r.typed;
    }
    // Minus from 9 gives 8, and the zoom offset follows to the crop for step 8.
    QTest::mouseClick(minus, Qt::LeftButton);
    EXPECT_EQ(page_->zoomField()->text(), "8");
    EXPECT_EQ(page_->zoomOffset(), QPoint(ZoomTable::crop(frame.width(), frame.height(), 8).cx,
                                          ZoomTable::crop(frame.width(), frame.height(), 8).cy));
}

TEST_F(LivePageTest, ControlsWithoutACameraRefuseAndUncheck)
{
    // The controls are enabled by hand although no camera is connected, so their handlers run and
    // their own guards refuse.
    page_->freezeCheckBox()->setEnabled(true);
    page_->hotpointCheckBox()->setEnabled(true);
    page_->freezeCheckBox()->click();
    EXPECT_FALSE(page_->freezeCheckBox()->isChecked());
    EXPECT_FALSE(sdk().isFrozen());
    page_->hotpointCheckBox()->click();
    EXPECT_FALSE(page_->hotpointCheckBox()->isChecked());
    page_->ffcButton()->click();
    page_->newPalettePanel()->findChild<QPushButton*>("newIronRedBtn")->click();
    // Four notices in order: freeze, hot spot, FFC and the palette button.
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList() << tx("Device is not connect.") << tx("Device is not connect.")
                             << tx("Device is not connect.") << tx("Device is not connect.")));
}

// ---- Palettes ------------------------------------------------------------------------

bool selected(QPushButton* button)
{
    // A button counts as highlighted when its style sheet starts with this border rule; only the
    // prefix is compared.
    return button->styleSheet().startsWith("QPushButton{border: 2px solid #C7DB55;}");
}

// A factory reset the camera refused changes nothing: the palette buttons,
// the colour bar and the image page's choice stay on the camera's palette.
TEST_F(LivePageTest, ARefusedFactoryResetLeavesThePaletteShown)
{
    connectCamera(firstDevice());
    // The newer-panel palette read at connect gives colour bar 6.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->colorBarIndex() == 6; }, kWaitMs));
    page_->setMainWindowMode(1);
    QSettingsDlg* settings = page_->settingModule()->panel()->settingsPage();
    prompts_.clear();

    // The next factory reset fails once with USBSDK_ERR_BUSY, and the queued true answers the
    // restore question.
    ASSERT_EQ(SIMCAM_FailNext("FactoryDefault", 1, USBSDK_ERR_BUSY), 1);
    prompts_.answers.enqueue(true);
    settings->restoreButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs));

    const QStringList notices = prompts_.texts(Kind::Notice);
    ASSERT_EQ(notices.size(), 1);
    // The notice begins with the settings page's failure text and the error code; any reason after
    // it is not compared.
    EXPECT_TRUE(notices.first().startsWith(QCoreApplication::translate("QSettingsDlg", "Failed to restore device") +
                                           ",Error Code:7"))
        << notices.first().toStdString();
    // The simulated camera, the colour bar, the highlighted button and the image page's choice all
    // stay on palette 6.
    EXPECT_EQ(simValue("palette"), 6);
    EXPECT_EQ(page_->colorBarIndex(), 6);
    EXPECT_TRUE(selected(page_->newPalettePanel()->findChild<QPushButton*>("newIronRedBtn")));
    EXPECT_FALSE(selected(page_->newPalettePanel()->findChild<QPushButton*>("newWhiteHotBtn")));
    EXPECT_EQ(imagePalette()->currentData().toInt(), 6);
    EXPECT_TRUE(page_->isConnected());
}

TEST_F(LivePageTest, PaletteResultsPickThePanelAndHighlightTheButton)
{
    // Opened through the facade only, so the test feeds results straight into the page's slots
    // without the worker.
    const USBSDK_DeviceInfo info = firstDevice();
    ASSERT_TRUE(sdk().Open(&info));
    QWidget* newer = page_->newPalettePanel();
    QWidget* older = page_->oldPalettePanel();

    // A successful read of palette 6 picks the newer panel, sets colour bar 6 and refills the
    // image page's choice with the 10 newer palettes.
    page_->getCurrentColorRet(true, 6);
    EXPECT_FALSE(newer->isHidden());
    EXPECT_TRUE(older->isHidden());
    EXPECT_EQ(page_->colorBarIndex(), 6);
    EXPECT_EQ(imagePalette()->currentData().toInt(), 6);
    EXPECT_EQ(imagePalette()->count(), 10) << "refilled with the newer palettes";
    EXPECT_TRUE(selected(newer->findChild<QPushButton*>("newIronRedBtn")));
    EXPECT_FALSE(selected(newer->findChild<QPushButton*>("newWhiteHotBtn")));

    // Fusion has no button on the newer panel: none is highlighted.
    page_->setColorrizationRetSlot(true, 2);
    EXPECT_EQ(page_->colorBarIndex(), 2);
    for (QPushButton* b : newer->findChildren<QPushButton*>())
        EXPECT_FALSE(selected(b)) << b->objectName().toStdString();

    // The isotherm owns the colouring: the older panel's buttons and the
    // image page's palette choice are off until it is switched off again.
    page_->setColorizationChangeSlot(true, 7);
    EXPECT_FALSE(imagePalette()->isEnabled());
    for (QPushButton* b : older->findChildren<QPushButton*>()) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(selected(newer->findChild<QPushButton*>("newAmberBtn")));
    page_->setColorizationChangeSlot(false, 7);
    EXPECT_TRUE(imagePalette()->isEnabled());
    for (QPushButton* b : older->findChildren<QPushButton*>()) EXPECT_TRUE(b->isEnabled());

    // Refused and unread: told with the codes the facade kept, nothing
    // moves, and the image page's choice is back on the camera's palette.
    SIMCAM_FailNext("SetColor", 1, USBSDK_ERR_BUSY);
    SIMCAM_FailNext("GetColor", 1, USBSDK_ERR_TIMEOUT);
    int palette = -1;
    ASSERT_FALSE(sdk().SetColor(3));
    ASSERT_FALSE(sdk().GetColor(&palette));
    // The image page's choice is moved to 3 by hand, as if a user had picked it before the camera
    // refused.
    SetComboBoxCurrentByData(imagePalette(), 3);
    page_->setColorrizationRetSlot(false, 3);
    page_->getCurrentColorRet(false, 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList{CameraRefusal::describe(tx("Failed to set the palette"), USBSDK_ERR_BUSY),
                           CameraRefusal::unread(tx("The palette"), USBSDK_ERR_TIMEOUT)}));
    // Nothing moved: the colour bar and the image page's choice are back on palette 7 from the
    // isotherm call.
    EXPECT_EQ(page_->colorBarIndex(), 7);
    EXPECT_EQ(imagePalette()->currentData().toInt(), 7);

    // A camera with the older palettes only.
    sdk().Close();
    SIMCAM_DeviceProfile profile;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
    // The profile is rewritten so the reopened camera supports only the older palettes.
    profile.supportNewColor = 0;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
    ASSERT_TRUE(sdk().Open(&info));
    // Palette 14 picks the older panel and maps to colour bar 15, as the table in
    // PaletteButtonsCarryTheirNamesAndTooltips shows.
    page_->getCurrentColorRet(true, 14);
    EXPECT_TRUE(newer->isHidden());
    EXPECT_FALSE(older->isHidden());
    EXPECT_EQ(page_->colorBarIndex(), 15);
    EXPECT_TRUE(selected(older->findChild<QPushButton*>("SpringBtn")));
    // A refused reset leaves the palette; one the camera took shows its
    // factory palette, saved or not.
    page_->setRestoreUpdateFalseColSlots(false, false);
    EXPECT_TRUE(selected(older->findChild<QPushButton*>("SpringBtn")));
    EXPECT_EQ(page_->colorBarIndex(), 15);
    page_->setRestoreUpdateFalseColSlots(false, true);
    EXPECT_TRUE(selected(older->findChild<QPushButton*>("WhiteHotBtn")));
    EXPECT_FALSE(selected(older->findChild<QPushButton*>("SpringBtn")));
    EXPECT_EQ(imagePalette()->count(), 18);
    EXPECT_EQ(imagePalette()->currentData().toInt(), 0);
}

TEST_F(LivePageTest, PaletteButtonsAskTheCameraAfterTheirGuards)
{
    // Spies on the palette requests sent to the worker.
    QSignalSpy asked(page_.get(), &Page::sendSetColorrizationSignal);
    const USBSDK_DeviceInfo info = firstDevice();
    ASSERT_TRUE(sdk().Open(&info));
    QPushButton* aurora = page_->newPalettePanel()->findChild<QPushButton*>("newAuroraBtn");
    QPushButton* winter = page_->oldPalettePanel()->findChild<QPushButton*>("WinterBtn");

    // Sleeping, then frozen: each refuses the click with its own notice and sends no request.
    ASSERT_TRUE(sdk().SetSleepMode(5));
    aurora->click();
    ASSERT_TRUE(sdk().SetSleepMode(4));
    sdk().setFrozen(true);
    aurora->click();
    sdk().setFrozen(false);
    EXPECT_EQ(prompts_.texts(Kind::Notice), (QStringList{tx("Device is sleeping"), tx("Video is freezing.")}));
    EXPECT_EQ(asked.count(), 0);

    aurora->click();
    // The newer aurora button asks for 19, the older winter button for 17.
    winter->click();
    ASSERT_EQ(asked.count(), 2);
    EXPECT_EQ(asked.at(0).at(0).toInt(), 19);
    EXPECT_EQ(asked.at(1).at(0).toInt(), 17);
    // The worker sets it and the answer comes back highlighted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->paletteIndex() == 17; }, kWaitMs));
    EXPECT_EQ(simValue("palette"), 17);
}

// ---- Relays ---------------------------------------------------------------------------

TEST_F(LivePageTest, RelaysPassOnWhatTheyGet)
{
    QSignalSpy heatMap(page_.get(), &Page::sendHeatMapExportSignal);
    QSignalSpy heatMapRet(page_.get(), &Page::sendHeatMapExportRetSignal);
    QSignalSpy usbUpdate(page_->settingModule(), &QSettingModule::sendUSBUpdateShowSignals);
    QSignalSpy language(page_.get(), &Page::sendLanguageChangedSignal);
    QSignalSpy palette(page_.get(), &Page::sendSetColorrizationSignal);

    // Each call or emit is one relay; the spies check what each passed on.
    page_->setHeatMapExportSlot();
    page_->setHeatMapExportRetSlot("/tmp/heat");
    page_->setUSBUpdateShowSlots(true);
    emit page_->settingModule()->sendLanguageChangedSignal(1);
    emit page_->imageInfoModule()->sendFalseColorIndexSignals(5);

    // The heat map is a snapshot, refused as one without a camera: the
    // analysis page is answered with no picture.
    EXPECT_EQ(heatMap.count(), 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{QCoreApplication::translate("QVideoPreviewModuleWidget",
                                                                                    "Device is not connect.")});
    // Two answers: the empty one from the refusal, then the path given to the answer slot, passed
    // on unchanged.
    ASSERT_EQ(heatMapRet.count(), 2);
    EXPECT_EQ(heatMapRet.at(0).at(0).toString(), QString());
    EXPECT_EQ(heatMapRet.at(1).at(0).toString(), "/tmp/heat");
    ASSERT_EQ(usbUpdate.count(), 1);
    EXPECT_TRUE(usbUpdate.at(0).at(0).toBool());
    ASSERT_EQ(language.count(), 1);
    EXPECT_EQ(language.at(0).at(0).toInt(), 1);
    // The image page's false-colour index 5 becomes a palette request for 5.
    ASSERT_EQ(palette.count(), 1);
    EXPECT_EQ(palette.at(0).at(0).toInt(), 5);
}

TEST_F(LivePageTest, StoreRequestsCarryACopyOfTheLiveRules)
{
    // Without a camera the store has nothing: the worker refuses, the page says so.
    QSignalSpy global(page_.get(), &Page::sendUpdateGlobalInfoSignal);
    // Without a camera the global request carries false, the worker refuses and the page tells the
    // failure.
    emit page_->sidePanel()->sendUpdateGlobalInfoSignales();
    ASSERT_EQ(global.count(), 1);
    EXPECT_FALSE(global.at(0).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) == 1; }, kWaitMs));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{tx("Set Temperature Param Fail")});

    // Two live rectangles reach the camera as the full calibration's boxes.
    const USBSDK_DeviceInfo info = firstDevice();
    ASSERT_TRUE(sdk().Open(&info));
    ThermalImageData& store = ThermalImageData::getInstance();
    // Two rectangle records with keys 9001 and 9002 are put into the store.
    PicRuleRecord records[2] = {};
    for (int i = 0; i < 2; ++i) {
        records[i].key = quint32(9001 + i);
        records[i].rule.meterType = PicRuleRecord::kTypeArea;
        records[i].rule.param = PicRuleRecord::kShapeRectangle;
        records[i].rule.pointNum = 4;
        // For the second record x0 is 1024 + 4096 = 5120, so its corners run from 5120 to 7168 in
        // x and from 3072 to 5120 in y.
        const int x0 = 1024 + 4096 * i;
        // Corner order is top-left, top-right, bottom-left, bottom-right, so points[1] is the
        // top-right corner.
        const int corners[4][2] = {{x0, 3072}, {x0 + 2048, 3072}, {x0, 5120}, {x0 + 2048, 5120}};
        for (int p = 0; p < 4; ++p) {
            records[i].rule.points[p].x = corners[p][0];
            records[i].rule.points[p].y = corners[p][1];
        }
        // addDevRule returning 0 is taken as success.
        ASSERT_EQ(store.addDevRule(&records[i]), 0);
    }
    QSignalSpy request(page_.get(), &Page::sendFullCalibrationCalibrateRectSignal);
    QSignalSpy saved(page_->tempCaliModule(), &QTempCaliModule::sendFullCalibraSaveCalibrateRectRetSignal);
    emit page_->tempCaliModule()->sendFullCalibraSaveCalibrateRectSignal();
    ASSERT_EQ(request.count(), 1);
    // The request carries a vector of the live rules, read from the signal's first argument.
    const auto copy = qvariant_cast<QVector<PicRuleConfig>>(request.at(0).at(0));
    ASSERT_EQ(copy.size(), 2);
    // The second record's top-right x: 1024 + 4096 + 2048 = 7168.
    EXPECT_EQ(copy[1].points[1].x, 1024 + 4096 + 2048);
    // The worker takes exactly two rectangles; its answer reaches the module.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() == 1; }, kWaitMs));
    EXPECT_TRUE(saved.at(0).at(0).toBool());
    // Exactly one call reaches the simulated camera to save the rectangles.
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetFullCalibrationRECT"), 1);
    // The store is a singleton, so the test's rules are removed to keep them out of later tests.
    store.delDevRule(9001);
    store.delDevRule(9002);
}

// ---- Texts ---------------------------------------------------------------------------

// Marks every text of the page, so a retranslation shows.
class MarkingTranslator : public QTranslator {
public:
    // Wraps every source text of the page's context in angle brackets, so any text set through a
    // retranslation can be told from one set once at build time.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // Other contexts get a null string, which Qt treats as untranslated, so their source text
        // stays as it is.
        if (qstrcmp(context, "QVideoPreviewModuleWidget") != 0) return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
    // Reporting itself as non-empty makes installing the translator post a LanguageChange, which
    // the test then delivers.
    bool isEmpty() const override { return false; }
};

TEST_F(LivePageTest, LanguageChangeRetranslatesTooltipsAndTexts)
{
    MarkingTranslator marking;
    QApplication::installTranslator(&marking);
    // Delivers the posted LanguageChange now rather than on a later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(page_->connectButton()->toolTip(), "<Connect>");
    EXPECT_EQ(page_->standbyButton()->toolTip(), "<Sleep>");
    EXPECT_EQ(page_->freezeCheckBox()->text(), "<Freeze>");
    EXPECT_EQ(page_->hotpointCheckBox()->text(), "<Hot spot>");
    EXPECT_EQ(page_->coldpointCheckBox()->text(), "<Cold spot>");
    EXPECT_EQ(page_->snapshotButton()->textLabel()->text(), "<Snapshot>");
    EXPECT_EQ(page_->recordButton()->textLabel()->text(), "<Record>");
    EXPECT_EQ(page_->newPalettePanel()->findChild<QPushButton*>("newAuroraBtn")->toolTip(), "<Aurora>");
    EXPECT_EQ(page_->oldPalettePanel()->findChild<QPushButton*>("WinterBtn")->toolTip(), "<Winter>");
    // After removal a second delivery must bring the plain source texts back.
    QApplication::removeTranslator(&marking);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(page_->connectButton()->toolTip(), "Connect");
}

// A connect that failed and a camera that was unplugged are two situations:
// each is told with its own first line, and both languages say the same (the
// unplugged camera's help line without its list number).
TEST_F(LivePageTest, FailedConnectAndUnpluggedCameraAreToldApartInBothLanguages)
{
    // Each row names a compiled catalogue and the two notices it must give.
    struct Row {
        const char* catalogue;
        QString failed;
        QString removed;
    };
    const Row rows[] = {
        {":/Translation/Translation/vxt_en.qm",
         "Device connection failed, please check:\r\n"
         "1. Whether the cable between the device and the computer is properly inserted\r\n"
         "2. The device communication preparation takes about 7 seconds after connection. Please try again later",
         "Device disconnected, please check:\r\n"
         "Whether the cable between the device and the computer is properly inserted"},
        {":/Translation/Translation/vxt_zh.qm",
         QString::fromUtf8("设备连接失败，请检查：\r\n1. 设备与电脑之间的线缆是否插好\r\n"
                           "2. 设备连接后通信准备约需7秒，请稍后重试"),
         QString::fromUtf8("设备已断开，请检查：\r\n设备与电脑之间的线缆是否插好")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.catalogue);
        QTranslator catalogue;
        // Loaded from the application's resources; the test stops if the catalogue is missing.
        ASSERT_TRUE(catalogue.load(r.catalogue));
        QApplication::installTranslator(&catalogue);
        prompts_.clear();
        // A failed connect answer makes the page raise its connect-failure notice under the
        // installed catalogue.
        page_->setDevConnectRetSlot(false);
        const QString removed = Page::removedCameraText();
        // The catalogue is removed before the checks, so it does not stay installed for the next
        // row or later tests.
        QApplication::removeTranslator(&catalogue);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{r.failed});
        EXPECT_EQ(removed, r.removed);
    }
}

}  // namespace

namespace {

// The FFC result: a toast on success; on failure the code the facade kept
// for the correction with its reason, not the camera layer's last error.
TEST_F(LivePageTest, FfcResultIsShown)
{
    // A successful correction gives a toast of type 0 shown for 1000 ms.
    page_->setShutterCorrectRetSlot(true);
    ASSERT_EQ(prompts_.count(Kind::Toast), 1);
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
    EXPECT_EQ(prompts_.last(Kind::Toast).msec, 1000);

    // The correction fails once with USBSDK_ERR_SLEEPING and the facade keeps that code for it.
    SIMCAM_FailNext("ShutterCorrect", 1, USBSDK_ERR_SLEEPING);
    ASSERT_FALSE(sdk().ShutterCorrect());
    // A second failure since then changes the camera layer's last error, but the notice must still
    // carry the correction's own code.
    EXPECT_EQ(USBSDK_GetColor(nullptr), 0);  // another failure since
    page_->setShutterCorrectRetSlot(false);
    // The notice joins the failure text, the kept code and the reason for that code in
    // parentheses.
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to FFC,Error Code:9 (" + CameraRefusal::reason(USBSDK_ERR_SLEEPING) + ")"});
}

}  // namespace
