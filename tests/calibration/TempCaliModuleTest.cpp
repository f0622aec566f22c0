// The temperature calibration module: the second calibration page open at
// start, the fold buttons opening one calibration page at a time and
// refreshing the page they open, the refresh of the gain-mode page and the
// open page, the gain answers that set the full calibration page's
// blackbody pair, the texts in both languages, and the relay lists: every
// signal of the module wired, and answers of a real device-command worker
// reaching the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTranslator>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QIconTextRBtn.h"
#include "calibration/QFullCalibration.h"
#include "calibration/QTempCaliModule.h"
#include "calibration/TempCaliRelays.h"
#include "video/QGainModeSwitch.h"
#include "video/QSecondCalibration.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using M = QTempCaliModule;

// Both TearDown and the vanished-camera test close the camera through this one shared wrapper.
DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// Whether a fold button shows the open arrows.
bool showsOpen(const QIconTextRBtn* button)
{
    // The button's arrows are labels whose style sheet names "upArrow" when open. The scan passes
    // if any child label does, so a button with no labels reads as closed.
    for (const QLabel* l : button->findChildren<QLabel*>())
        if (l->styleSheet().contains("upArrow")) return true;
    return false;
}

// Each test gets a new module, a reset simulated camera and a journal of the refresh requests the
// module sends, named by page.
class TempCaliModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The simulated camera is reset before the module is built, so no earlier test's camera
        // state reaches this one.
        SIMCAM_Reset();
        setFullProfile();
        module_ = std::make_unique<M>();
        // The refresh requests, by page.
        record(&M::sendGetGainModeSignal, "gain");
        record(&M::sendSecCalibraInitSignal, "second");
        record(&M::sendFullCalibraGetPodEnableSignal, "full");
        // This width is what the fold buttons take. The first test expects exactly 254 by 32, so
        // changing it here changes that expectation too.
        module_->resize(254, 760);
    }
    void TearDown() override
    {
        // The module is destroyed before the camera closes, in the reverse order of SetUp.
        module_.reset();
        sdk().Close();
    }

    template <typename Signal>
    void record(Signal signal, const char* name)
    {
        // journal_ is the receiver context, so the connection dies with it. The lambda ignores the
        // signal's arguments. name points at a string literal, which outlives the test.
        QObject::connect(module_.get(), signal, &journal_, [this, name] { sent_ << name; });
    }

    // The open calibration pages, by number; the arrows agree with them.
    QList<int> openPages() const
    {
        QList<int> out;
        // Only the two folding pages are listed. The gain-mode page has no fold button and stays
        // visible.
        const std::pair<M::Page, const QWidget*> pages[] = {
            {M::FullCalibrationPage, module_->fullCalibrationPage()},
            {M::SecondCalibrationPage, module_->secondCalibrationPage()}};
        for (const auto& [p, page] : pages) {
            if (!page->isHidden()) out << p;
            // Each page's arrow state must match its visibility. The page number is streamed so a
            // failure names the page.
            EXPECT_EQ(showsOpen(module_->foldButton(p)), !page->isHidden()) << p;
        }
        return out;
    }

    // prompts_ catches user prompts. The worker test reads its notices to prove no failure was
    // shown.
    FakeUiPrompts prompts_;
    std::unique_ptr<M> module_;
    QObject journal_;
    QStringList sent_;
};

TEST_F(TempCaliModuleTest, AFreshModuleHasTheSecondCalibrationPageOpenUnderTheGainModePage)
{
    EXPECT_EQ(module_->currentPage(), M::SecondCalibrationPage);
    EXPECT_EQ(openPages(), QList<int>{M::SecondCalibrationPage});
    EXPECT_FALSE(module_->gainModePage()->isHidden());
    for (M::Page p : {M::SecondCalibrationPage, M::FullCalibrationPage}) {
        EXPECT_EQ(module_->foldButton(p)->size(), QSize(254, 32));
        EXPECT_EQ(module_->foldButton(p)->objectName(), "IconTextRBtn");
    }
    // Top to bottom: gain mode, second calibration, full calibration.
    module_->show();
    // Geometry is only laid out once the widget is shown and events run. Before that the y
    // positions below would not reflect the layout.
    QApplication::processEvents();
    EXPECT_LT(module_->gainModePage()->y(), module_->foldButton(M::SecondCalibrationPage)->y());
    EXPECT_LT(module_->foldButton(M::SecondCalibrationPage)->y(), module_->secondCalibrationPage()->y());
    EXPECT_LT(module_->secondCalibrationPage()->y(), module_->foldButton(M::FullCalibrationPage)->y());
}

