// The shutterless correction page over the simulated camera: the page
// without a camera, which rows and headers each camera shows, the answers
// and their messages, the count a Save sends, the record a Save may write,
// and runs through a real device-command worker on its thread over the
// camera's manual clock (refresh, collect and save into every record, the
// switch, the bad-pixel check and its undo).
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QThread>
#include <QtTest/qtestspontaneevent.h>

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
#include "calibration/QSFFCWidget.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;
using S = QSFFCWidget;

// The notice text for any action tried with no camera, compared word for word, so a change to the
// page's wording must be copied here.
const QString kNotConnected = "Device is not connect.";
// The notice a Save raises when the record it would write depends on an environment the page last
// read as unknown.
const QString kUnknownEnvironment = "The current environment is unknown, please refresh it before saving";
// A fixed save time passed to record answers; after a refresh the simulated camera's records also
// show this time, each with a count of 1.
constexpr uint kFactoryTime = 1704067200u;

// Every test reaches the same wrapper singleton through this, and TearDown closes it so the next
// test starts with no camera open.
DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// A label button shows its selected look.
bool isSelected(const QIconTextFuncBtn* button)
{
    // The selected look is recognised only by the icon label's style sheet naming "label_green_n";
    // if the button's style class is renamed, every isSelected check fails.
    return button->iconLabel()->styleSheet().contains("label_green_n");
}

QString textOf(const QIconTextFuncBtn* button)
{
    return button->textLabel()->text();
}

// The records whose rows show, as digits.
QString shownRecords(const S& page)
{
    // Builds one digit per row that shows, in index order. For a camera showing rows 0, 3, 5 and 6
    // it returns "0356", which is compared directly with a Camera entry's records string.
    QString shown;
    for (int i = 0; i < correction::kSffcRecords; ++i)
        if (page.record(i).isVisible()) shown += QString::number(i);
    return shown;
}

// The camera's saved count of a record.
uint cameraCount(int record)
{
    // Reads the count straight from the camera SDK, not from the page, and expects 1 as the call's
    // success value. The save time is read but discarded.
    unsigned int time = 0, count = 0;
    EXPECT_EQ(USBSDK_GetSFFCSaveCountAndTime(&time, &count, record), 1) << record;
    return count;
}

// Makes the camera's last error code.
void setLastError(int code)
{
    // Sets the next GetSFFCEnable to fail with the given code, then makes that call and discards
    // the value. This leaves the code as the SDK's last error, so a failed answer fed to the page
    // afterwards quotes it in its message.
    unsigned char enable = 0;
    SIMCAM_FailNext("USBSDK_GetSFFCEnable", 1, code);
    USBSDK_GetSFFCEnable(&enable);
}

// The page with a journal of every request it sends.
class SffcPageTest : public ::testing::Test {
protected:
    // Exactly one of module_ and alone_ is created. page_ is a reference bound here to the owner's
    // page, which works because members are initialised in declaration order and both owners are
    // declared before page_.
    explicit SffcPageTest(bool inModule = false)
        : module_(inModule ? new QImageCorrectModule : nullptr),
          alone_(inModule ? nullptr : new S),
          page_(inModule ? *module_->sffcPage() : *alone_)
    {
    }
    void SetUp() override
    {
        // Returns the simulated camera to its defaults, so profile changes and failures set by one
        // test do not carry into the next.
        SIMCAM_Reset();
        // Each request name gets its own lambda that appends the name to requests_. This journal
        // records what the page emits, whether or not anything answers it.
        auto note = [this](const char* name) { return [this, name] { requests_ << name; }; };
        QObject::connect(&page_, &S::sendGetSFFCBasicParamsSignal, note("basic"));
        QObject::connect(&page_, &S::sendStartSFFCCollectSignal, note("collect"));
        QObject::connect(&page_, &S::sendGetTwoSFFCEnvironmentSignal, note("environment"));
        QObject::connect(&page_, &S::sendAutoRemoveBadPixelSignal, note("check"));
        QObject::connect(&page_, &S::sendClearBadPixelSignal, note("restore"));
        // The switch request records its argument, so "enable(1)" and "enable(0)" tell an Open
        // from a Close.
        QObject::connect(&page_, &S::sendSetSFFCEnableSignal,
                         [this](int n) { requests_ << QString("enable(%1)").arg(n); });
        // Count and record go into the journal. The time differs on every run, so it is kept apart
        // in savedAt_ and later checked against a time window.
        QObject::connect(&page_, &S::sendSetSFFCSaveTimeAndCountSignal, [this](uint t, uint c, int r) {
            requests_ << QString("save(count %1, record %2)").arg(c).arg(r);
            savedAt_ = t;
        });
    }

    void TearDown() override { sdk().Close(); }

    // Opens the first simulated camera and fails the test if none opens.
    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    // The page's stored gain mode and gear as the camera's answers set them.
    void storeGain(int gainMode, int gear)
    {
        // Feeds the page's answer slots directly, as if the camera had answered, with no request
        // sent. The gear answer is always given as successful with 1 as its middle argument.
        page_.getGainModeRetSlot(true, gainMode);
        page_.getLowTempTwoGearRetSlot(true, 1, gear);
    }

    // The tests read the page's notices, toasts and wait-dialog states from the calls this
    // records, by kind.
    FakeUiPrompts prompts_;
    // The page alone, or as the program holds it: inside the image
    // correction module, whose wiring to the worker is the program's own.
    std::unique_ptr<QImageCorrectModule> module_;
    std::unique_ptr<S> alone_;
    // Refers into module_ or alone_, so it stays valid only as long as that owner lives, which is
    // the fixture's whole lifetime.
    S& page_;
    QStringList requests_;
    // The time carried by the most recent save request the page emitted.
    uint savedAt_ = 0;
};

