// The bad-pixel page inside the image correction module, wired as the live
// page wires it: the module's relays to a real device-command worker on its
// own thread over the simulated camera's manual clock, and to a real live
// video window that also takes the worker's reads. Loading and its
// failures (told with the camera's code), counts beyond the lists, Set at and beyond the limits, the
// 257th pixel refused, Save kept over a reconnect and setting unsent edits
// first, refused writes told and read back, the row buttons, the window's markers staying
// entry for entry with the table rows, leaving the page, and the texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "BadPixelTestSupport.h"
#include "CorrectionTestSupport.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "simcam.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "core/widgets/QIconTextRBtn.h"
#include "calibration/QDPCWidget.h"
#include "calibration/QImageCorrectModule.h"
#include "video/BadPixelColItem.h"
#include "video/BadPixelItem.h"
#include "video/QVideoPlay.h"
#include "video/QVideoWndWidget.h"

using namespace badpixeltest;
using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using L = BadPixelLists;
using M = QImageCorrectModule;

constexpr int kFrameW = 640;
constexpr int kFrameH = 512;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

QImage picture()
{
    QImage image(kFrameW, kFrameH, QImage::Format_RGB888);
    image.fill(QColor(90, 90, 90));
    return image;
}

class DpcPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerQueuedTypes(); }
    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        gVideoHeight = kFrameH;
        auto* layout = new QHBoxLayout(&host_);
        layout->addWidget(window_, 1);
        layout->addWidget(module_);
        module_->setFixedWidth(254);
        // The live page's wiring of module 6 and the video window.
        M::connectWorker(module_, workers_.worker());
        M::connectVideoWindow(module_, window_);
        QDevCommExec* w = workers_.worker();
        QObject::connect(w, &QDevCommExec::sendGetAllBadColsRetSignal, window_, &QVideoWndWidget::getAllBadColsRetSlot);
        QObject::connect(w, &QDevCommExec::sendGetAllBadPixelsRetSignal, window_,
                         &QVideoWndWidget::getAllBadPixelsRetSlot);
        QObject::connect(module_, &M::sendChangeVideoStreamSignal, window_, [this](bool bVideo) {
            streams_ << bVideo;
            window_->setDisplayMode(bVideo);
        });
        host_.resize(900, 700);
    }
    void TearDown() override
    {
        sdk().Close();
        gVideoHeight = 0;
    }

    QDPCWidget* page() const { return module_->dpcPage(); }
    QTableWidget* table(L::Kind kind) const { return page()->table(kind); }

    // Waits closed by the page, so far.
    int closes() const
    {
        int n = 0;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            n += c.kind == Kind::WaitStatus && c.dialog == page()->busyDialog() && !c.shown;
        return n;
    }
    // Runs an action of the page and waits until the page closes its wait.
    bool runs(const std::function<void()>& action)
    {
        const int before = closes();
        action();
        return driveUntil([&] { return closes() > before; });
    }
    QStringList pageTexts(Kind kind) const
    {
        QStringList out;
        for (const QString& t : prompts_.texts(kind))
            if (t.startsWith("Failed to get Bad") || t == kTooManyCols || t == kTooManyPixels || t == kNotConnected ||
                t.startsWith("Operate"))
                out << t;
        return out;
    }

    // The page open in the module beside the window, which shows a picture.
    void openPage()
    {
        host_.show();
        module_->show();
        if (page()->isHidden()) module_->foldButton(M::DPCPage)->click();
        // Without a camera the page leaves the window as it is.
        window_->setDisplayMode(false);
        window_->layout()->activate();
        window_->setShowImageSlot(picture(), kFrameW, kFrameH);
    }
    bool openConnected()
    {
        if (!simcamera::openFirst()) return false;
        return runs([&] { openPage(); });
    }

    // The window's markers are the table rows, entry for entry, numbered
    // 1..n.
    void expectMarkersMatchRows(const char* step)
    {
        SCOPED_TRACE(step);
        QStringList markers;
        for (const QPoint& p : window_->badPixels()) markers << L::pixelText(p.x(), p.y());
        QStringList colMarkers;
        for (int x : window_->badCols()) colMarkers << L::colText(x);
        EXPECT_EQ(column(table(L::Pixels), 1), markers);
        EXPECT_EQ(column(table(L::Cols), 1), colMarkers);
        EXPECT_EQ(column(table(L::Pixels), 0), numbers(markers.size()));
        EXPECT_EQ(column(table(L::Cols), 0), numbers(colMarkers.size()));
    }

    // The window's menu at a frame pixel, as the user uses it.
    void menuAt(QPointF scenePos, QVideoWndWidget::MenuAction action)
    {
        QWidget* viewport = window_->graphicsView()->viewport();
        QTest::mousePress(viewport, Qt::RightButton, {}, window_->graphicsView()->mapFromScene(scenePos));
        window_->contextMenu()->hide();
        window_->menuAction(action)->trigger();
    }

    FakeUiPrompts prompts_;
    WorkerThread workers_;
    // The video switches the page asked for; the page still asks while the
    // host goes.
    QList<bool> streams_;
    QWidget host_;
    QVideoWndWidget* window_ = new QVideoWndWidget(&host_);
    M* module_ = new M(&host_);
};

