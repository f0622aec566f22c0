// The pages of the image parameter panel on their own, over the simulated
// camera: what each control sends when the user changes it, read-backs that
// send nothing, the failure texts, enabling by connection and lock, the
// defaults, the FFC period check, the pseudo isotherm's whole degrees and
// the palette names after a language change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <functional>

#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/SwitchButton.h"
#include "settings/QBasicSetting.h"
#include "settings/QFFCSetting.h"
#include "settings/QGainSetting.h"
#include "settings/QImageModeWidget.h"
#include "settings/QWideDynamicWidget.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;
using B = QBasicSetting;

DeviceSdkWrapper& sdk()
{
    // Each test goes through this one shared facade instance. That is why TearDown must close it
    // and why the simulator must be reset per test.
    return DeviceSdkWrapper::getInstance();
}

// The five pages with a journal of every request they send.
class ImagePagesTest : public ::testing::Test {
protected:
    // The page members are built before SetUp runs. The simulator is reset before each test so
    // that profiles, armed failures and kept refusals from one test never reach the next. journal
    // then connects to these fresh pages.
    void SetUp() override
    {
        SIMCAM_Reset();
        journal();
    }

    void TearDown() override
    {
        // A sleeping camera is first given SetSleepMode(4), the call that later brings the pages
        // back in the enabling test. It is then closed, so the shared facade holds no open camera
        // when the next test starts.
        if (sdk().isSleeping()) sdk().SetSleepMode(4);
        sdk().Close();
    }

    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    void journal()
    {
        // Each call of note builds a recorder for one signal that logs "name(value)", such as
        // "brightness(33)". The name is a string literal, so the captured pointer stays valid for
        // as long as the connection lives.
        auto note = [this](const char* name) { return [this, name](int v) { requests_ << QString("%1(%2)").arg(name).arg(v); }; };
        QObject::connect(&basic_, &B::setBrightnessSignal, note("brightness"));
        QObject::connect(&basic_, &B::setContrastSignal, note("contrast"));
        QObject::connect(&basic_, &B::setSharpnessSignal, note("sharpness"));
        QObject::connect(&basic_, &B::setLCESignal, note("lce"));
        QObject::connect(&basic_, &B::sendFalseColIndexSignals, note("palette"));
        QObject::connect(&basic_, &B::setNoise2DSignal, note("noise2D"));
        QObject::connect(&basic_, &B::setNoise3DSignal, note("noise3D"));
        QObject::connect(&basic_, &B::sendSetIspModeSignal, note("isp"));
        QObject::connect(&ffc_, &QFFCSetting::setFFCModeSignal, note("ffcMode"));
        QObject::connect(&ffc_, &QFFCSetting::setFFCTimeSignal, note("ffcTime"));
        // The shutter and background actions carry no value, so they are logged by their bare
        // name.
        QObject::connect(&ffc_, &QFFCSetting::sendShutterCorrectSignal, [this] { requests_ << "shutter"; });
        QObject::connect(&ffc_, &QFFCSetting::sendBackgroundFFCSignal, [this] { requests_ << "background"; });
        QObject::connect(&gain_, &QGainSetting::setGainAutoSignal, note("gainAuto"));
        QObject::connect(&gain_, &QGainSetting::setGainModeSignal, note("gainMode"));
        // The second argument is the restore flag. Expected strings show it as 0 when the user
        // clicks and as 1 when restoreDefault sends, as in "wideDynamic(1,1)".
        QObject::connect(&wide_, &QWideDynamicWidget::setWideDynamicSignal,
                         [this](int on, bool restore) { requests_ << QString("wideDynamic(%1,%2)").arg(on).arg(restore); });
        QObject::connect(&wide_, &QWideDynamicWidget::setLocalContrastSignal, note("local"));
        QObject::connect(&wide_, &QWideDynamicWidget::setGlobalContrastSignal, note("global"));
        // The pseudo isotherm request carries the switch and both limits as shorts, so a negative
        // band logs as "pseudo(1,-20,-5)".
        QObject::connect(&mode_, &QImageModeWidget::sendPseudoIsothermSignal, [this](bool on, short lo, short hi) {
            requests_ << QString("pseudo(%1,%2,%3)").arg(on).arg(lo).arg(hi);
        });
    }

    // Fills the pseudo isotherm form and presses "Set".
    void setPseudo(bool on, const QString& minText, const QString& maxText)
    {
        // The switch and both fields are filled before the click. The press on "Set" is the only
        // step that reads the form and sends, so filling after it would check stale text.
        mode_.enableSwitch()->setChecked(on);
        mode_.minLimitEdit()->setText(minText);
        mode_.maxLimitEdit()->setText(maxText);
        mode_.setButton()->click();
    }