TEST_F(SffcPageTest, WithoutACameraTheRecordsReadEmptyAndEveryActionTellsSo)
{
    // Brings the page into a loaded state first, with records filled and Save enabled by a
    // successful collect. This proves that the empty, disabled state checked below comes from the
    // disconnect and not from a page that never loaded.
    open();
    page_.refreshPage();
    for (int i = 0; i < correction::kSffcRecords; ++i) page_.getSFFCSaveTimeAndCountRetSlot(true, kFactoryTime, 3, i);
    page_.setStartSFFCCollectRetSlot(true);
    ASSERT_TRUE(page_.saveButton()->isEnabled());
    sdk().Close();
    // Both journals are cleared so that only the effects of the refresh without a camera are
    // checked.
    prompts_.clear();
    requests_.clear();

    // A refresh with no camera must disable the switch, Save and the gain buttons and blank every
    // record. It must also send no request and raise no prompt.
    page_.refreshPage();
    EXPECT_FALSE(page_.openButton()->isEnabled());
    EXPECT_FALSE(page_.closeButton()->isEnabled());
    EXPECT_FALSE(page_.saveButton()->isEnabled());
    for (int i = 0; i < correction::kSffcRecords; ++i) {
        EXPECT_EQ(page_.record(i).timeValue()->text(), "") << i;
        EXPECT_EQ(page_.record(i).countValue()->text(), "") << i;
    }
    CorrectionGainControls* gain = page_.gainControls();
    for (QWidget* w : {static_cast<QWidget*>(gain->lowTempButton()), static_cast<QWidget*>(gain->highTempButton()),
                       static_cast<QWidget*>(gain->ultimateButton())})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
    EXPECT_TRUE(prompts_.calls.isEmpty());

    // Save is driven through its slot rather than its button because the button is disabled by
    // now, and a disabled QPushButton ignores click(). This way the slot's own connection check is
    // tested.
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"Collect", [this] { page_.collectButton()->click(); }},
        {"Save", [this] { page_.setSFFCSaveSlot(); }},
        {"Check", [this] { page_.checkButton()->click(); }},
        {"Restore Default", [this] { page_.restoreButton()->click(); }},
    };
    // Each action must emit nothing and raise exactly one Notice with the not-connected text,
    // parented to the page.
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        prompts_.clear();
        a.run();
        EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
        ASSERT_EQ(prompts_.calls.size(), 1);
        EXPECT_EQ(prompts_.calls[0].kind, Kind::Notice);
        EXPECT_EQ(prompts_.calls[0].text, kNotConnected);
        EXPECT_EQ(prompts_.calls[0].parent, &page_);
    }

    // The environment is asked for without the connection test.
    prompts_.clear();
    // Unlike the other actions, the environment refresh goes out even with no camera and raises no
    // prompt.
    page_.environmentRefreshButton()->click();
    EXPECT_EQ(requests_, QStringList{"environment"});
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

// The collection's wait dialog, shown as the program shows it, over the
// page's window: Escape leaves it up, the window manager's close of the
// window is refused with the reason, and Collect takes no second click.
TEST_F(SffcPageTest, DuringTheCollectionTheWindowIsNotClosedUnderIt)
{
    open();
    page_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page_));
    page_.collectButton()->click();
    ASSERT_EQ(requests_, QStringList{"collect"});
    // The fake records that the wait status was shown, but the dialog itself is then shown here,
    // so the key and close events below reach a visible dialog.
    ASSERT_TRUE(prompts_.last(Kind::WaitStatus).shown);
    page_.busyDialog()->setShowStatus(true);

    // Escape would close an ordinary dialog; here the wait dialog must stay up.
    QTest::keyClick(page_.busyDialog(), Qt::Key_Escape);
    // The close event is marked spontaneous so the page sees it as the window manager's close
    // rather than a programmatic close(). It is delivered through notify, as the application
    // delivers real events.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(&page_, &close);
    // The click goes through the window at Collect's position, as a user's click would, so it
    // meets the same blocking a real click meets while the dialog is up; calling click() would
    // bypass that.
    QPushButton* collect = page_.collectButton();
    QTest::mouseClick(page_.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      collect->mapTo(&page_, collect->rect().center()));

    // The close is refused, the page and dialog stay visible, exactly one Notice gives the reason,
    // and no second collect is sent.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(page_.isVisible());
    EXPECT_TRUE(page_.busyDialog()->isVisible());
    EXPECT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_EQ(requests_, QStringList{"collect"});
    // Hides the dialog again so the fixture is torn down with it closed.
    page_.busyDialog()->setShowStatus(false);
}

TEST_F(SffcPageTest, RowsAndHeadersShowWhereTheCameraKeepsTheirRecords)
{
    // Each entry sets four profile flags and lists the rows expected to show, which environment
    // splits show per group, and which gain headers show. For example, the observation camera
    // (deviceType 0, everything else on) shows rows 0, 3, 5 and 6 and hides the high-temperature
    // header.
    struct Camera {
        const char* name;
        int deviceType, extreme, twoGears, twoEnvironments;
        const char* records;
        bool lowSplit, secondSplit, ultimateSplit;
        bool secondHeader, highHeader, ultimateHeader;
    };
    const Camera cameras[] = {
        {"everything", 1, 1, 1, 1, "0123456", true, true, true, true, true, true},
        {"observation camera", 0, 1, 1, 1, "0356", true, true, false, true, false, true},
        {"measuring only", 1, 0, 0, 0, "01", false, false, false, false, true, false},
        {"ultimate, two environments", 1, 1, 0, 1, "01234", true, false, true, false, true, true},
        {"two gears, one environment", 1, 1, 1, 0, "0125", false, false, false, true, true, true},
        {"nothing", 0, 0, 0, 0, "0", false, false, false, false, false, false},
    };
    open();
    for (const Camera& c : cameras) {
        SCOPED_TRACE(c.name);
        // Reads device 0's profile, changes only the four flags under test and writes it back, so
        // every other field keeps its default. The change takes effect at the next refreshPage,
        // with no reopen.
        SIMCAM_DeviceProfile p;
        ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &p), 1);
        p.deviceType = c.deviceType;
        p.supportExtreme = c.extreme;
        p.supportLowTempTwoGear = c.twoGears;
        p.supportTwoSFFC = c.twoEnvironments;
        ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &p), 1);
        page_.refreshPage();

        EXPECT_EQ(shownRecords(page_), c.records);
        // Indexing splits by g requires the three groups to have the values 0, 1 and 2, in this
        // order.
        const bool splits[] = {c.lowSplit, c.secondSplit, c.ultimateSplit};
        for (S::EnvironmentGroup g : {S::LowTemperGroup, S::SecondGearGroup, S::UltimateGroup}) {
            // isHidden reports the page's own hiding whether or not the page window is shown, and
            // it is never shown in this test.
            EXPECT_EQ(!page_.normalEnvironmentHeader(g)->isHidden(), splits[g]) << g;
            EXPECT_EQ(!page_.highEnvironmentHeader(g)->isHidden(), splits[g]) << g;
        }
        const CorrectionGainControls* gain = page_.gainControls();
        // Every camera profile here shows the low-temperature button.
        EXPECT_FALSE(gain->lowTempButton()->isHidden());
        EXPECT_EQ(!gain->secondGearButton()->isHidden(), c.secondHeader);
        EXPECT_EQ(!gain->highTempButton()->isHidden(), c.highHeader);
        EXPECT_EQ(!gain->ultimateButton()->isHidden(), c.ultimateHeader);
        EXPECT_EQ(!gain->twoGearLabel()->isHidden(), bool(c.twoGears));
        EXPECT_EQ(!gain->autoButton()->isHidden(), bool(c.twoGears));
        EXPECT_EQ(!page_.environmentValue()->isHidden(), bool(c.twoEnvironments));
        EXPECT_EQ(!page_.environmentTitle()->isHidden(), bool(c.twoEnvironments));
        EXPECT_EQ(!page_.environmentRefreshButton()->isHidden(), bool(c.twoEnvironments));
        // With two gears the text is two pieces joined with no space, "Low Temper" and "First", as
        // the language-change test shows by tagging each piece separately.
        EXPECT_EQ(textOf(gain->lowTempButton()), c.twoGears ? "Low TemperFirst" : "Low Temper");
    }
}

