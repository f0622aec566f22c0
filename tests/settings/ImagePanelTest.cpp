// The image parameter panel with its worker on its own thread, over the
// simulated camera, and the module page the live page holds: the refresh
// filling every page from the camera without sending anything back, the
// sections, save with its guards and the FFC period check, restore leaving
// the camera at its defaults and telling whether it took them, the pages'
// requests reaching the camera, and the palette leaving for the live page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QIconTextRBtn.h"
#include "core/widgets/SwitchButton.h"
#include "settings/QBasicSetting.h"
#include "settings/QFFCSetting.h"
#include "settings/QGainSetting.h"
#include "settings/QImageInfo.h"
#include "settings/QImageInfoExec.h"
#include "settings/QImageInfoModule.h"
#include "settings/QImageModeWidget.h"
#include "settings/QWideDynamicWidget.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;
using B = QBasicSetting;
using I = QImageInfo;

constexpr int kWaitMs = 30000;

// The first line of a restore the camera took in part.
const QString kInPart = QStringLiteral(
    "Restore Default took effect in part: the settings below were not restored, all others went back to their "
    "defaults");

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

class ImagePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        module_ = std::make_unique<QImageInfoModule>();
        module_->resize(254, 895);
        panel_ = module_->panel();
    }

    void TearDown() override
    {
        module_.reset();
        if (sdk().isSleeping()) sdk().SetSleepMode(4);
        sdk().Close();
    }

    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    // The panel's wait dialog steps, shown (true) or closed (false).
    QVector<bool> waitSteps() const
    {
        QVector<bool> steps;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus && c.dialog == panel_->waitDialog()) steps << c.shown;
        return steps;
    }

    // Refreshes and waits until the worker's completion closed the wait
    // dialog.
    void refresh()
    {
        prompts_.clear();
        module_->refreshImageParam();
        ASSERT_TRUE(QTest::qWaitFor([&] { return waitSteps() == QVector<bool>{true, false}; }, kWaitMs));
    }

    bool waitForToast()
    {
        return QTest::qWaitFor([&] { return prompts_.count(Kind::Toast) > 0; }, kWaitMs);
    }

    QString shown(QCombineImageParamWidget* control) const { return control->text(); }

    FakeUiPrompts prompts_;
    std::unique_ptr<QImageInfoModule> module_;
    QImageInfo* panel_ = nullptr;
};

// ---- Refresh -------------------------------------------------------------------------

TEST_F(ImagePanelTest, RefreshShowsTheCamerasValuesAndSendsNothingBack)
{
    open();
    ASSERT_TRUE(USBSDK_SetBrightness(33) && USBSDK_SetContrast(44) && USBSDK_SetSharpness(70));
    ASSERT_TRUE(USBSDK_SetNoise2D(20) && USBSDK_SetNoise3D(30) && USBSDK_SetGainAuto(9));
    ASSERT_TRUE(USBSDK_SetFFCMode(0) && USBSDK_SetFFCTime(100) && USBSDK_SetWideDynamic(1));
    ASSERT_TRUE(USBSDK_SetLocalContrast(60) && USBSDK_SetGlobalContrast(65) && USBSDK_SetDeviceIspMode(1));
    SIMCAM_ClearCallLog();

    refresh();
    QBasicSetting* basic = panel_->basicPage();
    EXPECT_EQ(shown(basic->valueControl(B::BrightnessValue)), "33");
    EXPECT_EQ(shown(basic->valueControl(B::ContrastValue)), "44");
    EXPECT_EQ(shown(basic->valueControl(B::SharpnessValue)), "70");
    EXPECT_EQ(shown(basic->valueControl(B::Noise2DValue)), "20");
    EXPECT_EQ(shown(basic->valueControl(B::Noise3DValue)), "30");
    EXPECT_EQ(basic->styleCombo()->currentIndex(), 1);
    EXPECT_EQ(shown(panel_->gainPage()->autoGainControl()), "9");
    EXPECT_TRUE(panel_->ffcPage()->manualButton()->isChecked());
    EXPECT_EQ(shown(panel_->ffcPage()->periodControl()), "100");
    EXPECT_TRUE(panel_->wideDynamicPage()->openButton()->isChecked());
    EXPECT_EQ(shown(panel_->wideDynamicPage()->localControl()), "60");
    EXPECT_EQ(shown(panel_->wideDynamicPage()->globalControl()), "65");
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);

    // Let anything a read-back might have sent reach the camera.
    QTest::qWait(0);
    refresh();
    EXPECT_EQ(cameraCalls({"Set", "Save"}), QStringList{}) << "read-backs are written with signals blocked";
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetBrightness"), 2);
}

TEST_F(ImagePanelTest, RefreshWithoutAnAwakeCameraAsksNothing)
{
    module_->refreshImageParam();
    open();
    ASSERT_TRUE(sdk().SetSleepMode(5));
    module_->refreshImageParam();
    QTest::qWait(0);
    EXPECT_EQ(waitSteps(), QVector<bool>{});
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetBrightness"), 0);
    EXPECT_FALSE(panel_->basicPage()->valueControl(B::BrightnessValue)->isEnabled());
}