    // mode_ is left out here. The pseudo isotherm page checks the connection itself when "Set" is
    // pressed, as the refusal test further down shows.
    void refreshAll()
    {
        basic_.refreshDeviceSupport();
        ffc_.refreshDeviceSupport();
        gain_.refreshDeviceSupport();
        wide_.refreshDeviceSupport();
    }

    // The camera's last error becomes code, as after a failed read.
    static void setLastError(int code)
    {
        // One failure of GetContrast is armed with the given code, and the next line triggers it.
        // This leaves code as the facade's last error without touching any page.
        SIMCAM_FailNext("GetContrast", 1, code);
        int v = 0;
        USBSDK_GetContrast(&v);
    }

    FakeUiPrompts prompts_;
    QBasicSetting basic_;
    QFFCSetting ffc_;
    QGainSetting gain_;
    QWideDynamicWidget wide_;
    QImageModeWidget mode_;
    QStringList requests_;
};

// ---- Requests ----------------------------------------------------------------------

TEST_F(ImagePagesTest, EveryUserValueLeavesAsItsRequest)
{
    // The camera must be open so that updateFalseColorList loads the newer palette list. The
    // palette row below depends on that list.
    open();
    // With the newer list {0,1,3,4,6,7,10,11,18,19}, index 8 holds palette number 18. That is why
    // the palette row expects "palette(18)".
    basic_.updateFalseColorList();
    struct Row {
        const char* name;
        std::function<void()> act;
        QStringList sent;
    };
    // The rows run in order and share page state. "FFC auto again" and "wide dynamic on again"
    // follow a row that already checked the same button, which shows that a click on a checked
    // button still sends.
    const Row rows[] = {
        {"brightness dragged", [&] { drag(basic_.valueControl(B::BrightnessValue), 33); }, {"brightness(33)"}},
        {"contrast plus", [&] { plus(basic_.valueControl(B::ContrastValue)); }, {"contrast(1)"}},
        {"sharpness to its end", [&] { drag(basic_.valueControl(B::SharpnessValue), 120); }, {"sharpness(120)"}},
        {"spatial noise", [&] { drag(basic_.valueControl(B::Noise2DValue), 10); }, {"noise2D(10)"}},
        {"temporal noise", [&] { drag(basic_.valueControl(B::Noise3DValue), 11); }, {"noise3D(11)"}},
        // The ninth of the newer palettes is number 18, not its index.
        {"palette chosen",
         [&] {
             // A programmatic setCurrentIndex does not emit activated in Qt, so the user's choice
             // is mimicked by emitting it by hand after selecting.
             basic_.paletteCombo()->setCurrentIndex(8);
             emit basic_.paletteCombo()->activated(8);
         },
         {"palette(18)"}},
        {"image style chosen", [&] { emit basic_.styleCombo()->activated(1); }, {"isp(1)"}},
        {"FFC manual", [&] { ffc_.manualButton()->click(); }, {"ffcMode(0)"}},
        {"FFC auto", [&] { ffc_.autoButton()->click(); }, {"ffcMode(1)"}},
        {"FFC auto again", [&] { ffc_.autoButton()->click(); }, {"ffcMode(1)"}},
        {"FFC period", [&] { drag(ffc_.periodControl(), 600); }, {"ffcTime(600)"}},
        {"shutter", [&] { ffc_.shutButton()->click(); }, {"shutter"}},
        {"auto gain", [&] { drag(gain_.autoGainControl(), 200); }, {"gainAuto(200)"}},
        {"wide dynamic off", [&] { wide_.closeButton()->click(); }, {"wideDynamic(0,0)"}},
        {"wide dynamic on", [&] { wide_.openButton()->click(); }, {"wideDynamic(1,0)"}},
        {"wide dynamic on again", [&] { wide_.openButton()->click(); }, {"wideDynamic(1,0)"}},
        {"local contrast", [&] { drag(wide_.localControl(), 70); }, {"local(70)"}},
        {"global contrast", [&] { drag(wide_.globalControl(), 80); }, {"global(80)"}},
        {"pseudo isotherm on", [&] { setPseudo(true, "20", "21"); }, {"pseudo(1,20,21)"}},
        {"pseudo isotherm negative", [&] { setPseudo(true, "-20", "-5"); }, {"pseudo(1,-20,-5)"}},
        {"pseudo isotherm off, empty", [&] { setPseudo(false, "", ""); }, {"pseudo(0,0,0)"}},
    };
    // requests_ is cleared per row, so each expectation covers only the sends of its own action.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        requests_.clear();
        r.act();
        EXPECT_EQ(requests_, r.sent);
    }
    // None of the valid inputs above may raise any prompt.
    EXPECT_EQ(prompts_.calls.size(), 0);
}