TEST_F(SffcPageTest, TheEveryRecordCameraFitsTheSideColumn)
{
    // Measured in the program's style sheet, which the other tests go without.
    struct Styled {
        // Loads the program's style sheet from the Qt resource and clears it on destruction. Other
        // tests therefore run unstyled even when an assertion in this one returns early.
        Styled()
        {
            QFile sheet(":/Resource/Skin/vxt.qss");
            if (sheet.open(QIODevice::ReadOnly)) qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        }
        ~Styled() { qApp->setStyleSheet(QString()); }
    } styled;
    // If the resource is missing or unreadable, the sheet stays empty and the test stops here.
    ASSERT_FALSE(qApp->styleSheet().isEmpty());
    open();
    page_.refreshPage();
    // An environment answer makes the environment value show, so its width counts toward the rows'
    // width.
    page_.setGetTwoSFFCEnvironmentRetSlot(true, 0);
    page_.resize(254, 600);
    page_.show();
    // Lets layout and style polishing run before anything is measured.
    QCoreApplication::processEvents();
    // Beside the scroll bar the rows need.
    EXPECT_LE(page_.scrollArea()->widget()->minimumSizeHint().width(), page_.scrollArea()->viewport()->width());
    // The page's own layout holds nothing but the scroll area, so all rows scroll inside it.
    EXPECT_EQ(page_.layout()->count(), 1);
    EXPECT_EQ(page_.layout()->itemAt(0)->widget(), page_.scrollArea());
}

