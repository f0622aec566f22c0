// The NUC page over the simulated camera: what a refresh shows for each set
// of capabilities and without a camera, the collection button's three
// states and Stop, the equilibrium check on demand and by its timer, the
// connection guard, the texts after a language change, and full runs
// through a real device-command worker on its thread over the camera's
// manual clock: collection and Save into the record of each gain mode and
// gear, answers that land in the row chosen at Save, and failures shown with
// the camera's error code.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <vector>

#include "CorrectionTestSupport.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/QDevCommExec.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QIconTextFuncBtn.h"
#include "calibration/CorrectionGainControls.h"
#include "calibration/CorrectionRules.h"
#include "calibration/QImageCorrectModule.h"
#include "calibration/QNUCWidget.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;
using W = QNUCWidget;

// The exact notice expected whenever an action needs a camera and none is open.
const QString kNotConnected = "Device is not connect.";
// A row without a record read: both values empty.
const QString kUnread = " / ";
// Every record's factory save: 2024-01-01 00:00:00 UTC, count 1.
constexpr uint kFactoryTime = 1704067200u;

// The SDK wrapper singleton. Tests call Close() on it to end the camera session between cases and
// on teardown.
DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// Three profile fields of the simulated camera. The cases below treat deviceType 0 as an
// observation camera and 1 as a measuring one. The other two fields switch the ultimate gain and
// the low-temperature second gear on or off.
struct Caps {
    int deviceType;
    int extreme;
    int twoGears;
};

// Reads device 0's profile, overwrites the three fields and writes it back. The ASSERTs only
// return from this function, so a failure here still lets the caller go on. Callers set caps
// before open().
void setCaps(const Caps& caps)
{
    SIMCAM_DeviceProfile profile;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
    profile.deviceType = caps.deviceType;
    profile.supportExtreme = caps.extreme;
    profile.supportLowTempTwoGear = caps.twoGears;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
}

// Reads the text shown on the button's face label.
QString buttonText(const QIconTextFuncBtn* button)
{
    return button->textLabel()->text();
}

// The four rows as "time / count", records 0..3.
QStringList rowTexts(const W& page)
{
    // An unread row has both labels empty and reads " / ", which is kUnread.
    QStringList out;
    for (int record = 0; record < correction::kNucRecords; ++record)
        out << page.recordRow(record).timeValue()->text() + " / " + page.recordRow(record).countValue()->text();
    return out;
}

QStringList repeated(int n, const QString& text)
{
    QStringList out;
    for (int i = 0; i < n; ++i) out << text;
    return out;
}

// Formats a record exactly like rowTexts does. For example shown(100, 7) is formatSaveTime(100)
// followed by " / 7".
QString shown(uint time, uint count)
{
    return correction::formatSaveTime(time) + " / " + QString::number(count);
}

// A record as the camera keeps it, "time / count".
QString cameraRecord(int record)
{
    // Reads the record straight from the simulated camera rather than the page, so a row can be
    // compared with what the camera really stored. EXPECT is used so the comparison still runs
    // after a failed read.
    unsigned int time = 0;
    unsigned int count = 0;
    EXPECT_EQ(USBSDK_GetNUCSaveCountAndTime(&time, &count, record), 1) << record;
    return shown(time, count);
}

// The page with a journal of every request it sends.
class NucPageTest : public ::testing::Test {
protected:
    // Member initialisation follows declaration order, so prompts_, module_ and alone_ exist
    // before page_ is bound. page_ is bound either to the module's own NUC page or to the
    // standalone widget, and exactly one of the two pointers is ever set.
    explicit NucPageTest(bool inModule = false)
        : module_(inModule ? new QImageCorrectModule : nullptr),
          alone_(inModule ? nullptr : new W),
          page_(inModule ? *module_->nucPage() : *alone_)
    {
    }
    // Every test starts from a reset simulated camera on the manual clock (mode 1), so the
    // camera's time moves only when a test advances it. Each signal the page emits is written into
    // requests_ in a short text form that tests compare as lists.
    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        // Makes a handler for the signals that carry one int, journalled as "name(value)", for
        // example "collect(1)" or "setGain(2)".
        auto note = [this](const char* name) {
            return [this, name](int v) { requests_ << QString("%1(%2)").arg(name).arg(v); };
        };
        QObject::connect(&page_, &W::sendGetNUCBasicParamsSignal, [this] { requests_ << "basic"; });
        QObject::connect(&page_, &W::sendGetNUCSaveTimeAndCountSignal, [this] { requests_ << "records"; });
        // The save time is dropped from the journal because it changes from run to run. Only the
        // count and the target record stay, so "save(2,1)" means count 2 into record 1.
        QObject::connect(&page_, &W::sendSetNUCSaveTimeAndCountSignal, [this](uint, uint count, int record) {
            requests_ << QString("save(%1,%2)").arg(count).arg(record);
        });
        QObject::connect(&page_, &W::sendStartNUCCollectSignal, note("collect"));
        QObject::connect(&page_, &W::sendGetThermalEquilibriumSignal, [this] { requests_ << "balance"; });
        QObject::connect(&page_, &W::sendSetGainModeSignal, note("setGain"));
        QObject::connect(&page_, &W::sendGetLowTempTwoGearSignal, [this] { requests_ << "getGear"; });
        QObject::connect(&page_, &W::sendSetLowTempTwoGearSignal,
                         [this](int a, int g) { requests_ << QString("setGear(%1,%2)").arg(a).arg(g); });
        // The page is shown at a fixed size. isVisible() on its rows and the layout measurements
        // only mean something once the widget is on screen.
        page_.resize(254, 700);
        page_.show();
    }

    // Closing the camera session here means the next test starts without a connection, whatever
    // state this one left behind.
    void TearDown() override { sdk().Close(); }

    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    // The busy dialog's last change: 1 shown, 0 closed, -1 never touched.
    int busy() const
    {
        // The last WaitStatus call tells whether the busy dialog was shown or hidden. A null
        // dialog means the page never touched it. The dialog must be the page's own, so a stray
        // dialog from elsewhere fails the test.
        const FakeUiPrompts::Call c = prompts_.last(Kind::WaitStatus);
        if (c.dialog == nullptr) return -1;
        EXPECT_EQ(c.dialog, page_.busyDialog());
        return c.shown ? 1 : 0;
    }

    // Collects every notice, toast and wait-dialog change the page makes, which tests read back by
    // kind.
    FakeUiPrompts prompts_;
    // The page alone, or as the program holds it: inside the image
    // correction module, whose wiring to the worker is the program's own.
    std::unique_ptr<QImageCorrectModule> module_;
    // The standalone page when it is not inside a module.
    std::unique_ptr<W> alone_;
    // Bound once in the constructor; every test drives the page through this reference.
    W& page_;
    // The journal of requests the page sent, cleared by tests before the step they check.
    QStringList requests_;
};