// The slots here stand for values read back from the camera. The pages must show each of them
// without sending it back as a request.
TEST_F(ImagePagesTest, ValuesWrittenByTheProgramSendNothing)
{
    open();
    basic_.updateFalseColorList();
    basic_.setBasicBrightnessSlot(true, 31);
    basic_.setBasicContrastSlot(true, 32);
    basic_.setBasicSharpnessSlot(true, 33);
    basic_.setEnhanceNoise2DSlot(true, 34);
    basic_.setEnhanceNoise3DSlot(true, 35);
    basic_.getIspModeRetSlot(true, 1);
    // setFalseColCurIndex takes the palette number, not the combo index. The check at 194
    // therefore reads currentData and expects 19.
    basic_.setFalseColCurIndex(19);
    ffc_.setFFCModeSlot(true, 0);
    ffc_.setFFCTimeSlot(true, 500);
    gain_.setGainAutoSlot(true, 77);
    // Gain mode 1 shows as the high button being checked, as checked at 198.
    gain_.setGainModeSlot(true, 1);
    wide_.setBasicWideDynamicSlot(true, 1);
    wide_.setBasicLocalContrastSlot(true, 41);
    wide_.setBasicGlobalContrastSlot(true, 42);

    EXPECT_EQ(requests_, QStringList{});
    EXPECT_EQ(prompts_.calls.size(), 0);
    // The loop indexes expected by B::Value. It relies on the values running brightness, contrast,
    // sharpness, 2D noise and 3D noise, in that order, matching the five slot calls above.
    const int expected[] = {31, 32, 33, 34, 35};
    for (int v = 0; v < B::ValueCount; ++v) EXPECT_EQ(basic_.valueControl(B::Value(v))->text().toInt(), expected[v]) << v;
    EXPECT_EQ(basic_.styleCombo()->currentIndex(), 1);
    EXPECT_EQ(basic_.paletteCombo()->currentData().toInt(), 19);
    EXPECT_TRUE(ffc_.manualButton()->isChecked());
    EXPECT_EQ(ffc_.periodControl()->text(), "500");
    EXPECT_EQ(gain_.autoGainControl()->text(), "77");
    EXPECT_TRUE(gain_.highButton()->isChecked());
    EXPECT_EQ(wide_.localControl()->text(), "41");
    EXPECT_EQ(wide_.globalControl()->text(), "42");
}

// ---- Read-backs ------------------------------------------------------------------------

// A failed read or action is told with the code its own call left with
// the facade (where the worker kept it), not the camera's last error now.
TEST_F(ImagePagesTest, FailedReadsTellTheFailureAndTheCameraError)
{
    struct Row {
        const char* call;
        std::function<void()> fail;
        QString text;
    };
    const Row rows[] = {
        {"GetBrightness", [&] { basic_.setBasicBrightnessSlot(false, 0); }, "Brightness could not be read"},
        {"GetContrast", [&] { basic_.setBasicContrastSlot(false, 0); }, "ContrastRatio could not be read"},
        {"GetSharpness", [&] { basic_.setBasicSharpnessSlot(false, 0); }, "Sharpness could not be read"},
        {"GetNoise2D", [&] { basic_.setEnhanceNoise2DSlot(false, 0); }, "Airspace Denoising could not be read"},
        {"GetNoise3D", [&] { basic_.setEnhanceNoise3DSlot(false, 0); },
         "Time Domain Noise Reduction could not be read"},
        {"GetDeviceIspMode", [&] { basic_.getIspModeRetSlot(false, 0); }, "Graphic style could not be read"},
        {"SetDeviceIspMode", [&] { basic_.setIspModeRetSlot(false); }, "Failed to set Isp Mode"},
        {"GetFFCMode", [&] { ffc_.setFFCModeSlot(false, 1); }, "FFCModel could not be read"},
        {"GetFFCTime", [&] { ffc_.setFFCTimeSlot(false, 1); }, "FFC SwitchPeriod could not be read"},
        {"ShutterCorrect", [&] { ffc_.setShutterCorrectRetSlot(false); }, "Failed to FFC"},
        {"SetBackgroundFFC", [&] { ffc_.setBackgroundFFCRetSlot(false); }, "Failed to Background FFC"},
        {"GetGainAuto", [&] { gain_.setGainAutoSlot(false, 0); }, "Auto Gain could not be read"},
        {"GetGainMode", [&] { gain_.setGainModeSlot(false, 0); }, "GainModel could not be read"},
        {"GetWideDynamic", [&] { wide_.setBasicWideDynamicSlot(false, 0); }, "Wide dynamic could not be read"},
        {"GetLocalContrast", [&] { wide_.setBasicLocalContrastSlot(false, 0); }, "Local Contrast could not be read"},
        {"GetGlobalContrast", [&] { wide_.setBasicGlobalContrastSlot(false, 0); }, "Global Contrast could not be read"},
        {"SetPseudoIsotherm", [&] { mode_.setPseudoIsothermModeRetSlot(false); }, "Failed to set the pseudo isotherm"},
    };
    // Contrast is set to 45 before the failures, so the check at 246 can show that the failed
    // contrast read left the shown value alone.
    basic_.setBasicContrastSlot(true, 45);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.call);
        // The code 7 is made the last error, kept for this row's call, and then replaced by 8.
        // Because the notice must carry 7, the page has to report the code its own call left with
        // the facade.
        setLastError(7);
        sdk().keepRefusal(r.call);
        setLastError(8);
        prompts_.clear();
        r.fail();
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{r.text + ",Error Code:7 (the camera is busy with another procedure)"});
        // A failure is told by a notice only, never by a toast.
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    }
    EXPECT_EQ(basic_.valueControl(B::ContrastValue)->text(), "45") << "a failed read keeps the value";
    // Failed reads and failed actions never cause a request to be sent.
    EXPECT_EQ(requests_, QStringList{});
}