TEST_F(SffcPageTest, EnvironmentAnswersShowTheEnvironmentAndMarkItsSubHeaders)
{
    struct Answer {
        bool bRet;
        int nCurEnvironment;
        const char* text;
        int value;
        bool highMarked;
        bool box;
    };
    // The rows run in order and build on each other. The failed read keeps "High Temper" only
    // because the row before it set High. Environments 2 and -1 read as Unknown with value -1,
    // clear the high mark and raise a notice.
    const Answer answers[] = {
        {true, 1, "High Temper", 1, true, false},    {false, 0, "High Temper", 1, true, true},
        {true, 0, "Normal Temper", 0, false, false}, {true, 2, "Unknown", -1, false, true},
        {true, 1, "High Temper", 1, true, false},    {true, -1, "Unknown", -1, false, true},
    };
    open();
    page_.refreshPage();
    for (const Answer& a : answers) {
        SCOPED_TRACE(testing::Message() << a.bRet << ',' << a.nCurEnvironment);
        prompts_.clear();
        page_.setGetTwoSFFCEnvironmentRetSlot(a.bRet, a.nCurEnvironment);
        EXPECT_EQ(page_.environmentValue()->text(), a.text);
        EXPECT_EQ(page_.environmentValue()->property("Value").toInt(), a.value);
        EXPECT_EQ(page_.environment(), a.value);
        for (S::EnvironmentGroup g : {S::LowTemperGroup, S::SecondGearGroup, S::UltimateGroup}) {
            EXPECT_EQ(isSelected(page_.highEnvironmentHeader(g)), a.highMarked) << g;
            EXPECT_EQ(isSelected(page_.normalEnvironmentHeader(g)), !a.highMarked) << g;
            // The environment headers only indicate; they stay disabled in every case.
            EXPECT_FALSE(page_.highEnvironmentHeader(g)->isEnabled());
            EXPECT_FALSE(page_.normalEnvironmentHeader(g)->isEnabled());
        }
        // A failed read is told as such, with the code the camera gave.
        const QString told =
            a.bRet ? QString("Failed to get SFFC environment")
                   : CameraRefusal::unread("The current environment", CameraRefusal::codeOf("GetTwoSFFCEnvironment"));
        EXPECT_EQ(prompts_.texts(Kind::Notice), a.box ? QStringList{told} : QStringList{});
    }

    // A camera with one environment has none to tell.
    page_.setGetTwoSFFCEnvironmentRetSlot(true, 0);
    setProfile([](SIMCAM_DeviceProfile& p) { p.supportTwoSFFC = 0; });
    prompts_.clear();
    // On a camera with one environment, a High answer is refused: the page stays Normal with value
    // 0 and raises the generic notice.
    page_.setGetTwoSFFCEnvironmentRetSlot(true, 1);
    EXPECT_EQ(page_.environmentValue()->text(), "Normal Temper");
    EXPECT_EQ(page_.environment(), 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Failed to get SFFC environment"});
}

TEST_F(SffcPageTest, FailedAnswersAreToldAndChangeNothing)
{
    open();
    page_.refreshPage();
    // Stores gain mode 1 so each failure below can be seen to leave it unchanged.
    page_.getGainModeRetSlot(true, 1);
    // Every failure message below quotes code 5, which is set here as the camera's last error.
    setLastError(5);
    // Applied to the three reads whose failure messages below quote the camera's code.
    for (const char* call : {"GetSFFCEnable", "GetSFFCSaveCountAndTime", "GetGainMode"}) sdk().keepRefusal(call);
    struct Failure {
        const char* name;
        std::function<void()> answer;
        QString box;
    };
    // Indices 7 and -1 lie outside the page's rows, so even a successful answer for them is
    // reported as "Get SFFC failed".
    const Failure failures[] = {
        {"switch read", [this] { page_.getSFFCEnableRetSlot(false, false); },
         "The SFFC switch could not be read,Error Code:5 (the camera refused the command)"},
        {"record read", [this] { page_.getSFFCSaveTimeAndCountRetSlot(false, kFactoryTime, 1, 0); },
         "The SFFC save record could not be read,Error Code:5 (the camera refused the command)"},
        {"record 7", [this] { page_.getSFFCSaveTimeAndCountRetSlot(true, kFactoryTime, 1, 7); }, "Get SFFC failed"},
        {"record -1", [this] { page_.getSFFCSaveTimeAndCountRetSlot(true, kFactoryTime, 1, -1); }, "Get SFFC failed"},
        {"gain read", [this] { page_.getGainModeRetSlot(false, 0); },
         "The gain mode could not be read,Error Code:5 (the camera refused the command)"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        prompts_.clear();
        f.answer();
        ASSERT_EQ(prompts_.calls.size(), 1);
        EXPECT_EQ(prompts_.calls[0].kind, Kind::Notice);
        EXPECT_EQ(prompts_.calls[0].text, f.box);
        // After each failure the switch is still open, the gain mode is still 1 and every count is
        // still blank.
        EXPECT_TRUE(page_.openButton()->isChecked());
        EXPECT_EQ(page_.gainControls()->gainMode(), 1);
        for (int i = 0; i < correction::kSffcRecords; ++i) EXPECT_EQ(page_.record(i).countValue()->text(), "") << i;
    }

    // A record index the camera keeps fills its row.
    page_.getSFFCSaveTimeAndCountRetSlot(true, kFactoryTime, 0, 4);
    EXPECT_EQ(page_.record(4).timeValue()->text(), correction::formatSaveTime(kFactoryTime));
    EXPECT_EQ(page_.record(4).countValue()->text(), "0");
}

TEST_F(SffcPageTest, SaveSendsTheShownCountPlusOne)
{
    struct Shown {
        const char* count;
        uint sent;
    };
    // A blank count and "NULL" both count as zero, so Save sends 1; "7" sends 8, and "0" sends 1.
    const Shown shown[] = {{"", 1}, {"NULL", 1}, {"7", 8}, {"0", 1}};
    open();
    page_.refreshPage();
    // A successful collect answer is what enables Save.
    page_.setStartSFFCCollectRetSlot(true);
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.count);
        // The count is written straight into the row's label because Save adds one to the count
        // the page shows, not to the camera's. With no gain, gear or environment answered, the
        // Save goes to record 0.
        page_.record(0).countValue()->setText(s.count);
        requests_.clear();
        // The save time is taken when Save is clicked, so it must fall between the times read just
        // before and just after the click.
        const uint before = correction::saveTimeNow();
        page_.saveButton()->click();
        EXPECT_EQ(requests_, QStringList{QString("save(count %1, record 0)").arg(s.sent)});
        EXPECT_GE(savedAt_, before);
        EXPECT_LE(savedAt_, correction::saveTimeNow());
    }
}

TEST_F(SffcPageTest, AnUnknownEnvironmentRefusesEverySaveThatDependsOnIt)
{
    struct Case {
        const char* name;
        int gainMode;
        int gear;
        int record;  // sent, or kNoRecord
    };
    // Low temperature, second gear and ultimate each write a record chosen by the environment, so
    // an unknown environment refuses them. High temperature writes record 1 whatever the
    // environment is.
    const Case cases[] = {
        {"low temperature", 0, 0, correction::kNoRecord},
        {"second gear", 0, 1, correction::kNoRecord},
        {"ultimate", 2, 0, correction::kNoRecord},
        {"high temperature", 1, 0, 1},
    };
    open();
    page_.refreshPage();
    page_.setStartSFFCCollectRetSlot(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gear is stored under gain mode 0 first, and the case's gain mode then replaces the
        // mode.
        storeGain(0, c.gear);
        page_.getGainModeRetSlot(true, c.gainMode);
        page_.setGetTwoSFFCEnvironmentRetSlot(true, 2);
        prompts_.clear();
        requests_.clear();
        page_.saveButton()->click();
        if (c.record == correction::kNoRecord) {
            EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kUnknownEnvironment});
            // A refused Save stops before any wait dialog is shown.
            EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
        } else {
            EXPECT_EQ(requests_, QStringList{QString("save(count 1, record %1)").arg(c.record)});
            EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
        }
    }
    // Once the environment is known again the Save goes out.
    storeGain(0, 0);
    page_.setGetTwoSFFCEnvironmentRetSlot(true, 1);
    requests_.clear();
    page_.saveButton()->click();
    EXPECT_EQ(requests_, QStringList{"save(count 1, record 3)"});
}