TEST_F(TempCaliModuleTest, PagesOpenOneAtATimeAndOnlyTheOpenedOneIsRefreshed)
{
    // Refresh requests only go out with a camera open; the no-camera test shows nothing is sent
    // otherwise.
    ASSERT_TRUE(simcamera::openFirst());
    struct Step {
        M::Page click;
        int current;
        QList<int> open;
        QStringList sent;
    };
    // Steps run in order and each starts from the page the previous one left open.
    const Step steps[] = {
        // Clicking the open page's button closes it and leaves none open.
        {M::SecondCalibrationPage, M::NoPage, {}, {}},
        {M::FullCalibrationPage, M::FullCalibrationPage, {M::FullCalibrationPage}, {"full"}},
        // Opening the second page closes the full one in the same click.
        {M::SecondCalibrationPage, M::SecondCalibrationPage, {M::SecondCalibrationPage}, {"second"}},
        {M::FullCalibrationPage, M::FullCalibrationPage, {M::FullCalibrationPage}, {"full"}},
        {M::FullCalibrationPage, M::NoPage, {}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.current);
        // Cleared per step so each step's expected requests stand alone.
        sent_.clear();
        module_->foldButton(s.click)->click();
        EXPECT_EQ(module_->currentPage(), s.current);
        EXPECT_EQ(openPages(), s.open);
        EXPECT_EQ(sent_, s.sent);
    }
}

