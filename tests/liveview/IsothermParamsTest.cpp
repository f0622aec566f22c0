// The isotherm page driven through its controls, wired as the side panel
// and the live page wire it: its requests go to a real device-command worker
// on a thread of its own, over the simulated camera, and the worker's
// answers come back into the page (the status answer with the live page's
// palette number added). Message boxes are recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>

#include "ConnectedLivePage.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "RefusalNotice.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/CameraRefusal.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "video/IsothermForm.h"
#include "video/QIsothermParams.h"
#include "video/QPreviewModuleWidget.h"

namespace {

using Kind = FakeUiPrompts::Kind;

// The worker answers on its own thread, so tests poll with qWaitFor. 30 s is only an upper bound,
// and a passing wait returns as soon as the answer lands.
constexpr int kWaitMs = 30000;

// Compared character for character with the recorded notices. The two refusal texts start with the
// Set failure text followed by "\r\n".
const QString kLocked = QStringLiteral("Isotherm is enabling, Colorization change is unable");
const QString kGetFailed = QStringLiteral("Failed to Get Isotherm");
const QString kSetFailed = QStringLiteral("Failed to Set Isotherm");
const QString kLowerNotBelowUpper =
    QStringLiteral("Failed to Set Isotherm\r\nThe lower limit value needs to be less than the upper limit value");
const QString kOutOfRange =
    QStringLiteral("Failed to Set Isotherm\r\nThe limit value needs to be between -20.0 and 150.0");

// The record's bytes in memory order as lowercase hex, so two records compare byte for byte,
// including every field.
std::string hexOf(const USBSDK_IsothermParams& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record).toHex().toStdString();
}

USBSDK_IsothermParams cameraIsotherm()
{
    USBSDK_IsothermParams record;
    // The record is pre-filled with 0xAB, so any byte the SDK read leaves unwritten shows up in
    // the hex and fails the comparison.
    std::memset(&record, 0xAB, sizeof record);
    EXPECT_EQ(USBSDK_GetIsothermParams(&record), 1);
    return record;
}

int cameraValue(const char* key)
{
    // Starts at -1, so a failed read shows as -1 even after the failed EXPECT; the double is
    // truncated to int.
    double value = -1;
    EXPECT_EQ(SIMCAM_GetValue(0, key, &value), 1) << key;
    return int(value);
}