TEST_F(ImagePanelTest, FailedReadsAreToldByTheirPages)
{
    open();
    ASSERT_TRUE(USBSDK_SetContrast(44));
    refresh();
    // Each unread value is told with its own read's code, though a later
    // read failed otherwise before the pages took the answers.
    SIMCAM_FailNext("GetContrast", 3, 9);
    SIMCAM_FailNext("GetFFCTime", 3, 8);
    refresh();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList{"ContrastRatio could not be read,Error Code:9 (the camera is asleep)",
                           "FFC SwitchPeriod could not be read,Error Code:8 (the camera did not answer in time)"}));
    EXPECT_EQ(shown(panel_->basicPage()->valueControl(B::ContrastValue)), "44") << "an unread value is kept";
}

// ---- Sections -------------------------------------------------------------------------

TEST_F(ImagePanelTest, OneSectionIsOpenAtATime)
{
    const FoldSections& folds = panel_->sections();
    auto openSections = [&] {
        QList<int> out;
        for (int s = 0; s < I::SectionCount; ++s) {
            EXPECT_EQ(folds.isOpen(s), !folds.page(s)->isHidden()) << s;
            if (folds.isOpen(s)) out << s;
        }
        return out;
    };
    EXPECT_EQ(openSections(), QList<int>{I::BasicSection});
    folds.header(I::GainSection)->click();
    EXPECT_EQ(openSections(), QList<int>{I::GainSection});
    folds.header(I::FFCSection)->click();
    EXPECT_EQ(openSections(), QList<int>{I::FFCSection});
    folds.header(I::FFCSection)->click();
    EXPECT_EQ(openSections(), QList<int>{});
    folds.header(I::ImageModeSection)->click();
    EXPECT_EQ(openSections(), QList<int>{I::ImageModeSection});

    // A camera without the pseudo isotherm: its header goes, and its open
    // page gives way to the basic section.
    setProfile([](SIMCAM_DeviceProfile& p) { p.supportIsothermMode = 0; });
    open();
    refresh();
    EXPECT_TRUE(folds.header(I::ImageModeSection)->isHidden());
    EXPECT_EQ(openSections(), QList<int>{I::BasicSection});
    sdk().Close();
    setProfile([](SIMCAM_DeviceProfile& p) { p.supportIsothermMode = 1; });
    open();
    refresh();
    EXPECT_FALSE(folds.header(I::ImageModeSection)->isHidden());
}

// ---- Save ----------------------------------------------------------------------------------

TEST_F(ImagePanelTest, SaveIsGuardedAndConfirmed)
{
    QLineEdit* period = panel_->ffcPage()->periodControl()->findChild<QLineEdit*>();
    panel_->saveButton()->click();
    open();
    ASSERT_TRUE(sdk().SetSleepMode(5));
    panel_->saveButton()->click();
    ASSERT_TRUE(sdk().SetSleepMode(4));
    period->setText("9");
    panel_->saveButton()->click();
    sdk().Close();
    setProfile([](SIMCAM_DeviceProfile& p) { p.refrigerated = 1; });
    open();
    panel_->saveButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList{"Device is not connect.", "Device is sleeping", "FFC time should be greater than 10.",
                           "FFC time should be greater than 10min."}));

    // 10 is enough; Cancel sends nothing.
    period->setText("10");
    prompts_.clear();
    prompts_.answers.enqueue(false);
    panel_->saveButton()->click();
    ASSERT_EQ(prompts_.count(Kind::Question), 1);
    EXPECT_EQ(prompts_.last(Kind::Question).title, "Save");
    EXPECT_EQ(prompts_.last(Kind::Question).text, "Save the config?");
    EXPECT_EQ(waitSteps(), QVector<bool>{});

    prompts_.answers.enqueue(true);
    panel_->saveButton()->click();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(waitSteps(), (QVector<bool>{true, false}));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Save succeed");
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SaveDevImageParam"), 1);

    // A refused save is told until read, with the camera's code and reason.
    prompts_.clear();
    SIMCAM_FailNext("SaveDevImageParam", 1, 0);
    prompts_.answers.enqueue(true);
    panel_->saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs));
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Save failed,Error Code:14 (the camera gave no reason)"});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(waitSteps(), (QVector<bool>{true, false}));
}

// A press on Save that moves the focus out of a field holding a text it
// cannot take refuses the text and saves nothing: the user reads why their
// value was not taken, not "Save succeed" for the one that stands.
TEST_F(ImagePanelTest, APressOnSaveThatRefusesATypedValueSavesNothing)
{
    open();
    ASSERT_TRUE(USBSDK_SetFFCTime(30));
    refresh();
    module_->show();
    QApplication::setActiveWindow(module_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(module_.get()));
    QLineEdit* period = panel_->ffcPage()->periodControl()->findChild<QLineEdit*>();
    ASSERT_EQ(period->text(), "30");
    period->setFocus();
    period->selectAll();
    QTest::keyClicks(period, "1,5");
    prompts_.clear();
    SIMCAM_ClearCallLog();
    prompts_.answers.enqueue(true);
    QTest::mouseClick(panel_->saveButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"FFC SwitchPeriod: Enter a whole number from 10 to 1200."});
    EXPECT_EQ(prompts_.count(Kind::Question), 0);
    EXPECT_EQ(period->text(), "30");

    // The next press saves the value that stands, as asked.
    QTest::mouseClick(panel_->saveButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.count(Kind::Question), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.texts(Kind::Toast).contains("Save succeed"); }, kWaitMs));
    EXPECT_EQ(cameraCalls({"SetFFCTime", "SaveDevImageParam"}), QStringList{"SaveDevImageParam()"});
}