TEST_F(SffcPageTest, TextsAreSetAgainInThePagesContextOnALanguageChange)
{
    open();
    page_.refreshPage();
    page_.setGetTwoSFFCEnvironmentRetSlot(true, 1);
    page_.getSFFCSaveTimeAndCountRetSlot(true, kFactoryTime, 4, 2);
    // The translator is installed only while the LanguageChange event is sent directly to the
    // page, so only texts set again during that event carry the "QSFFCWidget|" tag.
    TaggingTranslator tagger;
    QApplication::installTranslator(&tagger);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page_, &change);
    QApplication::removeTranslator(&tagger);

    // Values keep their contents; every other text is the page's.
    QList<const QLabel*> values;
    for (int i = 0; i < correction::kSffcRecords; ++i)
        values << page_.record(i).timeValue() << page_.record(i).countValue();
    // A value survives retranslation unchanged: "4" stays "4", and a blank stays blank.
    EXPECT_EQ(page_.record(2).countValue()->text(), "4");
    EXPECT_EQ(page_.record(0).countValue()->text(), "");
    QStringList untagged;
    // Every other non-empty label must be tagged with the page's own context, including labels
    // inside the gain controls.
    for (const QLabel* label : page_.scrollArea()->widget()->findChildren<QLabel*>()) {
        if (values.contains(label) || label->text().isEmpty()) continue;
        if (!label->text().startsWith("QSFFCWidget|")) untagged << label->text();
    }
    EXPECT_TRUE(untagged.isEmpty()) << untagged.join("; ").toStdString();

    EXPECT_EQ(page_.environmentValue()->text(), "QSFFCWidget|High Temper");
    EXPECT_EQ(page_.environmentTitle()->text(), "QSFFCWidget|Current Environment:");
    // Each of the two joined pieces of the low-temperature text is translated on its own.
    EXPECT_EQ(textOf(page_.gainControls()->lowTempButton()), "QSFFCWidget|Low TemperQSFFCWidget|First");
    EXPECT_EQ(textOf(page_.highEnvironmentHeader(S::UltimateGroup)), "QSFFCWidget|High Temp Env");
    EXPECT_EQ(textOf(page_.normalEnvironmentHeader(S::LowTemperGroup)), "QSFFCWidget|Normal Temp Env");
    EXPECT_EQ(textOf(page_.saveButton()), "QSFFCWidget|Save");
    const QStringList buttons = {page_.openButton()->text(),    page_.closeButton()->text(),
                                 page_.collectButton()->text(), page_.checkButton()->text(),
                                 page_.restoreButton()->text(), page_.environmentRefreshButton()->text()};
    EXPECT_EQ(buttons, QStringList({"QSFFCWidget|Open", "QSFFCWidget|Close", "QSFFCWidget|Collect", "QSFFCWidget|Check",
                                    "QSFFCWidget|Restore Default", "QSFFCWidget|Refresh"}));
    EXPECT_TRUE(page_.badPixelTipButton()->toolTip().startsWith("QSFFCWidget|Lens needs to face"));
}

// The page relayed to a real device-command worker on its thread, as the
// image correction module wires it, over the camera's manual clock.
class SffcWorkerTest : public SffcPageTest {
protected:
    // The page is built inside the module so the module's own wiring to the worker is what gets
    // tested.
    SffcWorkerTest() : SffcPageTest(true) {}
    void SetUp() override
    {
        SffcPageTest::SetUp();
        // The worker lives on thread_ and is deleted there through deleteLater when the thread
        // finishes.
        worker_ = new QDevCommExec;
        worker_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        using W = QDevCommExec;
        QImageCorrectModule::connectWorker(module_.get(), worker_);

        // Noted after the page has taken each answer.
        auto answered = [this](const char* name) { return [this, name] { answers_ << name; }; };
        QObject::connect(worker_, &W::sendGetSFFCBasicParamsRetSignal, &journal_, answered("basic"));
        QObject::connect(worker_, &W::sendSetSFFCEnableRetSignal, &journal_, answered("enable"));
        QObject::connect(worker_, &W::sendSetSFFCSaveTimeAndCountRetSignal, &journal_, answered("save"));
        QObject::connect(worker_, &W::sendStartSFFCCollectRetSignal, &journal_, answered("collect"));
        QObject::connect(worker_, &W::sendAutoRemoveBadPixelRetSignal, &journal_, answered("check"));
        QObject::connect(worker_, &W::sendClearBadPixelRetSignal, &journal_, answered("restore"));
        QObject::connect(worker_, &W::sendGetGainModeRetSignal, &journal_, answered("gain"));
        QObject::connect(worker_, &W::sendGetLowTempTwoGearRetSignal, &journal_, answered("gear"));
        // The thread starts before the camera opens, and the manual clock means camera time moves
        // only when await advances it.
        thread_.start();
        openOnManualClock();
    }

    void TearDown() override
    {
        // The thread is stopped and joined before the base class closes the camera, so no worker
        // call is still running when the camera closes.
        thread_.quit();
        thread_.wait();
        SffcPageTest::TearDown();
    }

    void openOnManualClock()
    {
        open();
        // Mode 1 is the manual clock; setting mode 0 later returns the camera to its own clock.
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    }

    // Moves the camera's clock on until the worker's answer has arrived.
    bool await(const char* answer)
    {
        // Each step advances camera time by 100, handles queued main-thread events and yields to
        // the worker thread, for up to 20000 steps. removeOne consumes one note, so a later wait
        // for the same name needs a new answer.
        for (int step = 0; step < 20000 && !answers_.contains(answer); ++step) {
            SIMCAM_AdvanceTime(100);
            QCoreApplication::processEvents();
            QThread::yieldCurrentThread();
        }
        const bool arrived = answers_.removeOne(answer);
        EXPECT_TRUE(arrived) << answer << " after " << answers_.join(' ').toStdString();
        return arrived;
    }

    // The module asks for the gain mode whenever it refreshes.
    void readGainAndGear()
    {
        // Invoking by name on an object living in another thread queues the call, so both reads
        // run on the worker thread, as the module's refresh would make them.
        QMetaObject::invokeMethod(worker_, "getGainModeSlot");
        QMetaObject::invokeMethod(worker_, "getLowTempTwoGearSlot");
        await("gain");
        await("gear");
    }

    void refresh()
    {
        // A refresh sends the basic request; the wait ends when its answer has reached the page.
        page_.refreshPage();
        await("basic");
    }

    // A context object for the answer notes, living on the main thread.
    QObject journal_;
    // The names of answers the page has taken, each removed as it is awaited.
    QStringList answers_;
    QThread thread_;
    QDevCommExec* worker_ = nullptr;  // deleted on thread_'s finished
};

