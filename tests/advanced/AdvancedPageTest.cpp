// The advanced page: its button bar and the one sub-page it shows, the
// refresh of the current sub-page, its own device-command worker answering
// each sub-page over the simulated camera, the three notices it passes on to
// the main window, and its texts in both catalogues.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QThread>
#include <QTranslator>

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QBadPixelChoose.h"
#include "advanced/QDataCollectWidget.h"
#include "advanced/QDebugWidget.h"
#include "advanced/QNUCDlg.h"
#include "advanced/QOtherSettings.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"

using namespace correctiontest;

namespace {

using A = QAdvancedSetting;
using Kind = FakeUiPrompts::Kind;

// The five page ids in the order every helper below walks them, so shownPages, clickableButtons
// and buttonTexts all report in this order, and the expected lists in the tests follow it.
const int kIds[] = {A::BadPixelPage, A::NucPage, A::OtherSettingsPage, A::ProDebugPage, A::DataCollectPage};

class AdvancedPageTest : public ::testing::Test {
protected:
    // Queued types are registered and the simulator is reset, put on its manual clock and given
    // 160x120 frames on camera 0 before the page exists, so the page and its worker start against
    // a known camera.
    void SetUp() override
    {
        registerQueuedTypes();
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
        page_ = std::make_unique<A>();
        page_->resize(682, 591);
        page_->show();
    }
    void TearDown() override
    {
        // The page is destroyed before the shared SDK wrapper is closed and the simulator reset,
        // so the next test starts with no page and no open camera.
        page_.reset();
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    // The ids of the pages not hidden, and of the buttons shown and enabled.
    std::vector<int> shownPages() const
    {
        std::vector<int> out;
        for (int id : kIds)
            if (!page_->page(id)->isHidden()) out.push_back(id);
        return out;
    }
    std::vector<int> clickableButtons() const
    {
        std::vector<int> out;
        for (int id : kIds)
            if (!page_->pageButton(id)->isHidden() && page_->pageButton(id)->isEnabled()) out.push_back(id);
        return out;
    }
    QStringList buttonTexts() const
    {
        QStringList out;
        for (int id : kIds) out << page_->pageButton(id)->text();
        return out;
    }
    // Camera calls logged since the log was last cleared, on threads other
    // than this one.
    QStringList workerCalls() const
    {
        // The log is read into 256 records; total can report more than that, so the loop stops at
        // the smaller of the two, e.g. a total of 300 reads only records 0 to 255.
        std::vector<SIMCAM_CallRecord> log(256);
        int total = 0;
        SIMCAM_GetCallLog(log.data(), int(log.size()), &total, nullptr);
        // Records carrying this thread's id come from the test itself, such as opening the camera,
        // and are dropped, leaving what other threads called.
        const uint64_t self = uint64_t(gettid());
        QStringList out;
        for (int i = 0; i < total && i < int(log.size()); ++i)
            if (log[size_t(i)].threadId != self) out << QString::fromUtf8(log[size_t(i)].function);
        return out;
    }

    // Declared before page_, so prompts_ is built first and destroyed last, and it outlives the
    // page whose prompts it records.
    FakeUiPrompts prompts_;
    std::unique_ptr<A> page_;
};

TEST_F(AdvancedPageTest, StartsOnTheFactoryPageWithThreeButtons)
{
    EXPECT_EQ(page_->currentPageId(), A::OtherSettingsPage);
    EXPECT_EQ(shownPages(), std::vector<int>{A::OtherSettingsPage});
    EXPECT_TRUE(page_->pageButton(A::BadPixelPage)->isHidden());
    EXPECT_TRUE(page_->pageButton(A::NucPage)->isHidden());
    EXPECT_FALSE(page_->pageButton(A::OtherSettingsPage)->isHidden());
    // The current page's own button stays visible but disabled, so clickableButtons leaves out
    // OtherSettingsPage and lists only the two other visible buttons.
    EXPECT_FALSE(page_->pageButton(A::OtherSettingsPage)->isEnabled()) << "the current page";
    EXPECT_EQ(clickableButtons(), (std::vector<int>{A::ProDebugPage, A::DataCollectPage}));
    EXPECT_EQ(page_->buttonBar()->height(), 40);
    EXPECT_EQ(page_->objectName(), "QAdvancedSetting");
    EXPECT_EQ(page_->buttonBar()->objectName(), "SettingCtrlWidget");
    for (int id : kIds) EXPECT_EQ(page_->pageButton(id)->objectName(), "BtnStyle3") << id;
    EXPECT_TRUE(page_->worker()->thread()->isRunning());
    EXPECT_NE(page_->worker()->thread(), QThread::currentThread());
}

TEST_F(AdvancedPageTest, EachSwitchShowsExactlyOnePageAndFreesThePreviousButton)
{
    // A pointer to the page's show slot, paired with the page id it should make current.
    struct Step {
        void (A::*show)();
        int id;
    };
    // The steps visit every page and end on the factory page where the page starts, so each button
    // is disabled once and freed again.
    const Step steps[] = {{&A::setProDebugWidgetShowSlot, A::ProDebugPage},
                          {&A::setDataCollectWidgetShowSlot, A::DataCollectPage},
                          {&A::setBadPixelDlgShowSlots, A::BadPixelPage},
                          {&A::setNUCDlgShowSlots, A::NucPage},
                          {&A::setOtherSettingsShowSlot, A::OtherSettingsPage}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        // The visible buttons are clicked as a user would; the hidden ones
        // have only their slots.
        if (page_->pageButton(s.id)->isHidden())
            (page_.get()->*s.show)();
        else
            page_->pageButton(s.id)->click();
        EXPECT_EQ(page_->currentPageId(), s.id);
        EXPECT_EQ(shownPages(), std::vector<int>{s.id});
        // E.g. after the ProDebug step only that button is disabled, and the factory page's button
        // is enabled again.
        for (int id : kIds) EXPECT_EQ(page_->pageButton(id)->isEnabled(), id != s.id) << id;
        EXPECT_TRUE(page_->pageButton(A::BadPixelPage)->isHidden());
        EXPECT_TRUE(page_->pageButton(A::NucPage)->isHidden());
    }
}

// A refresh asks the camera for the editor's and the correction dialog's
// data through the page's own worker; the other three pages need nothing.
TEST_F(AdvancedPageTest, RefreshAsksTheCameraOnlyForTheEditorAndTheCorrectionDialog)
{
    // The camera is opened first so that a refresh of a page that needs data can reach it.
    ASSERT_TRUE(simcamera::openFirst());
    struct Row {
        void (A::*show)();
        const char* call;  // what the refresh reaches, or null
    };
    const Row rows[] = {{&A::setOtherSettingsShowSlot, nullptr},
                        {&A::setProDebugWidgetShowSlot, nullptr},
                        {&A::setDataCollectWidgetShowSlot, nullptr},
                        {&A::setBadPixelDlgShowSlots, "USBSDK_GetBadPixels"},
                        {&A::setNUCDlgShowSlots, "USBSDK_GetNUCSaveCountAndTime"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.call ? r.call : "nothing");
        (page_.get()->*r.show)();
        // What showing the page asked for is answered first.
        QTest::qWait(20);
        // Clearing the log once the show's own requests have settled leaves only the calls that
        // refreshCurModule causes.
        QCoreApplication::processEvents();
        SIMCAM_ClearCallLog();
        page_->refreshCurModule();
        if (r.call) {
            EXPECT_TRUE(waitFor([&] { return workerCalls().contains(r.call); }));
        } else {
            QTest::qWait(20);
            QCoreApplication::processEvents();
            int total = 0;
            // A null buffer only fetches the count; the check covers calls from every thread, this
            // one included.
            SIMCAM_GetCallLog(nullptr, 0, &total, nullptr);
            EXPECT_EQ(total, 0);
        }
    }
}

// The page's own worker answers every visible page.
TEST_F(AdvancedPageTest, ThePagesOwnWorkerAnswersEachPage)
{
    ASSERT_TRUE(simcamera::openFirst());
    char materials[32] = {};
    // The part number and the cold-spot switch are set directly on the camera, so the factory page
    // has known values to show.
    ASSERT_EQ(USBSDK_GetMaterialsPartNumber(materials, sizeof materials), 1);
    ASSERT_EQ(USBSDK_SetHotAndColdPointSwitch(QOtherSettings::kColdSpot, 1), 1);

    // Showing the factory page reads both part numbers and the spot markers.
    page_->setProDebugWidgetShowSlot();
    // The page starts on the factory page, so it is switched away and back to make the factory
    // page show again and read the camera.
    page_->setOtherSettingsShowSlot();
    QOtherSettings* factory = page_->otherSettings();
    ASSERT_TRUE(waitFor([&] { return factory->partNumberEdit()->text() == QString::fromLatin1(materials); }));
    ASSERT_TRUE(waitFor([&] { return factory->spotCheckBox(QOtherSettings::kColdSpot)->isChecked(); }));

    // A protocol exchange lists the command and its reply.
    page_->pageButton(A::ProDebugPage)->click();
    QDebugWidget* debug = page_->debugWidget();
    debug->commandIdEdit()->setText("1");
    debug->commandDataEdit()->setText("01 02");
    // The row count is taken before sending; the exchange must add exactly two rows, the command
    // and its reply.
    const int rows = debug->commandTable()->rowCount();
    debug->sendButton()->click();
    EXPECT_TRUE(driveUntil([&] { return debug->commandTable()->rowCount() == rows + 2; }));

    // Sampling starts on the camera and the answer is toasted.
    page_->pageButton(A::DataCollectPage)->click();
    QDataCollectWidget* collect = page_->dataCollectWidget();
    collect->timeLineEdit()->setText("2");
    collect->startButton()->click();
    EXPECT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) > 0; }));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Start collect succeed");
    // The interval call must appear on a thread other than this one, i.e. through the page's
    // worker.
    EXPECT_TRUE(workerCalls().contains("USBSDK_SetDataCollectInterval"));
}