TEST_F(DpcPage, OpeningLoadsBothListsIntoTablesAndMarkersOverThePicture)
{
    ASSERT_TRUE(openConnected());
    EXPECT_EQ(streams_, QList<bool>{false}) << "the marker pictures";
    EXPECT_EQ(window_->getDisplayMode(), 1);
    EXPECT_EQ(column(table(L::Pixels), 1), kFactoryPixels);
    EXPECT_EQ(column(table(L::Cols), 1), kFactoryCols);
    expectMarkersMatchRows("loaded");
    EXPECT_TRUE(pageTexts(Kind::Notice).isEmpty()) << pageTexts(Kind::Notice).join('|').toStdString();

    // Reading again while the markers show replaces them.
    ASSERT_TRUE(runs([&] { page()->refreshData(); }));
    EXPECT_EQ(window_->badPixels().size(), 4);
    expectMarkersMatchRows("read again");
}

// A failed read is told as a read that could not be made, with the
// camera's code and reason. The page empties its tables and the window's
// markers before it reads (the window draws its markers from the read
// itself), so a failed list stays empty here; a list read before it keeps
// what the camera answered.
TEST_F(DpcPage, AFailedReadIsToldWithItsCodeAndReason)
{
    struct Case {
        const char* function;
        int error;
        QString what;
        QStringList pixels;
        QStringList cols;
    };
    const Case cases[] = {
        {"GetBadPixels", USBSDK_ERR_TIMEOUT, "The bad pixels could not be read", {}, {}},
        {"GetBadPixels", USBSDK_ERR_DISCONNECTED, "The bad pixels could not be read", {}, {}},
        {"GetBadPixelCols", USBSDK_ERR_BUFFER_TOO_SMALL, "The bad columns could not be read", kFactoryPixels, {}},
        {"GetBadPixelCols", USBSDK_ERR_BUSY, "The bad columns could not be read", kFactoryPixels, {}},
    };
    ASSERT_TRUE(openConnected());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.error));
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(c.function, 1, c.error), 1);
        ASSERT_TRUE(runs([&] { page()->refreshData(); }));
        expectToldOnce(prompts_, c.what, c.error);
        EXPECT_EQ(column(table(L::Pixels), 1), c.pixels);
        EXPECT_EQ(column(table(L::Cols), 1), c.cols);
        EXPECT_FALSE(prompts_.last(Kind::WaitStatus).shown) << "the wait closes";
        expectMarkersMatchRows("after the failure");
    }
}

TEST_F(DpcPage, ACountBeyondTheListsTakesWhatTheyHoldAndSaysSo)
{
    openPage();
    QSignalSpy colReads(page(), &QDPCWidget::sendGetALLBadColsSignal);
    struct Case {
        int nNum;
        int size;
        int rows;
        bool failure;
    };
    const Case cases[] = {{300, 256, 256, true}, {256, 256, 256, false}, {0, 256, 0, false}, {3, 2, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nNum);
        prompts_.clear();
        colReads.clear();
        QVector<int> rows(c.size), cols(c.size);
        for (int i = 0; i < c.size; ++i) {
            rows[i] = i % kFrameH;
            cols[i] = i;
        }
        // As the live page delivers it: to the page and to the window.
        emit module_->sendGetAllBadPixelsRetSignal(true, c.nNum, rows, cols);
        window_->getAllBadPixelsRetSlot(true, c.nNum, rows, cols);
        EXPECT_EQ(table(L::Pixels)->rowCount(), c.rows);
        EXPECT_EQ(pageTexts(Kind::Notice), c.failure ? QStringList{kPixelsFailed} : QStringList{});
        EXPECT_EQ(colReads.count(), 1) << "the columns are read still";
        QStringList markers;
        for (const QPoint& p : window_->badPixels()) markers << L::pixelText(p.x(), p.y());
        EXPECT_EQ(column(table(L::Pixels), 1), markers);
        window_->setTableDeleteAllBadPixelsSlot();
    }
}