// ---- Restore ---------------------------------------------------------------------------

TEST_F(ImagePanelTest, RestoreLeavesTheCameraAtItsDefaultsAndTellsWhetherItTookThem)
{
    panel_->restoreButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Device is not connect."});
    open();
    ASSERT_TRUE(USBSDK_SetBrightness(10) && USBSDK_SetContrast(11) && USBSDK_SetSharpness(12));
    ASSERT_TRUE(USBSDK_SetWideDynamic(0) && USBSDK_SetFFCMode(0) && USBSDK_SetFFCTime(20));
    ASSERT_TRUE(USBSDK_SetDeviceIspMode(1) && USBSDK_SetGlobalContrast(5) && USBSDK_SetGainAuto(7));
    QSignalSpy palette(module_.get(), &QImageInfoModule::sendFalseColorIndexSignals);
    // The restore's answer, after the panel took it.
    QStringList outcomes;
    QObject::connect(panel_->worker(), &QImageInfoExec::sendRestoreDefaultRetSignal, panel_,
                     [&](bool ok, int failures) { outcomes << QString("%1,%2").arg(ok).arg(failures); });
    auto restore = [&] {
        prompts_.clear();
        outcomes.clear();
        SIMCAM_ClearCallLog();
        panel_->restoreButton()->click();
        return QTest::qWaitFor([&] { return !outcomes.isEmpty(); }, kWaitMs);
    };

    ASSERT_TRUE(restore());
    EXPECT_EQ(outcomes, QStringList{"1,0"});
    // One result for the whole restore: the image style's answer is part of it.
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
    const struct {
        const char* key;
        double value;
    } defaults[] = {{"brightness", 50}, {"contrast", 50}, {"sharpness", 60}, {"wideDynamic", 1},
                    {"ffcMode", 1},     {"ffcTime", 360}, {"ispMode", 0}};
    for (const auto& d : defaults) EXPECT_EQ(simValue(d.key), d.value) << d.key;
    EXPECT_EQ(cameraCalls({"SetGainAuto", "SetGlobalContrast"}),
              (QStringList{"SetGainAuto(v=1)", "SetGlobalContrast(v=50)"}));
    ASSERT_EQ(palette.count(), 1) << "the palette default leaves for the live page";
    EXPECT_EQ(palette.at(0).at(0).toInt(), 0);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SaveDevImageParam"), 0) << "restore does not save";

    // A value the camera refuses makes the restore fail: told until read,
    // with what failed and its code, and the page shows what the camera kept.
    ASSERT_TRUE(USBSDK_SetSharpness(12));
    SIMCAM_FailNext("SetSharpness", 1, 0);
    ASSERT_TRUE(restore());
    EXPECT_EQ(outcomes, QStringList{"0,1"});
    EXPECT_TRUE(prompts_.texts(Kind::Toast).isEmpty());
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{kInPart + "\nFailed to set sharpness,Error Code:14 (the camera gave no reason)"});
    QTest::qWait(0);
    EXPECT_EQ(shown(panel_->basicPage()->valueControl(B::SharpnessValue)), "12");

    // A refused image style is told by the restore's result alone.
    SIMCAM_FailNext("SetDeviceIspMode", 1, 0);
    ASSERT_TRUE(restore());
    EXPECT_EQ(outcomes, QStringList{"0,1"});
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{kInPart + "\nOperate failed,Error Code:14 (the camera gave no reason)"});
}

// A refused restore write among the others: the message names it with the
// camera's code and reason, and every page reads what the camera holds.
TEST_F(ImagePanelTest, RestoreWithARefusedWriteShowsWhatTheCameraKept)
{
    open();
    ASSERT_TRUE(USBSDK_SetBrightness(70) && USBSDK_SetContrast(30));
    refresh();
    QStringList outcomes;
    QObject::connect(panel_->worker(), &QImageInfoExec::sendRestoreDefaultRetSignal, panel_,
                     [&](bool ok, int failures) { outcomes << QString("%1,%2").arg(ok).arg(failures); });
    prompts_.clear();
    SIMCAM_FailNext("SetBrightness", 1, 9);
    panel_->restoreButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.isEmpty(); }, kWaitMs));
    QTest::qWait(0);

    EXPECT_EQ(simValue("brightness"), 70);
    EXPECT_EQ(simValue("contrast"), 50);
    EXPECT_EQ(shown(panel_->basicPage()->valueControl(B::BrightnessValue)), "70");
    EXPECT_EQ(shown(panel_->basicPage()->valueControl(B::ContrastValue)), "50");
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{kInPart + "\nFailed to set brightness,Error Code:9 (the camera is asleep)"});
    EXPECT_TRUE(prompts_.texts(Kind::Toast).isEmpty()) << "not a toast that is gone before it is read";
}

