// The lens focus and zoom page over the simulated cooled camera: what clicks
// and holds on the four lens buttons send, the connection guard, the stop a
// held button always owes on release, the focus mode answers, and runs
// through a real device-command worker on its thread with the camera's
// manual clock, reading the lens positions the camera keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <functional>
#include <ostream>
#include <vector>

#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "RefusalNotice.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/QDevCommExec.h"
#include "core/widgets/QLongPressBtn.h"
#include "settings/QFocusWidget.h"
#include "settings/QSettingCtrl.h"
#include "settings/QSettingModule.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;
using F = QFocusWidget;

// The one device facade the whole program shares; TearDown closes it, so every test starts with no
// camera open and connects it itself through open().
DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// Compared word for word with each notice the guarded actions raise, so a change to the page's
// wording fails these checks.
const QString kNotConnected = "Device is not connect.";
constexpr int ManualFocusIndex = F::ManualFocus;

// The user's three gestures on a lens button. A hold is pressed, kept past
// the long-press moment (the button's timer slot, called at once) and
// released.
void press(QLongPressBtn* button)
{
    QTest::mousePress(button, Qt::LeftButton);
}
void holdPast(QLongPressBtn* button)
{
    press(button);
    // Once this slot has run, the release that follows ends a hold rather than a click, which
    // turns a click's single step into the move-then-stop pair kGestures expects.
    button->setLongPressSlot();
}
void release(QLongPressBtn* button)
{
    QTest::mouseRelease(button, Qt::LeftButton);
}
// A press released before the long-press slot runs: the page sends one step on release.
void click(QLongPressBtn* button)
{
    press(button);
    release(button);
}
void hold(QLongPressBtn* button)
{
    holdPast(button);
    release(button);
}

using ButtonOf = QLongPressBtn* (F::*)() const;
using Gesture = void (*)(QLongPressBtn*);

// The page on a cooled camera with a journal of every request it sends.
class FocusPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The simulation is reset and given the refrigerated profile, but no camera is opened
        // here, so each test begins disconnected.
        SIMCAM_Reset();
        setProfile([](SIMCAM_DeviceProfile& p) { p.refrigerated = 1; });
        // note(name) builds a slot that journals an int signal as "name(value)"; a zoom click with
        // direction 1 records "zoomStep(1)", the strings the tables compare against.
        auto note = [this](const char* name) {
            return [this, name](int v) { requests_ << QString("%1(%2)").arg(name).arg(v); };
        };
        // These lambdas have no context object, so they run directly in the emitting thread and
        // requests_ holds what the page emitted, in emission order, before any worker acts on it.
        QObject::connect(&page_, &F::sendGetFocusModeSignal, [this] { requests_ << "getMode"; });
        QObject::connect(&page_, &F::sendSetFocusModeSignal, note("setMode"));
        QObject::connect(&page_, &F::sendSetAutoFocusSignal, [this] { requests_ << "autoFocus"; });
        QObject::connect(&page_, &F::sendZoomBtnClickedSignal, note("zoomStep"));
        QObject::connect(&page_, &F::sendZoomBtnPressedSignal, note("zoomMove"));
        QObject::connect(&page_, &F::sendFocusBtnClickedSignal, note("focusStep"));
        QObject::connect(&page_, &F::sendFocusBtnPressedSignal, note("focusMove"));
        // Shown so that QTest mouse and key events reach the buttons and the combo, and so the
        // layout places the children whose x positions the row test compares.
        page_.show();
    }

    void TearDown() override { sdk().Close(); }

    // ASSERT in a void helper only returns from the helper; the calling test records the fatal
    // failure but carries on.
    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    // Declared before module_, so it is built before the page and destroyed after it.
    FakeUiPrompts prompts_;
    // The page as the program holds it: inside the settings module, whose
    // wiring to the worker is the program's own.
    QSettingModule module_;
    // Must stay declared after module_: members are initialised in declaration order and this
    // reference dereferences module_.panel().
    F& page_ = *module_.panel()->focusPage();
    QStringList requests_;
};