TEST_F(DpcPage, SetWritesTheFirst256PixelsAndThenTheColumns)
{
    ASSERT_TRUE(openConnected());
    page()->setClearBadPixelsSlot();
    QStringList expected;
    for (int i = 0; i < 256; ++i) {
        page()->setAddBadPixelSlot(i, 100 + i % 7);
        expected << L::pixelText(i, 100 + i % 7);
    }
    EXPECT_TRUE(pageTexts(Kind::Notice).isEmpty()) << "256 pixels fit";
    page()->setAddBadColSlot(500);
    ASSERT_TRUE(runs([&] { page()->setButton()->click(); }));
    EXPECT_EQ(simValue("badPixels"), 256);
    EXPECT_EQ(cameraPixels(), expected) << "all 256 in table order";
    EXPECT_EQ(cameraCols(), (QStringList{"256", "500"}));
    EXPECT_TRUE(pageTexts(Kind::Notice).isEmpty());
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
    EXPECT_EQ(column(table(L::Pixels), 1), expected) << "the table is what the camera holds";

    // An empty pixel table writes an empty pixel list, then the columns.
    page()->setClearBadPixelsSlot();
    page()->setDeleteBadColSlot(256);
    ASSERT_TRUE(runs([&] { page()->setButton()->click(); }));
    EXPECT_TRUE(cameraPixels().isEmpty());
    EXPECT_EQ(cameraCols(), QStringList{"500"});
}

TEST_F(DpcPage, MoreThan256ColumnsWriteNoColumnsAndReportFailure)
{
    ASSERT_TRUE(openConnected());
    page()->setAddBadPixelSlot(7, 8);
    for (int i = 0; i < 256; ++i) page()->setAddBadColSlot(2 * i + 1);
    ASSERT_EQ(table(L::Cols)->rowCount(), 257);
    ASSERT_TRUE(runs([&] { page()->setButton()->click(); }));
    EXPECT_EQ(cameraPixels(), kFactoryPixels + QStringList{"7,8"}) << "the pixels went first";
    EXPECT_EQ(cameraCols(), kFactoryCols) << "the camera keeps its columns";
    EXPECT_EQ(pageTexts(Kind::Notice), QStringList{kTooManyCols});
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate failed");
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 1);
    EXPECT_EQ(prompts_.last(Kind::Toast).msec, 2000);
}

// A pixel beyond what the camera takes is refused when it is added, from
// the window's menu as from anywhere: no row, no marker, and the reason.
TEST_F(DpcPage, The257thPixelIsRefusedWhenItIsAdded)
{
    ASSERT_TRUE(openConnected());
    // 255 pixels read from the camera, as the live page delivers them.
    QVector<int> rows(255, 3), cols(255);
    for (int i = 0; i < 255; ++i) cols[i] = i;
    window_->setTableDeleteAllBadPixelsSlot();
    window_->setTableDeleteAllBadColsSlot();
    ASSERT_TRUE(runs([&] {
        emit module_->sendGetAllBadPixelsRetSignal(true, 255, rows, cols);
        window_->getAllBadPixelsRetSlot(true, 255, rows, cols);
    }));
    ASSERT_EQ(table(L::Pixels)->rowCount(), 255);
    prompts_.clear();
    menuAt({300.5, 300.5}, QVideoWndWidget::kAddBP);
    EXPECT_EQ(table(L::Pixels)->rowCount(), 256);
    EXPECT_TRUE(pageTexts(Kind::Notice).isEmpty());
    menuAt({310.5, 300.5}, QVideoWndWidget::kAddBP);
    EXPECT_EQ(table(L::Pixels)->rowCount(), 256) << "no 257th row";
    EXPECT_EQ(pageTexts(Kind::Notice), QStringList{kTooManyPixels});
    expectMarkersMatchRows("after the refused pixel");
    EXPECT_EQ(column(table(L::Pixels), 1).last(), "300,300");
}

// Save stores what the camera holds: edits in the tables that were never
// set go to the camera first, then it stores them, and they are still
// there when the camera comes back.
TEST_F(DpcPage, SaveWithUnsentRowsSetsThemFirst)
{
    ASSERT_TRUE(openConnected());
    page()->setAddBadPixelSlot(40, 50);
    page()->setAddBadColSlot(600);
    SIMCAM_ClearCallLog();
    ASSERT_TRUE(runs([&] { page()->saveButton()->click(); }));
    EXPECT_EQ(imagepages::cameraCalls({"SetBadPixel", "SaveBadPixel"}),
              (QStringList{"SetBadPixels(rows=array, cols=array, n=5)", "SetBadPixelCols(cols=array, n=2)",
                           "SaveBadPixel()"}));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
    sdk().Close();
    ASSERT_TRUE(simcamera::openFirst());
    ASSERT_TRUE(runs([&] { page()->refreshData(); }));
    EXPECT_EQ(column(table(L::Pixels), 1), kFactoryPixels + QStringList{"40,50"});
    EXPECT_EQ(column(table(L::Cols), 1), kFactoryCols + QStringList{"600"});

    // Nothing unsent: Save alone.
    SIMCAM_ClearCallLog();
    ASSERT_TRUE(runs([&] { page()->saveButton()->click(); }));
    EXPECT_EQ(imagepages::cameraCalls({"SetBadPixel", "SaveBadPixel"}), QStringList{"SaveBadPixel()"});
}