// ---- A write the camera refuses ------------------------------------------------------------

// Each page's write, refused once: the panel tells what failed with the
// code, and the control goes back to the value the camera holds.
TEST_F(ImagePanelTest, RefusedWriteIsToldAndThePageShowsTheCamerasValue)
{
    struct Case {
        const char* call;
        const char* key;
        QCombineImageParamWidget* (*control)(QImageInfo*);
        const char* failure;
    };
    const Case cases[] = {
        {"SetBrightness", "brightness", [](QImageInfo* p) { return p->basicPage()->valueControl(B::BrightnessValue); },
         "Failed to set brightness"},
        {"SetContrast", "contrast", [](QImageInfo* p) { return p->basicPage()->valueControl(B::ContrastValue); },
         "Failed to set contrast"},
        {"SetSharpness", "sharpness", [](QImageInfo* p) { return p->basicPage()->valueControl(B::SharpnessValue); },
         "Failed to set sharpness"},
        {"SetNoise2D", "noise2D", [](QImageInfo* p) { return p->basicPage()->valueControl(B::Noise2DValue); },
         "Failed to set Noise2D"},
        {"SetGainAuto", "gainAuto", [](QImageInfo* p) { return p->gainPage()->autoGainControl(); },
         "Failed to set auto gain"},
        {"SetLocalContrast", "localContrast", [](QImageInfo* p) { return p->wideDynamicPage()->localControl(); },
         "Failed to set local contrast"},
    };
    open();
    ASSERT_TRUE(USBSDK_SetWideDynamic(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        refresh();
        QCombineImageParamWidget* control = c.control(panel_);
        const QString held = shown(control);
        ASSERT_EQ(simValue(c.key), held.toDouble());
        prompts_.clear();
        SIMCAM_FailNext(c.call, 1, 5);
        plus(control);
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(control) == held; }, kWaitMs)) << shown(control).toStdString();
        EXPECT_EQ(simValue(c.key), held.toDouble());
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{QString(c.failure) + ",Error Code:5 (the camera refused the command)"});
    }
}

// Several writes refused in a row (a slider dragged against a refusing
// camera) open one message box, not one over the other: the later refusals
// arrive while the first box is open.
TEST_F(ImagePanelTest, RefusalsArrivingWhileTheBoxIsOpenAddNoBox)
{
    struct ModalNotices : FakeUiPrompts {
        std::function<void()> whileOpen;
        int notice(QWidget* parent, const QString& text) override
        {
            const int result = FakeUiPrompts::notice(parent, text);
            if (whileOpen) whileOpen();
            return result;
        }
    };
    open();
    refresh();
    ModalNotices modal;
    // The refusals as the panel has taken them (connected after it).
    int refusals = 0;
    QObject::connect(panel_->worker(), &QImageInfoExec::sendWriteRefusedSignal, panel_, [&] { ++refusals; });
    // The box's own event loop runs until the panel has taken every refusal.
    modal.whileOpen = [&] {
        const bool taken = QTest::qWaitFor([&] { return refusals == 3; }, kWaitMs);
        EXPECT_TRUE(taken);
    };
    SIMCAM_ClearCallLog();
    SIMCAM_FailNext("SetContrast", 3, 5);
    QCombineImageParamWidget* contrast = panel_->basicPage()->valueControl(B::ContrastValue);
    for (int i = 0; i < 3; ++i) plus(contrast);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modal.count(Kind::Notice) > 0; }, kWaitMs));
    QTest::qWait(0);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetContrast"), 3);
    EXPECT_EQ(modal.texts(Kind::Notice),
              QStringList{"Failed to set contrast,Error Code:5 (the camera refused the command)"});
    EXPECT_EQ(shown(contrast), "50");
    EXPECT_EQ(simValue("contrast"), 50);
}

// ---- FFC period: the field shows what the camera holds -------------------------------

TEST_F(ImagePanelTest, FfcPeriodOfZeroEndsShowingThePeriodTheCameraHolds)
{
    open();
    ASSERT_TRUE(USBSDK_SetFFCTime(10));
    refresh();
    QLineEdit* field = panel_->ffcPage()->periodControl()->findChild<QLineEdit*>();
    ASSERT_EQ(field->text(), "10");
    field->selectAll();
    QTest::keyClicks(field, "0");
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(0);

    EXPECT_EQ(simValue("ffcTime"), 10);
    EXPECT_EQ(field->text(), "10");
}

TEST_F(ImagePanelTest, FfcPeriodTheCameraRefusesIsReplacedByTheOneItHolds)
{
    open();
    ASSERT_TRUE(USBSDK_SetFFCTime(360));
    refresh();
    SIMCAM_FailNext("SetFFCTime", 1, 0);
    drag(panel_->ffcPage()->periodControl(), 600);

    ASSERT_TRUE(QTest::qWaitFor([&] { return SIMCAM_CountCalls("USBSDK_GetFFCTime") == 2; }, kWaitMs));
    QTest::qWait(0);
    EXPECT_EQ(simValue("ffcTime"), 360);
    EXPECT_EQ(shown(panel_->ffcPage()->periodControl()), "360");
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to set FFC time,Error Code:14 (the camera gave no reason)"});
}