TEST_F(NucPageTest, RefreshShowsTheRowsAndButtonsOfTheCamera)
{
    struct Case {
        const char* name;
        Caps caps;
        std::vector<bool> rows;  // records 1, 2, 3
        bool high;
        bool ultimate;
        bool twoGears;  // second-gear button and the two-gear row
    };
    const Case cases[] = {
        {"everything", {1, 1, 1}, {true, true, true}, true, true, true},
        {"no ultimate", {1, 0, 1}, {true, false, true}, true, false, true},
        {"one gear", {1, 1, 0}, {true, true, false}, true, true, false},
        // The ultimate button follows the camera's mode, its row the record
        // the worker reads, which needs a measuring camera.
        {"observation camera with ultimate", {0, 1, 0}, {false, false, false}, false, true, false},
        {"observation camera with two gears", {0, 0, 1}, {false, false, true}, false, false, true},
    };
    // Each case resets the camera and opens it again with its own capabilities. The page itself
    // persists from case to case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        setCaps(c.caps);
        open();
        // The second-gear row keeps what it showed until its own answer.
        page_.getNUCSaveTimeAndCountRetSlot(true, 100, 7, 3);
        // Fills records 0 to 2 with count 5 so the refresh has values to clear. After it those
        // rows must read " / " again until the camera answers.
        for (int record = 0; record < 3; ++record) page_.getNUCSaveTimeAndCountRetSlot(true, 100, 5, record);
        prompts_.clear();
        requests_.clear();

        page_.refreshPage();

        // The refresh sends only the basic-parameters request. No answer is given here, so the
        // busy dialog it opens stays up.
        EXPECT_EQ(requests_, QStringList{"basic"});
        EXPECT_EQ(busy(), 1);
        // Rows 1 to 3 follow the capabilities, while row 0 shows in every case.
        std::vector<bool> rows;
        for (int record = 1; record < correction::kNucRecords; ++record)
            rows.push_back(page_.recordRow(record).isVisible());
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(page_.recordRow(0).isVisible());
        EXPECT_EQ(rowTexts(page_), QStringList({kUnread, kUnread, kUnread, shown(100, 7)}));
        CorrectionGainControls* gain = page_.gainControls();
        // The low-temperature button shows in every case; the high one only on a measuring camera.
        EXPECT_FALSE(gain->lowTempButton()->isHidden());
        EXPECT_EQ(!gain->highTempButton()->isHidden(), c.high);
        EXPECT_EQ(!gain->ultimateButton()->isHidden(), c.ultimate);
        for (QWidget* w : {static_cast<QWidget*>(gain->secondGearButton()), static_cast<QWidget*>(gain->twoGearLabel()),
                           static_cast<QWidget*>(gain->autoButton()), static_cast<QWidget*>(gain->manualButton()),
                           static_cast<QWidget*>(gain->refreshButton())})
            EXPECT_EQ(!w->isHidden(), c.twoGears);
        // With two gears the low button's face gets "First" added. The language test shows these
        // are two translated pieces joined together.
        EXPECT_EQ(buttonText(gain->lowTempButton()), c.twoGears ? "Low TemperFirst" : "Low Temper");
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        sdk().Close();
    }
}

TEST_F(NucPageTest, WithoutACameraTheRefreshResetsValuesDisablesTheButtonsAndStartsTheCollectionOver)
{
    // Builds a page full of state to be cleared: gain mode, all four records, a rate of 12345,
    // Save enabled, and a collection armed at its first step.
    open();
    page_.refreshPage();
    page_.getGainModeRetSlot(true, correction::kLowTemper);
    for (int record = 0; record < correction::kNucRecords; ++record)
        page_.getNUCSaveTimeAndCountRetSlot(true, kFactoryTime, 3, record);
    page_.setNUCBlackTwoOperationRetSlot(true, 12345);
    ASSERT_TRUE(page_.saveButton()->isEnabled());
    page_.startButton()->click();
    ASSERT_EQ(page_.nucStep(), W::NucBlackOne);
    // The session ends while the page still holds that state. The refresh that follows must run
    // without a camera.
    sdk().Close();
    prompts_.clear();
    requests_.clear();

    page_.refreshPage();

    EXPECT_EQ(rowTexts(page_), repeated(4, kUnread));
    EXPECT_EQ(page_.rateValueLabel()->text(), "0.00");
    EXPECT_FALSE(page_.saveButton()->isEnabled());
    CorrectionGainControls* gain = page_.gainControls();
    for (QWidget* w : {static_cast<QWidget*>(gain->lowTempButton()), static_cast<QWidget*>(gain->secondGearButton()),
                       static_cast<QWidget*>(gain->highTempButton()), static_cast<QWidget*>(gain->ultimateButton()),
                       static_cast<QWidget*>(gain->autoButton()), static_cast<QWidget*>(gain->manualButton()),
                       static_cast<QWidget*>(gain->refreshButton())})
        EXPECT_FALSE(w->isEnabled());
    // Without a camera the refresh asks nothing and shows no prompt, not even the busy dialog.
    EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
    EXPECT_TRUE(prompts_.calls.isEmpty());

    // The camera forgot the collection with its session: once it is back
    // the collection starts at its first step.
    EXPECT_EQ(page_.nucStep(), W::NucIdle);
    EXPECT_EQ(page_.startButton()->text(), "Start");
    EXPECT_FALSE(page_.stopButton()->isEnabled());
    // Reconnecting and refreshing does not bring back the armed step; the collection stays idle.
    open();
    page_.refreshPage();
    EXPECT_EQ(page_.nucStep(), W::NucIdle);
    EXPECT_EQ(page_.startButton()->text(), "Start");
    EXPECT_FALSE(page_.saveButton()->isEnabled());
}