// Builds the side panel over an open simulated camera, with a real QDevCommExec on thread_. The
// status answer is routed through a lambda that adds livePalette_, as the live page would, and
// both kinds of answer are counted.
class IsothermParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Called before any signal crosses to the worker's thread, since queued connections can
        // carry only registered argument types such as USBSDK_IsothermParams.
        registerQueuedTypes();
        SIMCAM_Reset();
        // The camera is opened before the panel exists, so everything the panel asks for at
        // construction finds it connected.
        ASSERT_TRUE(simcamera::openFirst());
        panel_ = std::make_unique<QPreviewModuleWidget>();
        page_ = panel_->isothermPage();
        worker_ = new QDevCommExec;
        // moveToThread makes the worker's slots run on thread_. deleteLater on finished deletes it
        // there once the thread stops, so worker_ needs no other owner.
        worker_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        thread_.start();
        // The side panel's own wiring; the read's answer passes the live
        // page, which adds its palette.
        QPreviewModuleWidget::connectWorker(panel_.get(), worker_);
        // page_ as context makes the lambda run on the main thread and drops the connection if the
        // page is destroyed. livePalette_ is read at answer time, so tests set it before asking.
        QObject::connect(worker_, &QDevCommExec::sendGetIsothermStatusRetSignal, page_,
                         [this](bool bRet, USBSDK_IsothermParams stParams) {
                             page_->getIsothermStatusRetSlot(bRet, stParams, livePalette_);
                             ++statusAnswers_;
                         });
        // journal_ lives on the main thread, so this count rises there. saveAndWait waits on it
        // rather than on the page.
        QObject::connect(worker_, &QDevCommExec::sendSetIsothermStatusRetSignal, &journal_, [this] { ++setAnswers_; });
        // Cleared so call counts in the tests exclude the calls made while opening the camera and
        // building the panel.
        SIMCAM_ClearCallLog();
    }

    void TearDown() override
    {
        // Stopping the thread first also deletes the worker through deleteLater, so no camera
        // command is running while the panel and the connection go away.
        thread_.quit();
        thread_.wait();
        page_ = nullptr;
        panel_.reset();
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    // Each control is found by object name; the Save button's name is "BtnStyle1".
    QCheckBox* enableBox() const { return page_->findChild<QCheckBox*>("IsothermEnableCheckBox"); }
    QComboBox* modeBox() const { return page_->findChild<QComboBox*>("IsothermModeComboBox"); }
    QComboBox* colourBox() const { return page_->findChild<QComboBox*>("ColorizationComboBox"); }
    QLineEdit* upperField() const { return page_->findChild<QLineEdit*>("IsothermMaxLimitLineEdit"); }
    QLineEdit* lowerField() const { return page_->findChild<QLineEdit*>("IsothermMinLimitLineEdit"); }
    QPushButton* saveButton() const { return page_->findChild<QPushButton*>("BtnStyle1"); }
    // Returns the first label whose text equals the source key, or null. It works because no
    // translator is installed.
    QLabel* caption(const QString& text) const
    {
        for (QLabel* label : page_->findChildren<QLabel*>())
            if (label->text() == text) return label;
        return nullptr;
    }

    // On the box itself: the middle of the row is beside its text.
    void clickEnable() const { QTest::mouseClick(enableBox(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 16)); }

    static void typeInto(QLineEdit* field, const QString& text)
    {
        // Cleared and then typed key by key, so the field's own input handling sees the text as a
        // user's typing.
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Fills the form as a user would and presses Save.
    void save(bool on, int mode, int colour, const QString& lower, const QString& upper)
    {
        // Clicking toggles the box, so it is clicked only when the state differs from the one
        // wanted.
        if (enableBox()->isChecked() != on) clickEnable();
        ASSERT_EQ(enableBox()->isChecked(), on);
        // The mode is set before typing, because the mode decides which limit rows are shown.
        modeBox()->setCurrentIndex(mode);
        colourBox()->setCurrentIndex(colour);
        typeInto(lowerField(), lower);
        typeInto(upperField(), upper);
        // Confirms that the field accepted every keystroke. A text such as "1,5" must stand as
        // typed, so that the refusal comes from Save and not from the field.
        ASSERT_EQ(lowerField()->text(), lower);
        ASSERT_EQ(upperField()->text(), upper);
        QTest::mouseClick(saveButton(), Qt::LeftButton);
    }

    // Saves and waits for the camera's answer.
    void saveAndWait(bool on, int mode, int colour, const QString& lower, const QString& upper)
    {
        // The count is taken before saving, so an answer left over from an earlier save cannot
        // satisfy this wait.
        const int before = setAnswers_;
        save(on, mode, colour, lower, upper);
        ASSERT_TRUE(QTest::qWaitFor([&] { return setAnswers_ > before; }, kWaitMs));
    }

    void requestStatusAndWait()
    {
        const int before = statusAnswers_;
        // requestStatus emits sendGetIsothermStatusSignal, which connectWorker routes to the
        // worker, and the answer comes back through the lambda from SetUp.
        page_->requestStatus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return statusAnswers_ > before; }, kWaitMs));
    }

    // The limit rows shown: 'U' upper, 'L' lower.
    std::string rowsShown() const
    {
        std::string rows;
        // Uses isHidden rather than isVisible, because most tests never show the page, and
        // isVisible is false for every child of an unshown window.
        const auto shown = [](QWidget* w) { return !w->isHidden(); };
        QLabel* upperUnit = page_->findChild<QLabel*>("MaxLimitUnitLabel");
        QLabel* lowerUnit = page_->findChild<QLabel*>("MinLimitUnitLabel");
        QLabel* upperCaption = caption("MaxLimit");
        QLabel* lowerCaption = caption("MinLimit");
        // The caption and the unit label of a row must be shown exactly when its field is.
        EXPECT_EQ(shown(upperCaption), shown(upperField()));
        EXPECT_EQ(shown(upperUnit), shown(upperField()));
        EXPECT_EQ(shown(lowerCaption), shown(lowerField()));
        EXPECT_EQ(shown(lowerUnit), shown(lowerField()));
        // Upper before lower, e.g. mode 2 gives "UL" and mode 1 gives "L".
        if (shown(upperField())) rows += 'U';
        if (shown(lowerField())) rows += 'L';
        return rows;
    }

    // Declared first, so it is built before the panel and destroyed after it, recording prompts
    // for the page's whole life.
    FakeUiPrompts prompts_;
    QThread thread_;
    QDevCommExec* worker_ = nullptr;  // deleted on thread_'s finished
    QObject journal_;                 // counts answers after the page has taken them
    std::unique_ptr<QPreviewModuleWidget> panel_;
    QIsothermParams* page_ = nullptr;
    // Only the status path reads this; saves do not use it.
    int livePalette_ = 0;  // what the live page adds to a status answer
    int statusAnswers_ = 0;
    int setAnswers_ = 0;
};