TEST_F(AdvancedPageTest, ThreeNoticesGoOnToTheMainWindow)
{
    ASSERT_TRUE(simcamera::openFirst());
    QSignalSpy histogram(page_.get(), &A::sendShowHistogramSignal);
    QSignalSpy colour(page_.get(), &A::sendProDebugSetColorSignal);
    QSignalSpy reboot(page_.get(), &A::sendProDebugRebootSignal);

    page_->otherSettings()->histogramButton()->click();
    // The histogram notice is checked at once, without waiting, because the click emits it before
    // returning.
    EXPECT_EQ(histogram.count(), 1);

    page_->setProDebugWidgetShowSlot();
    QDebugWidget* debug = page_->debugWidget();
    // Command id 10 with data "00 05" must produce the colour notice with true and 5 as its two
    // arguments.
    debug->commandIdEdit()->setText("10");
    debug->commandDataEdit()->setText("00 05");
    debug->sendButton()->click();
    ASSERT_TRUE(driveUntil([&] { return colour.count() == 1; }));
    EXPECT_EQ(colour.at(0).at(0).toBool(), true);
    EXPECT_EQ(colour.at(0).at(1).toInt(), 5);

    // Command id 2 with empty data must produce the reboot notice.
    debug->commandIdEdit()->setText("2");
    debug->commandDataEdit()->setText("");
    debug->sendButton()->click();
    EXPECT_TRUE(driveUntil([&] { return reboot.count() == 1; }));
}