// The camera's band cannot be read: refused before it took any band here,
// the typed limits stay; refused after, the form shows the band it took.
TEST_F(ImagePagesTest, ARefusedPseudoIsothermKeepsTheTypedLimitsOrShowsTheBandTaken)
{
    // Each refusal sets 7 as the last error, keeps it for SetPseudoIsotherm and then reports
    // failure to the page.
    const auto refuse = [&] {
        setLastError(7);
        sdk().keepRefusal("SetPseudoIsotherm");
        mode_.setPseudoIsothermModeRetSlot(false);
    };
    const auto shown = [&] {
        // The result reads as "switch,min,max", for example "1,25,40". The two-string arg fills %2
        // and %3 in one call.
        return QString("%1,%2,%3")
            .arg(mode_.enableSwitch()->isChecked())
            .arg(mode_.minLimitEdit()->text(), mode_.maxLimitEdit()->text());
    };
    mode_.enableSwitch()->setChecked(true);
    mode_.minLimitEdit()->setText("25");
    mode_.maxLimitEdit()->setText("40");
    // No band has been taken yet, so the refusal leaves the typed 25 and 40 in the fields.
    refuse();
    EXPECT_EQ(shown(), "1,25,40") << "typed values the camera did not take stay";

    // A success makes the typed 25..40 the band the page holds.
    mode_.setPseudoIsothermModeRetSlot(true);  // the camera took 25..40
    mode_.minLimitEdit()->setText("30");
    mode_.maxLimitEdit()->setText("50");
    // After that success, a refusal replaces the newly typed 30 and 50 with the held 25 and 40.
    refuse();
    EXPECT_EQ(shown(), "1,25,40") << "the band the camera holds";
}

TEST_F(ImagePagesTest, ActionsThatSucceedShowTheToast)
{
    // All four actions report success, so each one must add a toast and no notice.
    ffc_.setShutterCorrectRetSlot(true);
    ffc_.setBackgroundFFCRetSlot(true);
    basic_.setIspModeRetSlot(true);
    mode_.setPseudoIsothermModeRetSlot(true);
    ASSERT_EQ(prompts_.count(Kind::Toast), 4);
    EXPECT_EQ(prompts_.texts(Kind::Toast),
              (QStringList{"Operate succeed", "Operate succeed", "Operate succeed", "Operate succeed"}));
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
    // prompts_ was empty before these calls, so the first call is the shutter toast. Its type is 0
    // and it lasts 1000 ms.
    EXPECT_EQ(prompts_.calls.first().type, 0);
    EXPECT_EQ(prompts_.calls.first().msec, 1000);
}