TEST_F(SffcWorkerTest, ARefreshShowsTheCamerasSwitchRecordsAndEnvironment)
{
    // The camera's switch is set off and its environment to High, so the single basic answer must
    // carry the switch, every record and the environment.
    ASSERT_EQ(USBSDK_SetSFFCEnable(0), 1);
    ASSERT_EQ(SIMCAM_SetValue(0, "sffcEnvironment", 1), 1);
    refresh();
    for (int i = 0; i < correction::kSffcRecords; ++i) {
        EXPECT_EQ(page_.record(i).timeValue()->text(), correction::formatSaveTime(kFactoryTime)) << i;
        EXPECT_EQ(page_.record(i).countValue()->text(), "1") << i;
    }
    EXPECT_TRUE(page_.closeButton()->isChecked());
    EXPECT_FALSE(page_.openButton()->isChecked());
    EXPECT_EQ(page_.environmentValue()->text(), "High Temper");
    EXPECT_EQ(page_.environment(), 1);
    EXPECT_TRUE(isSelected(page_.highEnvironmentHeader(S::SecondGearGroup)));
    EXPECT_EQ(requests_, QStringList{"basic"});
    EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
    // The refresh shows the wait dialog once and hides it once, and the hidden state is the page's
    // busyDialog.
    ASSERT_EQ(prompts_.count(Kind::WaitStatus), 2);
    EXPECT_TRUE(prompts_.calls.first().shown);
    EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown);
    EXPECT_EQ(prompts_.last(Kind::WaitStatus).dialog, page_.busyDialog());
}

TEST_F(SffcWorkerTest, CollectThenSaveWritesTheRecordOfTheGainModeGearAndEnvironment)
{
    struct Case {
        int gainMode;
        int gear;
        int environment;
        int record;
    };
    // Record by gain, gear and environment: low first gear gives 0 in Normal and 3 in High, high
    // temperature gives 1 in both, ultimate gives 2 or 4, and low second gear gives 5 or 6.
    const Case cases[] = {
        {0, 0, 0, 0}, {0, 0, 1, 3}, {1, 0, 0, 1}, {1, 0, 1, 1}, {2, 0, 0, 2}, {2, 0, 1, 4}, {0, 1, 0, 5}, {0, 1, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gainMode << " gear " << c.gear << " environment "
                                        << c.environment);
        // Each case starts from a fresh camera so every count starts at 1.
        SIMCAM_Reset();
        openOnManualClock();
        // The gear is set only in the low-temperature mode.
        ASSERT_EQ(USBSDK_SetGainMode(c.gainMode), 1);
        if (c.gainMode == 0) {
            ASSERT_EQ(USBSDK_SetLowTemperatureTwoGear(1, c.gear), 1);
        }
        ASSERT_EQ(SIMCAM_SetValue(0, "sffcEnvironment", c.environment), 1);
        // Gain and gear are read before the refresh so the page knows them when Save picks the
        // record.
        readGainAndGear();
        refresh();

        page_.collectButton()->click();
        ASSERT_TRUE(await("collect"));
        ASSERT_TRUE(page_.saveButton()->isEnabled());
        page_.saveButton()->click();
        ASSERT_TRUE(await("save"));

        for (int r = 0; r < correction::kSffcRecords; ++r) {
            // Only the target record goes from 1 to 2, both on the camera and on the page; every
            // other record stays at 1.
            const uint expected = r == c.record ? 2 : 1;
            EXPECT_EQ(cameraCount(r), expected) << r;
            EXPECT_EQ(page_.record(r).countValue()->text(), QString::number(expected)) << r;
        }
        // The row shows the time the save request carried.
        EXPECT_EQ(page_.record(c.record).timeValue()->text(), correction::formatSaveTime(savedAt_));
        EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
        EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
        EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown);
    }
}

TEST_F(SffcWorkerTest, ASaveAnswerFillsTheRowChosenAtSave)
{
    ASSERT_EQ(SIMCAM_SetValue(0, "sffcEnvironment", 0), 1);
    // With the camera's default gain and gear in the Normal environment, the Save goes to record
    // 0.
    readGainAndGear();
    refresh();
    page_.collectButton()->click();
    ASSERT_TRUE(await("collect"));

    page_.saveButton()->click();
    // Another page switches to the high-temperature mode before the answer.
    page_.setGainModeRetSlot(true, 1);
    ASSERT_TRUE(await("save"));
    EXPECT_EQ(cameraCount(0), 2u);
    EXPECT_EQ(page_.record(0).countValue()->text(), "2");
    EXPECT_EQ(page_.record(1).countValue()->text(), "1");

    // An answer to no Save of this page fills no row.
    page_.setSFFCSaveTimeAndCountRetSlot(true, kFactoryTime + 60, 9);
    for (int r = 0; r < correction::kSffcRecords; ++r) EXPECT_NE(page_.record(r).countValue()->text(), "9") << r;

    // A failed Save is told and leaves its row.
    SIMCAM_FailNext("USBSDK_SetSFFCSaveCountAndTime", 1, 6);
    prompts_.clear();
    page_.saveButton()->click();
    ASSERT_TRUE(await("save"));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"SFFC Save failed,Error Code:6 (the camera does not have this function)"});
    EXPECT_EQ(page_.record(1).countValue()->text(), "1");
    EXPECT_EQ(cameraCount(1), 1u);
}

TEST_F(SffcWorkerTest, ACollectTurnsTheSwitchOnAndOffersSave)
{
    struct Case {
        const char* name;
        bool fails;
    };
    // The failed case runs first, so Save starts disabled in both cases, each case starting with
    // the switch off.
    const Case cases[] = {{"failed", true}, {"done", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(USBSDK_SetSFFCEnable(0), 1);
        refresh();
        ASSERT_TRUE(page_.closeButton()->isChecked());
        if (c.fails) SIMCAM_FailNext("USBSDK_SFFCCollect", 1, 7);
        prompts_.clear();
        page_.collectButton()->click();
        ASSERT_TRUE(await("collect"));
        // A successful collect turns the switch on, both on the camera and on the page, and
        // enables Save; a failed one leaves the switch off and Save disabled.
        EXPECT_EQ(page_.openButton()->isChecked(), !c.fails);
        EXPECT_EQ(page_.closeButton()->isChecked(), c.fails);
        EXPECT_EQ(page_.saveButton()->isEnabled(), !c.fails);
        EXPECT_EQ(simValue("sffcEnable"), c.fails ? 0 : 1);
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  c.fails ? QStringList{"SFFC Collect failed,Error Code:7 (the camera is busy with another procedure)"}
                          : QStringList{});
        EXPECT_EQ(prompts_.texts(Kind::Toast), c.fails ? QStringList{} : QStringList{"Operate succeed"});
        ASSERT_EQ(prompts_.count(Kind::WaitStatus), 2);
        EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown);
    }
}