// The refusal table's rows of the page, each write the camera refuses: what
// failed with the code and its reason, what the camera took, the tables read
// back to what the camera holds, and the write going through when repeated.
struct BadPixelRow {
    std::string site;
    const char* function;
    std::vector<int> codes;
    bool save;
    const char* failure;
    const char* took;  // a second line: what the camera took, or null
    int pixelsAdded;   // of the edit, how much the camera holds after the refusal
    int colsAdded;
};

class BadPixelRefusal : public DpcPage, public ::testing::WithParamInterface<BadPixelRow> {
};

TEST_P(BadPixelRefusal, IsToldOnceAndTheTablesShowWhatTheCameraHolds)
{
    const BadPixelRow& row = GetParam();
    ASSERT_TRUE(openConnected());
    const int factoryRows[] = {281, 25, 496, 204}, factoryCols[] = {32, 396, 288, 614}, factoryCol = 256;
    for (int code : row.codes) {
        SCOPED_TRACE(code);
        // The camera's factory lists, as the page reads them.
        ASSERT_TRUE(USBSDK_SetBadPixels(factoryRows, factoryCols, 4) && USBSDK_SetBadPixelCols(&factoryCol, 1));
        ASSERT_TRUE(runs([&] { page()->refreshData(); }));
        ASSERT_EQ(column(table(L::Pixels), 1), kFactoryPixels);
        menuAt({40.5, 50.5}, QVideoWndWidget::kAddBP);
        menuAt({600.5, 10.5}, QVideoWndWidget::kAddBPCol);
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(row.function, 1, code), 1);
        const int before = closes();
        (row.save ? page()->saveButton() : page()->setButton())->click();
        // The write's wait, then the read-back's where there is one.
        ASSERT_TRUE(driveUntil([&] { return closes() >= before + (row.save ? 1 : 2); }))
            << closes() - before << " " << prompts_.texts(Kind::Notice).join('|').toStdString();

        expectToldOnce(prompts_, row.failure, code);
        const QString told = prompts_.last(Kind::Notice).text;
        if (row.took) {
            EXPECT_TRUE(told.endsWith(QString("\n") + row.took)) << told.toStdString();
        }
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        const QStringList pixels = kFactoryPixels + QStringList{"40,50"}.mid(0, row.pixelsAdded);
        const QStringList cols = kFactoryCols + QStringList{"600"}.mid(0, row.colsAdded);
        EXPECT_EQ(cameraPixels(), pixels);
        EXPECT_EQ(column(table(L::Pixels), 1), pixels);
        EXPECT_EQ(column(table(L::Cols), 1), cols);
        expectMarkersMatchRows("after the refusal");

        // Still answering: what the camera did not take goes in, and all is
        // saved.
        prompts_.clear();
        if (row.pixelsAdded == 0) menuAt({40.5, 50.5}, QVideoWndWidget::kAddBP);
        if (row.colsAdded == 0) menuAt({600.5, 10.5}, QVideoWndWidget::kAddBPCol);
        ASSERT_TRUE(runs([&] { page()->saveButton()->click(); }));
        EXPECT_EQ(prompts_.count(Kind::Notice), 0) << prompts_.texts(Kind::Notice).join('|').toStdString();
        EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
        EXPECT_EQ(cameraPixels(), kFactoryPixels + QStringList{"40,50"});
        EXPECT_EQ(column(table(L::Cols), 1), kFactoryCols + QStringList{"600"});
    }
}