struct GestureCase {
    const char* name;
    ButtonOf button;
    Gesture gesture;
    // The requests the gesture is expected to emit, in order.
    QStringList sent;
};

// Direction 1 is clockwise and 0 anticlockwise; a hold adds a second request with 2 on release,
// the stop.
const GestureCase kGestures[] = {
    {"zoom in click", &F::zoomClockwiseButton, click, {"zoomStep(1)"}},
    {"zoom out click", &F::zoomAntiClockwiseButton, click, {"zoomStep(0)"}},
    {"focus in click", &F::focusClockwiseButton, click, {"focusStep(1)"}},
    {"focus out click", &F::focusAntiClockwiseButton, click, {"focusStep(0)"}},
    {"zoom in hold", &F::zoomClockwiseButton, hold, {"zoomMove(1)", "zoomMove(2)"}},
    {"zoom out hold", &F::zoomAntiClockwiseButton, hold, {"zoomMove(0)", "zoomMove(2)"}},
    {"focus in hold", &F::focusClockwiseButton, hold, {"focusMove(1)", "focusMove(2)"}},
    {"focus out hold", &F::focusAntiClockwiseButton, hold, {"focusMove(0)", "focusMove(2)"}},
};

TEST_F(FocusPageTest, ClicksSendOneStepAndHoldsAMoveAndItsStop)
{
    open();
    for (const GestureCase& c : kGestures) {
        SCOPED_TRACE(c.name);
        // Cleared per case so each gesture's journal is compared alone.
        requests_.clear();
        c.gesture((page_.*c.button)());
        EXPECT_EQ(requests_, c.sent);
    }
    // Checked once after all eight gestures: none of them may raise any prompt while connected.
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

TEST_F(FocusPageTest, WithoutACameraEveryActionTellsSoAndSendsNothing)
{
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    std::vector<Action> actions;
    // The eight gestures plus the auto-focus button make nine actions, each of which must give
    // exactly one notice.
    for (const GestureCase& c : kGestures) actions.push_back({c.name, [this, &c] { c.gesture((page_.*c.button)()); }});
    actions.push_back({"auto focus", [this] { page_.autoFocusButton()->click(); }});

    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        prompts_.clear();
        requests_.clear();
        a.run();
        EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
        // ASSERT rather than EXPECT: with no call recorded, calls[0] below would index an empty
        // list.
        ASSERT_EQ(prompts_.calls.size(), 1);
        EXPECT_EQ(prompts_.calls[0].kind, Kind::Notice);
        EXPECT_EQ(prompts_.calls[0].text, kNotConnected);
        EXPECT_EQ(prompts_.calls[0].parent, &page_);
    }
}

TEST_F(FocusPageTest, ReleaseAfterAnUnplugStillStopsTheMoveSilently)
{
    struct Held {
        const char* name;
        ButtonOf button;
        QStringList sent;
    };
    const Held cases[] = {
        {"zoom in", &F::zoomClockwiseButton, {"zoomMove(1)", "zoomMove(2)"}},
        {"focus out", &F::focusAntiClockwiseButton, {"focusMove(0)", "focusMove(2)"}},
    };
    for (const Held& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh simulation, because the previous case left device 0
        // unplugged.
        SIMCAM_Reset();
        open();
        requests_.clear();
        holdPast((page_.*c.button)());
        ASSERT_EQ(SIMCAM_Unplug(0), 1);
        // Confirms the facade already sees the camera gone before the release, so the stop is sent
        // while disconnected.
        ASSERT_FALSE(sdk().Connect());
        release((page_.*c.button)());
        EXPECT_EQ(requests_, c.sent);
        EXPECT_TRUE(prompts_.calls.isEmpty());
        // Closed before the next case so that its open() starts a new connection.
        sdk().Close();
    }
}