TEST_F(TempCaliModuleTest, TheLiveRuleToolsStayOffWhileEitherCalibrationPageIsOpen)
{
    QList<bool> enabled;
    QObject::connect(module_.get(), &M::sendSetRuleWidgetEnableSignal, &journal_,
                     [&](bool on) { enabled << on; });
    module_->show();
    // Showing the module with the second page already open sends a single false.
    ASSERT_EQ(enabled, QList<bool>{false});
    struct Step {
        M::Page click;
        bool toolsOn;
    };
    // Each switch closes the open page before it opens the other, so the
    // last word is the opened page's.
    const Step steps[] = {{M::FullCalibrationPage, false}, {M::SecondCalibrationPage, false},
                          {M::SecondCalibrationPage, true}, {M::FullCalibrationPage, false},
                          {M::FullCalibrationPage, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        module_->foldButton(s.click)->click();
        // last() on an empty list is undefined, so the list must be checked first.
        ASSERT_FALSE(enabled.isEmpty());
        EXPECT_EQ(enabled.last(), s.toolsOn);
    }
}

TEST_F(TempCaliModuleTest, TheRefreshReadsTheGainModeThenRefreshesTheOpenPageOnly)
{
    ASSERT_TRUE(simcamera::openFirst());
    struct Row {
        M::Page open;
        QStringList sent;
    };
    const Row rows[] = {
        {M::SecondCalibrationPage, {"gain", "second"}},
        {M::FullCalibrationPage, {"gain", "full"}},
        {M::NoPage, {"gain"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.open);
        // For the NoPage row the current page's own button is clicked to close it. That row closes
        // the full page opened by the row before.
        if (module_->currentPage() != r.open) {
            // currentPage() returns an int, so it is cast back to a Page to pick the button.
            module_->foldButton(r.open == M::NoPage ? static_cast<M::Page>(module_->currentPage()) : r.open)->click();
        }
        ASSERT_EQ(module_->currentPage(), r.open);
        sent_.clear();
        // The gain read is always first, then only the open page's request. With no page open, the
        // gain read is all that goes out.
        module_->refreshCurrentPage();
        EXPECT_EQ(sent_, r.sent);
    }
}

TEST_F(TempCaliModuleTest, WithoutACameraTheRefreshDisablesThePagesAndSendsNothing)
{
    // No camera was opened in this test, so the refresh runs against a closed device.
    module_->refreshCurrentPage();
    EXPECT_TRUE(sent_.isEmpty());
    EXPECT_FALSE(module_->secondCalibrationPage()->button(QSecondCalibration::CalibrateButton)->isEnabled());
    EXPECT_FALSE(module_->gainModePage()->modeButton(QGainModeSwitch::LowTemperMode)->isEnabled());
}

// A camera that goes away while the full calibration page is closed takes
// the saved calibration boxes with it: the page does not offer "Collect"
// when the camera comes back.
TEST_F(TempCaliModuleTest, ACameraGoneWhileTheFullCalibrationPageIsClosedTakesTheBoxesWithIt)
{
    ASSERT_TRUE(simcamera::openFirst());
    module_->foldButton(M::FullCalibrationPage)->click();
    QFullCalibration* full = module_->fullCalibrationPage();
    // Reports a successful save of the calibration boxes, which is what enables Collect while the
    // camera stays.
    full->saveCalibrateRectRetSlot(true);
    ASSERT_TRUE(full->button(QFullCalibration::CollectButton)->isEnabled());
    module_->foldButton(M::SecondCalibrationPage)->click();
    ASSERT_EQ(module_->currentPage(), M::SecondCalibrationPage);

    sdk().Close();
    // This refresh happens while the full page is closed. It is the module's only chance to see
    // the camera gone before it returns.
    module_->refreshCurrentPage();
    ASSERT_TRUE(simcamera::openFirst());
    module_->refreshCurrentPage();
    module_->foldButton(M::FullCalibrationPage)->click();

    // Collect is off again, while saving new boxes is still offered.
    EXPECT_FALSE(full->button(QFullCalibration::CollectButton)->isEnabled());
    EXPECT_TRUE(full->button(QFullCalibration::SaveCalibrateRectButton)->isEnabled());
}

TEST_F(TempCaliModuleTest, OnlyGainModesTheCameraReportedOrTookSetTheBlackbodyPair)
{
    QFullCalibration* full = module_->fullCalibrationPage();
    // The blackbody pair is read straight from the low and high temperature edits of the full
    // page.
    auto pair = [full] { return std::make_pair(full->lowTempEdit()->text(), full->highTempEdit()->text()); };
    struct Row {
        bool write;  // a gain-mode write result, else a read
        bool ok;
        int mode;
        std::pair<QString, QString> expected;
    };
    // Rows run in order and each failed row expects the previous row's pair. Mode 1 gives 300/550,
    // while modes 0 and 2 give 40/110. Example: the failed write of mode 1 after a read of 0 keeps
    // 40/110.
    const Row rows[] = {
        {false, true, 1, {"300", "550"}},
        // A failed read carries no mode of the camera's.
        {false, false, 0, {"300", "550"}},
        {false, true, 0, {"40", "110"}},
        {true, false, 1, {"40", "110"}},
        {true, true, 1, {"300", "550"}},
        {true, true, 2, {"40", "110"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.write << r.ok << r.mode);
        if (r.write) {
            // The module's answer signals are emitted directly, the way a connected worker's
            // answers would arrive.
            emit module_->sendSetGainModeRetSignal(r.ok, r.mode);
        } else {
            emit module_->sendGetGainModeRetSignal(r.ok, r.mode);
        }
        EXPECT_EQ(pair(), r.expected);
    }
}

TEST_F(TempCaliModuleTest, AGainModeWriteResultReachesTheGainPageThroughTheModule)
{
    // Both a write answer and a read answer set the gain page's record of the camera's mode.
    emit module_->sendSetGainModeRetSignal(true, QGainModeSwitch::HighTemperMode);
    EXPECT_EQ(module_->gainModePage()->cameraGainMode(), QGainModeSwitch::HighTemperMode);
    emit module_->sendGetGainModeRetSignal(true, QGainModeSwitch::LowTemperMode);
    EXPECT_EQ(module_->gainModePage()->cameraGainMode(), QGainModeSwitch::LowTemperMode);
}

TEST_F(TempCaliModuleTest, FoldButtonsReadInBothLanguages)
{
    // The last label child of a fold button holds its text.
    auto texts = [this] {
        QStringList out;
        for (M::Page p : {M::SecondCalibrationPage, M::FullCalibrationPage})
            out << module_->foldButton(p)->findChildren<QLabel*>().last()->text();
        return out;
    };
    QEvent change(QEvent::LanguageChange);
    // The tagging translator prefixes each text with its translation context. This shows the
    // buttons translate under the QTempCaliModule context.
    imagepages::TaggingTranslator tagging;
    QApplication::installTranslator(&tagging);
    QApplication::sendEvent(module_.get(), &change);
    // Removed right after the event. The texts set during the event remain, and the next catalogue
    // starts alone.
    QApplication::removeTranslator(&tagging);
    EXPECT_EQ(texts(), (QStringList{"QTempCaliModule|Second Calibration", "QTempCaliModule|Full Calibration"}));
    const std::pair<const char*, QStringList> catalogues[] = {
        {":/Translation/Translation/vxt_en.qm", {"Secondary Calibration", "Full Calibration"}},
        {":/Translation/Translation/vxt_zh.qm", {"二次标定", "完整标定"}},
    };
    for (const auto& [catalogue, expected] : catalogues) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(catalogue));
        QApplication::installTranslator(&translator);
        QApplication::sendEvent(module_.get(), &change);
        QApplication::removeTranslator(&translator);
        EXPECT_EQ(texts(), expected) << catalogue;
    }
}

// The module as the live page wires it; receivers are counted through the
// protected query of QObject.
class WiredModule : public QTempCaliModule {
public:
    // isSignalConnected is protected in QObject, so this subclass exposes it to the test.
    bool isWired(const QMetaMethod& signal) const { return isSignalConnected(signal); }
};

TEST_F(TempCaliModuleTest, EverySignalOfTheModuleGoesToTheWorkerOrToALivePageList)
{
    WorkerThread workers;
    WiredModule module;
    // The module is wired the same way the live page wires it; the check counts receivers on this
    // one instance.
    M::connectWorker(&module, workers.worker());
    // The live page serves these itself, by the same lists.
    QSet<QByteArray> livePage{"sendSetRuleWidgetEnableSignal", "sendShowCalibrationBoxesSignal",
                              "sendDropCalibrationBoxesSignal"};
// Each request list expands its entries through these macros, adding every signal name it relays
// to the live-page set.
#define CALIDRA_FULL_NAME(pageSignal, moduleSignal, slot, params) livePage << #moduleSignal;
#define CALIDRA_NAME(name, slot, params) livePage << #name;
    CALIDRA_FULLCAL_PAGE_REQUESTS(CALIDRA_FULL_NAME)
    CALIDRA_SECCAL_PAGE_REQUESTS(CALIDRA_NAME)
#undef CALIDRA_NAME
#undef CALIDRA_FULL_NAME
    const QMetaObject* meta = module.metaObject();
    QStringList loose;
    // methodOffset skips inherited methods, so only the module's own signals are checked.
    // WiredModule adds none of its own.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Signal || livePage.contains(m.name())) continue;
        // Full signatures are collected so a failure lists every unconnected signal.
        if (!module.isWired(m)) loose << QString::fromLatin1(m.methodSignature());
    }
    EXPECT_TRUE(loose.isEmpty()) << loose.join(", ").toStdString();
}

