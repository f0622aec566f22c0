// The gain mode page wired to a device-command worker on its own thread, as
// its hosts wire it, over the simulated camera: what a show reads and
// enables, the gain mode and gear requests with the wait dialog shown and
// closed by the answers, a refused mode putting the buttons back to what
// the camera runs, the capabilities, Save, and the texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ConnectedLivePage.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "RefusalNotice.h"
#include "SimCamera.h"
#include "simcam.h"
#include "calibration/QTempCaliModule.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "video/QGainModeSwitch.h"
#include "video/QPreviewModuleWidget.h"

// gtest picks this overload when a failed expectation prints a QString, so the text shows in
// quotes instead of as raw bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// A failed list comparison prints as [a; b; c], matching the joined() form used in the messages.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join("; ").toStdString() << ']';
}

namespace {

// Joins a journal into one line for the failure messages of the waits.
std::string joined(const QStringList& list)
{
    return list.join("; ").toStdString();
}

using Kind = FakeUiPrompts::Kind;
using S = QGainModeSwitch;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// Translates every text to "context|source".
class TaggingTranslator : public QTranslator {
public:
    // Reports itself as holding texts, although it loads no file.
    bool isEmpty() const override { return false; }
    // Every lookup answers "context|source". For example, "Save" looked up in QGainModeSwitch
    // becomes "QGainModeSwitch|Save", so the test sees each text's context and source exactly as
    // the page passes them in.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QString("%1|%2").arg(QString::fromLatin1(context), QString::fromUtf8(sourceText));
    }
};

// The English texts the page shows.
class EnglishTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const QHash<QString, QString> english = {{"GainModel", "Gain Mode"},
                                                        {"Low Temper", "Low Temp"},
                                                        {"High Temper", "High Temp"},
                                                        {"Ultimate", "Ultimate"},
                                                        {"Switch Gear", "Switch Gear"},
                                                        {"Auto", "Auto"},
                                                        {"Manual", "Manual"},
                                                        {"Gears", "Low Temp Gears"},
                                                        {"First Gear", "First Gear"},
                                                        {"Second Gear", "Second Gear"},
                                                        {"Save", "Save"}};
        // Other contexts get a null string, which leaves their texts at the source.
        if (QLatin1String(context) != QLatin1String("QGainModeSwitch")) return QString();
        return english.value(QString::fromUtf8(sourceText));
    }
};

// Reads a named value of camera 0 from the simulator. If the read fails, the failure is recorded
// and -1 is returned.
double simValue(const char* key)
{
    double v = -1;
    EXPECT_EQ(SIMCAM_GetValue(0, key, &v), 1) << key;
    return v;
}

// Reads camera 0's profile, changes only the two capability flags and writes it back, so every
// other field keeps its value. The tests call it before opening the camera.
void setCapabilities(int extreme, int twoGear)
{
    SIMCAM_DeviceProfile profile;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
    profile.supportExtreme = extreme;
    profile.supportLowTempTwoGear = twoGear;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
}

// The gain and gear calls the camera received, "Name(args)".
QStringList cameraCalls()
{
    int total = 0;
    long long overwritten = 0;
    // The first call passes no buffer and serves only to learn how many records the log holds.
    SIMCAM_GetCallLog(nullptr, 0, &total, &overwritten);
    // The buffer is one larger than the count just reported.
    std::vector<SIMCAM_CallRecord> log(size_t(total) + 1);
    SIMCAM_GetCallLog(log.data(), int(log.size()), &total, &overwritten);
    QStringList out;
    for (int i = 0; i < total; ++i) {
        const QString name = QString::fromUtf8(log[size_t(i)].function);
        // Keeps only the gain, gear and save calls, so other traffic of the simulated camera does
        // not upset the comparisons.
        if (name.contains("GainMode") || name.contains("TwoGear") || name.contains("SaveDevImageParam"))
            out << name + '(' + QString::fromUtf8(log[size_t(i)].args) + ')';
    }
    return out;
}

class GainModeSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Puts the simulated camera back to its defaults, with no failures queued, before each
        // test.
        SIMCAM_Reset();
        // The panel shows, the page waits for each test to show it.
        page_.hide();
        panel_.show();
        // 254 is the side panel's column width, which the layout test checks every line against.
        page_.resize(254, page_.sizeHint().height());
        journalRequests();
        // The live page's wiring: requests to the worker, answers back.
        worker_ = new QDevCommExec;
        worker_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        // The panel's own wiring connects the page's requests to the worker and the worker's
        // answers to the page.
        QPreviewModuleWidget::connectWorker(&panel_, worker_);
        // These connections are made after connectWorker, so each answer reaches the page's slot
        // before the journal records it, and a test that waits for n answers sees the page already
        // updated.
        journalAnswers();
        // The thread starts last, once every connection stands, so no request is handled
        // half-wired.
        thread_.start();
    }

    void TearDown() override
    {
        // Quit and wait, so the worker is finished and deleted before the next test resets the
        // simulator.
        thread_.quit();
        thread_.wait();
        // A camera left asleep is woken with mode 4, the value the sleeping test uses to wake it,
        // before the SDK is closed.
        if (sdk().isSleeping()) sdk().SetSleepMode(4);
        sdk().Close();
    }

    // Requests as the page emits them.
    void journalRequests()
    {
        // Each request becomes a short text such as "setGain(1)" or "setGear(1,2)", in the order
        // the page emits them.
        QObject::connect(&page_, &S::sendGetGainModeSignal, [this] { requests_ << "getGain"; });
        QObject::connect(&page_, &S::sendSetGainModeSignal,
                         [this](int m) { requests_ << QString("setGain(%1)").arg(m); });
        QObject::connect(&page_, &S::sendSaveGainModeSignal, [this] { requests_ << "save"; });
        QObject::connect(&page_, &S::sendGetLowTempTwoGearSignal, [this] { requests_ << "getGear"; });
        QObject::connect(&page_, &S::sendSetLowTempTwoGearSignal,
                         [this](int a, int g) { requests_ << QString("setGear(%1,%2)").arg(a).arg(g); });
    }

    // Answers, recorded on the GUI thread after the page has taken them.
    void journalAnswers()
    {
        // journal_ lives on the GUI thread and the worker on thread_, so these lambdas run queued
        // on the GUI thread. The booleans print as 1 or 0, giving for example "getGain(1,0)".
        QObject::connect(worker_, &QDevCommExec::sendGetGainModeRetSignal, &journal_,
                         [this](bool b, int m) { answers_ << QString("getGain(%1,%2)").arg(b).arg(m); });
        QObject::connect(worker_, &QDevCommExec::sendSetGainModeRetSignal, &journal_,
                         [this](bool b, int m) { answers_ << QString("setGain(%1,%2)").arg(b).arg(m); });
        QObject::connect(worker_, &QDevCommExec::sendSaveImageParamRetSignal, &journal_,
                         [this](bool b) { answers_ << QString("save(%1)").arg(b); });
        QObject::connect(
            worker_, &QDevCommExec::sendGetLowTempTwoGearRetSignal, &journal_,
            [this](bool b, int a, int g) { answers_ << QString("getGear(%1,%2,%3)").arg(b).arg(a).arg(g); });
        QObject::connect(worker_, &QDevCommExec::sendSetLowTempTwoGearRetSignal, &journal_,
                         [this](bool b) { answers_ << QString("setGear(%1)").arg(b); });
    }

    // Waits until n answers have reached the page.
    bool waitForAnswers(int n)
    {
        // Pumps the event loop for up to 30 seconds; false if fewer than n answers arrived.
        return QTest::qWaitFor([&] { return answers_.size() >= n; }, 30000);
    }

    void clearJournals()
    {
        // Empties all four journals, the simulator's call log included, so each step compares only
        // its own traffic.
        prompts_.clear();
        requests_.clear();
        answers_.clear();
        SIMCAM_ClearCallLog();
    }

    // Opens the camera and shows the page, which reads mode and gear.
    void openAndShow()
    {
        ASSERT_TRUE(simcamera::openFirst());
        page_.show();
        // A show sends getGain and getGear, so two answers mean both reads were taken. The default
        // camera runs low gain.
        ASSERT_TRUE(waitForAnswers(2)) << joined(answers_);
        ASSERT_TRUE(page_.modeButton(S::LowTemperMode)->isChecked());
        // The panel gives the page the height it asks for.
        page_.resize(254, page_.sizeHint().height());
        // The page now has its shown height, and each test starts with empty journals.
        clearJournals();
    }

    // The wait dialog's history: true shown, false closed.
    QVector<bool> waitHistory() const
    {
        QVector<bool> out;
        for (const auto& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus) {
                // Every wait prompt has to concern the page's own wait dialog.
                EXPECT_EQ(c.dialog, page_.waitDialog());
                out << c.shown;
            }
        return out;
    }

    // Declared before panel_, so it is built before the panel and destroyed after it.
    FakeUiPrompts prompts_;
    // The page as the program holds it: in the side panel, whose wiring to
    // the worker is the program's own.
    QPreviewModuleWidget panel_;
    // Bound to the page inside panel_, which is declared, and so initialised, just before it.
    S& page_ = *panel_.gainPage();
    // A plain object on the GUI thread, used only as the context of the answer connections.
    QObject journal_;
    QStringList requests_;
    QStringList answers_;
    QThread thread_;
    QDevCommExec* worker_ = nullptr;  // deleted on thread_'s finished
};

// The controls a show enables or disables by the camera's state.
std::vector<QWidget*> stateControls(const S& page)
{
    // The eight controls that a show with a camera enables and that no camera, or a sleeping one,
    // disables.
    return {page.modeButton(0),    page.modeButton(1),      page.modeButton(2),   page.switchGearLabel(),
            page.autoGearButton(), page.manualGearButton(), page.refreshButton(), page.saveButton()};
}