TEST_F(IsothermParamsTest, FormShowsItsKeysAndLimitsInCelsius)
{
    // A Fahrenheit configuration does not reach the isotherm.
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, "TemperUnit", 1);
    // The panel is rebuilt after storing Fahrenheit, because the unit is read only when the page
    // is constructed.
    panel_ = std::make_unique<QPreviewModuleWidget>();
    page_ = panel_->isothermPage();
    EXPECT_EQ(page_->objectName(), "QIsothermParams");

    for (const char* key : {"IsothermEnable", "IsothermMode", "Colorization", "MaxLimit", "MinLimit"})
        EXPECT_NE(caption(key), nullptr) << key;
    // The isotherm-enable caption has its own object name; the other four share one, presumably
    // styled together.
    EXPECT_EQ(caption("IsothermEnable")->objectName(), "IsothermEnableLabel");
    for (const char* key : {"IsothermMode", "Colorization", "MaxLimit", "MinLimit"})
        EXPECT_EQ(caption(key)->objectName(), "Label_FF_85") << key;
    EXPECT_EQ(enableBox()->text(), "Enable");
    EXPECT_FALSE(enableBox()->isChecked());
    EXPECT_EQ(saveButton()->text(), "Save");

    const char* const modes[] = {"MaxLimit", "MinLimit", "Interval", "Ends"};
    ASSERT_EQ(modeBox()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(modeBox()->itemText(i), modes[i]);
        EXPECT_EQ(modeBox()->itemData(i).toInt(), i);
    }
    EXPECT_EQ(modeBox()->currentIndex(), 0);

    const char* const colours[] = {"Amber", "Rainbow", "Iron Red", "Jade"};
    ASSERT_EQ(colourBox()->count(), 4);
    EXPECT_EQ(colourBox()->iconSize(), QSize(100, 18));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colourBox()->itemText(i), colours[i]);
        EXPECT_EQ(colourBox()->itemData(i).toInt(), i);
        EXPECT_EQ(colourBox()->itemIcon(i).pixmap(QSize(100, 18)).size(), QSize(100, 18)) << colours[i];
    }

    for (const char* unit : {"MaxLimitUnitLabel", "MinLimitUnitLabel"})
        EXPECT_EQ(page_->findChild<QLabel*>(unit)->text(), QString::fromUtf8("\xe2\x84\x83")) << unit;
    for (QLineEdit* field : {upperField(), lowerField()}) {
        // The tooltip states the same range that Save enforces through kOutOfRange.
        EXPECT_EQ(field->toolTip(), "-20.0 - 150.0");
        EXPECT_EQ(field->alignment(), Qt::AlignCenter);
        EXPECT_EQ(field->size(), QSize(124, 32));
    }
    // Mode MaxLimit from the start.
    EXPECT_EQ(rowsShown(), "U");
    // This fixture's SetUp does not reset TemperUnit, so the test puts 0 back itself for the tests
    // after it.
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, "TemperUnit", 0);
}

TEST_F(IsothermParamsTest, FitsThePanelColumnWithTheProgramsStyle)
{
    QFile qss(":/Resource/Skin/vxt.qss");
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    // Mode 2 shows both limit rows, the fullest layout the page can have.
    modeBox()->setCurrentIndex(2);
    page_->resize(254, page_->sizeHint().height());
    panel_->show();
    page_->show();
    // Waiting for exposure lets the layout settle, so the geometries below are final.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));
    EXPECT_LE(page_->minimumSizeHint().width(), 254);
    for (QWidget* child : page_->findChildren<QWidget*>()) {
        // Only shown direct children are checked, since nested widgets are placed inside their own
        // parent.
        if (child->isHidden() || child->parentWidget() != page_) continue;
        EXPECT_GE(child->geometry().left(), 0) << child->objectName().toStdString();
        // QRect::right is left + width - 1, so the last column of a 254-wide page is 253.
        EXPECT_LE(child->geometry().right(), 253) << child->objectName().toStdString();
    }
    // Every caption shows its whole text.
    for (const char* key : {"IsothermEnable", "IsothermMode", "Colorization", "MaxLimit", "MinLimit"}) {
        QLabel* label = caption(key);
        // Measures the text itself against the label width, so a caption cut by the style sheet
        // fails here.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << key;
    }
    qApp->setStyleSheet(QString());
}