TEST_F(AdvancedPageTest, TheCorrectionWaitFollowsTheSwitchEvenWhileHidden)
{
    ASSERT_TRUE(page_->nucDlg()->isHidden());
    page_->setNUCTimerRunning(true);
    // The correction dialog's reset timer follows the switch although the dialog is hidden.
    EXPECT_TRUE(page_->nucDlg()->isResetTimerRunning());
    page_->setNUCTimerRunning(false);
    EXPECT_FALSE(page_->nucDlg()->isResetTimerRunning());
}

TEST_F(AdvancedPageTest, ButtonTextsFromTheirOwnContextInBothCatalogues)
{
    QEvent change(QEvent::LanguageChange);
    // The tagging translator turns each text into "context|source"; it is installed only while the
    // change event is sent, and the texts set during that event stay afterwards.
    imagepages::TaggingTranslator tagging;
    QApplication::installTranslator(&tagging);
    QApplication::sendEvent(page_.get(), &change);
    QApplication::removeTranslator(&tagging);
    EXPECT_EQ(buttonTexts(),
              (QStringList{"QAdvancedSetting|BadPixelChoose", "QAdvancedSetting|NUC", "QAdvancedSetting|OtherSettings",
                           "QAdvancedSetting|ProDebug", "QAdvancedSetting|DataCollect"}));
    // The window title comes from another context than the buttons, as the tag shows.
    EXPECT_EQ(page_->windowTitle(), "QAdvancedSettingModule|QAdvancedSetting");

    struct Catalogue {
        const char* file;
        QStringList texts;
    };
    const Catalogue catalogues[] = {
        {":/Translation/Translation/vxt_en.qm", {"BPC", "NUC", "Other Settings", "Expert Debugging", "Data Collect"}},
        {":/Translation/Translation/vxt_zh.qm",
         {QString::fromUtf8("坏点校正"), QString::fromUtf8("非均匀校正"), QString::fromUtf8("其他设置"),
          QString::fromUtf8("专家调试"), QString::fromUtf8("数据采集")}}};
    // Each catalogue is loaded from the resources, installed only for one language change event
    // and removed; the two hidden buttons must stay hidden after the retranslation.
    for (const Catalogue& c : catalogues) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(c.file));
        QApplication::installTranslator(&translator);
        QApplication::sendEvent(page_.get(), &change);
        QApplication::removeTranslator(&translator);
        EXPECT_EQ(buttonTexts(), c.texts) << c.file;
        EXPECT_TRUE(page_->pageButton(A::BadPixelPage)->isHidden());
        EXPECT_TRUE(page_->pageButton(A::NucPage)->isHidden());
    }
}

}  // namespace