std::vector<QWidget*> twoGearRow(const S& page)
{
    std::vector<QWidget*> row = {page.switchGearLabel(),  page.refreshButton(),   page.autoGearButton(),
                                 page.manualGearButton(), page.firstGearButton(), page.secondGearButton()};
    // The "Gears" label has no getter and is found by its source text, which holds only while no
    // translator is installed.
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == "Gears") row.push_back(label);
    // Six controls from getters plus that one label.
    EXPECT_EQ(row.size(), 7u);
    return row;
}

TEST_F(GainModeSwitchTest, FormNamesTextsAndStyles)
{
    EXPECT_EQ(page_.objectName(), "QGainSetting");
    EXPECT_TRUE(page_.windowFlags() & Qt::FramelessWindowHint);
    const struct {
        QWidget* widget;
        const char* text;
        const char* style;
    } widgets[] = {
        {page_.modeButton(0), "Low Temper", "RadioBtnStyle1"},
        {page_.modeButton(1), "High Temper", "RadioBtnStyle1"},
        {page_.modeButton(2), "Ultimate", "RadioBtnStyle1"},
        {page_.switchGearLabel(), "Switch Gear", "Label_FF_85_14"},
        {page_.autoGearButton(), "Auto", "RadioBtnStyle1"},
        {page_.manualGearButton(), "Manual", "RadioBtnStyle1"},
        {page_.firstGearButton(), "First Gear", "RadioBtnStyle1"},
        {page_.secondGearButton(), "Second Gear", "RadioBtnStyle1"},
        {page_.saveButton(), "Save", "BtnStyle1"},
        {page_.refreshButton(), "", "SearchBtn"},
    };
    for (const auto& w : widgets) {
        EXPECT_EQ(w.widget->objectName(), w.style) << w.text;
        // Read through the text property, so labels and buttons are checked alike.
        EXPECT_EQ(w.widget->property("text").toString(), w.text);
    }
    QLabel* title = nullptr;
    for (QLabel* label : page_.findChildren<QLabel*>())
        if (label->text() == "GainModel") title = label;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->objectName(), "Label_FF_85_14");

    // Hidden until a camera says otherwise.
    EXPECT_TRUE(page_.modeButton(2)->isHidden());
    // None of the seven widgets of the gear row shows before a camera answers.
    for (QWidget* w : twoGearRow(page_)) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(page_.isTwoGearRowShown());

    // Each group is exclusive on its own.
    page_.modeButton(0)->setChecked(true);
    page_.autoGearButton()->setChecked(true);
    page_.firstGearButton()->setChecked(true);
    page_.modeButton(1)->setChecked(true);
    EXPECT_FALSE(page_.modeButton(0)->isChecked());
    EXPECT_TRUE(page_.autoGearButton()->isChecked());
    EXPECT_TRUE(page_.firstGearButton()->isChecked());
    page_.secondGearButton()->setChecked(true);
    EXPECT_FALSE(page_.firstGearButton()->isChecked());
    EXPECT_TRUE(page_.autoGearButton()->isChecked());
}