TEST_F(ImagePagesTest, ModeReadBacksShowTheirRowsAndIgnoreUnknownValues)
{
    // This click is the only user action in the test. It sends the single "ffcMode(0)" expected at
    // 325 and hides the period control.
    ffc_.manualButton()->click();
    EXPECT_TRUE(ffc_.periodControl()->isHidden());
    // Mode 2 is not a known mode, so the buttons keep the manual state set by the click.
    ffc_.setFFCModeSlot(true, 2);
    EXPECT_TRUE(ffc_.manualButton()->isChecked());
    EXPECT_FALSE(ffc_.autoButton()->isChecked());
    ffc_.setFFCModeSlot(true, 1);
    EXPECT_TRUE(ffc_.autoButton()->isChecked());
    EXPECT_FALSE(ffc_.manualButton()->isChecked());
    EXPECT_FALSE(ffc_.periodControl()->isHidden());
    EXPECT_FALSE(ffc_.unitLabel()->isHidden());

    // A read-back beyond the range is shown as read; the slider stops at its end.
    ffc_.setFFCTimeSlot(true, 5);
    EXPECT_EQ(ffc_.periodControl()->text(), "5");
    EXPECT_EQ(ffc_.periodControl()->findChild<QSlider*>()->value(), 10);

    gain_.setGainModeSlot(true, 0);
    // Gain mode 2 is unknown, so low stays checked from the read of 0 just before.
    gain_.setGainModeSlot(true, 2);
    EXPECT_TRUE(gain_.lowButton()->isChecked());
    EXPECT_FALSE(gain_.highButton()->isChecked());
    EXPECT_TRUE(gain_.lowButton()->isHidden()) << "the gain mode row is never shown";

    struct Row {
        int value;
        bool open;
    };
    // The sequence opens on 1 and closes on 0. The value 2 is unknown and keeps the closed state.
    // The final 1 opens again, and the contrast rows follow the open state each time.
    for (const Row& r : {Row{1, true}, Row{0, false}, Row{2, false}, Row{1, true}}) {
        wide_.setBasicWideDynamicSlot(true, r.value);
        EXPECT_EQ(wide_.openButton()->isChecked(), r.open) << r.value;
        EXPECT_EQ(wide_.closeButton()->isChecked(), !r.open) << r.value;
        EXPECT_EQ(wide_.areContrastsShown(), r.open) << r.value;
    }
    // Only the manual click sent anything. None of the read-backs above sent a request.
    EXPECT_EQ(requests_, QStringList{"ffcMode(0)"});
}

// ---- Enabling ----------------------------------------------------------------------------

TEST_F(ImagePagesTest, ControlsFollowTheConnectionAndThePaletteLock)
{
    // The check passes only when all five value controls and the style combo are enabled.
    auto valuesEnabled = [&] {
        for (int v = 0; v < B::ValueCount; ++v)
            if (!basic_.valueControl(B::Value(v))->isEnabled()) return false;
        return basic_.styleCombo()->isEnabled();
    };
    // With no camera open, the values and the palette are disabled and the image style row is
    // hidden.
    basic_.refreshDeviceSupport();
    EXPECT_FALSE(valuesEnabled());
    EXPECT_FALSE(basic_.paletteCombo()->isEnabled());
    EXPECT_TRUE(basic_.styleLabel()->isHidden()) << "no camera, no image styles";

    open();
    // The palette lock works apart from the connection. With it set to false, the palette stays
    // disabled even on an open camera while the values enable.
    basic_.setFalseColEnabled(false);
    basic_.refreshDeviceSupport();
    EXPECT_TRUE(valuesEnabled());
    EXPECT_FALSE(basic_.paletteCombo()->isEnabled()) << "locked by the live view's isotherm";
    EXPECT_FALSE(basic_.styleLabel()->isHidden());
    EXPECT_FALSE(basic_.styleCombo()->isHidden());
    basic_.setFalseColEnabled(true);
    basic_.refreshDeviceSupport();
    EXPECT_TRUE(basic_.paletteCombo()->isEnabled());

    // Once the camera sleeps, every page's controls disable on refresh, including the FFC, gain
    // and wide dynamic ones listed below.
    ASSERT_TRUE(sdk().SetSleepMode(5));
    refreshAll();
    EXPECT_FALSE(valuesEnabled());
    EXPECT_FALSE(basic_.paletteCombo()->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{ffc_.autoButton(), ffc_.manualButton(), ffc_.periodControl(),
                                                      ffc_.shutButton(), ffc_.backgroundButton(),
                                                      gain_.autoGainControl(), wide_.openButton(), wide_.closeButton(),
                                                      wide_.localControl(), wide_.globalControl()})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // Unlocking enables the palette choice even on a sleeping camera.
    basic_.setFalseColEnabled(true);
    EXPECT_TRUE(basic_.paletteCombo()->isEnabled());

    // After SetSleepMode(4) and a refresh, the sampled controls enable again.
    ASSERT_TRUE(sdk().SetSleepMode(4));
    refreshAll();
    for (QWidget* w : std::initializer_list<QWidget*>{ffc_.autoButton(), ffc_.shutButton(), gain_.autoGainControl(),
                                                      wide_.openButton(), wide_.globalControl()})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    // The background button stays hidden on this simulated profile even when the camera is awake
    // and the controls are enabled.
    EXPECT_TRUE(ffc_.backgroundButton()->isHidden());
}