TEST_F(FocusPageTest, AReleaseWithNoMoveStartedSendsNothing)
{
    // A hold that began without a camera started nothing: its release owes
    // no stop even once the camera is back.
    holdPast(page_.zoomClockwiseButton());
    open();
    // The hold made without a camera raised a notice; clearing it keeps the final empty-prompts
    // check about what follows.
    prompts_.clear();
    release(page_.zoomClockwiseButton());
    EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();

    // A stop is owed once, and only on the axis that moves.
    holdPast(page_.focusClockwiseButton());
    // A zoom release while only focus moves: zoom started nothing, so nothing is sent.
    page_.setZoomReleaseSlot();
    release(page_.focusClockwiseButton());
    // A second focus release after the mouse release: the stop was already paid, so no third
    // request.
    page_.setFocusReleaseSlot();
    EXPECT_EQ(requests_, QStringList({"focusMove(1)", "focusMove(2)"}));

    // With the camera closed, neither axis owes a stop, so the count stays at two and no notice
    // appears either.
    sdk().Close();
    page_.setZoomReleaseSlot();
    page_.setFocusReleaseSlot();
    EXPECT_EQ(requests_.size(), 2);
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

TEST_F(FocusPageTest, AModeChosenWithoutACameraIsNotSentAndTheComboGoesBack)
{
    // Sets the combo through the answer slot, which sends nothing, to the mode a fresh camera
    // reports.
    page_.setGetFocusModeRetSlot(true, ManualFocusIndex);
    // Down moves the combo to the next item; with no camera the page refuses, tells so and puts
    // Manual back.
    QTest::keyClick(page_.focusModeComboBox(), Qt::Key_Down);
    EXPECT_EQ(page_.focusModeComboBox()->currentText(), "Manual");
    EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kNotConnected});

    // With the camera the choice goes out.
    open();
    prompts_.clear();
    QTest::keyClick(page_.focusModeComboBox(), Qt::Key_Down);
    // The same key with a camera goes out as mode 1.
    EXPECT_EQ(requests_, QStringList({"setMode(1)"}));
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

TEST_F(FocusPageTest, ModeAnswersSelectTheModeOrTellTheFailure)
{
    struct Answer {
        bool bRet;
        int nMode;
        int shownBefore;
        int shownAfter;
        const char* failure;
    };
    const char* const bad = "Failed to get focus mode.";
    // A failed read says so with the camera's code.
    const char* const unread = "The focus mode could not be read,Error Code:8 (the camera did not answer in time)";
    // Traced: {true, 2, 1, 1, bad} is a mode outside the two items, so the combo stays on 1 and
    // the failure is told; {false, 0, 1, 1, unread} keeps index 1 and names the camera's code.
    const Answer answers[] = {
        {true, 1, 0, 1, ""},   {true, 0, 1, 0, ""},      {true, 2, 1, 1, bad},
        {true, -1, 0, 0, bad}, {false, 1, 0, 0, unread}, {false, 0, 1, 1, unread},
    };
    int mode = 0;
    // The refused read leaves the timeout as the facade's latest failure, which the unread text of
    // the false answers names.
    ASSERT_EQ(SIMCAM_FailNext("GetRefrigerationFocusMode", 1, USBSDK_ERR_TIMEOUT), 1);
    ASSERT_FALSE(sdk().GetRefrigerationFocusMode(&mode));
    for (const Answer& a : answers) {
        SCOPED_TRACE(testing::Message() << a.bRet << ',' << a.nMode << " over " << a.shownBefore);
        prompts_.clear();
        page_.focusModeComboBox()->setCurrentIndex(a.shownBefore);
        page_.setGetFocusModeRetSlot(a.bRet, a.nMode);
        EXPECT_EQ(page_.focusModeComboBox()->currentIndex(), a.shownAfter);
        // Rows with an empty failure expect no notice at all.
        EXPECT_EQ(prompts_.texts(Kind::Notice), *a.failure ? QStringList{a.failure} : QStringList{});
    }
    // An answer shown is no choice of the user's.
    EXPECT_TRUE(requests_.isEmpty()) << requests_.join(' ').toStdString();
}

