// The image correction module: its fold buttons open one page at a time and
// refresh only the page they open, the temperature-drift entry follows the
// camera and its gain mode, a change of the connection refreshes the pages
// it must, the guidance warning, the texts in both languages, and the relay
// lists: every signal of the module wired, and answers of a real
// device-command worker reaching the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QTranslator>

#include <functional>

#include "CorrectionTestSupport.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QIconTextFuncBtn.h"
#include "core/widgets/QIconTextRBtn.h"
#include "calibration/CorrectionGainControls.h"
#include "calibration/CorrectionRules.h"
#include "calibration/QDPCWidget.h"
#include "calibration/QDeltaBWidget.h"
#include "calibration/QImageCorrectModule.h"
#include "calibration/QNUCWidget.h"
#include "calibration/QSFFCWidget.h"
#include "video/QVideoWndWidget.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using M = QImageCorrectModule;

// Every test reaches the camera connection through this one wrapper, and closing it is how a test
// takes the camera away while a module lives.
DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// Notices are compared with this text whole, so the module's wording must match it exactly.
const QString kWarning =
    "This module must be operated under the guidance of the manufacturer's professional personnel,otherwise, it "
    "may result in image abnormalities!";

// Whether a fold button shows the open arrows.
bool showsOpen(const QIconTextRBtn* button)
{
    // The open state is read from the button's look: any child label whose style sheet names the
    // up arrow counts, whatever its other labels show.
    for (const QLabel* l : button->findChildren<QLabel*>())
        if (l->styleSheet().contains("upArrow")) return true;
    return false;
}

// Whether any label of a page shows text.
bool pageShows(const QWidget* page, const QString& text)
{
    // Exact match only, so a label holding the text inside a longer string does not count.
    for (const QLabel* l : page->findChildren<QLabel*>())
        if (l->text() == text) return true;
    return false;
}

// Each test starts from a reset simulated camera with the full profile and a new module. The five
// parameterless refresh requests are logged by page name in sent_, so a test can clear sent_ and
// then see exactly which pages asked the camera.
class ImageCorrectModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        setFullProfile();
        module_ = std::make_unique<M>();
        // The refresh requests, by page.
        record(qOverload<>(&M::sendGetGainModeSignal), "gain");
        record(qOverload<>(&M::sendGetNUCBasicParamsSignal), "nuc");
        record(qOverload<>(&M::sendGetSFFCBasicParamsSignal), "sffc");
        record(qOverload<>(&M::sendGetTemperDriftSwitchSignal), "deltab");
        record(qOverload<>(&M::sendGetALLBadPixelsSignal), "dpc");
        // 254 is the width the fold buttons are expected to take in the fresh-module test.
        module_->resize(254, 700);
    }
    void TearDown() override
    {
        // The module is destroyed first and the camera is closed after it, so no test inherits an
        // open connection.
        module_.reset();
        sdk().Close();
    }

    template <typename Signal>
    void record(Signal signal, const char* name)
    {
        // journal_ is the receiver context, so the lambda runs on the GUI thread and the
        // connection ends when the fixture is destroyed.
        QObject::connect(module_.get(), signal, &journal_, [this, name] { sent_ << name; });
    }

    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    // The open pages, by number.
    QList<int> openPages() const
    {
        // Pages are reported in the order NUC, SFFC, DPC, DeltaB, not in click order. Each call
        // also checks that every fold button's arrow agrees with its page's visibility, so any
        // test that lists open pages checks the arrows too.
        QList<int> out;
        for (M::Page p : {M::NUCPage, M::SFFCPage, M::DPCPage, M::DeltaBPage}) {
            if (!module_->page(p)->isHidden()) out << p;
            EXPECT_EQ(showsOpen(module_->foldButton(p)), !module_->page(p)->isHidden()) << p;
        }
        return out;
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<M> module_;
    QObject journal_;
    QStringList sent_;
};