// ---- Defaults ------------------------------------------------------------------------------

TEST_F(ImagePagesTest, DefaultsAreShownAndSent)
{
    // Each row resets the simulator, applies its profile change and reopens. The pages are moved
    // off their defaults first, so restoreDefault has something to put back.
    struct Row {
        const char* name;
        void (*profile)(SIMCAM_DeviceProfile&);
        QStringList sent;
    };
    const Row rows[] = {
        {"camera with image styles, N6 series, not cooled",
         [](SIMCAM_DeviceProfile& p) { std::strcpy(p.softwareVersion, "ABCDEFGHN6-1.0"); },
         {"palette(0)", "isp(0)", "brightness(50)", "contrast(50)", "sharpness(60)", "noise2D(50)", "noise3D(50)",
          "gainAuto(100)", "ffcMode(1)", "ffcTime(360)", "wideDynamic(1,1)", "local(50)", "global(50)"}},
        {"no image styles, another series, cooled",
         [](SIMCAM_DeviceProfile& p) {
             p.supportIsp = 0;
             p.refrigerated = 1;
         },
         {"palette(0)", "brightness(50)", "contrast(50)", "sharpness(60)", "noise2D(50)", "noise3D(50)", "gainAuto(1)",
          "ffcMode(1)", "ffcTime(60)", "wideDynamic(1,1)", "local(50)", "global(50)"}},
        {"version too short for a series",
         [](SIMCAM_DeviceProfile& p) { std::strcpy(p.softwareVersion, "ABCDEF"); },
         {"palette(0)", "isp(0)", "brightness(50)", "contrast(50)", "sharpness(60)", "noise2D(50)", "noise3D(50)",
          "gainAuto(1)", "ffcMode(1)", "ffcTime(360)", "wideDynamic(1,1)", "local(50)", "global(50)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        sdk().Close();
        SIMCAM_Reset();
        setProfile(r.profile);
        open();
        // Closing wide dynamic, choosing manual FFC and reading style 1 moves each page away from
        // the values restoreDefault must restore.
        wide_.closeButton()->click();
        ffc_.manualButton()->click();
        basic_.getIspModeRetSlot(true, 1);
        // The requests from the setup clicks are dropped, so only the sends of restoreDefault are
        // compared.
        requests_.clear();

        // The expected order follows these calls: basic (palette, then style, then the five
        // values), gain, FFC and wide dynamic.
        basic_.restoreDefault();
        gain_.restoreDefault();
        ffc_.restoreDefault();
        wide_.restoreDefault();
        EXPECT_EQ(requests_, r.sent);
        EXPECT_EQ(basic_.valueControl(B::SharpnessValue)->text(), "60");
        // The shown auto gain follows whichever default the row sent: 100 or 1.
        EXPECT_EQ(gain_.autoGainControl()->text(), r.sent.contains("gainAuto(100)") ? "100" : "1");
        EXPECT_TRUE(ffc_.autoButton()->isChecked());
        EXPECT_FALSE(ffc_.periodControl()->isHidden());
        EXPECT_TRUE(wide_.openButton()->isChecked());
        EXPECT_TRUE(wide_.areContrastsShown());
        EXPECT_EQ(wide_.localControl()->text(), "50");
        // The style index is only checked when a style was sent, since a camera without image
        // styles sends none.
        if (r.sent.contains("isp(0)")) {
            EXPECT_EQ(basic_.styleCombo()->currentIndex(), 0);
        }
    }
}

TEST_F(ImagePagesTest, PeriodUnitFollowsTheCameraKind)
{
    open();
    ffc_.refreshDeviceSupport();
    EXPECT_EQ(ffc_.unitLabel()->text(), "Second");
    sdk().Close();
    setProfile([](SIMCAM_DeviceProfile& p) { p.refrigerated = 1; });
    open();
    ffc_.refreshDeviceSupport();
    EXPECT_EQ(ffc_.unitLabel()->text(), "Minute");
}

// ---- FFC period --------------------------------------------------------------------------

TEST_F(ImagePagesTest, PeriodCheckReadsTheFieldText)
{
    struct Row {
        const char* text;
        bool valid;
    };
    // The period control is a composite, so the test checks its text field directly.
    auto* field = ffc_.periodControl()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // The check reads the field: 9 fails and 10 passes, and empty or non-numeric text fails.
    for (const Row& r : {Row{"5", false}, Row{"9", false}, Row{"", false}, Row{"x", false}, Row{"10", true},
                         Row{"11", true}, Row{"1200", true}}) {
        field->setText(r.text);
        EXPECT_EQ(ffc_.isFFCTimeValid(), r.valid) << r.text;
    }
    // The field, not the slider, which stops at 10.
    ffc_.setFFCTimeSlot(true, 9);
    // The slot writes 9 into the field while the slider stays at 10, so the check must fail on the
    // field's 9.
    EXPECT_FALSE(ffc_.isFFCTimeValid());
}

// ---- Pseudo isotherm -------------------------------------------------------------------

// The camera takes whole degrees: a whole limit goes as typed, a fraction is
// refused at "Set" naming its field and range, never rounded into another
// limit; the order is checked on what would be sent.
TEST_F(ImagePagesTest, PseudoIsothermLimitsGoAsTypedInWholeDegrees)
{
    // The camera must be open because "Set" refuses without an awake camera, as the last pseudo
    // isotherm test shows.
    open();
    const QString minWhole = "Min limit: Enter a whole number from -999 to 999.";
    const QString maxWhole = "Max limit: Enter a whole number from -999 to 999.";
    const QString order = "The upper limit should be greater than lower limit";
    const struct {
        bool on;
        const char* low;
        const char* high;
        const char* sent;  // empty: nothing sent
        QString refusal;   // empty: none
    } cases[] = {
        {true, "20", "31", "pseudo(1,20,31)", ""},
        {true, "-5", "0", "pseudo(1,-5,0)", ""},
        {true, "10", "11", "pseudo(1,10,11)", ""},
        {true, "-999", "999", "pseudo(1,-999,999)", ""},
        {true, "20.4", "30", "", minWhole},
        {true, "20", "30.6", "", maxWhole},
        {true, "10.2", "10.4", "", minWhole},
        {true, "-0.5", "0", "", minWhole},
        {true, "20", "20", "", order},
        {true, "21", "20", "", order},
        // Switched off the camera keeps its band: the limits are not read.
        {false, "10.2", "10.4", "pseudo(0,0,0)", ""},
        {false, "30", "20", "pseudo(0,30,20)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " " + c.high);
        requests_.clear();
        prompts_.clear();
        setPseudo(c.on, c.low, c.high);
        // An empty sent string means that no request may appear. Only its first character is
        // tested.
        EXPECT_EQ(requests_, *c.sent ? QStringList{c.sent} : QStringList{});
        EXPECT_EQ(prompts_.texts(Kind::Notice), c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal});
        // The fields keep what was typed: the camera's band is what they show.
        EXPECT_EQ(mode_.minLimitEdit()->text(), c.low);
        EXPECT_EQ(mode_.maxLimitEdit()->text(), c.high);
    }
}

// A limit the field cannot take is refused with its range, never sent as 0
// or as the nearest end of the range.
TEST_F(ImagePagesTest, PseudoIsothermLimitsOutsideTheRangeAreRefused)
{
    // Each case has the switch on. The check must stop before anything is sent and raise exactly
    // one notice.
    open();
    const struct {
        const char* low;
        const char* high;
        const char* refusal;
    } cases[] = {
        {"", "20", "Min limit: Enter a whole number from -999 to 999."},
        {"10", "", "Max limit: Enter a whole number from -999 to 999."},
        {"-", "20", "Min limit: Enter a whole number from -999 to 999."},
        {"10", "1500", "Max limit: The value must be at most 999."},
        {"-1500", "20", "Min limit: The value must be at least -999."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " " + c.high);
        requests_.clear();
        prompts_.clear();
        setPseudo(true, c.low, c.high);
        EXPECT_EQ(requests_, QStringList{});
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.refusal});
    }
}