TEST_F(NucPageTest, TheCollectionButtonArmsThenRunsBothStepsAndStopStartsOver)
{
    open();
    EXPECT_EQ(page_.startButton()->text(), "Start");
    EXPECT_FALSE(page_.stopButton()->isEnabled());
    EXPECT_FALSE(page_.saveButton()->isEnabled());

    // The first click only arms the collection. It sends nothing and leaves the busy dialog
    // untouched.
    page_.startButton()->click();
    EXPECT_EQ(page_.startButton()->text(), "Black1");
    EXPECT_TRUE(page_.stopButton()->isEnabled());
    EXPECT_TRUE(requests_.isEmpty());
    EXPECT_EQ(busy(), -1);

    // The second click sends blackbody 1 under the busy dialog, and its answer closes the dialog
    // and moves the button to Black2.
    page_.startButton()->click();
    EXPECT_EQ(requests_, QStringList{"collect(1)"});
    EXPECT_EQ(busy(), 1);
    page_.setNUCBlackOneOperationRetSlot(true);
    EXPECT_EQ(busy(), 0);
    EXPECT_EQ(page_.startButton()->text(), "Black2");

    page_.startButton()->click();
    EXPECT_EQ(requests_, QStringList({"collect(1)", "collect(2)"}));
    // The rate arrives as an int and is shown divided by 1000, so 12345 becomes "12.345".
    page_.setNUCBlackTwoOperationRetSlot(true, 12345);
    EXPECT_EQ(busy(), 0);
    EXPECT_EQ(page_.startButton()->text(), "Start");
    EXPECT_EQ(page_.nucStep(), W::NucIdle);
    EXPECT_EQ(page_.rateValueLabel()->text(), "12.345");
    EXPECT_TRUE(page_.saveButton()->isEnabled());
    EXPECT_TRUE(page_.stopButton()->isEnabled());
    const FakeUiPrompts::Call toast = prompts_.last(Kind::Toast);
    EXPECT_EQ(toast.text, "Operate succeed");
    EXPECT_EQ(toast.type, 0);
    EXPECT_EQ(toast.msec, 2000);

    // Stop from the middle of a collection. A new run no longer shows the
    // last run's rate.
    page_.startButton()->click();
    // Arming a new run resets the rate shown to "0.00".
    EXPECT_EQ(page_.rateValueLabel()->text(), "0.00");
    page_.startButton()->click();
    page_.setNUCBlackOneOperationRetSlot(true);
    ASSERT_EQ(page_.nucStep(), W::NucBlackTwo);
    requests_.clear();
    // Stop sends nothing and returns to idle. Save stays enabled because the earlier run finished
    // a collection.
    page_.stopButton()->click();
    EXPECT_EQ(page_.nucStep(), W::NucIdle);
    EXPECT_EQ(page_.startButton()->text(), "Start");
    EXPECT_FALSE(page_.stopButton()->isEnabled());
    EXPECT_TRUE(page_.saveButton()->isEnabled());
    EXPECT_TRUE(requests_.isEmpty());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// The wait dialog of a running step, shown as the program shows it: Escape
// leaves it up, and a second click on the step's button, as the window
// system delivers it, sends nothing.
TEST_F(NucPageTest, EscapeLeavesARunningStepsWaitAndASecondClickSendsNothing)
{
    open();
    // Key and mouse events need a real exposed window to reach their targets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page_));
    page_.startButton()->click();
    page_.startButton()->click();
    ASSERT_EQ(requests_, QStringList{"collect(1)"});
    ASSERT_EQ(busy(), 1);
    // The fake prompts only record the call, so the dialog is shown by hand, as the program would
    // show it.
    page_.busyDialog()->setShowStatus(true);

    QTest::keyClick(page_.busyDialog(), Qt::Key_Escape);
    EXPECT_TRUE(page_.busyDialog()->isVisible());
    QPushButton* step = page_.startButton();
    // The click goes through the window handle at the button's centre in page coordinates, so it
    // takes the same path a real click does.
    QTest::mouseClick(page_.windowHandle(), Qt::LeftButton, Qt::NoModifier, step->mapTo(&page_, step->rect().center()));
    EXPECT_EQ(requests_, QStringList{"collect(1)"});

    // Answering blackbody 1 and hiding the dialog shows that the step still completes normally
    // after the ignored click.
    page_.setNUCBlackOneOperationRetSlot(true);
    page_.busyDialog()->setShowStatus(false);
    EXPECT_EQ(page_.startButton()->text(), "Black2");
}

TEST_F(NucPageTest, TheResponseRateIsShownInMillivoltsPerKelvin)
{
    // Each value is divided by 1000 without trailing zeros. So 1500 gives "1.5", -250 gives
    // "-0.25" and 0 gives plain "0".
    const std::pair<int, const char*> cases[] = {{0, "0"}, {1500, "1.5"}, {12345, "12.345"}, {-250, "-0.25"}};
    for (const auto& c : cases) {
        page_.setNUCBlackTwoOperationRetSlot(true, c.first);
        EXPECT_EQ(page_.rateValueLabel()->text(), c.second) << c.first;
    }
}

TEST_F(NucPageTest, WithoutACameraEveryActionTellsSoAndSendsNothing)
{
    // A finished collection enables Save, so the Save click below reaches its connection check
    // instead of a disabled button.
    page_.setNUCBlackTwoOperationRetSlot(true, 12345);
    prompts_.clear();
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"start", [this] { page_.startButton()->click(); }},
        {"stop", [this] { page_.setStopNUCBtnSlot(); }},
        {"save", [this] { page_.saveButton()->click(); }},
        {"detection", [this] { page_.detectionButton()->click(); }},
        {"timer tick", [this] { page_.setAutoCheckThermalEquilibriumSlot(); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.first);
        prompts_.clear();
        a.second();
        EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
        // Only the timer tick stays silent; every user action shows the not-connected notice once.
        const QStringList expected = QString(a.first) == "timer tick" ? QStringList{} : QStringList{kNotConnected};
        EXPECT_EQ(prompts_.texts(Kind::Notice), expected);
        EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
    }
    // The Start click was refused, so the collection never left idle.
    EXPECT_EQ(page_.nucStep(), W::NucIdle);

    // Ticking the automatic check is undone.
    prompts_.clear();
    page_.balanceAutoCheckBox()->click();
    EXPECT_FALSE(page_.balanceAutoCheckBox()->isChecked());
    EXPECT_FALSE(page_.balanceTimer()->isActive());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kNotConnected});
    EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
}