TEST_F(FocusPageTest, TheModeIsAskedForOnlyWithACamera)
{
    // prompts_ is never cleared here, so the final check also shows this unconnected request is
    // dropped without a notice, unlike a user's action.
    page_.requestFocusMode();
    EXPECT_TRUE(requests_.isEmpty());
    open();
    page_.requestFocusMode();
    EXPECT_EQ(requests_, QStringList{"getMode"});
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

TEST_F(FocusPageTest, LensRowsPutDecreaseBeforeAndIncreaseAfterTheirTitle)
{
    struct Row {
        const char* title;
        ButtonOf decrease;
        ButtonOf increase;
    };
    const Row rows[] = {{"Zoom", &F::zoomAntiClockwiseButton, &F::zoomClockwiseButton},
                        {"Focus", &F::focusAntiClockwiseButton, &F::focusClockwiseButton}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        QLabel* title = nullptr;
        for (QLabel* label : page_.findChildren<QLabel*>())
            if (label->text() == r.title) title = label;
        ASSERT_NE(title, nullptr);
        EXPECT_LT((page_.*r.decrease)()->x(), title->x());
        EXPECT_GT((page_.*r.increase)()->x(), title->x());
    }
}

TEST_F(FocusPageTest, TextsAreSetAgainInThePagesContextOnALanguageChange)
{
    TaggingTranslator tagger;
    QApplication::installTranslator(&tagger);
    QEvent change(QEvent::LanguageChange);
    // After the tagging translator is installed, each text the page sets again comes back as its
    // context, a bar and its source text.
    QApplication::sendEvent(&page_, &change);
    QStringList texts;
    for (QLabel* label : page_.findChildren<QLabel*>()) texts << label->text();
    texts << page_.autoFocusButton()->text() << page_.focusModeComboBox()->itemText(0)
          << page_.focusModeComboBox()->itemText(1);
    // The list is sorted, so the order findChildren returns labels in does not matter.
    QApplication::removeTranslator(&tagger);
    texts.sort();
    EXPECT_EQ(texts, QStringList({"QFocusWidget|Auto", "QFocusWidget|Auto Focus", "QFocusWidget|Focus",
                                  "QFocusWidget|Focus Mode", "QFocusWidget|Manual", "QFocusWidget|Zoom"}));
}

// The page relayed to a real device-command worker on its thread, as the
// settings panel wires it, over the camera's manual clock.
class FocusWorkerTest : public FocusPageTest {
protected:
    void SetUp() override
    {
        FocusPageTest::SetUp();
        // Manual clock: lens motions advance only through SIMCAM_AdvanceTime, so positions below
        // are exact numbers.
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        worker_ = new QDevCommExec;
        // Moved before the thread starts and before the wiring, so the worker's slots run on
        // thread_ through queued connections.
        worker_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        QSettingModule::connectWorker(&module_, worker_);
        // Counted after the page has taken each answer.
        QObject::connect(worker_, &QDevCommExec::sendSetFocusFuncRetSignal, &journal_,
                         [this](bool b) { answers_ << QString("lens(%1)").arg(b); });
        QObject::connect(worker_, &QDevCommExec::sendGetFocusModeRetSignal, &journal_,
                         [this](bool b, int m) { answers_ << QString("mode(%1,%2)").arg(b).arg(m); });
        // Started only after all wiring, and the camera opened afterwards, so no answer can arrive
        // unjournaled.
        thread_.start();
        open();
    }

    void TearDown() override
    {
        // The thread is stopped and joined before the base closes the device, so the worker is
        // never mid-call when Close runs; finished then deletes it.
        thread_.quit();
        thread_.wait();
        FocusPageTest::TearDown();
    }

    // A lens position as of now: the camera settles its motions on any lens
    // call, so one read of the mode comes first.
    static double lensAt(const char* key)
    {
        int mode = -1;
        EXPECT_EQ(USBSDK_GetRefrigerationFocusMode(&mode), 1);
        return simValue(key);
    }

    // Waits for the worker's answers to every request sent so far.
    void settle()
    {
        // Every request the page sends here draws one answer, so equal counts mean the worker has
        // finished; qWaitFor keeps the event loop turning so the queued answers arrive, for up to
        // 30 s.
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers_.size() >= requests_.size(); }, 30000))
            << requests_.join(' ').toStdString() << " / " << answers_.join(' ').toStdString();
    }

    QObject journal_;
    QStringList answers_;
    QThread thread_;
    QDevCommExec* worker_ = nullptr;  // deleted on thread_'s finished
};