TEST_F(ImagePagesTest, PseudoIsothermRefusesWithoutAnAwakeCamera)
{
    // The switch is off in both calls, so the connection and sleep checks come before the limits
    // are read. First "Device is not connect." is raised, then "Device is sleeping" once the
    // camera is open but asleep.
    setPseudo(false, "", "");
    open();
    ASSERT_TRUE(sdk().SetSleepMode(5));
    setPseudo(false, "", "");
    EXPECT_EQ(requests_, QStringList{});
    EXPECT_EQ(prompts_.texts(Kind::Notice), (QStringList{"Device is not connect.", "Device is sleeping"}));
    // After both refusals, the max field carries exactly this style sheet.
    EXPECT_EQ(mode_.maxLimitEdit()->styleSheet(),
              "QLineEdit{color:white;background-color: #292929;border-radius:4px;border:1px solid #5F615A;}");
    // The label ends with U+2103, the degree Celsius sign.
    EXPECT_EQ(mode_.findChild<QLabel*>("pseudoIsoLabel")->text(), QString::fromUtf8("Pseudo isotherm - \u2103"));
}

// ---- Palettes ------------------------------------------------------------------------------

TEST_F(ImagePagesTest, PaletteListsCarryTheCameraNumbers)
{
    auto numbers = [&] {
        QList<int> out;
        // The palette numbers are collected from each item's data, not from its index.
        for (int i = 0; i < basic_.paletteCombo()->count(); ++i) out << basic_.paletteCombo()->itemData(i).toInt();
        return out;
    };
    QList<int> older;
    // Before any camera is open the older list is used, where the numbers 0 to 17 equal the
    // indices.
    for (int n = 0; n < 18; ++n) older << n;
    EXPECT_EQ(numbers(), older) << "built with the older list";
    open();
    basic_.updateFalseColorList();
    // The newer list has ten entries. Index 8 is number 18, named "Thermal Detection".
    EXPECT_EQ(numbers(), (QList<int>{0, 1, 3, 4, 6, 7, 10, 11, 18, 19}));
    EXPECT_EQ(basic_.paletteCombo()->itemText(8), "Thermal Detection");
    // Number 6 sits at index 4, "Iron Red". Number 2 is not on the newer list, so asking for it
    // leaves that choice in place.
    basic_.setFalseColCurIndex(6);
    basic_.setFalseColCurIndex(2);  // not on the newer list
    EXPECT_EQ(basic_.paletteCombo()->currentText(), "Iron Red");
}