TEST_F(IsothermParamsTest, EachModeShowsTheLimitRowsItUses)
{
    const char* const rows[] = {"U", "L", "UL", "UL"};
    // Mode 0 comes last, so going back from UL to U is checked as well as moving away from it.
    for (int mode : {1, 2, 3, 0}) {
        modeBox()->setCurrentIndex(mode);
        EXPECT_EQ(rowsShown(), rows[mode]) << mode;
    }
}

TEST_F(IsothermParamsTest, SaveSendsTheRecordOfEachModeToTheCamera)
{
    struct Case {
        int mode;
        int colour;
        const char* lower;
        const char* upper;
        int palette;
        const char* hex;
    };
    // One case per mode. Colours 0 to 3 go out as palettes 7, 3, 6 and 8. MaxLimit accepts equal
    // limits, and MinLimit sends an empty upper field as zero.
    const Case cases[] = {
        {0, 0, "30", "30", 7, "010000000000f0410000f04100000000"},
        {1, 1, "-15.5", "", 3, "01000000000078c10000000001000000"},
        {2, 2, "30.5", "100", 6, "010000000000f4410000c84202000000"},
        {3, 3, "-20", "150", 8, "010000000000a0c10000164303000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Spies and logs are renewed in each pass, so every count below belongs to this case's
        // save.
        QSignalSpy sent(page_, &QIsothermParams::sendSetIsothermFuncSignal);
        QSignalSpy colorization(page_, &QIsothermParams::sendColorizationChangeSignal);
        prompts_.clear();
        SIMCAM_ClearCallLog();
        saveAndWait(true, c.mode, c.colour, c.lower, c.upper);

        ASSERT_EQ(sent.count(), 1);
        // The first argument is the palette, taken from the colour entry; the second is the
        // 16-byte record.
        EXPECT_EQ(sent.at(0).at(0).toInt(), c.palette);
        EXPECT_EQ(hexOf(sent.at(0).at(1).value<USBSDK_IsothermParams>()), c.hex);
        // The palette first, then the isotherm.
        EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetColor"), 1);
        EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetIsothermParams"), 1);
        // Reads the simulated camera itself, so the test checks that the worker really applied
        // what the page sent.
        EXPECT_EQ(cameraValue("palette"), c.palette);
        EXPECT_EQ(hexOf(cameraIsotherm()), c.hex);

        // The live page learns the isotherm is on, with its palette, and the
        // user that the palette is locked.
        ASSERT_EQ(colorization.count(), 1);
        EXPECT_EQ(colorization.at(0).at(0).toBool(), true);
        EXPECT_EQ(colorization.at(0).at(1).toInt(), c.palette);
        // On success the only notice is that the palette is now locked.
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kLocked});
    }
}

TEST_F(IsothermParamsTest, RefusesLimitsThatCannotBeSent)
{
    struct Case {
        int mode;
        const char* lower;
        const char* upper;
        // These are references to the file-level constants, which outlive the array.
        const QString& notice;
    };
    const Case cases[] = {
        {2, "30", "30", kLowerNotBelowUpper},
        {3, "50.5", "20", kLowerNotBelowUpper},
        {1, "-25", "0", kOutOfRange},  // below the range, typed and not yet committed
        {2, "-", "30", kOutOfRange},
        {0, "0", "-", kOutOfRange},
        // Kept as typed and refused, never sent as 15 or 100.
        {0, "0", "1,5", kOutOfRange},
        {0, "0", "1e2", kOutOfRange},
    };
    // One spy across every case, because none of them may send anything.
    QSignalSpy sent(page_, &QIsothermParams::sendSetIsothermFuncSignal);
    for (const Case& c : cases) {
        prompts_.clear();
        // save rather than saveAndWait: a refused Save reaches no worker, so no answer would ever
        // come to wait for.
        save(true, c.mode, 0, c.lower, c.upper);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.notice}) << c.mode << ' ' << c.lower << ' ' << c.upper;
    }
    EXPECT_EQ(sent.count(), 0);
    // The call log was cleared in SetUp, so zero means no case reached the camera.
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetColor"), 0);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetIsothermParams"), 0);
}