// NoPage has no fold button, so foldButton returns null for it rather than a hidden button.
TEST_F(ImageCorrectModuleTest, AFreshModuleHasTheNUCPageOpenAndNoDriftEntry)
{
    EXPECT_EQ(module_->currentPage(), M::NUCPage);
    EXPECT_EQ(openPages(), QList<int>{M::NUCPage});
    EXPECT_EQ(module_->objectName(), "QImageInfo");
    for (M::Page p : {M::NUCPage, M::SFFCPage, M::DPCPage}) {
        EXPECT_FALSE(module_->foldButton(p)->isHidden()) << p;
        EXPECT_EQ(module_->foldButton(p)->size(), QSize(254, 32));
        EXPECT_EQ(module_->foldButton(p)->objectName(), "IconTextRBtn");
    }
    EXPECT_TRUE(module_->foldButton(M::DeltaBPage)->isHidden());
    EXPECT_EQ(module_->foldButton(M::NoPage), nullptr);
}

TEST_F(ImageCorrectModuleTest, PagesOpenOneAtATimeAndOnlyTheOpenedOneIsRefreshed)
{
    // The camera is opened and the module is given an ultimate gain mode so the drift entry is
    // offered; without that the DeltaB rows could not be clicked.
    open();
    module_->setGainModeRetSlot(true, correction::kUltimate);
    ASSERT_FALSE(module_->foldButton(M::DeltaBPage)->isHidden());
    struct Step {
        M::Page click;
        int current;
        QList<int> open;
        QStringList sent;
    };
    // Each row is one click. Clicking the open page folds it, which leaves NoPage current and
    // sends nothing. Clicking a closed page opens only that one and sends only its refresh. For
    // example, the second row clicks SFFC while SFFC is open, so no page is open and sent_ stays
    // empty.
    const Step steps[] = {
        {M::SFFCPage, M::SFFCPage, {M::SFFCPage}, {"sffc"}},
        {M::SFFCPage, M::NoPage, {}, {}},
        {M::NUCPage, M::NUCPage, {M::NUCPage}, {"nuc"}},
        {M::DeltaBPage, M::DeltaBPage, {M::DeltaBPage}, {"deltab"}},
        {M::DPCPage, M::DPCPage, {M::DPCPage}, {"dpc"}},
        {M::DPCPage, M::NoPage, {}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.click));
        sent_.clear();
        module_->foldButton(s.click)->click();
        EXPECT_EQ(module_->currentPage(), s.current);
        EXPECT_EQ(openPages(), s.open);
        EXPECT_EQ(sent_, s.sent);
    }
}

TEST_F(ImageCorrectModuleTest, TheDriftEntryFollowsTheCameraAndItsGainMode)
{
    struct Case {
        int type;
        bool deltaB;
        int mode;
        bool bRet;
        bool offered;
    };
    // Each row gives the camera type, its drift support, the mode answered, whether the answer
    // succeeded, and whether the entry should show. It shows only in the three rows where drift is
    // supported and the answer succeeded with a mode the type accepts.
    const Case cases[] = {
        {0, true, 0, true, true},   {0, true, 1, true, true},    {1, true, 2, true, true},
        {1, true, 0, true, false},  {1, true, 1, true, false},   {1, false, 2, true, false},
        {0, false, 0, true, false}, {1, true, 2, false, false},
    };
    for (const Case& c : cases) {
        // Both the read answer and the write answer of the gain mode must decide the entry in the
        // same way.
        for (bool write : {false, true}) {
            SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.deltaB) + " mode " + std::to_string(c.mode) +
                         (c.bRet ? "" : " failed") + (write ? " write" : " read"));
            // The camera is closed and opened again so that each case's profile is the one it is
            // opened with.
            sdk().Close();
            setProfile([&c](SIMCAM_DeviceProfile& p) {
                p.deviceType = c.type;
                p.supportDeltaB = c.deltaB;
            });
            open();
            // A new module per case, so an entry shown by an earlier answer cannot carry over.
            M module;
            if (write)
                emit module.sendSetGainModeRetSignal(c.bRet, c.mode);
            else
                emit module.sendGetGainModeRetSignal(c.bRet, c.mode);
            EXPECT_EQ(!module.foldButton(M::DeltaBPage)->isHidden(), c.offered);
        }
    }
}