const BadPixelRow kBadPixelRows[] = {
    {"SetBadPixels__setAllBadPixelsSlot__ImageCorrectRelays", "SetBadPixels", {5, USBSDK_ERR_DISCONNECTED}, false,
     "Failed to set Bad Pixels", nullptr, 0, 0},
    {"SetBadPixelCols__setAllBadColsSlot__ImageCorrectRelays", "SetBadPixelCols",
     {USBSDK_ERR_BUSY, USBSDK_ERR_TIMEOUT}, false, "Failed to set Bad Columns",
     "The camera took the new bad pixels and kept its bad columns.", 1, 0},
    {"SaveBadPixel__setSaveAllBPSlot__ImageCorrectRelays", "SaveBadPixel",
     {USBSDK_ERR_SLEEPING, USBSDK_ERR_DISCONNECTED}, true, "Failed to save Bad Pixels", nullptr, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(DoorRows, BadPixelRefusal, ::testing::ValuesIn(kBadPixelRows),
                         doorrow::name<BadPixelRow>);

// Every edit of the tables whose Set the camera refuses: the tables are read
// back to what the camera holds, entry for entry with the markers, and the
// refusal is told once.
TEST_F(DpcPage, ARefusedSetOfAnyEditShowsWhatTheCameraHolds)
{
    struct Case {
        const char* edit;
        std::function<void()> act;
        const char* call;
        const char* failure;
    };
    const Case cases[] = {
        {"a row button deletes a pixel", [this] { page()->deleteButton(L::Pixels, 3)->click(); },
         "SetBadPixels", "Failed to set Bad Pixels"},
        {"the video deletes a pixel", [this] { menuAt({614.5, 204.5}, QVideoWndWidget::kDeleteBP); },
         "SetBadPixels", "Failed to set Bad Pixels"},
        {"the video adds a pixel", [this] { menuAt({40.5, 50.5}, QVideoWndWidget::kAddBP); },
         "SetBadPixels", "Failed to set Bad Pixels"},
        {"the header clears the pixels",
         [this] {
             prompts_.answers << true;
             page()->setDelAllBadPixelBtnSlot();
         },
         "SetBadPixels", "Failed to set Bad Pixels"},
        {"the video clears the pixels",
         [this] {
             prompts_.answers << true;
             window_->menuAction(QVideoWndWidget::kDeleteAllBP)->trigger();
         },
         "SetBadPixels", "Failed to set Bad Pixels"},
        {"a row button deletes a column", [this] { page()->deleteButton(L::Cols, 0)->click(); },
         "SetBadPixelCols", "Failed to set Bad Columns"},
        {"the header clears the columns",
         [this] {
             prompts_.answers << true;
             page()->setDelAllBadColBtnSlot();
         },
         "SetBadPixelCols", "Failed to set Bad Columns"},
    };
    ASSERT_TRUE(openConnected());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        ASSERT_TRUE(runs([&] { page()->refreshData(); }));
        ASSERT_EQ(column(table(L::Pixels), 1), kFactoryPixels);
        ASSERT_EQ(column(table(L::Cols), 1), kFactoryCols);
        c.act();
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(c.call, 1, USBSDK_ERR_BUSY), 1);
        const int before = closes();
        page()->setButton()->click();
        // The Set's wait, then the read-back's.
        ASSERT_TRUE(driveUntil([&] { return closes() >= before + 2; }));
        QApplication::processEvents();

        EXPECT_TRUE(refusalnotice::toldOnce(prompts_, c.failure, USBSDK_ERR_BUSY));
        EXPECT_EQ(cameraPixels(), kFactoryPixels);
        EXPECT_EQ(column(table(L::Pixels), 1), kFactoryPixels);
        EXPECT_EQ(cameraCols(), kFactoryCols);
        EXPECT_EQ(column(table(L::Cols), 1), kFactoryCols);
        expectMarkersMatchRows("after the refusal");

        // The factory lists again for the next case.
        const int rows[] = {281, 25, 496, 204}, cols[] = {32, 396, 288, 614}, col = 256;
        ASSERT_TRUE(USBSDK_SetBadPixels(rows, cols, 4) && USBSDK_SetBadPixelCols(&col, 1));
    }
}