TEST_F(NucPageTest, EquilibriumAnswersSetTheResultAndStopTheAutomaticCheckOnlyOnEquilibrium)
{
    struct Case {
        bool bRet;
        int nEquilibrium;
        int result;
        const char* style;
        const char* text;
        bool checking;  // the timer runs and the box stays ticked
        QStringList notices;
    };
    // Result codes: 1 equilibrium (green), 0 disequilibrium (red), and 2 unknown, which covers any
    // other value such as 5 and a failed read. Only equilibrium stops the automatic check and
    // unticks its box.
    const Case cases[] = {
        {true, 1, 1, "color:green", "Equilibrium", false, {}},
        {true, 0, 0, "color:red", "Disequilibrium", true, {}},
        {true, 5, 2, "color:#F5F5F5", "Unknown", true, {}},
        {false,
         1,
         2,
         "color:#F5F5F5",
         "Unknown",
         true,
         {CameraRefusal::unread("The thermal equilibrium", CameraRefusal::codeOf("ThermalBalanceCheck"))}},
    };
    open();
    // Before any answer the label is empty and its Result property already reads 2 (unknown).
    EXPECT_EQ(page_.balanceResultLabel()->text(), "");
    EXPECT_EQ(page_.balanceResultLabel()->property("Result").toInt(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bRet << ',' << c.nEquilibrium);
        // The box is ticked again if the previous case's equilibrium answer unticked it.
        if (!page_.balanceAutoCheckBox()->isChecked()) page_.balanceAutoCheckBox()->click();
        ASSERT_TRUE(page_.balanceTimer()->isActive());
        EXPECT_EQ(page_.balanceTimer()->interval(), 5000);
        prompts_.clear();
        requests_.clear();

        // A timer tick asks for the equilibrium without the busy dialog, unlike the Detection
        // button below.
        page_.setAutoCheckThermalEquilibriumSlot();
        EXPECT_EQ(requests_, QStringList{"balance"});
        EXPECT_EQ(busy(), -1);
        page_.getThermalEquilibriumRetSlot(c.bRet, c.nEquilibrium);

        EXPECT_EQ(page_.balanceResultLabel()->property("Result").toInt(), c.result);
        EXPECT_EQ(page_.balanceResultLabel()->styleSheet(), c.style);
        EXPECT_EQ(page_.balanceResultLabel()->text(), c.text);
        EXPECT_EQ(page_.balanceTimer()->isActive(), c.checking);
        EXPECT_EQ(page_.balanceAutoCheckBox()->isChecked(), c.checking);
        EXPECT_EQ(prompts_.texts(Kind::Notice), c.notices);
    }

    // On demand, under the busy dialog.
    prompts_.clear();
    requests_.clear();
    page_.detectionButton()->click();
    EXPECT_EQ(requests_, QStringList{"balance"});
    EXPECT_EQ(busy(), 1);
    page_.getThermalEquilibriumRetSlot(true, 0);
    EXPECT_EQ(busy(), 0);
}