TEST_F(ImageCorrectModuleTest, WithdrawingTheDriftEntryWhileItsPageIsOpenOpensTheNUCPage)
{
    open();
    emit module_->sendGetGainModeRetSignal(true, correction::kUltimate);
    module_->foldButton(M::DeltaBPage)->click();
    ASSERT_EQ(module_->currentPage(), M::DeltaBPage);
    sent_.clear();
    // A successful write to high temperature withdraws the entry. Its open page cannot stay
    // current, so the module falls back to the NUC page and only that page's refresh is sent.
    emit module_->sendSetGainModeRetSignal(true, correction::kHighTemper);
    EXPECT_TRUE(module_->foldButton(M::DeltaBPage)->isHidden());
    EXPECT_EQ(module_->currentPage(), M::NUCPage);
    EXPECT_EQ(openPages(), QList<int>{M::NUCPage});
    EXPECT_EQ(sent_, QStringList{"nuc"});
    // A failed answer leaves the entry as it is.
    emit module_->sendGetGainModeRetSignal(false, correction::kUltimate);
    EXPECT_TRUE(module_->foldButton(M::DeltaBPage)->isHidden());
}

TEST_F(ImageCorrectModuleTest, WithACameraOnlyTheOpenPageIsRefreshedAfterOneGainRead)
{
    open();
    module_->foldButton(M::SFFCPage)->click();
    sent_.clear();
    // One gain read comes first, then the refresh of the open page only.
    module_->refreshDeviceStatus();
    EXPECT_EQ(sent_, (QStringList{"gain", "sffc"}));
    module_->foldButton(M::SFFCPage)->click();
    sent_.clear();
    // With nothing open, only the gain read goes out.
    module_->refreshDeviceStatus();
    EXPECT_EQ(sent_, QStringList{"gain"}) << "no page open";
}

TEST_F(ImageCorrectModuleTest, WithoutACameraTheNUCShutterlessAndBadPixelPagesResetEvenClosed)
{
    open();
    // The same save time is fed to both pages and formatted by the module's own helper, so the
    // pages' labels can be looked up by exact text.
    const QString saved = correction::formatSaveTime(1704067200u);
    emit module_->sendGetNUCSaveTimeAndCountRetSignal(true, 1704067200u, 3, 0);
    emit module_->sendGetSFFCSaveTimeAndCountRetSignal(true, 1704067200u, 3, 0);
    ASSERT_TRUE(pageShows(module_->nucPage(), saved));
    ASSERT_TRUE(pageShows(module_->sffcPage(), saved));
    emit module_->sendGetGainModeRetSignal(true, correction::kUltimate);
    module_->foldButton(M::DeltaBPage)->click();
    // The save button is enabled by hand as a marker, so the test can see afterwards that the
    // drift page was not reset.
    module_->deltaBPage()->saveButton()->setEnabled(true);
    sdk().Close();
    sent_.clear();

    // With the camera closed, no request is sent. The drift entry is withdrawn, the NUC page
    // becomes current, and both the NUC and the shutterless pages lose the shown save time even
    // though the shutterless page was folded.
    module_->refreshDeviceStatus();
    EXPECT_TRUE(sent_.isEmpty()) << sent_.join(' ').toStdString();
    EXPECT_TRUE(module_->foldButton(M::DeltaBPage)->isHidden());
    EXPECT_EQ(module_->currentPage(), M::NUCPage);
    EXPECT_FALSE(pageShows(module_->nucPage(), saved));
    EXPECT_FALSE(pageShows(module_->sffcPage(), saved)) << "refreshed though closed";
    EXPECT_TRUE(module_->deltaBPage()->saveButton()->isEnabled()) << "the drift page is left alone";
}

TEST_F(ImageCorrectModuleTest, TheGuidanceWarningNeedsACameraAndComesEveryTime)
{
    // No camera, so no notice at all; the warning is not remembered as already shown.
    module_->confirmGuidanceWarning();
    EXPECT_TRUE(prompts_.calls.isEmpty());
    open();
    module_->confirmGuidanceWarning();
    module_->confirmGuidanceWarning();
    EXPECT_EQ(prompts_.texts(Kind::Notice), (QStringList{kWarning, kWarning}));
    EXPECT_EQ(prompts_.last(Kind::Notice).parent, module_.get());
    sdk().Close();
    module_->confirmGuidanceWarning();
    EXPECT_EQ(prompts_.count(Kind::Notice), 2) << "a closed camera counts as none";
}