TEST_F(IsothermParamsTest, SwitchingOffSendsZerosWithTheChosenColour)
{
    // The isotherm is turned on first, so switching it off is a real change for the camera.
    saveAndWait(true, 2, 0, "30", "40");
    ASSERT_EQ(cameraValue("isothermOn"), 1);
    prompts_.clear();

    QSignalSpy sent(page_, &QIsothermParams::sendSetIsothermFuncSignal);
    QSignalSpy colorization(page_, &QIsothermParams::sendColorizationChangeSignal);
    // Limits that an isotherm that is on could not have do not matter.
    saveAndWait(false, 3, 3, "90", "10");

    ASSERT_EQ(sent.count(), 1);
    // Off still carries the chosen colour: colour 3 goes out as palette 8 and the camera applies
    // it.
    EXPECT_EQ(sent.at(0).at(0).toInt(), 8);
    EXPECT_EQ(hexOf(sent.at(0).at(1).value<USBSDK_IsothermParams>()), "00000000000000000000000000000000");
    EXPECT_EQ(cameraValue("isothermOn"), 0);
    EXPECT_EQ(cameraValue("palette"), 8);
    EXPECT_EQ(hexOf(cameraIsotherm()), "00000000000000000000000000000000");
    ASSERT_EQ(colorization.count(), 1);
    EXPECT_EQ(colorization.at(0).at(0).toBool(), false);
    EXPECT_EQ(colorization.at(0).at(1).toInt(), 8);
    // No locked notice, because the palette stays free with the isotherm off.
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// A refused Save is told by the step the camera refused, with its code and
// reason; the form and the palette the live page shows are read back.
TEST_F(IsothermParamsTest, FailedSaveTellsTheRefusedStepAndReadsTheCameraBack)
{
    // The palette the camera starts with. The loop that follows picks the first colour whose
    // palette differs; for example, if the start is 7, colour 0 is skipped and colour 1 sends 3.
    const int before = cameraValue("palette");
    int colour = 0;
    while (IsothermForm::paletteOfColour(colour) == before) ++colour;
    const int sent = IsothermForm::paletteOfColour(colour);
    const struct {
        const char* failing;
        const char* told;
        int palette;  // the camera's afterwards
    } cases[] = {
        // The palette fails: the isotherm is then not tried.
        {"USBSDK_SetColor",
         "Failed to set the isotherm colour,Error Code:7 (the camera is busy with another procedure)", before},
        // The palette took: the live page must show it.
        {"USBSDK_SetIsothermParams", "Failed to Set Isotherm,Error Code:7 (the camera is busy with another procedure)",
         sent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        prompts_.clear();
        SIMCAM_ClearCallLog();
        // Arms the next call to the named function to fail once with the busy code; it returns 1
        // when armed.
        ASSERT_EQ(SIMCAM_FailNext(c.failing, 1, USBSDK_ERR_BUSY), 1);
        QSignalSpy colorization(page_, &QIsothermParams::sendColorizationChangeSignal);
        saveAndWait(true, 0, colour, "", "60");
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.told});
        // In both cases the camera's isotherm stays off, and the read-back clears the enable box.
        EXPECT_EQ(cameraValue("isothermOn"), 0);
        EXPECT_EQ(cameraValue("palette"), c.palette);
        EXPECT_FALSE(enableBox()->isChecked()) << "the camera's isotherm is off";
        // The live page hears "off" with the palette the camera really holds: the old one when
        // SetColor failed, the new one when only the isotherm step failed.
        ASSERT_EQ(colorization.count(), 1);
        EXPECT_EQ(colorization.at(0).at(0).toBool(), false);
        EXPECT_EQ(colorization.at(0).at(1).toInt(), c.palette);
    }
    // The log is cleared in each pass, so this counts only the last case. There the refused
    // SetIsothermParams was tried once, and the read-back did not try it again.
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetIsothermParams"), 1);
}

TEST_F(IsothermParamsTest, RequestStatusAsksTheCameraOnce)
{
    QSignalSpy asked(page_, &QIsothermParams::sendGetIsothermStatusSignal);
    requestStatusAndWait();
    EXPECT_EQ(asked.count(), 1);
    // A single read reached the camera for one request.
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetIsothermParams"), 1);
    EXPECT_EQ(statusAnswers_, 1);
}