TEST_F(TempCaliModuleTest, AnswersOfARealWorkerReachEachPage)
{
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    WorkerThread workers;
    // The worker is connected before the camera opens and the refresh, so no answer is missed.
    M::connectWorker(module_.get(), workers.worker());
    ASSERT_TRUE(simcamera::openFirst());
    // The values are written into the simulated camera first, so the module's reads have known
    // answers to show.
    ASSERT_EQ(USBSDK_SetGainMode(QGainModeSwitch::HighTemperMode), 1);
    ASSERT_EQ(USBSDK_SetFullCalibrationPodEnable(1), 1);
    module_->show();
    module_->refreshCurrentPage();
    QRadioButton* high = module_->gainModePage()->modeButton(QGainModeSwitch::HighTemperMode);
    // Worker answers arrive through the event loop from another thread, so the test waits rather
    // than checking at once.
    ASSERT_TRUE(waitFor([&] { return high->isChecked(); }));
    // The camera's mode also set the full calibration page's blackbodies.
    EXPECT_EQ(module_->fullCalibrationPage()->lowTempEdit()->text(), "300");
    module_->foldButton(M::FullCalibrationPage)->click();
    EXPECT_TRUE(waitFor([&] { return module_->fullCalibrationPage()->podEnableCheckBox()->isChecked(); }));
    module_->foldButton(M::SecondCalibrationPage)->click();
    EXPECT_TRUE(
        waitFor([&] { return !module_->secondCalibrationPage()->balancedStateLabel()->text().isEmpty(); }));
    // No notice means no request in this exchange reported a failure; the joined texts name any
    // that did.
    EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty()) << prompts_.texts(Kind::Notice).join('|').toStdString();
}

}  // namespace