// A Set the camera refuses whose read-back it refuses too: one message, the
// refusal's lines and then what could not be read back, for either write and
// either list; a refusal that says the camera is gone is told alone, its
// read-back says nothing new.
TEST_F(DpcPage, ARefusedSetAndItsRefusedReadBackAreToldInOneMessage)
{
    using CR = CameraRefusal;
    const QString tookPixels = "The camera took the new bad pixels and kept its bad columns.";
    struct Case {
        const char* set;
        int setCode;
        const char* read;
        int readCode;
        QStringList lines;
    };
    const Case cases[] = {
        {"SetBadPixels", USBSDK_ERR_BUSY, "GetBadPixels", USBSDK_ERR_DEVICE_FAILED,
         {CR::describe("Failed to set Bad Pixels", USBSDK_ERR_BUSY),
          CR::unread("The bad pixels", USBSDK_ERR_DEVICE_FAILED)}},
        {"SetBadPixels", USBSDK_ERR_BUSY, "GetBadPixelCols", USBSDK_ERR_TIMEOUT,
         {CR::describe("Failed to set Bad Pixels", USBSDK_ERR_BUSY), CR::unread("The bad columns", USBSDK_ERR_TIMEOUT)}},
        {"SetBadPixelCols", USBSDK_ERR_SLEEPING, "GetBadPixels", USBSDK_ERR_DEVICE_FAILED,
         {CR::describe("Failed to set Bad Columns", USBSDK_ERR_SLEEPING), tookPixels,
          CR::unread("The bad pixels", USBSDK_ERR_DEVICE_FAILED)}},
        {"SetBadPixelCols", USBSDK_ERR_SLEEPING, "GetBadPixelCols", USBSDK_ERR_BUSY,
         {CR::describe("Failed to set Bad Columns", USBSDK_ERR_SLEEPING), tookPixels,
          CR::unread("The bad columns", USBSDK_ERR_BUSY)}},
        {"SetBadPixels", USBSDK_ERR_DISCONNECTED, "GetBadPixels", USBSDK_ERR_DISCONNECTED,
         {CR::describe("Failed to set Bad Pixels", USBSDK_ERR_DISCONNECTED)}},
    };
    ASSERT_TRUE(openConnected());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " then " + c.read);
        ASSERT_TRUE(runs([&] { page()->refreshData(); }));
        menuAt({40.5, 50.5}, QVideoWndWidget::kAddBP);
        menuAt({600.5, 10.5}, QVideoWndWidget::kAddBPCol);
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(c.set, 1, c.setCode), 1);
        ASSERT_EQ(SIMCAM_FailNext(c.read, 1, c.readCode), 1);
        const int before = closes();
        page()->setButton()->click();
        // The Set's wait, then the read-back's.
        ASSERT_TRUE(driveUntil([&] { return closes() >= before + 2; }));
        QApplication::processEvents();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.lines.join('\n')});
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);

        // The camera's lists as they were for the next case.
        const int rows[] = {281, 25, 496, 204}, cols[] = {32, 396, 288, 614}, col = 256;
        ASSERT_TRUE(USBSDK_SetBadPixels(rows, cols, 4) && USBSDK_SetBadPixelCols(&col, 1));
    }
}

TEST_F(DpcPage, SavedListsReadBackAfterAReconnect)
{
    ASSERT_TRUE(openConnected());
    page()->setClearBadPixelsSlot();
    page()->setClearBadColsSlot();
    page()->setAddBadPixelSlot(11, 22);
    page()->setAddBadPixelSlot(33, 44);
    page()->setAddBadColSlot(100);
    ASSERT_TRUE(runs([&] { page()->setButton()->click(); }));
    ASSERT_TRUE(runs([&] { page()->saveButton()->click(); }));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
    sdk().Close();
    ASSERT_TRUE(simcamera::openFirst());
    ASSERT_TRUE(runs([&] { page()->refreshData(); }));
    EXPECT_EQ(column(table(L::Pixels), 1), (QStringList{"11,22", "33,44"}));
    EXPECT_EQ(column(table(L::Cols), 1), QStringList{"100"});
    expectMarkersMatchRows("after the reconnect");
}

TEST_F(DpcPage, WithoutACameraSetAndSaveSendNothingAndLoadOnlyEmpties)
{
    openPage();
    page()->setAddBadPixelSlot(1, 2);
    QSignalSpy sets(page(), &QDPCWidget::sendSetAllBadPixelsSignal);
    QSignalSpy saves(page(), &QDPCWidget::sendSaveAllBPSignal);
    QSignalSpy reads(page(), &QDPCWidget::sendGetALLBadPixelsSignal);
    page()->setButton()->click();
    page()->saveButton()->click();
    EXPECT_EQ(pageTexts(Kind::Notice), (QStringList{kNotConnected, kNotConnected}));
    EXPECT_EQ(sets.count() + saves.count(), 0);
    streams_.clear();
    page()->refreshData();
    EXPECT_EQ(table(L::Pixels)->rowCount(), 0);
    EXPECT_EQ(reads.count(), 0);
    EXPECT_TRUE(streams_.isEmpty());
}