TEST_F(ImageCorrectModuleTest, FoldButtonsReadInBothLanguages)
{
    // Each fold button's text is taken from its last child label.
    auto texts = [this] {
        QStringList out;
        for (M::Page p : {M::NUCPage, M::SFFCPage, M::DeltaBPage, M::DPCPage})
            out << module_->foldButton(p)->findChildren<QLabel*>().last()->text();
        return out;
    };
    // The language change is sent straight to the module. Its texts must be set while the event is
    // handled, because each translator is removed before they are read.
    QEvent change(QEvent::LanguageChange);
    // The tagging translator answers with context and source joined by a bar. This proves the four
    // texts are translated in the QImageCorrectModule context from the source words listed.
    imagepages::TaggingTranslator tagging;
    QApplication::installTranslator(&tagging);
    QApplication::sendEvent(module_.get(), &change);
    QApplication::removeTranslator(&tagging);
    EXPECT_EQ(texts(), (QStringList{"QImageCorrectModule|NUC", "QImageCorrectModule|SFFC",
                                    "QImageCorrectModule|DeltaB", "QImageCorrectModule|DPC"}));
    for (const char* catalogue : {":/Translation/Translation/vxt_en.qm", ":/Translation/Translation/vxt_zh.qm"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(catalogue));
        QApplication::installTranslator(&translator);
        QApplication::sendEvent(module_.get(), &change);
        QApplication::removeTranslator(&translator);
        // Both catalogues must give the same short names, and the drift and bad-pixel pages are
        // named differently from their source words.
        EXPECT_EQ(texts(), (QStringList{"NUC", "SFFC", "DFC", "BPC"})) << catalogue;
    }
}

// The module as the live page wires it; receivers are counted through the
// protected query of QObject.
class WiredModule : public QImageCorrectModule {
public:
    // isSignalConnected is protected in QObject, so this subclass exposes it for the wiring check.
    bool isWired(const QMetaMethod& signal) const { return isSignalConnected(signal); }
};

TEST_F(ImageCorrectModuleTest, TheLivePagesWiringLeavesNoSignalOfTheModuleLoose)
{
    WorkerThread workers;
    QVideoWndWidget window;
    WiredModule module;
    M::connectWorker(&module, workers.worker());
    M::connectVideoWindow(&module, &window);
    const QMetaObject* meta = module.metaObject();
    QStringList loose;
    // Starting at methodOffset skips the signals the module inherits from Qt classes, so only the
    // module's own signals must be wired.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Signal) continue;
        // The live page takes this one itself.
        if (m.name() == "sendChangeVideoStreamSignal") continue;
        if (!module.isWired(m)) loose << QString::fromLatin1(m.methodSignature());
    }
    EXPECT_TRUE(loose.isEmpty()) << loose.join(", ").toStdString();
}

TEST_F(ImageCorrectModuleTest, AnswersOfARealWorkerReachThePagesAndTheDriftEntry)
{
    // Clock mode 1 is set before the worker starts, as in the other tests that drive a real
    // worker.
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    WorkerThread workers;
    M::connectWorker(module_.get(), workers.worker());
    open();
    // The camera is set directly through the SDK before the module is shown, so the first refresh
    // reads ultimate gain and the drift switch on.
    ASSERT_EQ(USBSDK_SetGainMode(correction::kUltimate), 1);
    ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
    module_->show();  // refreshes: the gain read and the open NUC page
    const QString factory = correction::formatSaveTime(1704067200u);
    // waitFor polls while events run, because the answers come back from the worker's thread.
    ASSERT_TRUE(waitFor([&] { return !module_->foldButton(M::DeltaBPage)->isHidden(); }));
    ASSERT_TRUE(waitFor([&] { return pageShows(module_->nucPage(), factory); }));
    module_->foldButton(M::SFFCPage)->click();
    ASSERT_TRUE(waitFor([&] { return pageShows(module_->sffcPage(), factory); }));
    module_->foldButton(M::DeltaBPage)->click();
    // Switched on, so the page reads on to the state: never collected.
    EXPECT_TRUE(waitFor([&] { return module_->deltaBPage()->state() == 2; }));
    // No notice may appear at any point of the flow, so every read along the way must have
    // succeeded.
    EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty()) << prompts_.texts(Kind::Notice).join('|').toStdString();
}