TEST_F(GainModeSwitchTest, EveryLineFitsTheSidePanelColumnInEnglishUnderTheStyleSheet)
{
    EnglishTranslator english;
    // The English texts and the application style sheet give the real sizes the layout has to fit.
    QCoreApplication::installTranslator(&english);
    QFile sheet(":/Resource/Skin/vxt.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // Delivers the language change now, so the texts are English before the page lays out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    openAndShow();
    ASSERT_EQ(page_.modeButton(0)->text(), "Low Temp");
    ASSERT_FALSE(page_.modeButton(2)->isHidden());
    ASSERT_TRUE(page_.isTwoGearRowShown());

    EXPECT_EQ(page_.refreshButton()->size(), QSize(16, 16));
    EXPECT_EQ(page_.saveButton()->size(), QSize(115, 32));
    EXPECT_LE(page_.minimumSizeHint().width(), 254);
    // The page's rectangle less 12 pixels at each side and 16 at top and bottom. Every visible
    // direct child has to lie inside it.
    const QRect inside = page_.rect().adjusted(12, 16, -12, -16);
    for (QWidget* w : page_.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || w->isHidden()) continue;
        EXPECT_TRUE(inside.contains(w->geometry())) << w->property("text").toString().toStdString();
    }
    // Save sits in the middle.
    EXPECT_LE(std::abs(page_.saveButton()->geometry().center().x() - page_.rect().center().x()), 1);

    // The style sheet and translator are application-wide, so they are removed for the tests that
    // follow.
    qApp->setStyleSheet(QString());
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

TEST_F(GainModeSwitchTest, WithoutACameraAShowDisablesAndAsksNothing)
{
    // Feeds a manual-gear answer before any camera is open, as a camera closed since might have
    // left behind.
    page_.getLowTempTwoGearRetSlot(true, 1, 1);
    page_.show();
    for (QWidget* w : stateControls(page_)) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Manual gear left over from a camera closed since: no gear choice
    // without a camera either.
    EXPECT_FALSE(page_.firstGearButton()->isEnabled());
    EXPECT_FALSE(page_.secondGearButton()->isEnabled());
    // Lets any queued request reach the journal before it is checked for being empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(requests_.isEmpty()) << joined(requests_);
    EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
    EXPECT_TRUE(page_.modeButton(2)->isHidden());
    EXPECT_FALSE(page_.isTwoGearRowShown());
}

TEST_F(GainModeSwitchTest, AShowReadsTheModeAndTheGear)
{
    ASSERT_TRUE(simcamera::openFirst());
    // Only the calls made by this show are compared below.
    SIMCAM_ClearCallLog();
    page_.show();
    // The wait dialog is open at once, before either answer arrives.
    ASSERT_EQ(waitHistory(), QVector<bool>{true}) << "shown while the read is outstanding";
    ASSERT_TRUE(waitForAnswers(2)) << joined(answers_);

    EXPECT_EQ(requests_, QStringList({"getGain", "getGear"}));
    // The defaults of the simulated camera: low gain (mode 0), automatic gear and gear 0.
    EXPECT_EQ(answers_, QStringList({"getGain(1,0)", "getGear(1,0,0)"}));
    EXPECT_EQ(cameraCalls(),
              QStringList({"USBSDK_GetGainMode(mode=out)", "USBSDK_GetLowTemperatureTwoGear(nAuto=out, nGear=out)"}));
    // The gain answer closes the dialog; the gear answer neither opens nor closes it.
    EXPECT_EQ(waitHistory(), QVector<bool>({true, false})) << "the gear read leaves the dialog alone";
    for (QWidget* w : stateControls(page_)) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(page_.modeButton(0)->isChecked());
    EXPECT_FALSE(page_.modeButton(2)->isHidden());
    EXPECT_TRUE(page_.isTwoGearRowShown());
    for (QWidget* w : twoGearRow(page_)) EXPECT_FALSE(w->isHidden());
    EXPECT_TRUE(page_.autoGearButton()->isChecked());
    EXPECT_TRUE(page_.firstGearButton()->isChecked());
    EXPECT_FALSE(page_.firstGearButton()->isEnabled()) << "automatic: the camera picks the gear";
    EXPECT_FALSE(page_.secondGearButton()->isEnabled());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(page_.cameraGainMode(), 0);
}

TEST_F(GainModeSwitchTest, ModeClicksSetTheCameraAndARefusalPutsTheButtonsBack)
{
    openAndShow();
    // Each step clicks a mode and has the camera accept or refuse it. The gear row shows only
    // while mode 0 runs.
    enum Outcome { Accepted, Refused };
    const struct {
        int click;
        Outcome outcome;
        int cameraMode;  // what the camera runs afterwards, and the checked button
        bool gearRow;
        QStringList requests;
    } steps[] = {
        {1, Accepted, 1, false, {"setGain(1)"}},
        {2, Refused, 1, false, {"setGain(2)"}},
        {2, Accepted, 2, false, {"setGain(2)"}},
        {0, Refused, 2, false, {"setGain(0)"}},
        {0, Accepted, 0, true, {"setGain(0)", "getGear"}},
        {0, Accepted, 0, true, {"setGain(0)", "getGear"}},  // the checked button sends again
        {1, Refused, 0, true, {"setGain(1)"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(
            QString("click %1, %2").arg(s.click).arg(s.outcome == Accepted ? "accepted" : "refused").toStdString());
        clearJournals();
        if (s.outcome == Refused) {
            // The next SetGainMode call fails once with the busy code.
            ASSERT_EQ(SIMCAM_FailNext("SetGainMode", 1, USBSDK_ERR_BUSY), 1);
        }
        QTest::mouseClick(page_.modeButton(s.click), Qt::LeftButton);
        // The click checks its button before any answer arrives.
        EXPECT_TRUE(page_.modeButton(s.click)->isChecked()) << "checked by the click";
        EXPECT_EQ(waitHistory(), QVector<bool>{true});
        // An accepted switch to mode 0 also reads the gear, so the steps wait for as many answers
        // as they expect requests.
        ASSERT_TRUE(waitForAnswers(s.requests.size())) << joined(answers_);

        EXPECT_EQ(requests_, s.requests);
        EXPECT_EQ(cameraCalls().value(0), QString("USBSDK_SetGainMode(mode=%1)").arg(s.click));
        EXPECT_EQ(waitHistory(), QVector<bool>({true, false}));
        EXPECT_EQ(simValue("gainMode"), s.cameraMode);
        EXPECT_EQ(page_.cameraGainMode(), s.cameraMode);
        for (int m = 0; m < S::GainModeCount; ++m)
            EXPECT_EQ(page_.modeButton(m)->isChecked(), m == s.cameraMode) << "mode " << m;
        EXPECT_EQ(page_.isTwoGearRowShown(), s.gearRow);
        if (s.outcome == Accepted) {
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
            ASSERT_EQ(prompts_.count(Kind::Toast), 1);
            const auto toast = prompts_.last(Kind::Toast);
            EXPECT_EQ(toast.text, "Operate succeed");
            EXPECT_EQ(toast.type, 0);
            EXPECT_EQ(toast.msec, 1000);
        } else {
            EXPECT_EQ(prompts_.texts(Kind::Notice),
                      QStringList{"Failed to set gain mode,Error Code:7 (the camera is busy with another procedure)"});
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        }
    }
}

TEST_F(GainModeSwitchTest, ARefusalBeforeAnyReadLeavesNoModeChecked)
{
    ASSERT_TRUE(simcamera::openFirst());
    // Refused with code 0 while the page has read no mode yet.
    ASSERT_EQ(SIMCAM_FailNext("SetGainMode", 1, 0), 1);
    page_.modeButton(1)->click();
    ASSERT_TRUE(waitForAnswers(1));
    // The answer carries false and the requested mode, 1.
    EXPECT_EQ(answers_, QStringList{"setGain(0,1)"});
    for (int m = 0; m < S::GainModeCount; ++m) EXPECT_FALSE(page_.modeButton(m)->isChecked()) << m;
    // -1: the page holds no mode of the camera, and after the refusal no button stays checked, not
    // even the one clicked.
    EXPECT_EQ(page_.cameraGainMode(), -1);
    EXPECT_EQ(waitHistory(), QVector<bool>({true, false}));
}

TEST_F(GainModeSwitchTest, AFailedReadTellsTheErrorCodeAndChangesNothing)
{
    ASSERT_TRUE(simcamera::openFirst());
    // The worker reads up to three times.
    ASSERT_EQ(SIMCAM_FailNext("GetGainMode", 3, USBSDK_ERR_DEVICE_FAILED), 1);
    page_.show();
    ASSERT_TRUE(waitForAnswers(1));
    // Lets a follow-up request show if one were sent: after a failed gain read no gear read
    // follows.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers_, QStringList{"getGain(0,0)"});
    EXPECT_EQ(requests_, QStringList{"getGain"});
    EXPECT_EQ(waitHistory(), QVector<bool>({true, false}));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to get gainmodel,Error Code:5 (the camera refused the command)"});
    for (int m = 0; m < S::GainModeCount; ++m) EXPECT_FALSE(page_.modeButton(m)->isChecked()) << m;
    EXPECT_FALSE(page_.isTwoGearRowShown());
}

TEST_F(GainModeSwitchTest, CapabilitiesDecideUltimateAndTheGearRow)
{
    const struct {
        int extreme;
        int twoGear;
    } cameras[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cameras) {
        SCOPED_TRACE(QString("extreme %1, two gears %2").arg(c.extreme).arg(c.twoGear).toStdString());
        // Hidden and cleared, so the show below reads the camera opened with this profile.
        page_.hide();
        clearJournals();
        setCapabilities(c.extreme, c.twoGear);
        ASSERT_TRUE(simcamera::openFirst());
        page_.show();
        // A gear read is sent only when the camera has two gears.
        ASSERT_TRUE(waitForAnswers(c.twoGear ? 2 : 1)) << joined(answers_);
        QCoreApplication::processEvents();
        EXPECT_EQ(requests_, c.twoGear ? QStringList({"getGain", "getGear"}) : QStringList{"getGain"});
        EXPECT_EQ(page_.modeButton(2)->isHidden(), c.extreme == 0);
        EXPECT_EQ(page_.isTwoGearRowShown(), c.twoGear != 0);

        // Back to the low range: the gear row only where there are gears.
        clearJournals();
        // High gain hides the gear row. Going back to low gain reads the gear again where there
        // are gears, hence three answers instead of two.
        QTest::mouseClick(page_.modeButton(1), Qt::LeftButton);
        ASSERT_TRUE(waitForAnswers(1));
        EXPECT_FALSE(page_.isTwoGearRowShown());
        QTest::mouseClick(page_.modeButton(0), Qt::LeftButton);
        ASSERT_TRUE(waitForAnswers(c.twoGear ? 3 : 2)) << joined(answers_);
        EXPECT_EQ(page_.isTwoGearRowShown(), c.twoGear != 0);
        // Closed so the next combination's profile takes effect on the next open.
        sdk().Close();
    }
    // A read reporting Ultimate on a camera without it checks the hidden
    // button.
    page_.getGainModeRetSlot(true, 2);
    EXPECT_TRUE(page_.modeButton(2)->isChecked());
    EXPECT_TRUE(page_.modeButton(2)->isHidden());
    EXPECT_FALSE(page_.modeButton(0)->isChecked());
}

TEST_F(GainModeSwitchTest, GearRequestsReachTheCameraAndAreReadBack)
{
    openAndShow();
    const struct {
        // A pointer to the page's getter for the button that the step clicks.
        QRadioButton* (S::*button)() const;
        bool refused;
        QString request;
        bool manual;  // "Manual" checked after the read back
        bool second;  // "Second Gear" checked after the read back
        int cameraAuto;
        int cameraGear;
    } steps[] = {
        {&S::manualGearButton, false, "setGear(1,2)", true, false, 1, 0},
        {&S::secondGearButton, false, "setGear(1,1)", true, true, 1, 1},
        {&S::firstGearButton, false, "setGear(1,0)", true, false, 1, 0},
        {&S::secondGearButton, false, "setGear(1,1)", true, true, 1, 1},
        // Automatic keeps the gear; the camera reports gear 0 meanwhile.
        {&S::autoGearButton, false, "setGear(0,2)", false, false, 0, 1},
        {&S::manualGearButton, true, "setGear(1,2)", false, false, 0, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.request.toStdString() + (s.refused ? " refused" : ""));
        clearJournals();
        if (s.refused) {
            // The next gear set fails once with code 5.
            ASSERT_EQ(SIMCAM_FailNext("SetLowTemperatureTwoGear", 1, 5), 1);
        }
        QTest::mouseClick((page_.*s.button)(), Qt::LeftButton);
        EXPECT_EQ(waitHistory(), QVector<bool>{true});
        // Each gear set, refused or not, is followed by a gear read, so two answers close a step.
        ASSERT_TRUE(waitForAnswers(2)) << joined(answers_);

        EXPECT_EQ(requests_, QStringList({s.request, "getGear"}));
        // The set's answer carries 1 when taken and 0 when refused.
        EXPECT_EQ(answers_.value(0), QString("setGear(%1)").arg(!s.refused));
        EXPECT_EQ(waitHistory(), QVector<bool>({true, false}));
        if (s.refused) {
            // Told until read, with the camera's code.
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
            EXPECT_EQ(prompts_.texts(Kind::Notice),
                      QStringList{"Failed to set low temp gear,Error Code:5 (the camera refused the command)"});
        } else {
            ASSERT_EQ(prompts_.count(Kind::Toast), 1);
            EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
            EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
            EXPECT_EQ(prompts_.last(Kind::Toast).msec, 1000);
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        }

        EXPECT_EQ(simValue("gearAuto"), s.cameraAuto);
        EXPECT_EQ(simValue("gear"), s.cameraGear);
        EXPECT_EQ(page_.manualGearButton()->isChecked(), s.manual);
        EXPECT_EQ(page_.autoGearButton()->isChecked(), !s.manual);
        EXPECT_EQ(page_.secondGearButton()->isChecked(), s.second);
        EXPECT_EQ(page_.firstGearButton()->isChecked(), !s.second);
        // The gear choices are enabled only while manual is checked.
        EXPECT_EQ(page_.firstGearButton()->isEnabled(), s.manual);
        EXPECT_EQ(page_.secondGearButton()->isEnabled(), s.manual);
    }
}

TEST_F(GainModeSwitchTest, RefreshRereadsTheGearWithoutTheWaitDialog)
{
    openAndShow();
    // Changed behind the page's back.
    ASSERT_EQ(USBSDK_SetLowTemperatureTwoGear(1, 1), 1);
    QTest::mouseClick(page_.refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(requests_, QStringList{"getGear"});
    EXPECT_TRUE(page_.manualGearButton()->isChecked());
    EXPECT_TRUE(page_.secondGearButton()->isChecked());
    EXPECT_TRUE(page_.secondGearButton()->isEnabled());

    // The next gear read times out once.
    ASSERT_EQ(SIMCAM_FailNext("GetLowTemperatureTwoGear", 1, USBSDK_ERR_TIMEOUT), 1);
    QTest::mouseClick(page_.refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to get low temp gear,Error Code:8 (the camera did not answer in time)"});
    EXPECT_TRUE(page_.secondGearButton()->isChecked()) << "a failed read changes nothing";
    // Neither refresh showed the wait dialog.
    EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

TEST_F(GainModeSwitchTest, SaveAsksFirstAndTellsTheOutcome)
{
    // Without a camera.
    page_.saveButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Device is not connect."});
    EXPECT_EQ(prompts_.count(Kind::Question), 0);

    openAndShow();
    // A refusal is a message that stays, with the code and its reason.
    const struct {
        bool answer;
        int refusal;  // 0: taken
        const char* toast;
        const char* notice;
    } cases[] = {{false, 0, nullptr, nullptr},
                 {true, 0, "Save succeed", nullptr},
                 {true, USBSDK_ERR_TIMEOUT, nullptr,
                  "Failed to save the gain mode,Error Code:8 (the camera did not answer in time)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast ? c.toast : c.notice ? c.notice : "cancelled");
        clearJournals();
        if (c.refusal) {
            ASSERT_EQ(SIMCAM_FailNext("SaveDevImageParam", 1, c.refusal), 1);
        }
        // The fake prompts answer the page's question with this value.
        prompts_.answers.enqueue(c.answer);
        QTest::mouseClick(page_.saveButton(), Qt::LeftButton);
        ASSERT_EQ(prompts_.count(Kind::Question), 1);
        EXPECT_EQ(prompts_.last(Kind::Question).title, "Save");
        EXPECT_EQ(prompts_.last(Kind::Question).text, "Save the config?");
        // A cancelled question sends nothing to the camera.
        if (!c.answer) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(requests_.isEmpty());
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
            continue;
        }
        ASSERT_TRUE(waitForAnswers(1));
        EXPECT_EQ(requests_, QStringList{"save"});
        EXPECT_EQ(cameraCalls(), QStringList{"USBSDK_SaveDevImageParam()"});
        if (c.notice) {
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.notice});
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
            continue;
        }
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        ASSERT_EQ(prompts_.count(Kind::Toast), 1);
        EXPECT_EQ(prompts_.last(Kind::Toast).text, c.toast);
        EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
        EXPECT_EQ(prompts_.last(Kind::Toast).msec, 1000);
        EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0) << "Save shows no wait dialog";
    }
}

TEST_F(GainModeSwitchTest, ASleepingCameraIsReadButNotChanged)
{
    openAndShow();
    // Mode 5 puts the camera to sleep. Save is then refused by the page itself, before any
    // question.
    ASSERT_TRUE(sdk().SetSleepMode(5));
    QTest::mouseClick(page_.saveButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Device is sleeping"});
    EXPECT_EQ(prompts_.count(Kind::Question), 0);

    clearJournals();
    page_.hide();
    // Hiding and showing again sends both reads, which a sleeping camera still answers, while the
    // controls stay disabled.
    page_.show();
    ASSERT_TRUE(waitForAnswers(2)) << joined(answers_);
    EXPECT_EQ(requests_, QStringList({"getGain", "getGear"})) << "a sleeping camera still answers";
    EXPECT_EQ(waitHistory(), QVector<bool>({true, false}));
    for (QWidget* w : stateControls(page_)) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(page_.modeButton(0)->isChecked());

    // Waking does not reread the camera; refreshDeviceSupport alone re-enables the controls.
    ASSERT_TRUE(sdk().SetSleepMode(4));
    page_.refreshDeviceSupport();
    for (QWidget* w : stateControls(page_)) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(GainModeSwitchTest, LanguageChangeRelabelsEveryText)
{
    TaggingTranslator translator;
    // The tagging translator marks every text with its context. The posted language change is
    // delivered at once so the page relabels before the texts are collected.
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QStringList texts;
    for (QLabel* label : page_.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) texts << label->text();
    for (QAbstractButton* button : page_.findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (!button->text().isEmpty()) texts << button->text();
    // Removing the translator and delivering another change puts the source texts back.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    texts.sort();
    QStringList expected = {"GainModel", "Switch Gear", "Gears",      "Low Temper",  "High Temper", "Ultimate",
                            "Auto",      "Manual",      "First Gear", "Second Gear", "Save"};
    // Every text has to come from the QGainModeSwitch context.
    for (QString& e : expected) e.prepend("QGainModeSwitch|");
    expected.sort();
    EXPECT_EQ(texts, expected);
    // With no translator installed, the texts are the source texts again.
    EXPECT_EQ(page_.modeButton(0)->text(), "Low Temper") << "back to the source texts";
}

// ---- Refusals on the live page -------------------------------------------------------
//
// The side panel's gain page of the live page, over the live page's worker.
// The temperature calibration module shares that worker and has a gain page
// of its own: it hears every answer too, and must neither tell another
// page's refusal nor miss a mode the camera took.

struct GainRow {
    // The row's name in the test list.
    std::string site;
    const char* call;        // the refused camera call
    std::vector<int> codes;  // each refused in turn
};

class LiveGainRefusal : public ::testing::TestWithParam<GainRow> {
protected:
    void SetUp() override
    {
        // Done before the live page is made and the camera connected.
        registerQueuedTypes();
        SIMCAM_Reset();
        // Both Ultimate and the gear row are on, so every button is there to click.
        setCapabilities(1, 1);
        ASSERT_TRUE(livepagetest::showAndConnect(live_));
        ASSERT_TRUE(livepagetest::waitUntilMeasuring(*live_));
        // Opens the gain page in the side panel, which then reads the camera.
        live_->sidePanel()->setGainSettingDlgShowSlots();
        ASSERT_TRUE(page()->isVisible());
        // The page read the camera: low gain, the gear row with automatic.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return page()->modeButton(S::LowTemperMode)->isChecked() && page()->autoGearButton()->isChecked(); },
            livepagetest::kWaitMs));
        // The page's initial read has to close the wait dialog before the prompts are cleared, so
        // each code starts with an empty prompt journal.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts_.calls.isEmpty() && waitClosed(); }, livepagetest::kWaitMs));
        prompts_.clear();
    }

    void TearDown() override
    {
        // The live page is destroyed before the SDK is closed.
        live_.reset();
        sdk().Close();
        SIMCAM_Reset();
    }

    QGainModeSwitch* page() const { return live_->sidePanel()->gainPage(); }
    // The temperature calibration module's own gain page, which shares the live page's worker.
    QGainModeSwitch* otherPage() const { return live_->tempCaliModule()->gainModePage(); }
    bool waitClosed() const
    {
        // True only when the latest wait prompt closed the dialog.
        const FakeUiPrompts::Call last = prompts_.last(Kind::WaitStatus);
        return last.kind == Kind::WaitStatus && !last.shown;
    }
    // Pumps until the answer was told: a notice or a toast.
    bool waitForOutcome() const
    {
        const bool told = QTest::qWaitFor(
            [&] { return prompts_.count(Kind::Notice) + prompts_.count(Kind::Toast) > 0; }, livepagetest::kWaitMs);
        // Every receiver of that answer had it in the same round.
        QCoreApplication::processEvents();
        return told;
    }
    void expectOneRefusal(const QString& failure, int code) const
    {
        // The refusal has to be told once, with its failure text and the camera's code.
        EXPECT_TRUE(refusalnotice::toldOnce(prompts_, failure, code));
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<QVideoPreviewModuleWidget> live_;
};

TEST_P(LiveGainRefusal, ToldOnceAndThePageShowsWhatTheCameraHolds)
{
    const GainRow& row = GetParam();
    for (const int code : row.codes) {
        SCOPED_TRACE(code);
        prompts_.clear();
        // The row's call fails once with this code; the other calls of the step go through.
        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, code), 1);
        const std::string call = row.call;
        if (call == "SetGainMode") {
            QTest::mouseClick(page()->modeButton(S::HighTemperMode), Qt::LeftButton);
            ASSERT_TRUE(waitForOutcome());
            expectOneRefusal("Failed to set gain mode", code);
            // The camera still runs low gain after the refusal.
            EXPECT_EQ(simValue("gainMode"), 0);
            EXPECT_TRUE(page()->modeButton(S::LowTemperMode)->isChecked()) << "back to the camera's mode";
            EXPECT_FALSE(page()->modeButton(S::HighTemperMode)->isChecked());
            EXPECT_TRUE(waitClosed());
            // The page still answers; the other page follows what the camera took.
            prompts_.clear();
            QTest::mouseClick(page()->modeButton(S::HighTemperMode), Qt::LeftButton);
            ASSERT_TRUE(waitForOutcome());
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
            EXPECT_EQ(simValue("gainMode"), 1);
            // The calibration page checks the mode the camera took, although another page asked
            // for it.
            EXPECT_TRUE(otherPage()->modeButton(S::HighTemperMode)->isChecked());
            prompts_.clear();
            // Back to low gain, with the gear read back as automatic, so the next code starts from
            // the same state.
            QTest::mouseClick(page()->modeButton(S::LowTemperMode), Qt::LeftButton);
            ASSERT_TRUE(waitForOutcome());
            ASSERT_TRUE(QTest::qWaitFor([&] { return page()->autoGearButton()->isChecked(); }, livepagetest::kWaitMs));
        } else if (call == "SetLowTemperatureTwoGear") {
            QTest::mouseClick(page()->manualGearButton(), Qt::LeftButton);
            ASSERT_TRUE(waitForOutcome());
            expectOneRefusal("Failed to set low temp gear", code);
            // The gear is read back: automatic, as the camera runs.
            ASSERT_TRUE(QTest::qWaitFor([&] { return page()->autoGearButton()->isChecked(); }, livepagetest::kWaitMs));
            // The camera still runs the automatic gear, and the gear choices stay disabled.
            EXPECT_EQ(simValue("gearAuto"), 0);
            EXPECT_FALSE(page()->firstGearButton()->isEnabled());
            prompts_.clear();
            QTest::mouseClick(page()->manualGearButton(), Qt::LeftButton);
            ASSERT_TRUE(waitForOutcome());
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
            EXPECT_EQ(simValue("gearAuto"), 1);
            prompts_.clear();
            // Back to automatic for the next code.
            QTest::mouseClick(page()->autoGearButton(), Qt::LeftButton);
            ASSERT_TRUE(waitForOutcome());
            ASSERT_TRUE(QTest::qWaitFor([&] { return page()->autoGearButton()->isChecked(); }, livepagetest::kWaitMs));
        } else {
            // Answers yes to the page's question.
            prompts_.answers.enqueue(true);
            QTest::mouseClick(page()->saveButton(), Qt::LeftButton);
            ASSERT_TRUE(waitForOutcome());
            expectOneRefusal("Failed to save the gain mode", code);
            EXPECT_TRUE(page()->modeButton(S::LowTemperMode)->isChecked());
            prompts_.clear();
            prompts_.answers.enqueue(true);
            QTest::mouseClick(page()->saveButton(), Qt::LeftButton);
            ASSERT_TRUE(waitForOutcome());
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Save succeed"});
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        }
    }
}

// Each row refuses one camera call; its codes are refused in turn within a single test.
const GainRow kGainRows[] = {
    {"SetGainMode__setGainModeSlot__QPreviewModuleWidget", "SetGainMode", {USBSDK_ERR_BUSY, USBSDK_ERR_DISCONNECTED}},
    {"SetLowTemperatureTwoGear__setLowTempTwoGearSlot__QPreviewModuleWidget",
     "SetLowTemperatureTwoGear",
     {USBSDK_ERR_TIMEOUT}},
    {"SaveDevImageParam__setSaveImageParamSlot__QPreviewModuleWidget",
     "SaveDevImageParam",
     {USBSDK_ERR_SLEEPING, USBSDK_ERR_BUSY}},
};
INSTANTIATE_TEST_SUITE_P(DoorRows, LiveGainRefusal, ::testing::ValuesIn(kGainRows), doorrow::name<GainRow>);

}  // namespace