TEST_F(SffcWorkerTest, AFailedSwitchChangeGoesBackToWhatTheCameraLastSaid)
{
    struct Case {
        const char* name;
        int camera;  // the switch as the camera reports it
        bool clickOpen;
    };
    // Clicking the button that is already checked still sends a request, as "on, Open again" shows
    // with enable(1).
    const Case cases[] = {
        {"on, Close", 1, false},
        {"on, Open again", 1, true},
        {"off, Open", 0, true},
        {"off, Close again", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(USBSDK_SetSFFCEnable(c.camera), 1);
        refresh();
        SIMCAM_FailNext("USBSDK_SetSFFCEnable", 1, 5);
        prompts_.clear();
        // After the failed request, the page's buttons return to the camera's reported state, and
        // the camera keeps that state.
        requests_.clear();
        (c.clickOpen ? page_.openButton() : page_.closeButton())->click();
        ASSERT_TRUE(await("enable"));
        EXPECT_EQ(requests_, QStringList{QString("enable(%1)").arg(c.clickOpen)});
        EXPECT_EQ(page_.openButton()->isChecked(), c.camera == 1);
        EXPECT_EQ(page_.closeButton()->isChecked(), c.camera == 0);
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{"Set SFFC Enable failed,Error Code:5 (the camera refused the command)"});
        EXPECT_EQ(simValue("sffcEnable"), c.camera);
    }

    // A change the camera accepted is what a later failure goes back to.
    ASSERT_EQ(USBSDK_SetSFFCEnable(1), 1);
    refresh();
    prompts_.clear();
    page_.closeButton()->click();
    ASSERT_TRUE(await("enable"));
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
    EXPECT_EQ(simValue("sffcEnable"), 0);
    SIMCAM_FailNext("USBSDK_SetSFFCEnable", 1, 5);
    page_.openButton()->click();
    ASSERT_TRUE(await("enable"));
    EXPECT_TRUE(page_.closeButton()->isChecked());
    EXPECT_FALSE(page_.openButton()->isChecked());
}

// Success is a toast; a failure stays until read and says what failed,
// the camera's code and, for one a user can act on, the reason.
TEST_F(SffcWorkerTest, CheckAndRestoreDefaultTellTheirOutcome)
{
    // With the working lists empty every scene defect is left to detect.
    int none = 0;
    // With both working lists emptied, a check has scene defects left to find, so autoRemoved
    // becomes positive after it.
    ASSERT_EQ(USBSDK_SetBadPixels(&none, &none, 0), 1);
    ASSERT_EQ(USBSDK_SetBadPixelCols(&none, 0), 1);
    struct Step {
        const char* name;
        QPushButton* (S::*button)() const;
        const char* answer;
        const char* failing;  // the camera call made to fail, or null
        int code;
        bool removedAfter;  // pixels the camera removed itself
        const char* told;   // the failure's message
    };
    // The steps depend on each other in order: the failed restore keeps the pixels the check
    // removed, the good restore clears them, and the check that fails while the camera is asleep
    // leaves none.
    const Step steps[] = {
        {"check", &S::checkButton, "check", nullptr, 0, true, nullptr},
        {"restore fails", &S::restoreButton, "restore", "USBSDK_SetClearAutoRemovedBadPixels", 5, true,
         "Failed to restore bad pixels,Error Code:5 (the camera refused the command)"},
        {"restore", &S::restoreButton, "restore", nullptr, 0, false, nullptr},
        {"check asleep", &S::checkButton, "check", "USBSDK_SetAutoRemoveBadPixels", USBSDK_ERR_SLEEPING, false,
         "Failed to check bad pixels,Error Code:9 (the camera is asleep)"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.failing) SIMCAM_FailNext(s.failing, 1, s.code);
        // The button accessor is chosen through a pointer to member function, so one loop drives
        // both Check and Restore Default.
        prompts_.clear();
        (page_.*s.button)()->click();
        ASSERT_TRUE(await(s.answer));
        if (s.failing) {
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{s.told});
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        } else {
            const FakeUiPrompts::Call toast = prompts_.last(Kind::Toast);
            EXPECT_EQ(toast.text, "Operate succeed");
            EXPECT_EQ(toast.type, 0);
            // A success toast has type 0 and lasts 2000 ms.
            EXPECT_EQ(toast.msec, 2000);
            EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
        }
        EXPECT_EQ(simValue("autoRemoved") > 0, s.removedAfter);
        ASSERT_EQ(prompts_.count(Kind::WaitStatus), 2);
        EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown);
    }
}

// An unplug while the camera collects is told as a disconnect, and once the
// page finds no camera its records read empty, not "NULL".
TEST_F(SffcWorkerTest, AnUnplugDuringTheCollectionIsToldAsADisconnectAndLeavesTheRecordsEmpty)
{
    refresh();
    ASSERT_TRUE(page_.openButton()->isChecked());
    prompts_.clear();
    // The camera's own clock, so the collection takes its time on the
    // worker's thread; an unplug before the collection began fails it the
    // same way.
    ASSERT_EQ(SIMCAM_SetClockMode(0), 1);
    ASSERT_EQ(SIMCAM_SetValue(0, "sffcCollectMs", 300), 1);
    page_.collectButton()->click();
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    ASSERT_TRUE(correctiontest::waitFor([&] { return answers_.contains("collect"); }));

    // The failed collection is told once, as a disconnect, and Save stays disabled.
    correctiontest::expectToldOnce(prompts_, "SFFC Collect failed", USBSDK_ERR_DISCONNECTED);
    EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown);
    EXPECT_FALSE(page_.saveButton()->isEnabled());
    // The module's refresh when the live page has closed the lost camera.
    sdk().Close();
    page_.refreshPage();
    for (int i = 0; i < correction::kSffcRecords; ++i) {
        EXPECT_EQ(page_.record(i).timeValue()->text(), "") << i;
        EXPECT_EQ(page_.record(i).countValue()->text(), "") << i;
    }
}