// The refusal table's rows of the gain group the NUC and the shutterless
// pages both carry. The answer reaches both pages: the refusal is told once,
// by the page whose button asked, and both pages stay on the camera's gain
// mode and gear; the request goes through when repeated.
enum class GainAction { HighTemper, SecondGear };

// One press within a row: the page whose group is pressed, the button, and the error code the
// camera returns once.
struct GainTry {
    M::Page page;
    GainAction action;
    int code;
};

// site names the row, call is the SDK call made to fail, and failure is the notice text expected
// for it.
struct GainRow {
    std::string site;
    const char* call;
    const char* failure;
    std::vector<GainTry> tries;
};

class GainRefusal : public ImageCorrectModuleTest, public ::testing::WithParamInterface<GainRow> {
protected:
    CorrectionGainControls* gain(M::Page page) const
    {
        // Any page other than NUC is taken as the shutterless page.
        return page == M::NUCPage ? module_->nucPage()->gainControls() : module_->sffcPage()->gainControls();
    }
    // Lets the worker answer every request sent so far, and the answers'
    // own requests.
    void settle(const WorkerThread& workers)
    {
        // Each round blocks until the worker's thread has run everything queued before it, then
        // delivers its answers on the GUI thread. Three rounds are used because answers can send
        // further requests.
        for (int round = 0; round < 3; ++round) {
            QMetaObject::invokeMethod(workers.worker(), [] {}, Qt::BlockingQueuedConnection);
            QCoreApplication::processEvents();
        }
    }
    void press(M::Page page, GainAction action)
    {
        (action == GainAction::HighTemper ? gain(page)->highTempButton() : gain(page)->secondGearButton())->click();
    }
    // The module on the screen with both pages unfolded, on the worker.
    void showBothPages(const WorkerThread& workers)
    {
        M::connectWorker(module_.get(), workers.worker());
        open();
        module_->show();
        module_->foldButton(M::SFFCPage)->click();
        settle(workers);
    }
    // Both groups show the camera's mode and gear.
    void expectGroupsShowTheCamera()
    {
        // The camera is read directly rather than through the pages; starting at -1 makes a failed
        // read show up in the comparison.
        int mode = -1, automatic = -1, gear = -1;
        ASSERT_EQ(USBSDK_GetGainMode(&mode), 1);
        ASSERT_EQ(USBSDK_GetLowTemperatureTwoGear(&automatic, &gear), 1);
        for (M::Page p : {M::NUCPage, M::SFFCPage}) {
            SCOPED_TRACE(p);
            EXPECT_EQ(gain(p)->gainMode(), mode);
            EXPECT_EQ(gain(p)->gear(), gear);
            // The green icon must sit on high temperature in that mode, otherwise on second gear
            // when the gear is 1, otherwise on low temperature.
            QIconTextFuncBtn* selected = mode == correction::kHighTemper ? gain(p)->highTempButton()
                                         : gear == 1                     ? gain(p)->secondGearButton()
                                                                         : gain(p)->lowTempButton();
            EXPECT_TRUE(selected->iconLabel()->styleSheet().contains("label_green_n"));
        }
    }
};