TEST_F(IsothermParamsTest, StatusFillsThePageFromTheCamerasIsotherm)
{
    struct Case {
        USBSDK_IsothermParams camera;
        int livePalette;
        const char* lower;
        const char* upper;
        const char* rows;
        int colour;  // the entry selected afterwards
    };
    // The colour entry selected afterwards comes from the live palette and not from the record,
    // e.g. live palette 6 selects entry 2.
    const Case cases[] = {
        {{1, 25.5f, 80.0f, 2}, 6, "25.5", "80", "UL", 2},
        {{1, -12.25f, 0.0f, 1}, 8, "-12.25", "0", "L", 3},
        {{1, 10.0f, 140.5f, 3}, 3, "10", "140.5", "UL", 1},
        {{1, 0.0f, 99.9f, 0}, 7, "0", "99.9", "U", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera.mode);
        // Written straight to the simulated camera, bypassing the page.
        ASSERT_EQ(USBSDK_SetIsothermParams(c.camera), 1);
        livePalette_ = c.livePalette;
        // Each control is first moved away from the value expected: the box is cleared and the
        // colour set to 1 or 0. The status must then set every one of them.
        enableBox()->setChecked(false);
        colourBox()->setCurrentIndex(c.colour == 0 ? 1 : 0);
        prompts_.clear();
        QSignalSpy colorization(page_, &QIsothermParams::sendColorizationChangeSignal);
        requestStatusAndWait();

        EXPECT_TRUE(enableBox()->isChecked());
        // Limits are shown in their shortest form, e.g. 80.0 as "80" and -12.25 as "-12.25".
        EXPECT_EQ(lowerField()->text(), c.lower);
        EXPECT_EQ(upperField()->text(), c.upper);
        EXPECT_EQ(modeBox()->currentIndex(), c.camera.mode);
        EXPECT_EQ(rowsShown(), c.rows);
        EXPECT_EQ(colourBox()->currentIndex(), c.colour);
        // Reported on with the live page's palette, so the live page locks
        // its palette choice.
        ASSERT_EQ(colorization.count(), 1);
        EXPECT_EQ(colorization.at(0).at(0).toBool(), true);
        EXPECT_EQ(colorization.at(0).at(1).toInt(), c.livePalette);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kLocked});
    }
}

TEST_F(IsothermParamsTest, StatusOfAnIsothermThatIsOffNeedsNoNotice)
{
    livePalette_ = 4;  // no isotherm colour: the colour box keeps its entry
    colourBox()->setCurrentIndex(2);
    // Set on beforehand, so the off status has to clear it. After SIMCAM_Reset the camera's
    // isotherm is off, with zero limits and mode 0.
    enableBox()->setChecked(true);
    QSignalSpy colorization(page_, &QIsothermParams::sendColorizationChangeSignal);
    requestStatusAndWait();

    EXPECT_FALSE(enableBox()->isChecked());
    EXPECT_EQ(lowerField()->text(), "0");
    EXPECT_EQ(upperField()->text(), "0");
    EXPECT_EQ(modeBox()->currentIndex(), 0);
    EXPECT_EQ(colourBox()->currentIndex(), 2);
    ASSERT_EQ(colorization.count(), 1);
    EXPECT_EQ(colorization.at(0).at(0).toBool(), false);
    EXPECT_EQ(colorization.at(0).at(1).toInt(), 4);
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

TEST_F(IsothermParamsTest, FailedReadLeavesEveryControlAsItWas)
{
    enableBox()->setChecked(true);
    modeBox()->setCurrentIndex(1);
    colourBox()->setCurrentIndex(3);
    typeInto(lowerField(), "12.5");
    typeInto(upperField(), "70");
    // The next read fails with the sleeping code, which the notice reports as code 9 with its
    // reason.
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_GetIsothermParams", 1, USBSDK_ERR_SLEEPING), 1);
    QSignalSpy colorization(page_, &QIsothermParams::sendColorizationChangeSignal);
    requestStatusAndWait();

    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kGetFailed + ",Error Code:9 (the camera is asleep)"});
    // A failed read reports no colorization state, so the live page keeps its own.
    EXPECT_EQ(colorization.count(), 0);
    EXPECT_TRUE(enableBox()->isChecked());
    EXPECT_EQ(modeBox()->currentIndex(), 1);
    EXPECT_EQ(colourBox()->currentIndex(), 3);
    EXPECT_EQ(lowerField()->text(), "12.5");
    EXPECT_EQ(upperField()->text(), "70");
    // Mode 1 set above still shows only the lower row.
    EXPECT_EQ(rowsShown(), "L");
}