// ---- FFC period: only the committed value reaches the camera -------------------------

// The period's minimum has two digits: each keystroke on the way to a value
// is no value to send, and a committed value outside 10..1200 is refused
// with the range while the camera keeps its period.
TEST_F(ImagePanelTest, FfcPeriodSendsOnlyTheCommittedValue)
{
    struct Case {
        const char* name;
        const char* typed;
        bool pasted;
        const char* sent;     // the one SetFFCTime the camera sees; empty: none
        const char* refusal;  // the toast that refuses the value
    };
    const Case cases[] = {
        {"typed 600", "600", false, "SetFFCTime(period=600)", ""},
        {"typed 5", "5", false, "", "FFC SwitchPeriod: The value must be at least 10."},
        {"typed 99999", "99999", false, "", "FFC SwitchPeriod: The value must be at most 1200."},
        {"pasted 2000", "2000", true, "", "FFC SwitchPeriod: The value must be at most 1200."},
        {"emptied", "", false, "", "FFC SwitchPeriod: Enter a whole number from 10 to 1200."},
        {"typed 0", "0", false, "", "FFC SwitchPeriod: The value must be at least 10."},
    };
    open();
    QLineEdit* field = panel_->ffcPage()->periodControl()->findChild<QLineEdit*>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(USBSDK_SetFFCTime(30));
        refresh();
        ASSERT_EQ(field->text(), "30");
        SIMCAM_ClearCallLog();
        prompts_.clear();
        field->setFocus();
        field->selectAll();
        if (c.pasted) {
            QApplication::clipboard()->setText(c.typed);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else if (*c.typed == '\0') {
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            QTest::keyClicks(field, c.typed);
        }
        QTest::keyClick(field, Qt::Key_Return);
        const QString sent = QString::fromLatin1(c.sent);
        if (!sent.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return simValue("ffcTime") != 30; }, kWaitMs));
        }
        // Let the worker answer what it was asked, if anything.
        QTest::qWait(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return SIMCAM_CountCalls("USBSDK_SetFFCTime") == (sent.isEmpty() ? 0 : 1); },
                                    kWaitMs));
        EXPECT_EQ(cameraCalls({"SetFFCTime"}), sent.isEmpty() ? QStringList{} : QStringList{sent});
        if (sent.isEmpty()) {
            EXPECT_EQ(simValue("ffcTime"), 30);
            EXPECT_EQ(field->text(), "30");
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{c.refusal});
        } else {
            EXPECT_EQ(field->text(), "600");
            EXPECT_EQ(simValue("ffcTime"), 600);
        }
    }
}

// A comma or a minus sign once vanished at the keystroke, and Enter sent
// what was left: "1,5" went out as SetFFCTime(period=15), "-1" as
// SetBrightness(v=1). The text stays as entered, Enter refuses it naming
// the field and sends nothing. A committed value after it is the fence: the
// worker sends in order, so its call alone in the log shows nothing went
// out before it.
TEST_F(ImagePanelTest, ATextTheFieldCannotTakeSendsNothing)
{
    struct Control {
        QCombineImageParamWidget* control;
        const char* call;
        const char* key;
        std::function<bool(int)> set;  // puts the camera at a value
        const char* fence;             // the call the committed "45" makes
    };
    open();
    const Control period{panel_->ffcPage()->periodControl(), "SetFFCTime", "ffcTime",
                         [](int v) { return USBSDK_SetFFCTime(v) != 0; }, "SetFFCTime(period=45)"};
    const Control brightness{panel_->basicPage()->valueControl(B::BrightnessValue), "SetBrightness", "brightness",
                             [](int v) { return USBSDK_SetBrightness(v) != 0; }, "SetBrightness(v=45)"};
    struct Case {
        const Control* field;
        bool pasted;
        const char* entry;
        const char* says;
    };
    const Case cases[] = {
        {&period, false, "1,5", "FFC SwitchPeriod: Enter a whole number from 10 to 1200."},
        {&period, true, "1,5", "FFC SwitchPeriod: Enter a whole number from 10 to 1200."},
        {&period, false, "-5", "FFC SwitchPeriod: The value must be at least 10."},
        {&period, true, "-1", "FFC SwitchPeriod: The value must be at least 10."},
        {&brightness, false, "-1", "Brightness: The value must be at least 0."},
        {&brightness, true, "-1", "Brightness: The value must be at least 0."},
        {&brightness, false, "1,5", "Brightness: Enter a whole number from 0 to 100."},
        {&brightness, true, "1,5", "Brightness: Enter a whole number from 0 to 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->call) + (c.pasted ? " pasted '" : " typed '") + c.entry + "'");
        ASSERT_TRUE(c.field->set(30));
        refresh();
        QLineEdit* field = c.field->control->findChild<QLineEdit*>();
        ASSERT_EQ(field->text(), "30");
        SIMCAM_ClearCallLog();
        prompts_.clear();
        field->setFocus();
        field->selectAll();
        if (c.pasted) {
            QApplication::clipboard()->setText(c.entry);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(field, c.entry);
        }
        EXPECT_EQ(field->text(), c.entry) << "no keystroke is dropped";
        EXPECT_TRUE(prompts_.calls.isEmpty()) << "nothing is refused before the commit";
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{c.says});
        EXPECT_EQ(field->text(), "30") << "the value that stands is shown again";

        field->selectAll();
        QTest::keyClicks(field, "45");
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return simValue(c.field->key) == 45; }, kWaitMs));
        EXPECT_EQ(cameraCalls({c.field->call}), QStringList{c.field->fence});
    }
}