TEST_P(GainRefusal, IsToldOnceByThePageThatAskedAndBothPagesKeepTheCamerasMode)
{
    const GainRow& row = GetParam();
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    WorkerThread workers;
    showBothPages(workers);
    for (const GainTry& t : row.tries) {
        SCOPED_TRACE(testing::Message() << "page " << t.page << " code " << t.code);
        // The camera in low temperature, first gear, manual, as both pages read it.
        ASSERT_EQ(USBSDK_SetGainMode(correction::kLowTemper), 1);
        ASSERT_EQ(USBSDK_SetLowTemperatureTwoGear(1, 0), 1);
        emit module_->sendGetGainModeSignal();
        emit module_->sendGetLowTempTwoGearSignal();
        settle(workers);
        expectGroupsShowTheCamera();
        prompts_.clear();
        // Only the next call of this SDK function fails, with the row's code; the retry below goes
        // through.
        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, t.code), 1);
        press(t.page, t.action);
        settle(workers);

        expectToldOnce(prompts_, row.failure, t.code);
        // The notice belongs to the page whose button asked, even though the answer reaches both
        // pages.
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, module_->page(t.page));
        // The wait status must be hidden again after the refusal.
        EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown);
        expectGroupsShowTheCamera();

        // Still answering: the same button goes through.
        prompts_.clear();
        press(t.page, t.action);
        settle(workers);
        EXPECT_EQ(prompts_.count(Kind::Notice), 0) << prompts_.texts(Kind::Notice).join('|').toStdString();
        // The gear is read again explicitly, so both groups are compared after the retry's answer
        // has reached them.
        emit module_->sendGetLowTempTwoGearSignal();
        settle(workers);
        expectGroupsShowTheCamera();
        int mode = -1, automatic = -1, gear = -1;
        ASSERT_EQ(USBSDK_GetGainMode(&mode), 1);
        ASSERT_EQ(USBSDK_GetLowTemperatureTwoGear(&automatic, &gear), 1);
        // The retry must have changed the camera. The value compared depends on the button: the
        // gain mode for high temperature, the gear for second gear.
        EXPECT_EQ(t.action == GainAction::HighTemper ? mode : gear, 1);
    }
}

// In each row the two tries use different pages and codes, so both pages take the part of the
// asking page for each call.
const GainRow kGainRows[] = {
    {"SetGainMode__setGainModeSlot__ImageCorrectRelays",
     "SetGainMode",
     "Failed to set gain mode",
     {{M::NUCPage, GainAction::HighTemper, USBSDK_ERR_BUSY},
      {M::SFFCPage, GainAction::HighTemper, USBSDK_ERR_DISCONNECTED}}},
    {"SetLowTemperatureTwoGear__setLowTempTwoGearSlot__ImageCorrectRelays",
     "SetLowTemperatureTwoGear",
     "Failed to set low temp gear",
     {{M::SFFCPage, GainAction::SecondGear, USBSDK_ERR_TIMEOUT},
      {M::NUCPage, GainAction::SecondGear, USBSDK_ERR_DISCONNECTED}}},
};

// Each row becomes its own test, named by doorrow::name.
INSTANTIATE_TEST_SUITE_P(DoorRows, GainRefusal, ::testing::ValuesIn(kGainRows), doorrow::name<GainRow>);

// The gear refresh's read that the camera refuses is told by the page whose
// refresh asked, once; the buttons keep what they showed, and the next
// refresh answers.
TEST_F(GainRefusal, ARefusedGearRefreshIsToldByThePageThatAsked)
{
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    WorkerThread workers;
    showBothPages(workers);
    ASSERT_EQ(USBSDK_SetGainMode(correction::kLowTemper), 1);
    ASSERT_EQ(USBSDK_SetLowTemperatureTwoGear(1, 0), 1);
    emit module_->sendGetGainModeSignal();
    emit module_->sendGetLowTempTwoGearSignal();
    settle(workers);
    for (M::Page page : {M::NUCPage, M::SFFCPage}) {
        SCOPED_TRACE(page);
        prompts_.clear();
        // Only the next gear read fails; the click below makes that read.
        ASSERT_EQ(SIMCAM_FailNext("GetLowTemperatureTwoGear", 1, USBSDK_ERR_SLEEPING), 1);
        gain(page)->refreshButton()->click();
        settle(workers);
        ASSERT_EQ(prompts_.count(Kind::Notice), 1);
        EXPECT_EQ(prompts_.last(Kind::Notice).text,
                  "The low temperature gear could not be read,Error Code:9 (the camera is asleep)");
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, module_->page(page));
        expectGroupsShowTheCamera();

        prompts_.clear();
        // A second refresh must go through without any notice, and both groups must still show the
        // camera's state.
        gain(page)->refreshButton()->click();
        settle(workers);
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        expectGroupsShowTheCamera();
    }
}

}  // namespace