TEST_F(DpcPage, LeavingThePageAlwaysReturnsToVideo)
{
    for (bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        if (connected) {
            ASSERT_TRUE(openConnected());
        } else {
            sdk().Close();
            openPage();
        }
        streams_.clear();
        module_->foldButton(M::DPCPage)->click();
        ASSERT_TRUE(page()->isHidden());
        EXPECT_EQ(streams_, QList<bool>{true});
        EXPECT_EQ(window_->getDisplayMode(), 0);
        EXPECT_TRUE(window_->badPixels().isEmpty());
    }
    // Another section opened, or the module left, leaves the page too.
    module_->foldButton(M::DPCPage)->click();
    streams_.clear();
    module_->foldButton(M::SFFCPage)->click();
    module_->foldButton(M::DPCPage)->click();
    module_->hide();
    EXPECT_EQ(streams_, (QList<bool>{true, true}));
}

TEST_F(DpcPage, ARowButtonDeletesItsOwnRowWhateverRowIsCurrent)
{
    openPage();
    struct Case {
        L::Kind kind;
        int current;  // -1: none
        int clicked;
    };
    const Case cases[] = {{L::Pixels, 0, 3}, {L::Pixels, -1, 1}, {L::Cols, 4, 0}, {L::Cols, -1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " current " + std::to_string(c.current));
        page()->setClearBadPixelsSlot();
        page()->setClearBadColsSlot();
        window_->setTableDeleteAllBadPixelsSlot();
        window_->setTableDeleteAllBadColsSlot();
        QStringList texts;
        for (int i = 0; i < 5; ++i) {
            const QPointF at(20.5 + 30 * i, 40.5 + 10 * i);
            menuAt(at, c.kind == L::Pixels ? QVideoWndWidget::kAddBP : QVideoWndWidget::kAddBPCol);
            texts << (c.kind == L::Pixels ? L::pixelText(int(at.x()), int(at.y())) : L::colText(int(at.x())));
        }
        QTableWidget* t = table(c.kind);
        t->setCurrentCell(c.current, c.current < 0 ? -1 : 1);
        QSignalSpy deleted(page(), c.kind == L::Pixels ? &QDPCWidget::sendTableDeleteBadPixelSignal
                                                      : &QDPCWidget::sendTableDeleteBadColSignal);
        ASSERT_NE(page()->deleteButton(c.kind, c.clicked), nullptr);
        page()->deleteButton(c.kind, c.clicked)->click();
        ASSERT_EQ(deleted.count(), 1);
        EXPECT_EQ(deleted.at(0).at(0).toInt(), c.clicked);
        texts.removeAt(c.clicked);
        EXPECT_EQ(column(t, 1), texts);
        expectMarkersMatchRows("after the row button");
    }
}

TEST_F(DpcPage, MarkersAndRowsStayEntryForEntryThroughEveryEdit)
{
    ASSERT_TRUE(openConnected());
    expectMarkersMatchRows("loaded");
    menuAt({100.5, 200.5}, QVideoWndWidget::kAddBP);
    menuAt({400.5, 300.5}, QVideoWndWidget::kAddBP);
    menuAt({500.5, 10.5}, QVideoWndWidget::kAddBPCol);
    expectMarkersMatchRows("added on the video");
    ASSERT_EQ(table(L::Pixels)->rowCount(), 6);

    // Deleted on the video: the marker under a right click.
    menuAt({396.5, 25.5}, QVideoWndWidget::kDeleteBP);
    expectMarkersMatchRows("deleted on the video");
    EXPECT_FALSE(column(table(L::Pixels), 1).contains("396,25"));

    // Deleted by a row button, in the middle and at the end.
    page()->deleteButton(L::Pixels, 1)->click();
    page()->deleteButton(L::Pixels, table(L::Pixels)->rowCount() - 1)->click();
    page()->deleteButton(L::Cols, 0)->click();
    expectMarkersMatchRows("deleted in the table");

    // A pressed row selects its marker; a selected marker selects its row.
    QTest::mouseClick(table(L::Pixels)->viewport(), Qt::LeftButton, {},
                      table(L::Pixels)->visualItemRect(table(L::Pixels)->item(1, 1)).center());
    EXPECT_TRUE(window_->badPixelItem(1)->isSelected());
    EXPECT_FALSE(window_->badPixelItem(0)->isSelected());
    window_->badPixelItem(0)->setSelected(true);
    window_->badPixelItem(1)->setSelected(false);
    EXPECT_EQ(page()->highlighted(L::Pixels), 0);
    EXPECT_EQ(table(L::Pixels)->selectedItems().value(0)->row(), 0);

    // Cleared on the video, after the question.
    prompts_.answers << true << true;
    window_->menuAction(QVideoWndWidget::kDeleteAllBP)->trigger();
    window_->menuAction(QVideoWndWidget::kDeleteAllBPCol)->trigger();
    EXPECT_EQ(table(L::Pixels)->rowCount(), 0);
    expectMarkersMatchRows("cleared on the video");

    // Added again and cleared from the table's header button.
    menuAt({50.5, 60.5}, QVideoWndWidget::kAddBP);
    menuAt({70.5, 60.5}, QVideoWndWidget::kAddBPCol);
    prompts_.answers << true << true;
    page()->setDelAllBadPixelBtnSlot();
    page()->setDelAllBadColBtnSlot();
    expectMarkersMatchRows("cleared in the table");
    EXPECT_TRUE(window_->badPixels().isEmpty());
}