TEST_F(ImagePagesTest, PaletteNamesFollowTheirNumbersAfterALanguageChange)
{
    // The older list is shown while the camera already reports the newer
    // set (before the live page refills the list): every item keeps the
    // name of its own palette.
    open();
    // As the expectations show, this translator returns "context|source". That lets each text
    // reveal the context it was translated in.
    TaggingTranslator tagger;
    QApplication::installTranslator(&tagger);
    QEvent change(QEvent::LanguageChange);
    // Sending LanguageChange to the page makes it retranslate its texts.
    QApplication::sendEvent(&basic_, &change);
    const char* const older[] = {"White Hot", "Black Hot", "Fusion",  "Rainbow",     "Golden-fall", "Fifth-day",
                                 "Iron Red",  "Amber",     "Jade",    "Sunset",      "Ice fire",    "Oil-Paint",
                                 "Pomegranate", "Emerald", "Spring", "Summer",      "Autumn",      "Winter"};
    // updateFalseColorList has not run yet, so the older 18 items remain, and each one must keep
    // its own palette's name.
    ASSERT_EQ(basic_.paletteCombo()->count(), 18);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(basic_.paletteCombo()->itemText(i), QString("QBasicSetting|") + older[i]) << i;

    basic_.updateFalseColorList();
    QApplication::sendEvent(&basic_, &change);
    // After the refill, index 2 holds number 3, which is "Rainbow", just as number 3 was "Rainbow"
    // at index 3 in the older list. Index 9 holds number 19, "Aurora".
    EXPECT_EQ(basic_.paletteCombo()->itemText(2), "QBasicSetting|Rainbow");
    EXPECT_EQ(basic_.paletteCombo()->itemText(8), "QBasicSetting|Thermal Detection");
    EXPECT_EQ(basic_.paletteCombo()->itemText(9), "QBasicSetting|Aurora");
    // The style combo is retranslated in the same context.
    EXPECT_EQ(basic_.styleCombo()->itemText(1), "QBasicSetting|Original Mode");
    // The translator is a local, so it is removed before it goes out of scope.
    QApplication::removeTranslator(&tagger);
}

TEST_F(ImagePagesTest, TextsAreTranslatedInTheirPagesContexts)
{
    TaggingTranslator tagger;
    QApplication::installTranslator(&tagger);
    QEvent change(QEvent::LanguageChange);
    // Each page is retranslated, and every label placed directly on it must carry that page's
    // class name as its context.
    for (QWidget* page : std::initializer_list<QWidget*>{&basic_, &ffc_, &gain_, &wide_, &mode_}) {
        QApplication::sendEvent(page, &change);
        const QString context = QString::fromLatin1(page->metaObject()->className()) + '|';
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // Empty labels are skipped, and so are labels of nested widgets, which are translated
            // in their own classes' contexts.
            if (label->text().isEmpty() || label->parentWidget() != page) continue;
            EXPECT_TRUE(label->text().startsWith(context)) << label->text().toStdString();
        }
    }
    // No camera is open here, so the unit label is "Second", translated in the QFFCSetting
    // context.
    EXPECT_EQ(ffc_.unitLabel()->text(), "QFFCSetting|Second");
    QApplication::removeTranslator(&tagger);
}

}  // namespace