TEST_F(IsothermParamsTest, CameraLimitOutsideTheFieldsRangeMustBeChangedBeforeSaving)
{
    // The camera keeps limits the fields do not offer; the page shows them
    // as they are and refuses to send one back.
    ASSERT_EQ(USBSDK_SetIsothermParams({1, -30.0f, 100.0f, 1}), 1);
    // The status fills the fields with -30, outside the -20 to 150 range they offer.
    requestStatusAndWait();
    ASSERT_EQ(lowerField()->text(), "-30");
    prompts_.clear();
    // Saved with the form exactly as the status left it: on, mode 1 and lower -30. The lower limit
    // is one that mode uses, so it is refused.
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kOutOfRange});

    // With a limit in range it goes through.
    typeInto(lowerField(), "-5");
    prompts_.clear();
    const int before = setAnswers_;
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return setAnswers_ > before; }, kWaitMs));
    EXPECT_EQ(hexOf(cameraIsotherm()), "010000000000a0c00000c84201000000");
}

TEST_F(IsothermParamsTest, StatusOnThenSaveWithTheBoxClearReportsItOff)
{
    ASSERT_EQ(USBSDK_SetIsothermParams({1, 20.0f, 60.0f, 2}), 1);
    // Palette 7 is the Amber entry, so the status selects colour 0.
    livePalette_ = 7;
    requestStatusAndWait();
    ASSERT_TRUE(enableBox()->isChecked());

    QSignalSpy colorization(page_, &QIsothermParams::sendColorizationChangeSignal);
    prompts_.clear();
    // The box is cleared by the user after the status turned it on.
    clickEnable();
    ASSERT_FALSE(enableBox()->isChecked());
    const int before = setAnswers_;
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return setAnswers_ > before; }, kWaitMs));

    ASSERT_EQ(colorization.count(), 1);
    // The off state is reported with the palette the status selected.
    EXPECT_EQ(colorization.at(0).at(0).toBool(), false);
    EXPECT_EQ(colorization.at(0).at(1).toInt(), 7);  // Amber, selected by the status
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_EQ(cameraValue("isothermOn"), 0);
}

// ---- Refusals on the live page -------------------------------------------------------
//
// The side panel's isotherm page of the live page, over the live page's
// worker: the refused step told with its code and reason, the form, the
// camera and the live page's palette agreeing afterwards.

struct IsothermRow {
    // site names the instantiated case, and every code in codes is run through within that one
    // test.
    std::string site;
    const char* call;  // the refused camera call
    const char* told;  // the failure, as the notice starts
    std::vector<int> codes;
};

// gtest prints a parameter with PrintTo when it finds one, so a failure names the row by its site.
void PrintTo(const IsothermRow& row, std::ostream* os)
{
    *os << row.site;
}

// Drives a whole connected live page, so the side panel's isotherm page uses the live page's own
// worker and palette handling.
class LiveIsothermRefusal : public ::testing::TestWithParam<IsothermRow> {
protected:
    void SetUp() override
    {
        registerQueuedTypes();
        SIMCAM_Reset();
        ASSERT_TRUE(livepagetest::showAndConnect(live_));
        ASSERT_TRUE(livepagetest::waitUntilMeasuring(*live_));
        // Waits until the live page knows a palette, so paletteIndex can be compared with the
        // camera.
        ASSERT_TRUE(QTest::qWaitFor([&] { return live_->paletteIndex() >= 0; }, kWaitMs));
        // Opening the page reads the camera's isotherm.
        QSignalSpy status(page(), &QIsothermParams::sendColorizationChangeSignal);
        live_->sidePanel()->setIsothermDlgShowSlots();
        ASSERT_TRUE(page()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() > 0; }, kWaitMs));
        // Drops whatever opening the page recorded, so each test sees only its own notices.
        prompts_.clear();
    }

    void TearDown() override
    {
        // The live page is destroyed before the connection is closed.
        live_.reset();
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    QIsothermParams* page() const { return live_->sidePanel()->isothermPage(); }
    QCheckBox* enableBox() const { return page()->findChild<QCheckBox*>("IsothermEnableCheckBox"); }
    QComboBox* colourBox() const { return page()->findChild<QComboBox*>("ColorizationComboBox"); }
    QLineEdit* upperField() const { return page()->findChild<QLineEdit*>("IsothermMaxLimitLineEdit"); }

    // Sets the isotherm on above 60 in the colour, as a user does, and saves.
    void saveOn(int colour)
    {
        // Clicked at (8, 16) on the box itself, and only when the box is clear, since clicking
        // toggles it.
        if (!enableBox()->isChecked()) QTest::mouseClick(enableBox(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 16));
        colourBox()->setCurrentIndex(colour);
        // The upper field is set to 60; the mode stays whatever the page shows.
        upperField()->clear();
        QTest::keyClicks(upperField(), "60");
        QTest::mouseClick(page()->findChild<QPushButton*>("BtnStyle1"), Qt::LeftButton);
    }
    bool waitForNotice()
    {
        // Waits for the first notice. processEvents then handles answers queued behind it, such as
        // the colorization report, before the caller checks them.
        const bool told = QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs);
        QCoreApplication::processEvents();
        return told;
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<QVideoPreviewModuleWidget> live_;
};