TEST_F(FocusWorkerTest, AHeldZoomMovesUntilReleasedAndAClickStepsFocus)
{
    ASSERT_EQ(lensAt("zoomPos"), 0);
    ASSERT_EQ(lensAt("focusPos"), 500);

    holdPast(page_.zoomClockwiseButton());
    settle();
    // A held zoom from 0 reads 200 after 1000 ms; after the stop a further 1000 ms leaves it at
    // 200.
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    EXPECT_EQ(lensAt("zoomPos"), 200);
    release(page_.zoomClockwiseButton());
    settle();
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    EXPECT_EQ(lensAt("zoomPos"), 200);

    // One focus click steps by 10: 500 to 510, then two anticlockwise clicks give 490.
    click(page_.focusClockwiseButton());
    settle();
    EXPECT_EQ(lensAt("focusPos"), 510);
    click(page_.focusAntiClockwiseButton());
    click(page_.focusAntiClockwiseButton());
    settle();
    EXPECT_EQ(lensAt("focusPos"), 490);

    // Five answers: the zoom move and its stop, then three focus clicks.
    EXPECT_EQ(answers_, QStringList({"lens(1)", "lens(1)", "lens(1)", "lens(1)", "lens(1)"}));
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

TEST_F(FocusWorkerTest, AConnectionBlipAtReleaseStillStopsTheLens)
{
    holdPast(page_.focusClockwiseButton());
    settle();
    // Half a second of clockwise motion moves focus from 500 to 600.
    ASSERT_EQ(SIMCAM_AdvanceTime(500), 1);
    ASSERT_EQ(lensAt("focusPos"), 600);
    // From here Connect reports no camera, yet the stop is still sent and reaches the camera,
    // which the call log below shows as direction 2.
    ASSERT_EQ(SIMCAM_SetConnectConfirms(0), 1);
    ASSERT_FALSE(sdk().Connect());
    release(page_.focusClockwiseButton());
    settle();
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    EXPECT_EQ(lensAt("focusPos"), 600);
    EXPECT_EQ(cameraCalls({"ContinuousFocus"}), QStringList({"SetRefrigerationContinuousFocus(direction=1)",
                                                             "SetRefrigerationContinuousFocus(direction=2)"}));
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

TEST_F(FocusWorkerTest, TheStopAfterAnUnplugIsReportedLikeAnyCommand)
{
    holdPast(page_.zoomAntiClockwiseButton());
    settle();
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    release(page_.zoomAntiClockwiseButton());
    settle();
    EXPECT_EQ(requests_, QStringList({"zoomMove(0)", "zoomMove(2)"}));
    // The stop after the unplug is refused like any command: its answer is false and the single
    // notice carries the code and a further line.
    EXPECT_EQ(answers_, QStringList({"lens(1)", "lens(0)"}));
    ASSERT_EQ(prompts_.calls.size(), 1);
    const FakeUiPrompts::Call notice = prompts_.last(Kind::Notice);
    EXPECT_TRUE(notice.text.startsWith("Failed to zoom,Error Code:13 (the camera is not connected)\n"))
        << notice.text.toStdString();
}

// Clicks already on their way when the camera goes are all refused: told
// once, when the last answer comes.
TEST_F(FocusWorkerTest, ABurstRefusedAfterAnUnplugIsToldOnce)
{
    // All three clicks are refused with a disconnect; three false answers arrive but only one
    // notice.
    ASSERT_EQ(SIMCAM_FailNext("SetRefrigerationZoom", 3, USBSDK_ERR_DISCONNECTED), 1);
    for (int i = 0; i < 3; ++i) click(page_.zoomClockwiseButton());
    settle();
    EXPECT_EQ(answers_, QStringList({"lens(0)", "lens(0)", "lens(0)"}));
    const QStringList notices = prompts_.texts(Kind::Notice);
    ASSERT_EQ(notices.size(), 1) << notices.join(" | ").toStdString();
    EXPECT_TRUE(notices.first().startsWith("Failed to zoom,Error Code:13 (the camera is not connected)\n"))
        << notices.first().toStdString();
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

TEST_F(FocusWorkerTest, AFailedLensCommandIsToldAndASucceedingOneIsNot)
{
    // A refusal with code 0; the expected notice is the one below, and the zoom stays at 0.
    ASSERT_EQ(SIMCAM_FailNext("SetRefrigerationZoom", 1, 0), 1);
    click(page_.zoomClockwiseButton());
    settle();
    EXPECT_EQ(lensAt("zoomPos"), 0);
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Failed to zoom,Error Code:14 (the camera gave no reason)"});

    prompts_.clear();
    click(page_.zoomClockwiseButton());
    settle();
    // The next click is accepted: one step from 0 to 10, with no prompt.
    EXPECT_EQ(lensAt("zoomPos"), 10);
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

TEST_F(FocusWorkerTest, ModeChosenIsReadBackAndAutoFocusReturnsToSharp)
{
    page_.requestFocusMode();
    settle();
    EXPECT_EQ(page_.focusModeComboBox()->currentText(), "Manual");

    QTest::keyClick(page_.focusModeComboBox(), Qt::Key_Down);
    settle();
    // Reset to index 0 before the read, so the Auto shown afterwards comes from the camera's
    // answer and not from the key press.
    page_.focusModeComboBox()->setCurrentIndex(0);
    page_.requestFocusMode();
    settle();
    EXPECT_EQ(page_.focusModeComboBox()->currentText(), "Auto");

    QTest::keyClick(page_.focusModeComboBox(), Qt::Key_Up);
    click(page_.focusClockwiseButton());
    click(page_.focusClockwiseButton());
    settle();
    // Two clicks from 500 give 520; auto focus then brings it back to 500 within 1000 ms.
    ASSERT_EQ(lensAt("focusPos"), 520);
    page_.autoFocusButton()->click();
    settle();
    ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);
    EXPECT_EQ(lensAt("focusPos"), 500);
    // Seven answers: read, mode set, read, mode set back, two clicks, auto focus.
    EXPECT_EQ(answers_, QStringList({"mode(1,0)", "lens(1)", "mode(1,1)", "lens(1)", "lens(1)", "lens(1)", "lens(1)"}));
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

// ---- Refusals told through the camera door ---------------------------------------------

// One lens site of the refusal table: the camera call refused with each
// code, the user's gesture, the failure the notice names, and the camera's
// lens and mode afterwards against the page.
struct LensRow {
    // Also the test's name, through doorrow::name: call, slot and module.
    const char* site;
    const char* call;
    // Each code is refused once in turn, within one test.
    std::vector<int> codes;
    const char* failure;
    std::function<void(F&)> act;
};

// Every row ends its codes with 13, so each site is also checked against a disconnect.
const LensRow kLensRows[] = {
    {"SetRefrigerationAutoFocus__setAutoFocusBtnSlot__QSettingModule",
     "SetRefrigerationAutoFocus",
     {9, 13},
     "Auto focus failed",
     [](F& page) { page.autoFocusButton()->click(); }},
    {"SetRefrigerationFocusMode__setFocusModeSlot__QSettingModule",
     "SetRefrigerationFocusMode",
     {7, 13},
     "Failed to set focus mode",
     [](F& page) { QTest::keyClick(page.focusModeComboBox(), Qt::Key_Down); }},
    {"SetRefrigerationFocus__setFocusBtnClickedSlot__QSettingModule",
     "SetRefrigerationFocus",
     {8, 13},
     "Failed to move the focus",
     [](F& page) { click(page.focusClockwiseButton()); }},
    {"SetRefrigerationContinuousFocus__setFocusBtnPressedSlot__QSettingModule",
     "SetRefrigerationContinuousFocus",
     {7, 13},
     "Failed to move the focus",
     [](F& page) { hold(page.focusAntiClockwiseButton()); }},
    {"SetRefrigerationZoom__setZoomBtnClickedSlot__QSettingModule",
     "SetRefrigerationZoom",
     {9, 13},
     "Failed to zoom",
     [](F& page) { click(page.zoomClockwiseButton()); }},
    {"SetRefrigerationContinuousZoom__setZoomBtnPressedSlot__QSettingModule",
     "SetRefrigerationContinuousZoom",
     {8, 13},
     "Failed to zoom",
     [](F& page) { hold(page.zoomClockwiseButton()); }},
};

// A row prints as its site.
void PrintTo(const LensRow& row, std::ostream* os)
{
    *os << row.site;
}

class LensRefusal : public FocusWorkerTest, public ::testing::WithParamInterface<LensRow> {};

TEST_P(LensRefusal, TellsTheCodeAndTheLensStaysWhereTheCameraHasIt)
{
    const LensRow& row = GetParam();
    // A fresh camera's mode read puts the combo on manual focus before any refusal.
    page_.requestFocusMode();
    settle();
    for (const int code : row.codes) {
        SCOPED_TRACE(code);
        // Focus off its sharp point, so that a refused automatic focus shows.
        click(page_.focusClockwiseButton());
        settle();
        const double zoom = lensAt("zoomPos");
        const double focus = lensAt("focusPos");
        ASSERT_EQ(page_.focusModeComboBox()->currentIndex(), int(F::ManualFocus));
        prompts_.clear();

        // Only the next call of this name fails; the rest of the row runs normally.
        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, code), 1);
        row.act(page_);
        settle();
        // A held button's stop and any read the refusal asked for.
        settle();
        // A motion wrongly left running would move the lens during this second.
        ASSERT_EQ(SIMCAM_AdvanceTime(1000), 1);

        ASSERT_TRUE(refusalnotice::toldOnce(prompts_, row.failure, code));
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
        // The lens and the mode are where the camera has them.
        EXPECT_EQ(lensAt("zoomPos"), zoom);
        EXPECT_EQ(lensAt("focusPos"), focus);
        int mode = -1;
        ASSERT_EQ(USBSDK_GetRefrigerationFocusMode(&mode), 1);
        EXPECT_EQ(mode, int(F::ManualFocus));
        EXPECT_EQ(page_.focusModeComboBox()->currentIndex(), mode);
    }
    // The page still answers.
    prompts_.clear();
    // A click after both refusals must be accepted without a prompt.
    click(page_.zoomClockwiseButton());
    settle();
    EXPECT_TRUE(prompts_.calls.isEmpty());
    EXPECT_EQ(answers_.last(), "lens(1)");
}

// doorrow::name turns each row's site into the instance name.
INSTANTIATE_TEST_SUITE_P(DoorRows, LensRefusal, ::testing::ValuesIn(kLensRows), doorrow::name<LensRow>);

}  // namespace