// ---- Requests ----------------------------------------------------------------------------

TEST_F(ImagePanelTest, PageRequestsReachTheCamera)
{
    open();
    refresh();
    SIMCAM_ClearCallLog();
    drag(panel_->basicPage()->valueControl(B::ContrastValue), 20);
    drag(panel_->basicPage()->valueControl(B::BrightnessValue), 70);
    panel_->wideDynamicPage()->closeButton()->click();
    panel_->ffcPage()->manualButton()->click();
    drag(panel_->gainPage()->autoGainControl(), 5);
    QImageModeWidget* mode = panel_->imageModePage();
    mode->enableSwitch()->setChecked(true);
    mode->minLimitEdit()->setText("20");
    mode->maxLimitEdit()->setText("31");
    mode->setButton()->click();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
    EXPECT_EQ(simValue("contrast"), 20);
    EXPECT_EQ(simValue("brightness"), 70);
    EXPECT_EQ(simValue("wideDynamic"), 0);
    EXPECT_EQ(simValue("ffcMode"), 0);
    EXPECT_EQ(simValue("pseudoIsothermOn"), 1);
    const QStringList calls = cameraCalls({"SetGainAuto", "SetPseudoIsotherm"});
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(0), "SetGainAuto(v=5)");
    EXPECT_EQ(calls.at(1), "SetPseudoIsotherm(enable=1, minLimit=20, maxLimit=31)");
}

TEST_F(ImagePanelTest, PaletteChoiceLeavesThroughTheModule)
{
    open();
    module_->updateFalseColorList();
    QSignalSpy palette(module_.get(), &QImageInfoModule::sendFalseColorIndexSignals);
    QComboBox* combo = panel_->basicPage()->paletteCombo();
    combo->setCurrentIndex(9);
    emit combo->activated(9);
    ASSERT_EQ(palette.count(), 1);
    EXPECT_EQ(palette.at(0).at(0).toInt(), 19);

    module_->setFalseColCurIndex(6);
    EXPECT_EQ(combo->currentData().toInt(), 6);
    module_->setFalseColEnabled(false);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(palette.count(), 1);
}

// ---- The refusal table ------------------------------------------------------------------

// The camera's reason for each code the rows use.
QString reasonOf(int code)
{
    switch (code) {
        case 7:
            return "the camera is busy with another procedure";
        case 8:
            return "the camera did not answer in time";
        case 9:
            return "the camera is asleep";
        default:
            return "the camera is not connected";
    }
}

// The image values as the panel shows them and as the camera holds them,
// "key=value" each.
QStringList pageValues(QImageInfo* p)
{
    QBasicSetting* b = p->basicPage();
    auto text = [](QCombineImageParamWidget* c) { return c->text(); };
    return {"brightness=" + text(b->valueControl(B::BrightnessValue)),
            "contrast=" + text(b->valueControl(B::ContrastValue)),
            "sharpness=" + text(b->valueControl(B::SharpnessValue)),
            "noise2D=" + text(b->valueControl(B::Noise2DValue)),
            "noise3D=" + text(b->valueControl(B::Noise3DValue)),
            "ispMode=" + QString::number(b->styleCombo()->currentIndex()),
            "gainAuto=" + text(p->gainPage()->autoGainControl()),
            "ffcMode=" + QString::number(p->ffcPage()->autoButton()->isChecked() ? 1 : 0),
            "ffcTime=" + text(p->ffcPage()->periodControl()),
            "wideDynamic=" + QString::number(p->wideDynamicPage()->openButton()->isChecked() ? 1 : 0),
            "localContrast=" + text(p->wideDynamicPage()->localControl()),
            "globalContrast=" + text(p->wideDynamicPage()->globalControl())};
}

QStringList cameraValues(const QStringList& extra = {})
{
    QStringList out;
    for (const char* key : {"brightness", "contrast", "sharpness", "noise2D", "noise3D", "ispMode", "gainAuto",
                            "ffcMode", "ffcTime", "wideDynamic", "localContrast", "globalContrast"})
        out << QString("%1=%2").arg(key).arg(simValue(key));
    for (const QString& key : extra) out << QString("%1=%2").arg(key).arg(simValue(key.toLatin1().constData()));
    return out;
}

// Everything of the camera a refused write must leave as it was.
const QStringList kOtherKeys = {"lce", "gainMode", "pseudoIsothermOn", "pseudoIsothermMin", "pseudoIsothermMax"};