// A failed environment read is told with its code and reason and leaves the
// environment last read, so a Save still goes to that record.
TEST_F(SffcWorkerTest, AFailedEnvironmentReadIsToldAndKeepsTheEnvironmentRead)
{
    ASSERT_EQ(SIMCAM_SetValue(0, "sffcEnvironment", 1), 1);
    refresh();
    ASSERT_EQ(page_.environment(), 1);
    // The environment answer has no note in answers_, so the wait below polls for the notice
    // instead.
    ASSERT_EQ(SIMCAM_FailNext("GetTwoSFFCEnvironment", 1, USBSDK_ERR_TIMEOUT), 1);
    prompts_.clear();
    page_.environmentRefreshButton()->click();
    ASSERT_TRUE(correctiontest::driveUntil([&] { return prompts_.count(Kind::Notice) > 0; }));
    EXPECT_EQ(
        prompts_.texts(Kind::Notice),
        QStringList{"The current environment could not be read,Error Code:8 (the camera did not answer in time)"});
    // The environment last read stays: the value is still 1, the text is still High, and the high
    // header is still marked.
    EXPECT_EQ(page_.environment(), 1);
    EXPECT_EQ(page_.environmentValue()->text(), "High Temper");
    EXPECT_TRUE(isSelected(page_.highEnvironmentHeader(S::LowTemperGroup)));
}

// The refusal table's rows of the page: each request the camera refuses is
// told once with its code and reason, the page shows what the camera holds,
// and the request goes through when repeated.
enum class SffcAction { Collect, Switch, Save, Check, Restore };

// The call to make fail, the message prefix the failure must be told with, the request that
// reaches it, and the codes, each tried on a fresh camera; site gives the test its name.
struct SffcRow {
    std::string site;
    const char* call;
    const char* failure;
    SffcAction action;
    std::vector<int> codes;
};

class SffcRefusal : public SffcWorkerTest, public ::testing::WithParamInterface<SffcRow> {
protected:
    // Runs the row's request once; the answer it waits for.
    const char* request(SffcAction action)
    {
        // Returns the answer name to wait for, so each request and its wait stay paired.
        switch (action) {
            case SffcAction::Collect:
                page_.collectButton()->click();
                return "collect";
            // Clicks whichever button is not checked, so the request always asks for a change.
            // After a failure the buttons go back to the camera's state, so the repeat asks for
            // the same change again.
            case SffcAction::Switch:
                (page_.openButton()->isChecked() ? page_.closeButton() : page_.openButton())->click();
                return "enable";
            case SffcAction::Save:
                page_.saveButton()->click();
                return "save";
            case SffcAction::Check:
                page_.checkButton()->click();
                return "check";
            case SffcAction::Restore:
                page_.restoreButton()->click();
                return "restore";
        }
        return "";
    }
    // What the page shows of the camera beside its records.
    void expectPageShowsTheCamera()
    {
        // These compare the page with the camera's current values rather than with fixed ones, so
        // they hold after both the refused request and the one that goes through.
        EXPECT_EQ(page_.openButton()->isChecked(), simValue("sffcEnable") == 1);
        EXPECT_EQ(page_.closeButton()->isChecked(), simValue("sffcEnable") == 0);
        EXPECT_EQ(page_.record(0).countValue()->text(), QString::number(cameraCount(0)));
    }
};

TEST_P(SffcRefusal, IsToldOnceAndThePageShowsWhatTheCameraHolds)
{
    const SffcRow& row = GetParam();
    for (int code : row.codes) {
        SCOPED_TRACE(code);
        // Each code runs on a freshly opened camera in the Normal environment, with gain and gear
        // read.
        SIMCAM_Reset();
        openOnManualClock();
        ASSERT_EQ(SIMCAM_SetValue(0, "sffcEnvironment", 0), 1);
        readGainAndGear();
        refresh();
        // Save is enabled only by a successful collect, so the Save row collects first.
        if (row.action == SffcAction::Save) {
            page_.collectButton()->click();
            ASSERT_TRUE(await("collect"));
        }
        // The removed-pixel count and Save's state are noted so the refused request can be shown
        // to leave both unchanged.
        const double removed = simValue("autoRemoved");
        const bool saveEnabled = page_.saveButton()->isEnabled();
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, code), 1);
        ASSERT_TRUE(await(request(row.action)));

        // The failure is told once with its code, parented to the page, and the wait dialog is
        // hidden.
        correctiontest::expectToldOnce(prompts_, row.failure, code);
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
        EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown);
        expectPageShowsTheCamera();
        EXPECT_EQ(page_.saveButton()->isEnabled(), saveEnabled);
        EXPECT_EQ(simValue("autoRemoved"), removed);

        // Still answering: the same request goes through.
        prompts_.clear();
        // The repeat is expected to go through, so the failure set for the call affects only the
        // first request.
        ASSERT_TRUE(await(request(row.action)));
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
        expectPageShowsTheCamera();
    }
}

// Every row includes the disconnect code alongside one other code.
const SffcRow kSffcRows[] = {
    {"SFFCCollect__setSFFCCollectSlot__ImageCorrectRelays",
     "SFFCCollect",
     "SFFC Collect failed",
     SffcAction::Collect,
     {USBSDK_ERR_DISCONNECTED, USBSDK_ERR_BUSY}},
    {"SetSFFCEnable__setSFFCEnableSlot__ImageCorrectRelays",
     "SetSFFCEnable",
     "Set SFFC Enable failed",
     SffcAction::Switch,
     {USBSDK_ERR_TIMEOUT, USBSDK_ERR_DISCONNECTED}},
    {"SetSFFCSaveCountAndTime__setSFFCSaveTimeAndCountSlot__ImageCorrectRelays",
     "SetSFFCSaveCountAndTime",
     "SFFC Save failed",
     SffcAction::Save,
     {USBSDK_ERR_SLEEPING, USBSDK_ERR_DISCONNECTED}},
    {"SetAutoRemoveBadPixels__setAutoRemoveBadPixelSlot__ImageCorrectRelays",
     "SetAutoRemoveBadPixels",
     "Failed to check bad pixels",
     SffcAction::Check,
     {USBSDK_ERR_BUSY, USBSDK_ERR_DISCONNECTED}},
    {"SetClearAutoRemovedBadPixels__setClearBadPixelSlot__ImageCorrectRelays",
     "SetClearAutoRemovedBadPixels",
     "Failed to restore bad pixels",
     SffcAction::Restore,
     {USBSDK_ERR_TIMEOUT, USBSDK_ERR_DISCONNECTED}},
};

// Each row becomes its own test, named from the row by doorrow::name.
INSTANTIATE_TEST_SUITE_P(DoorRows, SffcRefusal, ::testing::ValuesIn(kSffcRows), doorrow::name<SffcRow>);

}  // namespace