TEST_F(NucPageTest, ARefreshRestartsOrStopsTheAutomaticCheckByTheBox)
{
    open();
    page_.balanceAutoCheckBox()->click();
    ASSERT_TRUE(page_.balanceTimer()->isActive());
    // With the box ticked, a refresh keeps the five-second timer running; unticked, a refresh
    // stops it.
    page_.refreshPage();
    EXPECT_TRUE(page_.balanceTimer()->isActive());
    page_.balanceAutoCheckBox()->setChecked(false);
    page_.refreshPage();
    EXPECT_FALSE(page_.balanceTimer()->isActive());

    // Without a camera the refresh leaves the check alone.
    page_.balanceAutoCheckBox()->click();
    // Without a camera the refresh changes neither the box nor the timer, and prompts nothing.
    sdk().Close();
    prompts_.clear();
    page_.refreshPage();
    EXPECT_TRUE(page_.balanceTimer()->isActive());
    EXPECT_TRUE(page_.balanceAutoCheckBox()->isChecked());
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

TEST_F(NucPageTest, AnswerToASaveNobodyAskedForWritesNoRow)
{
    open();
    page_.refreshPage();
    // No Save is waiting, so there is no row to put the answer in; all four stay unread.
    page_.setNUCSaveTimeAndCountRetSlot(true, kFactoryTime, 9);
    EXPECT_EQ(rowTexts(page_), repeated(4, kUnread));
}

TEST_F(NucPageTest, EachGainButtonSitsAboveItsRowAndThePageFitsTheSideColumn)
{
    // Measured in the program's own style sheet, with every row filled.
    QFile sheet(":/Resource/Skin/vxt.qss");
    // The program's style sheet is applied to the whole application so sizes match the real
    // window. It is cleared again at the end so later tests are not affected.
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    open();
    page_.refreshPage();
    // Count 100000 gives the widest count text, which the width check must still fit.
    for (int record = 0; record < correction::kNucRecords; ++record)
        page_.getNUCSaveTimeAndCountRetSlot(true, kFactoryTime, 100000, record);
    CorrectionGainControls* gain = page_.gainControls();
    QWidget* const buttons[] = {gain->lowTempButton(), gain->highTempButton(), gain->ultimateButton(),
                                gain->secondGearButton()};
    QWidget* content = page_.scrollArea()->widget();
    QApplication::processEvents();
    int above = -1;  // the rows come in the order 0, 3, 1, 2
    for (int record : {0, 3, 1, 2}) {
        SCOPED_TRACE(record);
        // Every position is taken in the scroll content's coordinates, so the four buttons and the
        // rows' labels can be compared top to bottom.
        const int button = buttons[record]->mapTo(content, QPoint()).y();
        const int time = page_.recordRow(record).timeValue()->mapTo(content, QPoint()).y();
        const int count = page_.recordRow(record).countValue()->mapTo(content, QPoint()).y();
        EXPECT_LT(above, button);
        EXPECT_LT(button, time);
        EXPECT_LT(time, count);
        above = count;
    }
    // The content must fit the viewport's width, so no horizontal scrolling is needed.
    EXPECT_LE(content->minimumSizeHint().width(), page_.scrollArea()->viewport()->width());
    qApp->setStyleSheet(QString());
    EXPECT_EQ(page_.scrollArea()->styleSheet(),
              "QScrollArea {background-color: transparent;border: none;}"
              "QScrollArea > QWidget > QWidget {background-color: transparent;}");
}

TEST_F(NucPageTest, ALanguageChangeTranslatesTheTextsAgainAndKeepsTheValues)
{
    open();
    page_.refreshPage();
    // Arming the collection makes the start button show "Black1", which the check below expects to
    // be retranslated.
    page_.startButton()->click();
    // Every text put through this translator comes back as "context|source", so each retranslated
    // string can be told apart from a stale one.
    TaggingTranslator tagger;
    QApplication::installTranslator(&tagger);
    // The language change goes to the page alone. The texts are read before the translator is
    // removed, so they show the tags.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page_, &change);
    QStringList labels;
    for (QLabel* label : page_.findChildren<QLabel*>())
        // The page's own labels; button faces and the busy dialog are not.
        if (!label->text().isEmpty() && label->window() == &page_ && !qobject_cast<QIconTextListBtn*>(label->parent()))
            labels << label->text();
    const QString start = page_.startButton()->text();
    const QString stop = page_.stopButton()->text();
    const QString check = page_.balanceAutoCheckBox()->text();
    const QString detection = page_.detectionButton()->text();
    const QString save = buttonText(page_.saveButton());
    const QString low = buttonText(page_.gainControls()->lowTempButton());
    QApplication::removeTranslator(&tagger);

    labels.sort();
    // "(mv/k)" and "0.00" come back untagged, so they are not retranslated. There is one pair of
    // Save Count and Save Time labels per record.
    QStringList expected = {"(mv/k)",
                            "0.00",
                            "QNUCWidget|Data Record",
                            "QNUCWidget|Hot Balance",
                            "QNUCWidget|NUC Correct",
                            "QNUCWidget|Response Rate: ",
                            "QNUCWidget|Switch Gear",
                            "QNUCWidget|Test result:",
                            "QNUCWidget|Unknown"};
    for (int i = 0; i < correction::kNucRecords; ++i)
        expected << "QNUCWidget|Save Count"
                 << "QNUCWidget|Save Time";
    expected.sort();
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(start, "QNUCWidget|Black1");
    EXPECT_EQ(stop, "QNUCWidget|Stop");
    EXPECT_EQ(check, "QNUCWidget|Auto");
    EXPECT_EQ(detection, "QNUCWidget|Detection");
    EXPECT_EQ(save, "QNUCWidget|Save");
    EXPECT_EQ(low, "QNUCWidget|Low TemperQNUCWidget|First");
}

// The page wired to a real device-command worker on its thread, as the
// image correction module relays it, over the camera's manual clock.
class NucWorkerTest : public NucPageTest {
protected:
    // Runs the page inside the image correction module, so the program's own wiring reaches the
    // worker.
    NucWorkerTest() : NucPageTest(true) {}
    void SetUp() override
    {
        NucPageTest::SetUp();
        // The worker has no parent. It is moved to its own thread and deleted through deleteLater
        // when that thread finishes.
        worker_ = new QDevCommExec;
        worker_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        using E = QDevCommExec;
        // The module's relays connect to the worker before the journal does. Each answer therefore
        // reaches the page first and is journalled afterwards.
        QImageCorrectModule::connectWorker(module_.get(), worker_);
        // Journalled after the page has taken each answer.
        QObject::connect(worker_, &E::sendGetGainModeRetSignal, &journal_,
                         [this](bool b, int m) { answers_ << QString("gain(%1,%2)").arg(b).arg(m); });
        QObject::connect(worker_, &E::sendSetGainModeRetSignal, &journal_,
                         [this](bool b, int m) { answers_ << QString("setGain(%1,%2)").arg(b).arg(m); });
        QObject::connect(worker_, &E::sendGetLowTempTwoGearRetSignal, &journal_,
                         [this](bool b, int a, int g) { answers_ << QString("gear(%1,%2,%3)").arg(b).arg(a).arg(g); });
        QObject::connect(worker_, &E::sendSetLowTempTwoGearRetSignal, &journal_,
                         [this](bool b) { answers_ << QString("setGear(%1)").arg(b); });
        QObject::connect(worker_, &E::sendGetNUCBasicParamsRetSignal, &journal_, [this] { answers_ << "basic"; });
        QObject::connect(worker_, &E::sendSetNUCSaveTimeAndCountRetSignal, &journal_,
                         [this](bool b, uint, uint) { answers_ << QString("saved(%1)").arg(b); });
        QObject::connect(worker_, &E::sendNUCBlackOneOperationSignal, &journal_,
                         [this](bool b) { answers_ << QString("black1(%1)").arg(b); });
        QObject::connect(worker_, &E::sendNUCBlackTwoOperationSignal, &journal_,
                         [this](bool b, int) { answers_ << QString("black2(%1)").arg(b); });
        QObject::connect(worker_, &E::sendGetThermalEquilibriumRetSignal, &journal_,
                         [this](bool b, int s) { answers_ << QString("balance(%1,%2)").arg(b).arg(s); });
        thread_.start();
    }

    void TearDown() override
    {
        // The thread is stopped and joined first. This way no queued request runs after the base
        // teardown closes the camera.
        thread_.quit();
        thread_.wait();
        NucPageTest::TearDown();
    }

    // The camera fresh, connected and shown on the page with its gain mode.
    void connectCamera()
    {
        open();
        page_.refreshPage();
        // The refresh does not ask for the gain mode, so the test asks the worker for it directly.
        // "gain(1,0)" is the fresh camera's low-temperature mode.
        QMetaObject::invokeMethod(worker_, [w = worker_] { w->getGainModeSlot(); });
        expectAnswers({"basic", "gain(1,0)"});
    }

    // Runs the worker and the clock until done() holds, in a bounded number
    // of steps. Each step lets the worker finish every request sent so far
    // and then takes its answers.
    bool drive(const std::function<bool()>& done)
    {
        // At most 50 rounds of 100 ms of camera time, five simulated seconds, before drive() gives
        // up.
        for (int step = 0; step < 50; ++step) {
            // A blocking queued empty call returns only once the worker has run every request
            // queued before it.
            QMetaObject::invokeMethod(
                worker_, [] {}, Qt::BlockingQueuedConnection);
            // Delivers the worker's queued answers to the page and the journal on this thread.
            QCoreApplication::processEvents();
            if (done()) return true;
            // Moves the camera's manual clock on, for steps that take camera time.
            SIMCAM_AdvanceTime(100);
        }
        return false;
    }

    // The answers to the requests sent since the last call, in order.
    void expectAnswers(const QStringList& expected)
    {
        // Waits for at least as many new answers as expected, then compares the new part exactly.
        // An extra answer that has already arrived also fails the test. answered_ moves past
        // everything seen.
        const int from = answered_;
        EXPECT_TRUE(drive([&] { return answers_.size() >= from + expected.size(); }))
            << answers_.mid(from).join(' ').toStdString();
        EXPECT_EQ(answers_.mid(from), expected);
        answered_ = answers_.size();
    }

    // Start, blackbody 1, blackbody 2.
    void collect()
    {
        // Arm, blackbody 1, then blackbody 2. The simulated camera's rate comes back as 12345 and
        // shows as "12.345".
        page_.startButton()->click();
        page_.startButton()->click();
        expectAnswers({"black1(1)"});
        page_.startButton()->click();
        expectAnswers({"black2(1)"});
        ASSERT_EQ(page_.rateValueLabel()->text(), "12.345");
        ASSERT_TRUE(page_.saveButton()->isEnabled());
    }

    // Context object on the test's thread for the journal connections.
    QObject journal_;
    QStringList answers_;
    // Index into answers_ of the first answer not yet checked.
    int answered_ = 0;
    QThread thread_;
    // The worker pointer as the constructor of the journal connections needs it.
    QDevCommExec* worker_ = nullptr;  // deleted on thread_'s finished
};

TEST_F(NucWorkerTest, ACollectionSavedIntoTheRecordOfEachGainModeAndGear)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        int record;
    };
    // The record each mode writes: low temperature first gear 0, second gear 3, high temperature
    // 1, ultimate 2.
    const Case cases[] = {
        {"low temperature, first gear", [] {}, 0},
        {"low temperature, second gear",
         [this] {
             page_.gainControls()->secondGearButton()->click();
             // Switching the gear alone does not tell the page. The gear refresh brings back
             // "gear(1,1,1)", and that answer picks record 3.
             expectAnswers({"setGear(1)"});
             page_.gainControls()->refreshButton()->click();
             expectAnswers({"gear(1,1,1)"});
         },
         3},
        {"high temperature",
         [this] {
             page_.gainControls()->highTempButton()->click();
             expectAnswers({"setGain(1,1)"});
         },
         1},
        {"ultimate",
         [this] {
             page_.gainControls()->ultimateButton()->click();
             expectAnswers({"setGain(1,2)"});
         },
         2},
        // A gain answer another page asked for steers the Save the same way.
        {"high temperature, asked elsewhere",
         [this] {
             QMetaObject::invokeMethod(worker_, [w = worker_] { w->setGainModeSlot(1); });
             expectAnswers({"setGain(1,1)"});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        connectCamera();
        // A fresh simulated camera holds the factory save, count 1, in all four records.
        ASSERT_EQ(rowTexts(page_), repeated(4, shown(kFactoryTime, 1)));
        c.select();
        collect();
        prompts_.clear();

        page_.saveButton()->click();
        // The targeted record's count of 1 goes to the camera as 2.
        EXPECT_EQ(requests_.last(), QString("save(2,%1)").arg(c.record));
        EXPECT_EQ(busy(), 1);
        expectAnswers({"saved(1)"});

        EXPECT_EQ(busy(), 0);
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
        QStringList expected = repeated(4, shown(kFactoryTime, 1));
        // The saved row's time is the camera's, so the expected text is read back from the camera;
        // the other three rows keep the factory save.
        expected[c.record] = cameraRecord(c.record);
        EXPECT_EQ(rowTexts(page_), expected);
        EXPECT_TRUE(expected[c.record].endsWith(" / 2")) << expected[c.record].toStdString();
        EXPECT_TRUE(page_.saveButton()->isEnabled());
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        sdk().Close();
    }
}

TEST_F(NucWorkerTest, EachSaveAnswerLandsInTheRowChosenAtItsSave)
{
    connectCamera();
    page_.gainControls()->highTempButton()->click();
    expectAnswers({"setGain(1,1)"});
    collect();

    // Two Saves queued: the first in high temperature, the second after the
    // gain mode went back to low temperature, before either is answered.
    page_.saveButton()->click();
    // A gain answer between the two Saves changes the target of the second one only. Each answer
    // then lands in the row its own Save picked.
    page_.getGainModeRetSlot(true, correction::kLowTemper);
    page_.saveButton()->click();
    // Both Saves are sent before the worker answers either; filter keeps only the save requests.
    EXPECT_EQ(requests_.filter("save"), QStringList({"save(2,1)", "save(2,0)"}));
    expectAnswers({"saved(1)", "saved(1)"});

    const QStringList rows = rowTexts(page_);
    EXPECT_EQ(rows[0], cameraRecord(0));
    EXPECT_EQ(rows[1], cameraRecord(1));
    EXPECT_TRUE(rows[0].endsWith(" / 2"));
    EXPECT_TRUE(rows[1].endsWith(" / 2"));
    EXPECT_EQ(rows[2], shown(kFactoryTime, 1));
    EXPECT_EQ(rows[3], shown(kFactoryTime, 1));
}

TEST_F(NucWorkerTest, AnObservationCameraWithUltimateShowsNoUltimateRow)
{
    // Ultimate on an observation camera: the button shows but record 2's row stays hidden, and no
    // notice appears about a record that is not read.
    setCaps({0, 1, 0});
    open();
    page_.refreshPage();
    expectAnswers({"basic"});
    EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
    EXPECT_FALSE(page_.recordRow(2).isVisible());
    EXPECT_FALSE(page_.gainControls()->ultimateButton()->isHidden());
    EXPECT_EQ(rowTexts(page_).first(), shown(kFactoryTime, 1));
    EXPECT_EQ(busy(), 0);
}

TEST_F(NucWorkerTest, FailuresShowTheirTextWithTheCamerasErrorCode)
{
    // Each run arms the camera's failure at the moment it matters.
    using Run = std::function<void(const std::function<void()>& arm)>;
    struct Case {
        const char* name;
        const char* function;
        int count;
        int code;
        Run run;
        QStringList notices;
        int step;  // the collection step afterwards
    };
    const Case cases[] = {
        {"blackbody 1",
         "USBSDK_NUCBlackOperator",
         1,
         11,
         [this](const std::function<void()>& arm) {
             arm();
             page_.startButton()->click();
             page_.startButton()->click();
             expectAnswers({"black1(0)"});
         },
         {"NUC_BLACK1 failed,Error Code:11 (a step out of order)"},
         W::NucBlackOne},
        {"blackbody 2",
         "USBSDK_NUCBlackOperator",
         1,
         12,
         [this](const std::function<void()>& arm) {
             page_.startButton()->click();
             page_.startButton()->click();
             expectAnswers({"black1(1)"});
             arm();
             page_.startButton()->click();
             expectAnswers({"black2(0)"});
         },
         {"NUC_BLACK2 failed,Error Code:12 (the camera's temperature measurement is not ready)"},
         W::NucBlackTwo},
        {"save",
         "USBSDK_SetNUCSaveCountAndTime",
         1,
         13,
         [this](const std::function<void()>& arm) {
             collect();
             arm();
             page_.saveButton()->click();
             expectAnswers({"saved(0)"});
         },
         {CameraRefusal::describe("NUC Save failed", 13)},
         W::NucIdle},
        {"two records read",
         "USBSDK_GetNUCSaveCountAndTime",
         2,
         14,
         [this](const std::function<void()>& arm) {
             arm();
             page_.refreshPage();
             expectAnswers({"basic"});
         },
         {CameraRefusal::unread("The NUC save record", 14), CameraRefusal::unread("The NUC save record", 14)},
         W::NucIdle},
        {"equilibrium",
         "USBSDK_ThermalBalanceCheck",
         1,
         15,
         [this](const std::function<void()>& arm) {
             arm();
             page_.detectionButton()->click();
             expectAnswers({"balance(0,-1)"});
         },
         {"The thermal equilibrium could not be read,Error Code:15 (the camera gave no reason)"},
         W::NucIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        connectCamera();
        // The page persists across cases, so its collection is reset to idle before each one.
        page_.setStopNUCBtnSlot();
        QStringList rows;
        // The arm step snapshots the rows, clears the prompts and makes the camera fail its next
        // count calls of that function with that code. It runs right before the call that should
        // fail.
        c.run([&] {
            rows = rowTexts(page_);
            prompts_.clear();
            ASSERT_EQ(SIMCAM_FailNext(c.function, c.count, c.code), 1);
        });

        EXPECT_EQ(prompts_.texts(Kind::Notice), c.notices);
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
        EXPECT_EQ(busy(), 0);
        EXPECT_EQ(page_.nucStep(), c.step);
        // A single failure leaves the rows as they were. The two-record case fails two reads, and
        // those rows change.
        if (c.count == 1) {
            EXPECT_EQ(rowTexts(page_), rows);
        }
        sdk().Close();
    }

    // The failed step is simply repeated.
    SIMCAM_Reset();
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    connectCamera();
    page_.setStopNUCBtnSlot();
    // Blackbody 1 fails once with code 11 and the button stays on that step. The third click
    // repeats it, and then the collection moves on to Black2.
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_NUCBlackOperator", 1, 11), 1);
    page_.startButton()->click();
    page_.startButton()->click();
    page_.startButton()->click();
    expectAnswers({"black1(0)", "black1(1)"});
    EXPECT_EQ(page_.startButton()->text(), "Black2");
}

// The camera restarts after blackbody 1: the program closes it and
// refreshes, and after the reconnect the page offers the first step, not
// "Black2" that the camera would refuse.
TEST_F(NucWorkerTest, AfterACameraRestartTheCollectionStartsAtItsFirstStep)
{
    connectCamera();
    page_.startButton()->click();
    page_.startButton()->click();
    expectAnswers({"black1(1)"});
    ASSERT_EQ(page_.startButton()->text(), "Black2");

    // The reboot drops the connection: after 200 ms a connect fails. The session is closed and the
    // page refreshed as the module would, then 3000 ms pass before reconnecting.
    ASSERT_EQ(USBSDK_Reboot(), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(200), 1);
    ASSERT_FALSE(sdk().Connect());
    sdk().Close();
    page_.refreshPage();  // the module's refresh on the status change
    ASSERT_EQ(SIMCAM_AdvanceTime(3000), 1);
    connectCamera();

    // The page forgot the armed step, and a full collection then goes through without notices.
    EXPECT_EQ(page_.startButton()->text(), "Start");
    EXPECT_FALSE(page_.stopButton()->isEnabled());
    EXPECT_FALSE(page_.saveButton()->isEnabled());
    prompts_.clear();
    collect();
    EXPECT_EQ(prompts_.count(Kind::Notice), 0) << prompts_.texts(Kind::Notice).join('|').toStdString();
}

// A step the camera refuses because it lost the earlier ones (its session
// renewed without the page being told) says so and what to do, under the
// page's own message with the code, and the page goes back to where the
// camera can go on.
TEST_F(NucWorkerTest, AStepRefusedAsOutOfOrderIsExplainedAndOfferedAgainFromWhereTheCameraCanGoOn)
{
    struct Case {
        const char* name;
        std::function<void()> before;  // up to the step, then the camera's session renews
        const char* answer;
        QString notice;
        int step;
        bool saveEnabled;
    };
    const Case cases[] = {
        {"blackbody 2",
         [this] {
             page_.startButton()->click();
             page_.startButton()->click();
             expectAnswers({"black1(1)"});
         },
         "black2(0)",
         "NUC_BLACK2 failed,Error Code:11 (a step out of order)\nThe camera no longer holds blackbody 1 (it was "
         "restarted or reconnected "
         "since): collect from Blackbody1 again.",
         W::NucBlackOne, false},
        {"save", [this] { collect(); }, "saved(0)",
         "NUC Save failed,Error Code:11 (a step out of order)\nThe camera no longer holds a collection to save (it "
         "was restarted or "
         "reconnected since): collect both blackbodies again, then save.",
         W::NucIdle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        connectCamera();
        page_.setStopNUCBtnSlot();
        c.before();
        // Closing and reopening renews the camera's session, so it forgets the steps done before.
        sdk().Close();
        open();
        prompts_.clear();
        // The blackbody 2 case expects a return to NucBlackOne, and its start button stands at
        // Black2, so it clicks Start. The save case clicks Save.
        if (c.step == W::NucBlackOne)
            page_.startButton()->click();
        else
            page_.saveButton()->click();
        expectAnswers({c.answer});
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.notice});
        EXPECT_EQ(page_.nucStep(), c.step);
        EXPECT_EQ(page_.saveButton()->isEnabled(), c.saveEnabled);
        sdk().Close();
    }
    // Offered again from blackbody 1, the collection goes through.
    SIMCAM_Reset();
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    connectCamera();
    page_.setStopNUCBtnSlot();
    page_.startButton()->click();
    page_.startButton()->click();
    expectAnswers({"black1(1)"});
    sdk().Close();
    open();
    page_.startButton()->click();
    expectAnswers({"black2(0)"});
    // After the refusal the button offers blackbody 1 again, and both steps then succeed on the
    // renewed session.
    ASSERT_EQ(page_.startButton()->text(), "Black1");
    page_.startButton()->click();
    expectAnswers({"black1(1)"});
    page_.startButton()->click();
    expectAnswers({"black2(1)"});
    EXPECT_TRUE(page_.saveButton()->isEnabled());
}

// An unplug while blackbody 1 is collected is told as a disconnect, and
// once the page finds no camera its records read empty, not "NULL".
TEST_F(NucWorkerTest, AnUnplugDuringACollectionIsToldAsADisconnectAndLeavesTheRecordsEmpty)
{
    connectCamera();
    page_.setStopNUCBtnSlot();
    // Arms the collection so the next click sends blackbody 1.
    page_.startButton()->click();
    prompts_.clear();
    // The camera's own clock, so blackbody 1 takes its time on the worker's
    // thread; an unplug before the step began fails it the same way.
    ASSERT_EQ(SIMCAM_SetClockMode(0), 1);
    ASSERT_EQ(SIMCAM_SetValue(0, "nucStepMs", 300), 1);
    page_.startButton()->click();
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    // On the camera's own clock drive() cannot be used, so this waits for the answer instead.
    ASSERT_TRUE(correctiontest::waitFor([&] { return answers_.size() > answered_; }));
    EXPECT_EQ(answers_.mid(answered_), QStringList{"black1(0)"});
    answered_ = answers_.size();

    // The notice must appear once and carry the disconnect code.
    correctiontest::expectToldOnce(prompts_, "NUC_BLACK1 failed", USBSDK_ERR_DISCONNECTED);
    EXPECT_EQ(busy(), 0);
    EXPECT_EQ(page_.startButton()->text(), "Black1");
    // The module's refresh when the live page has closed the lost camera.
    sdk().Close();
    // Once the session is closed, a refresh leaves the rows empty and the collection back at
    // Start.
    page_.refreshPage();
    EXPECT_EQ(rowTexts(page_), repeated(4, kUnread));
    EXPECT_EQ(page_.startButton()->text(), "Start");
}

// The refusal table's rows of the page: a collection step or a Save the
// camera refuses is told once with its code and reason, the page stays on
// what the camera holds (the step to repeat, the records it keeps), and the
// step goes through when repeated.
enum class NucAction { BlackOne, BlackTwo, Save };

// One refusal to try: which action fails, the notice text it must start with, and the camera's
// error code.
struct NucTry {
    NucAction action;
    const char* failure;
    int code;
};

// site names the instance through doorrow::name. call is the function name handed to
// SIMCAM_FailNext, and each try runs on a fresh camera.
struct NucRow {
    std::string site;
    const char* call;
    std::vector<NucTry> tries;
};

class NucRefusal : public NucWorkerTest, public ::testing::WithParamInterface<NucRow> {};

TEST_P(NucRefusal, IsToldOnceAndThePageStaysOnWhatTheCameraHolds)
{
    const NucRow& row = GetParam();
    for (const NucTry& t : row.tries) {
        SCOPED_TRACE(testing::Message() << t.failure << ' ' << t.code);
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        connectCamera();
        page_.setStopNUCBtnSlot();
        // Every action starts from an armed collection. Blackbody 2 first completes blackbody 1,
        // and Save completes both, and answer follows the action so the journal entry can be
        // matched.
        page_.startButton()->click();
        const char* answer = "black1";
        if (t.action != NucAction::BlackOne) {
            page_.startButton()->click();
            expectAnswers({"black1(1)"});
            answer = "black2";
        }
        if (t.action == NucAction::Save) {
            page_.startButton()->click();
            expectAnswers({"black2(1)"});
            answer = "saved";
        }
        // What the page shows before the refusal, which it must show again afterwards.
        const QStringList rows = rowTexts(page_);
        const QString startText = page_.startButton()->text();
        const bool saveEnabled = page_.saveButton()->isEnabled();
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, t.code), 1);
        (t.action == NucAction::Save ? page_.saveButton() : page_.startButton())->click();
        expectAnswers({QString("%1(0)").arg(answer)});

        correctiontest::expectToldOnce(prompts_, t.failure, t.code);
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
        EXPECT_EQ(busy(), 0);
        EXPECT_EQ(page_.startButton()->text(), startText);
        EXPECT_EQ(page_.saveButton()->isEnabled(), saveEnabled);
        EXPECT_EQ(rowTexts(page_), rows);
        // The rows match the camera's own records, so a refused Save changed nothing in either.
        for (int record = 0; record < correction::kNucRecords; ++record)
            EXPECT_EQ(rows[record], cameraRecord(record)) << record;

        // Still answering: the same step goes through.
        prompts_.clear();
        (t.action == NucAction::Save ? page_.saveButton() : page_.startButton())->click();
        expectAnswers({QString("%1(1)").arg(answer)});
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        // A successful blackbody 1 shows no toast; blackbody 2 and Save each show one.
        EXPECT_EQ(prompts_.texts(Kind::Toast).isEmpty(), t.action == NucAction::BlackOne);
        sdk().Close();
    }
}