TEST_P(LiveIsothermRefusal, ToldWithTheStepAndTheCameraReadBack)
{
    const IsothermRow& row = GetParam();
    // Each code is one full round: refuse, check, turn on, turn off, and restore the palette, so
    // the next code starts from the same state.
    for (const int code : row.codes) {
        SCOPED_TRACE(code);
        // The camera's isotherm off and a palette that is no isotherm colour.
        const int before = cameraValue("palette");
        int colour = 0;
        while (IsothermForm::paletteOfColour(colour) == before) ++colour;
        const int sent = IsothermForm::paletteOfColour(colour);
        ASSERT_EQ(cameraValue("isothermOn"), 0);
        prompts_.clear();

        // The camera call named by the row is armed to fail once with this code.
        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, code), 1);
        saveOn(colour);
        ASSERT_TRUE(waitForNotice());
        // Checked through refusalnotice::toldOnce against the row's text and the code.
        EXPECT_TRUE(refusalnotice::toldOnce(prompts_, row.told, code));

        // The page and the live palette as the camera holds them.
        const int held = cameraValue("palette");
        // A refused SetColor leaves the old palette; a refused SetIsothermParams comes after the
        // new palette was already applied.
        EXPECT_EQ(held, std::string(row.call) == "SetColor" ? before : sent);
        EXPECT_EQ(cameraValue("isothermOn"), 0);
        EXPECT_FALSE(enableBox()->isChecked());
        EXPECT_EQ(live_->paletteIndex(), held) << "the palette the camera shows";
        // Only palettes that belong to an isotherm colour select an entry; colourOfPalette gives
        // -1 for the others.
        if (IsothermForm::colourOfPalette(held) >= 0) {
            EXPECT_EQ(colourBox()->currentIndex(), IsothermForm::colourOfPalette(held));
        }

        // The page still answers: the isotherm goes on, then off again.
        prompts_.clear();
        saveOn(colour);
        ASSERT_TRUE(waitForNotice());
        // The second try succeeds, so the only notice is the palette lock.
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kLocked});
        EXPECT_EQ(cameraValue("isothermOn"), 1);
        EXPECT_EQ(live_->paletteIndex(), sent);
        prompts_.clear();
        QTest::mouseClick(enableBox(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 16));
        ASSERT_FALSE(enableBox()->isChecked());
        // Turning the isotherm off raises no notice, so the test waits for the colorization report
        // instead.
        QSignalSpy answered(page(), &QIsothermParams::sendColorizationChangeSignal);
        QTest::mouseClick(page()->findChild<QPushButton*>("BtnStyle1"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered.count() > 0; }, kWaitMs));
        EXPECT_EQ(cameraValue("isothermOn"), 0);
        // Back to a palette that is no isotherm colour for the next code.
        ASSERT_EQ(USBSDK_SetColor(before), 1);
    }
}

// Each row names the refused call as the simulated camera knows it, and lists two codes to run
// through.
const IsothermRow kIsothermRows[] = {
    {"SetColor__setIsothermFuncSlot__QPreviewModuleWidget",
     "SetColor",
     "Failed to set the isotherm colour",
     {USBSDK_ERR_BUSY, USBSDK_ERR_DISCONNECTED}},
    {"SetIsothermParams__setIsothermFuncSlot__QPreviewModuleWidget",
     "SetIsothermParams",
     "Failed to Set Isotherm",
     {USBSDK_ERR_TIMEOUT, USBSDK_ERR_SLEEPING}},
};
// One test per row, named through doorrow::name.
INSTANTIATE_TEST_SUITE_P(DoorRows, LiveIsothermRefusal, ::testing::ValuesIn(kIsothermRows), doorrow::name<IsothermRow>);

}  // namespace