TEST_F(DpcPage, ACancelledDeleteAllChangesNothing)
{
    openPage();
    page()->setAddBadPixelSlot(1, 2);
    page()->setAddBadColSlot(3);
    QSignalSpy pixels(page(), &QDPCWidget::sendTableDeleteAllBadPixelsSignal);
    QSignalSpy cols(page(), &QDPCWidget::sendTableDeleteAllBadColsSignal);
    prompts_.answers << false << false;
    page()->setDelAllBadPixelBtnSlot();
    page()->setDelAllBadColBtnSlot();
    EXPECT_EQ(prompts_.texts(Kind::Question),
              (QStringList{"Are you sure you want to delete all bad point markers?",
                           "Are you sure you want to delete all bad column markers?"}));
    EXPECT_EQ(prompts_.last(Kind::Question).title, "Tip");
    EXPECT_EQ(pixels.count() + cols.count(), 0);
    EXPECT_EQ(table(L::Pixels)->rowCount(), 1);
    EXPECT_EQ(table(L::Cols)->rowCount(), 1);
}

TEST_F(DpcPage, PressingTheHighlightedRowAgainSendsNothing)
{
    openPage();
    for (int x : {1, 2, 3}) page()->setAddBadPixelSlot(x, x);
    QSignalSpy pressed(page(), &QDPCWidget::sendHighlightTableBadPixelSignal);
    page()->onBadPixelCellClicked(2, 1);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 2);
    page()->setHighlightBadPixelSlot(2);  // the window's answer
    page()->onBadPixelCellClicked(2, 0);
    EXPECT_EQ(pressed.count(), 1);
    page()->onBadPixelCellClicked(0, 1);
    EXPECT_EQ(pressed.count(), 2);
    // The window selecting no marker clears the table's selection.
    page()->setHighlightBadPixelSlot(-1);
    EXPECT_TRUE(table(L::Pixels)->selectedItems().isEmpty());
    EXPECT_EQ(page()->highlighted(L::Pixels), -1);
}

TEST_F(DpcPage, TablesAndButtonsAsTheFormHasThem)
{
    openPage();
    page()->setAddBadPixelSlot(17, 240);
    for (L::Kind kind : {L::Pixels, L::Cols}) {
        QTableWidget* t = table(kind);
        EXPECT_EQ(t->objectName(), "DPCTableWidget");
        EXPECT_EQ(t->columnCount(), 3);
        EXPECT_EQ(t->horizontalHeader()->objectName(), "HeaderViewStyle1");
        EXPECT_EQ(t->columnWidth(0), 72);
        EXPECT_EQ(t->columnWidth(2), 32);
        EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(t->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_FALSE(t->verticalHeader()->isVisible());
    }
    EXPECT_EQ(table(L::Pixels)->item(0, 1)->text(), "17,240");
    EXPECT_EQ(page()->deleteButton(L::Pixels, 0)->objectName(), "delBtnStyle");
    EXPECT_EQ(page()->setButton()->objectName(), "IconTextHBtn");
    EXPECT_EQ(page()->saveButton()->objectName(), "BtnStyle1");
    EXPECT_EQ(page()->setButton()->height(), 32);

    QEvent change(QEvent::LanguageChange);
    imagepages::TaggingTranslator tagging;
    QApplication::installTranslator(&tagging);
    QApplication::sendEvent(page(), &change);
    QApplication::removeTranslator(&tagging);
    auto header = [this](L::Kind kind, int section) {
        return table(kind)->horizontalHeaderItem(section)->text();
    };
    EXPECT_EQ(header(L::Pixels, 0), "QDPCWidget|Number");
    EXPECT_EQ(header(L::Pixels, 1), "QDPCWidget|BadPixelCoordinate");
    EXPECT_EQ(header(L::Cols, 1), "QDPCWidget|BadPixelColCoordinate");
    EXPECT_EQ(page()->setButton()->text(), "QDPCWidget|Set");
    EXPECT_EQ(page()->saveButton()->text(), "QDPCWidget|Save");
    EXPECT_EQ(page()->windowTitle(), "QDPCWidget|QDPCWidget");
}

}  // namespace