// Each row lists the codes its call is refused with.
const NucRow kNucRows[] = {
    {"NUCBlackOperator__setNUCBlackOperationSlot__ImageCorrectRelays",
     "NUCBlackOperator",
     {{NucAction::BlackOne, "NUC_BLACK1 failed", USBSDK_ERR_DISCONNECTED},
      {NucAction::BlackOne, "NUC_BLACK1 failed", USBSDK_ERR_BUSY},
      {NucAction::BlackTwo, "NUC_BLACK2 failed", USBSDK_ERR_TIMEOUT},
      {NucAction::BlackTwo, "NUC_BLACK2 failed", USBSDK_ERR_SLEEPING}}},
    {"SetNUCSaveCountAndTime__setNUCSaveTimeAndCountSlot__ImageCorrectRelays",
     "SetNUCSaveCountAndTime",
     {{NucAction::Save, "NUC Save failed", USBSDK_ERR_BUSY},
      {NucAction::Save, "NUC Save failed", USBSDK_ERR_DISCONNECTED}}},
};

// Each row becomes one test instance, named by doorrow::name.
INSTANTIATE_TEST_SUITE_P(DoorRows, NucRefusal, ::testing::ValuesIn(kNucRows), doorrow::name<NucRow>);

TEST_F(NucWorkerTest, TheAutomaticCheckAsksEveryTickUntilTheCameraIsInEquilibrium)
{
    connectCamera();
    // The camera reports disequilibrium, so the first check keeps the timer running.
    ASSERT_EQ(SIMCAM_SetValue(0, "balanced", 0), 1);
    page_.balanceAutoCheckBox()->click();
    ASSERT_TRUE(page_.balanceTimer()->isActive());
    EXPECT_EQ(page_.balanceTimer()->interval(), 5000);
    prompts_.clear();

    // The timer's slot is called directly instead of waiting five seconds for a tick.
    page_.setAutoCheckThermalEquilibriumSlot();
    expectAnswers({"balance(1,0)"});
    EXPECT_EQ(page_.balanceResultLabel()->text(), "Disequilibrium");
    EXPECT_TRUE(page_.balanceTimer()->isActive());

    // Once the camera reports equilibrium, the next tick stops the timer and unticks the box.
    ASSERT_EQ(SIMCAM_SetValue(0, "balanced", 1), 1);
    page_.setAutoCheckThermalEquilibriumSlot();
    expectAnswers({"balance(1,1)"});
    EXPECT_EQ(page_.balanceResultLabel()->text(), "Equilibrium");
    EXPECT_FALSE(page_.balanceTimer()->isActive());
    EXPECT_FALSE(page_.balanceAutoCheckBox()->isChecked());
    // Ticks ask without the busy dialog.
    for (const FakeUiPrompts::Call& call : prompts_.calls) EXPECT_FALSE(call.kind == Kind::WaitStatus && call.shown);
    EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
}

}  // namespace