struct PanelRow {
    std::string site;
    const char* call;     // the camera call refused
    int code;             // its error code
    const char* failure;  // what the message says failed
    // The user's change, on the panel.
    std::function<void(ImagePanelTest&, QImageInfo*)> act;
    // The row's own control against the camera, where the shared list does
    // not cover it; empty when they agree.
    std::function<QString(QImageInfo*)> disagreement;
};
void PrintTo(const PanelRow& r, std::ostream* os)
{
    *os << r.site;
}

class PanelRefusal : public ImagePanelTest, public ::testing::WithParamInterface<PanelRow> {
public:
    FakeUiPrompts& prompts() { return prompts_; }
};

// The camera holds known values and the panel shows them; the camera
// refuses the user's change once: one message that stays, with what failed,
// the code and its reason (a disconnect also says what to do), no success
// toast, the panel shows what the camera holds, the camera kept everything,
// and the panel still answers a refresh.
TEST_P(PanelRefusal, IsToldAndThePanelShowsWhatTheCameraHolds)
{
    const PanelRow& r = GetParam();
    open();
    ASSERT_TRUE(USBSDK_SetBrightness(40) && USBSDK_SetContrast(41) && USBSDK_SetSharpness(42));
    ASSERT_TRUE(USBSDK_SetNoise2D(43) && USBSDK_SetNoise3D(44) && USBSDK_SetGainAuto(45) && USBSDK_SetGainMode(0));
    ASSERT_TRUE(USBSDK_SetFFCMode(1) && USBSDK_SetFFCTime(100) && USBSDK_SetWideDynamic(1));
    ASSERT_TRUE(USBSDK_SetLocalContrast(46) && USBSDK_SetGlobalContrast(47) && USBSDK_SetDeviceIspMode(0));
    ASSERT_TRUE(USBSDK_SetLCEValue(20));
    refresh();
    // The page's own state of what it cannot read: the gain mode and the
    // pseudo isotherm the camera took from it.
    panel_->gainPage()->setGainModeSlot(true, 0);
    QImageModeWidget* mode = panel_->imageModePage();
    mode->enableSwitch()->setChecked(true);
    mode->minLimitEdit()->setText("20");
    mode->maxLimitEdit()->setText("30");
    mode->setButton()->click();
    ASSERT_TRUE(waitForToast());
    ASSERT_EQ(pageValues(panel_), cameraValues());
    const QStringList before = cameraValues(kOtherKeys);

    prompts_.clear();
    SIMCAM_ClearCallLog();
    ASSERT_EQ(SIMCAM_FailNext(r.call, 1, r.code), 1);
    r.act(*this, panel_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pageValues(panel_) == cameraValues() && (!r.disagreement || r.disagreement(panel_).isEmpty()); },
        kWaitMs));
    QTest::qWait(0);

    EXPECT_EQ(SIMCAM_CountCalls((QByteArray("USBSDK_") + r.call).constData()), 1) << "refused once, not retried";
    const QString told = QString(r.failure) + ",Error Code:" + QString::number(r.code) + " (" + reasonOf(r.code) + ")";
    ASSERT_EQ(prompts_.count(Kind::Notice), 1) << prompts_.texts(Kind::Notice).join(" | ").toStdString();
    const QString text = prompts_.last(Kind::Notice).text;
    if (r.code == USBSDK_ERR_DISCONNECTED) {
        EXPECT_TRUE(text.startsWith(told + "\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("Connect it again")) << text.toStdString();
    } else {
        EXPECT_EQ(text, told);
    }
    for (const FakeUiPrompts::Call& c : prompts_.calls)
        EXPECT_FALSE(c.kind == Kind::Toast && c.type == 0) << "success told: " << c.text.toStdString();
    EXPECT_EQ(cameraValues(kOtherKeys), before) << "the camera kept every value";
    EXPECT_EQ(pageValues(panel_), cameraValues());
    if (r.disagreement) {
        EXPECT_EQ(r.disagreement(panel_), QString());
    }

    // The panel answers.
    refresh();
    EXPECT_EQ(pageValues(panel_), cameraValues());
}

const PanelRow kPanelRows[] = {
    {"SetBrightness__setBrightnessSlot__QImageInfo", "SetBrightness", 7, "Failed to set brightness",
     [](ImagePanelTest&, QImageInfo* p) { plus(p->basicPage()->valueControl(B::BrightnessValue)); }, nullptr},
    {"SetContrast__setContrastSlot__QImageInfo", "SetContrast", 8, "Failed to set contrast",
     [](ImagePanelTest&, QImageInfo* p) { drag(p->basicPage()->valueControl(B::ContrastValue), 70); }, nullptr},
    {"SetSharpness__setSharpnessSlot__QImageInfo", "SetSharpness", 9, "Failed to set sharpness",
     [](ImagePanelTest&, QImageInfo* p) { drag(p->basicPage()->valueControl(B::SharpnessValue), 100); }, nullptr},
    // The detail enhancement row has no control: its request alone.
    {"SetLCEValue__setLCESlot__QImageInfo", "SetLCEValue", 13, "Failed to set LCE",
     [](ImagePanelTest&, QImageInfo* p) { emit p->basicPage()->setLCESignal(60); }, nullptr},
    {"SetLocalContrast__setLocalContrastSlot__QImageInfo", "SetLocalContrast", 7, "Failed to set local contrast",
     [](ImagePanelTest&, QImageInfo* p) { drag(p->wideDynamicPage()->localControl(), 70); }, nullptr},
    {"SetGlobalContrast__setGlobalContrastSlot__QImageInfo", "SetGlobalContrast", 13, "Failed to set global contrast",
     [](ImagePanelTest&, QImageInfo* p) { plus(p->wideDynamicPage()->globalControl()); }, nullptr},
    {"SetNoise2D__setNoise2DSlot__QImageInfo", "SetNoise2D", 8, "Failed to set Noise2D",
     [](ImagePanelTest&, QImageInfo* p) { drag(p->basicPage()->valueControl(B::Noise2DValue), 10); }, nullptr},
    {"SetNoise3D__setNoise3DSlot__QImageInfo", "SetNoise3D", 9, "Failed to set Noise3D",
     [](ImagePanelTest&, QImageInfo* p) { plus(p->basicPage()->valueControl(B::Noise3DValue)); }, nullptr},
    {"SetGainAuto__setGainAutoSlot__QImageInfo", "SetGainAuto", 7, "Failed to set auto gain",
     [](ImagePanelTest&, QImageInfo* p) { drag(p->gainPage()->autoGainControl(), 200); }, nullptr},
    {"SetGainMode__setGainModeSlot__QImageInfo", "SetGainMode", 8, "Failed to set gain mode",
     [](ImagePanelTest&, QImageInfo* p) { p->gainPage()->highButton()->click(); },
     [](QImageInfo* p) {
         const bool high = p->gainPage()->highButton()->isChecked();
         const bool low = p->gainPage()->lowButton()->isChecked();
         return high == (simValue("gainMode") == 1) && low != high ? QString() : QString("gain mode buttons");
     }},
    {"SetFFCMode__setFFCModeSlot__QImageInfo", "SetFFCMode", 13, "Failed to set FFC mode",
     [](ImagePanelTest&, QImageInfo* p) { p->ffcPage()->manualButton()->click(); }, nullptr},
    {"SetFFCTime__setFFCTimeSlot__QImageInfo", "SetFFCTime", 9, "Failed to set FFC time",
     [](ImagePanelTest&, QImageInfo* p) { drag(p->ffcPage()->periodControl(), 600); }, nullptr},
    {"SetWideDynamic__setWideDynamicSlot__QImageInfo", "SetWideDynamic", 7, "Failed to set wide dynamic",
     [](ImagePanelTest&, QImageInfo* p) { p->wideDynamicPage()->closeButton()->click(); },
     [](QImageInfo* p) { return p->wideDynamicPage()->areContrastsShown() ? QString() : QString("contrasts hidden"); }},
    {"SetDeviceIspMode__setIspModeSlot__QImageInfo", "SetDeviceIspMode", 8, "Failed to set Isp Mode",
     [](ImagePanelTest&, QImageInfo* p) {
         p->basicPage()->styleCombo()->setCurrentIndex(1);
         emit p->basicPage()->styleCombo()->activated(1);
     },
     nullptr},
    {"SaveDevImageParam__setSaveImageParamSlot__QImageInfo", "SaveDevImageParam", 9, "Save failed",
     [](ImagePanelTest& t, QImageInfo* p) {
         static_cast<PanelRefusal&>(t).prompts().answers.enqueue(true);
         p->saveButton()->click();
     },
     [](QImageInfo* p) { return p->waitDialog()->isVisible() ? QString("wait dialog up") : QString(); }},
    {"ShutterCorrect__setFFCSlot__QImageInfo", "ShutterCorrect", 13, "Failed to FFC",
     [](ImagePanelTest&, QImageInfo* p) { p->ffcPage()->shutButton()->click(); }, nullptr},
    {"SetBackgroundFFC__setBackgroundFFCSlot__QImageInfo", "SetBackgroundFFC", 7, "Failed to Background FFC",
     [](ImagePanelTest&, QImageInfo* p) { p->ffcPage()->backgroundButton()->click(); }, nullptr},
    // The camera cannot be asked for its band: the form goes back to the
    // one it took.
    {"SetPseudoIsotherm__setPseudoIsothermSlot__QImageInfo", "SetPseudoIsotherm", 13,
     "Failed to set the pseudo isotherm",
     [](ImagePanelTest&, QImageInfo* p) {
         QImageModeWidget* m = p->imageModePage();
         m->minLimitEdit()->setText("25");
         m->maxLimitEdit()->setText("40");
         m->setButton()->click();
     },
     [](QImageInfo* p) {
         QImageModeWidget* m = p->imageModePage();
         const QString form = QString("%1,%2,%3")
                                  .arg(m->enableSwitch()->isChecked())
                                  .arg(m->minLimitEdit()->text(), m->maxLimitEdit()->text());
         return form == "1,20,30" ? QString() : form;
     }},
};

INSTANTIATE_TEST_SUITE_P(DoorRows, PanelRefusal, ::testing::ValuesIn(kPanelRows), doorrow::name<PanelRow>);

}  // namespace
