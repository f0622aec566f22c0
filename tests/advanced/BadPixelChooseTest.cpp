// The bad-pixel editor wired as the advanced page wires it: its requests to
// a real device-command worker on its own thread, over the simulated
// camera's manual clock, with its own preview worker. Loading into tables
// with a title row and markers over the live picture, the add, duplicate,
// adjacent and delete rules through the picture's menu and the tables'
// buttons, Set (with its limits) and Save read back after a reconnect,
// markers and rows selecting each other, its frames stopping alone when it
// hides, and its texts. Failed reads keep the tables; the refusal table's
// rows of the editor's writes keep the marks the camera did not take.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BadPixelTestSupport.h"
#include "CorrectionTestSupport.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "MarkerWidthGuard.h"
#include "RefusalNotice.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "simcam.h"
#include "advanced/QBadPixelChoose.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "calibration/ImageCorrectRelays.h"
#include "video/BadPixelColItem.h"
#include "video/BadPixelItem.h"
#include "video/QVideoPlay.h"

using namespace badpixeltest;
using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using L = BadPixelLists;
using C = QBadPixelChoose;

constexpr int kFrameW = 640;
constexpr int kFrameH = 512;

const QString kPixelSet = "The bad pixel is set";
const QString kColSet = "The bad column is set";
const QString kAdjacent = "There are adjacent bad columns";

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// The camera's working lists, read with the facade, as table texts.
QStringList facadePixels()
{
    QVector<int> rows(256), cols(256);
    int count = -1;
    if (!sdk().GetBadPixels(rows.data(), cols.data(), 256, &count)) return {"read failed"};
    QStringList out;
    for (int i = 0; i < count; ++i) out << L::pixelText(cols[i], rows[i]);
    return out;
}

QStringList facadeCols()
{
    QVector<int> cols(1024);
    int count = -1;
    if (!sdk().GetBadPixelCols(cols.data(), 1024, &count)) return {"read failed"};
    QStringList out;
    for (int i = 0; i < count; ++i) out << L::colText(cols[i]);
    return out;
}

// Puts the simulated camera's factory lists back into its working lists.
bool factoryLists()
{
    const int rows[] = {281, 25, 496, 204}, cols[] = {32, 396, 288, 614}, col = 256;
    return sdk().SetBadPixels(rows, cols, 4) && sdk().SetBadPixelCols(&col, 1);
}

class BadPixelChoose : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerQueuedTypes(); }
    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, kFrameW, kFrameH), 1);
        editor_ = std::make_unique<C>();
        // The advanced page's wiring to its worker.
        QDevCommExec* w = workers_.worker();
#define TO_WORKER(name, slot, params) \
    QObject::connect(editor_.get(), qOverload<CALIDRA_PARAMS params>(&C::name), w, &QDevCommExec::slot);
#define FROM_WORKER(name, slot, params) QObject::connect(w, &QDevCommExec::name, editor_.get(), &C::slot);
        CALIDRA_DPC_REQUESTS(TO_WORKER)
        CALIDRA_DPC_ANSWERS(FROM_WORKER)
#undef FROM_WORKER
#undef TO_WORKER
        editor_->resize(900, 600);
    }
    void TearDown() override
    {
        editor_.reset();
        sdk().Close();
        SIMCAM_Reset();
    }

    QTableWidget* table(L::Kind kind) const { return kind == L::Pixels ? editor_->pixelTable() : editor_->colTable(); }

    int closes() const
    {
        int n = 0;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            n += c.kind == Kind::WaitStatus && c.dialog == editor_->busyDialog() && !c.shown;
        return n;
    }
    // Runs an action and waits until the editor closes its wait.
    bool runs(const std::function<void()>& action)
    {
        const int before = closes();
        action();
        return driveUntil([&] { return closes() > before; });
    }
    bool framesArrive()
    {
        const quint64 before = editor_->framesShown();
        return driveUntil([&] { return editor_->framesShown() > before + 1; }, 40, 200);
    }
    // Shown with a camera, lists loaded and the live picture up.
    bool openEditor()
    {
        editor_->show();
        return runs([&] { editor_->refreshData(); }) && framesArrive();
    }
    bool openConnected() { return simcamera::openFirst() && openEditor(); }

    // The picture's menu at a scene point, as the user uses it: false when
    // no menu opened there.
    bool menuAt(QPointF scenePos, C::MenuAction action)
    {
        QTest::mousePress(editor_->graphicsView()->viewport(), Qt::RightButton, {},
                          editor_->graphicsView()->mapFromScene(scenePos));
        QTest::mouseRelease(editor_->graphicsView()->viewport(), Qt::RightButton, {},
                            editor_->graphicsView()->mapFromScene(scenePos));
        if (!editor_->contextMenu()->isVisible()) return false;
        editor_->contextMenu()->hide();
        editor_->menuAction(action)->trigger();
        return true;
    }
    QStringList notices() const { return prompts_.texts(Kind::Notice); }

    // Rows, numbers and markers agree entry for entry; the column bands
    // span the picture.
    void expectRowsMatchMarkers(const char* step)
    {
        SCOPED_TRACE(step);
        QStringList pixels, cols;
        for (int i = 0; editor_->badPixelItem(i); ++i) {
            const QPointF p = editor_->badPixelItem(i)->pos();
            pixels << L::pixelText(int(p.x()), int(p.y()));
            EXPECT_EQ(editor_->badPixelItem(i)->scene(), editor_->graphicsScene());
        }
        for (int i = 0; editor_->badColItem(i); ++i) {
            cols << L::colText(int(editor_->badColItem(i)->pos().x()));
            EXPECT_EQ(editor_->badColItem(i)->rect().height(), editor_->frameSize().height());
        }
        EXPECT_EQ(column(table(L::Pixels), 1, 1), pixels);
        EXPECT_EQ(column(table(L::Cols), 1, 1), cols);
        EXPECT_EQ(column(table(L::Pixels), 0, 1), numbers(pixels.size()));
        EXPECT_EQ(column(table(L::Cols), 0, 1), numbers(cols.size()));
        int markers = 0;
        for (QGraphicsItem* item : editor_->graphicsScene()->items())
            markers += item->type() == QGraphicsRectItem::Type;
        EXPECT_EQ(markers, pixels.size() + cols.size()) << "no marker left behind";
    }

    MarkerWidthGuard widths_;
    FakeUiPrompts prompts_;
    WorkerThread workers_;
    std::unique_ptr<C> editor_;
};

TEST_F(BadPixelChoose, RefreshLoadsBothListsBelowTitleRowsWithMarkersOverTheLivePicture)
{
    ASSERT_TRUE(openConnected());
    EXPECT_EQ(column(table(L::Pixels), 1, 1), kFactoryPixels);
    EXPECT_EQ(column(table(L::Cols), 1, 1), kFactoryCols);
    for (L::Kind kind : {L::Pixels, L::Cols}) {
        EXPECT_EQ(table(kind)->item(0, 0)->text(), "Number");
        EXPECT_NE(editor_->rowButton(kind, 0), nullptr) << "the title row's delete-all";
    }
    ASSERT_NE(editor_->pixmapItem(), nullptr);
    EXPECT_EQ(editor_->pixmapItem()->pixmap().size(), QSize(kFrameW, kFrameH));
    EXPECT_EQ(editor_->graphicsScene()->sceneRect(), QRectF(0, 0, kFrameW, kFrameH));
    expectRowsMatchMarkers("loaded");
    EXPECT_TRUE(notices().isEmpty()) << notices().join('|').toStdString();
    EXPECT_EQ(simValue("sinks"), 1);

    // Reading again replaces the marks, it does not add to them.
    ASSERT_TRUE(runs([&] { editor_->refreshData(); }));
    expectRowsMatchMarkers("read again");
    EXPECT_EQ(simValue("sinks"), 1) << "a repeated start keeps one sink";
}

TEST_F(BadPixelChoose, ReadsAreClampedAndFailedReadsKeepTheTables)
{
    ASSERT_TRUE(openConnected());
    struct Case {
        int nNum;
        int size;
        int rows;
        QStringList messages;
    };
    // Pixel reads as the worker answers them; the column read follows.
    const Case cases[] = {{300, 256, 256, {kPixelsFailed}},
                          {256, 256, 256, {}},
                          {-1, 256, 256, {kPixelsFailed}},  // no count: the table stays
                          {0, 256, 0, {}}};
    QSignalSpy colReads(editor_.get(), &C::sendGetALLBadColsSignal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nNum);
        prompts_.clear();
        colReads.clear();
        QVector<int> rows(c.size), cols(c.size);
        for (int i = 0; i < c.size; ++i) {
            rows[i] = i % kFrameH;
            cols[i] = i;
        }
        // The column read that follows is answered before the next case.
        ASSERT_TRUE(runs([&] { editor_->getAllBadPixelsRetSlot(true, c.nNum, rows, cols); }));
        EXPECT_EQ(table(L::Pixels)->rowCount(), c.rows + 1);
        EXPECT_EQ(notices(), c.messages);
        EXPECT_EQ(colReads.count(), c.nNum >= 0 ? 1 : 0);
        expectRowsMatchMarkers("pixels read");
    }
    // A column count beyond what arrived keeps what came.
    prompts_.clear();
    editor_->getAllBadColsRetSlot(true, 5, {10, 20, 30});
    EXPECT_EQ(column(table(L::Cols), 1, 1), (QStringList{"10", "20", "30"}));
    EXPECT_EQ(notices(), QStringList{kColsFailed});
    expectRowsMatchMarkers("columns read");

    // A camera read that fails through the worker is told with its code and
    // reason; the table it was for keeps the camera's list and the user's
    // new mark, it does not turn empty as if the camera held nothing. (A
    // pixel read that went through replaced its table, as every read does.)
    struct Failure {
        const char* call;
        int code;
        const char* what;
        QStringList pixels;
    } const failures[] = {
        {"GetBadPixels", USBSDK_ERR_TIMEOUT, "The bad pixels could not be read", kFactoryPixels + QStringList{"40,50"}},
        {"GetBadPixelCols", USBSDK_ERR_DISCONNECTED, "The bad columns could not be read", kFactoryPixels}};
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.call);
        ASSERT_TRUE(runs([&] { editor_->refreshData(); }));
        ASSERT_TRUE(menuAt({40.5, 50.5}, C::kAddBP));
        ASSERT_TRUE(menuAt({600.5, 10.5}, C::kAddBPCol));
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(f.call, 1, f.code), 1);
        ASSERT_TRUE(runs([&] { editor_->refreshData(); }));
        EXPECT_TRUE(refusalnotice::toldOnce(prompts_, f.what, f.code));
        EXPECT_EQ(column(table(L::Pixels), 1, 1), f.pixels);
        EXPECT_EQ(column(table(L::Cols), 1, 1), kFactoryCols + QStringList{"600"});
        expectRowsMatchMarkers("after the failed read");
        // Read again, the camera's lists replace the marks never sent.
        prompts_.clear();
        ASSERT_TRUE(runs([&] { editor_->refreshData(); }));
        EXPECT_TRUE(notices().isEmpty()) << notices().join('|').toStdString();
        EXPECT_EQ(column(table(L::Pixels), 1, 1), kFactoryPixels);
        EXPECT_EQ(column(table(L::Cols), 1, 1), kFactoryCols);
    }
}

TEST_F(BadPixelChoose, TheMenuAddsMarksAndRefusesDuplicatesAndNeighbours)
{
    ASSERT_TRUE(openConnected());
    struct Step {
        QPointF at;
        C::MenuAction action;
        QString refusal;  // empty: added
    };
    // Clicks at pixel centres: a view pixel is about a frame pixel here.
    const Step steps[] = {
        {{3.5, 9.5}, C::kAddBP, {}},
        {{3.5, 9.5}, C::kAddBP, kPixelSet},      // the same pixel
        {{4.5, 9.5}, C::kAddBP, {}},             // the pixel beside it is another one
        {{100.5, 40.5}, C::kAddBPCol, {}},       // column 100
        {{100.5, 300.5}, C::kAddBPCol, kColSet}, // the same column
        {{101.5, 5.5}, C::kAddBPCol, kAdjacent}, // beside it, right
        {{99.5, 5.5}, C::kAddBPCol, kAdjacent},  // beside it, left
        {{102.5, 5.5}, C::kAddBPCol, {}},        // two away
        {{257.5, 5.5}, C::kAddBPCol, kAdjacent}, // beside the factory column
        {{639.5, 511.5}, C::kAddBP, {}},         // the last pixel
    };
    QStringList pixels = kFactoryPixels, cols = kFactoryCols;
    for (const Step& s : steps) {
        SCOPED_TRACE(QString("%1,%2").arg(s.at.x()).arg(s.at.y()).toStdString());
        prompts_.clear();
        ASSERT_TRUE(menuAt(s.at, s.action));
        EXPECT_EQ(notices(), s.refusal.isEmpty() ? QStringList{} : QStringList{s.refusal});
        if (s.refusal.isEmpty()) {
            if (s.action == C::kAddBP)
                pixels << L::pixelText(int(s.at.x()), int(s.at.y()));
            else
                cols << L::colText(int(s.at.x()));
        }
        EXPECT_EQ(column(table(L::Pixels), 1, 1), pixels);
        EXPECT_EQ(column(table(L::Cols), 1, 1), cols);
    }
    expectRowsMatchMarkers("after the adds");
    EXPECT_EQ(table(L::Pixels)->item(5, 0)->text(), "5") << "the n+1th pixel in row n+1";

    // The point is truncated toward zero, not rounded.
    editor_->setMenuScenePos({7.7, 9.9});
    editor_->menuAction(C::kAddBP)->trigger();
    EXPECT_EQ(column(table(L::Pixels), 1, 1).last(), "7,9");

    // Beside the picture no menu opens.
    EXPECT_FALSE(menuAt({-20, 100}, C::kAddBP));
    EXPECT_FALSE(menuAt({kFrameW + 20, 100}, C::kAddBP));
}

TEST_F(BadPixelChoose, DeletesRemoveTheirEntryAndRenumberTheRest)
{
    ASSERT_TRUE(openConnected());
    ASSERT_TRUE(menuAt({500, 30}, C::kAddBPCol));

    // A right click on a marker selects it; the menu deletes it.
    ASSERT_TRUE(menuAt({396, 25}, C::kDeleteBP));
    EXPECT_EQ(column(table(L::Pixels), 1, 1), (QStringList{"32,281", "288,496", "614,204"}));
    ASSERT_TRUE(menuAt({256, 400}, C::kDeleteBPCol));
    EXPECT_EQ(column(table(L::Cols), 1, 1), QStringList{"500"});
    expectRowsMatchMarkers("menu deletes");
    // Nothing selected there: the menu's delete changes nothing.
    EXPECT_TRUE(menuAt({5, 5}, C::kDeleteBP));
    EXPECT_FALSE(editor_->menuAction(C::kDeleteBP)->isEnabled());
    EXPECT_EQ(table(L::Pixels)->rowCount(), 4);

    // A row's button deletes its own row, whichever row is current.
    table(L::Pixels)->selectRow(1);
    editor_->rowButton(L::Pixels, 2)->click();
    EXPECT_EQ(column(table(L::Pixels), 1, 1), (QStringList{"32,281", "614,204"}));
    editor_->rowButton(L::Pixels, 2)->click();  // the last row
    EXPECT_EQ(column(table(L::Pixels), 1, 1), QStringList{"32,281"});
    editor_->rowButton(L::Cols, 1)->click();
    EXPECT_TRUE(column(table(L::Cols), 1, 1).isEmpty());
    expectRowsMatchMarkers("row buttons");

    // Delete-all asks first; a refusal keeps everything.
    struct Case {
        std::function<void()> act;
        bool answer;
        int pixelRows;
    };
    const Case cases[] = {
        {[&] { editor_->rowButton(L::Pixels, 0)->click(); }, false, 1},
        {[&] { ASSERT_TRUE(menuAt({32, 281}, C::kDeleteAllBP)); }, false, 1},
        {[&] { ASSERT_TRUE(menuAt({32, 281}, C::kDeleteAllBP)); }, true, 0},
        {[&] { editor_->rowButton(L::Pixels, 0)->click(); }, true, 0},  // empty: asks, changes nothing
    };
    for (const Case& c : cases) {
        prompts_.clear();
        prompts_.answers.enqueue(c.answer);
        c.act();
        EXPECT_EQ(prompts_.count(Kind::Question), 1);
        EXPECT_EQ(prompts_.last(Kind::Question).text, "Are you sure you want to delete all bad point markers?");
        EXPECT_EQ(table(L::Pixels)->rowCount(), c.pixelRows + 1);
    }
    EXPECT_EQ(table(L::Pixels)->item(0, 0)->text(), "Number") << "the title row stays";
    expectRowsMatchMarkers("deleted all");
}

TEST_F(BadPixelChoose, SetAndSaveKeepTheListsOverAReconnect)
{
    ASSERT_TRUE(openConnected());
    prompts_.answers << true << true;
    editor_->onTableAllBPDelBtnClicked();
    editor_->onTableAllDelColBtnClicked();
    ASSERT_TRUE(menuAt({11.5, 22.5}, C::kAddBP));
    ASSERT_TRUE(menuAt({33.5, 44.5}, C::kAddBP));
    ASSERT_TRUE(menuAt({100.5, 9.5}, C::kAddBPCol));
    ASSERT_TRUE(menuAt({300.5, 9.5}, C::kAddBPCol));
    // Marks the camera was not sent show so, until a Set takes them.
    auto unsentRows = [&](L::Kind kind) {
        int n = 0;
        for (int row = 1; row < table(kind)->rowCount(); ++row)
            n += !table(kind)->item(row, 1)->toolTip().isEmpty() && table(kind)->item(row, 1)->font().italic();
        return n;
    };
    EXPECT_EQ(unsentRows(L::Pixels), 2);
    EXPECT_EQ(unsentRows(L::Cols), 2);
    ASSERT_TRUE(runs([&] { editor_->setButton()->click(); }));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
    EXPECT_EQ(unsentRows(L::Pixels), 0);
    EXPECT_EQ(unsentRows(L::Cols), 0);
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
    EXPECT_EQ(cameraPixels(), (QStringList{"11,22", "33,44"}));
    EXPECT_EQ(cameraCols(), (QStringList{"100", "300"}));
    ASSERT_TRUE(runs([&] { editor_->saveButton()->click(); }));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");

    sdk().Close();
    ASSERT_TRUE(simcamera::openFirst());
    ASSERT_TRUE(runs([&] { editor_->refreshData(); }));
    EXPECT_EQ(column(table(L::Pixels), 1, 1), (QStringList{"11,22", "33,44"}));
    EXPECT_EQ(column(table(L::Cols), 1, 1), (QStringList{"100", "300"}));
    expectRowsMatchMarkers("after the reconnect");
}

TEST_F(BadPixelChoose, SetWritesTheFirst256PixelsAndNoColumnBeyond256)
{
    ASSERT_TRUE(openConnected());
    QVector<int> rows, cols;
    QStringList first256;
    for (int i = 0; i < 300; ++i) {
        rows << 100 + i % 7;
        cols << i;
        if (i < 256) first256 << L::pixelText(i, 100 + i % 7);
    }
    // The column read that follows is answered before the columns below.
    ASSERT_TRUE(runs([&] { editor_->getAllBadPixelsRetSlot(true, 300, rows, cols); }));
    // 257 columns, none beside another, as a camera could hold them.
    QVector<int> many;
    for (int i = 0; i < 257; ++i) many << 2 * i;
    editor_->getAllBadColsRetSlot(true, 257, many);
    ASSERT_EQ(table(L::Cols)->rowCount(), 258);
    prompts_.clear();

    ASSERT_TRUE(runs([&] { editor_->setButton()->click(); }));
    EXPECT_EQ(cameraPixels(), first256) << "the first 256 in table order";
    EXPECT_EQ(cameraCols(), kFactoryCols) << "no column written: the camera keeps its list";
    EXPECT_EQ(notices(), (QStringList{kTooManyPixels, kTooManyCols}));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate failed");
    EXPECT_EQ(table(L::Pixels)->rowCount(), 301) << "the rest stay in the table";

    // One column fewer is written whole.
    editor_->rowButton(L::Cols, 257)->click();
    ASSERT_TRUE(runs([&] { editor_->setButton()->click(); }));
    EXPECT_EQ(cameraCols().size(), 256);
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
}

// The refusal table's rows of the editor, each write the camera refuses
// after the user marked a pixel and a column: what failed with the code and
// its reason, the tables showing what the camera holds with the marks it
// did not take kept below, unsent, on the picture too, and a Save sending
// them without marking them again.
struct EditorWriteRow {
    std::string site;
    const char* function;
    std::vector<int> codes;
    bool save;  // the Save button; else Set
    const char* failure;
    const char* took;  // a last line: what the camera took, or null
    bool pixelTaken;   // the camera holds the new pixel after the refusal
    bool colTaken;     // and the new column
};

void PrintTo(const EditorWriteRow& row, std::ostream* os)
{
    *os << row.site;
}

class EditorWriteRefusal : public BadPixelChoose, public ::testing::WithParamInterface<EditorWriteRow> {
protected:
    // Rows of entries the camera holds have no tip; the rest are unsent.
    void expectUnsentFrom(L::Kind kind, int held)
    {
        const QStringList shown = column(table(kind), 1, 1);
        for (int i = 0; i < shown.size(); ++i) {
            const QString tip = table(kind)->item(i + 1, 1)->toolTip();
            EXPECT_EQ(tip.isEmpty(), i < held) << shown[i].toStdString() << " tip \"" << tip.toStdString() << "\"";
            EXPECT_EQ(table(kind)->item(i + 1, 1)->font().italic(), i >= held) << shown[i].toStdString();
        }
    }
};

TEST_P(EditorWriteRefusal, IsToldOnceAndTheMarksTheCameraDidNotTakeStayUnsent)
{
    const EditorWriteRow& row = GetParam();
    ASSERT_TRUE(openConnected());
    for (int code : row.codes) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(factoryLists());
        ASSERT_TRUE(runs([&] { editor_->refreshData(); }));
        ASSERT_EQ(column(table(L::Pixels), 1, 1), kFactoryPixels);
        ASSERT_TRUE(menuAt({40.5, 50.5}, C::kAddBP));
        ASSERT_TRUE(menuAt({600.5, 10.5}, C::kAddBPCol));
        expectUnsentFrom(L::Pixels, kFactoryPixels.size());
        expectUnsentFrom(L::Cols, kFactoryCols.size());
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(row.function, 1, code), 1);
        const bool readBack = std::string(row.function) != "SaveBadPixel";
        const int before = closes();
        (row.save ? editor_->saveButton() : editor_->setButton())->click();
        // The write's wait, then the read-back's where there is one.
        ASSERT_TRUE(driveUntil([&] { return closes() >= before + (readBack ? 2 : 1); }))
            << closes() - before << " " << notices().join('|').toStdString();

        EXPECT_TRUE(refusalnotice::toldOnce(prompts_, row.failure, code));
        if (row.took) {
            const QString told = prompts_.last(Kind::Notice).text;
            EXPECT_TRUE(told.endsWith(QString("\n") + row.took)) << told.toStdString();
        }
        const QStringList pixels = kFactoryPixels + (row.pixelTaken ? QStringList{"40,50"} : QStringList{});
        const QStringList cols = kFactoryCols + (row.colTaken ? QStringList{"600"} : QStringList{});
        EXPECT_EQ(facadePixels(), pixels);
        EXPECT_EQ(facadeCols(), cols);
        // What the camera holds, then the marks it lacks: nothing the user
        // marked is gone.
        EXPECT_EQ(column(table(L::Pixels), 1, 1), kFactoryPixels + QStringList{"40,50"});
        EXPECT_EQ(column(table(L::Cols), 1, 1), kFactoryCols + QStringList{"600"});
        expectUnsentFrom(L::Pixels, pixels.size());
        expectUnsentFrom(L::Cols, cols.size());
        expectRowsMatchMarkers("after the refusal");

        // Still answering: Save sends what the camera lacks and stores it all.
        prompts_.clear();
        ASSERT_TRUE(runs([&] { editor_->saveButton()->click(); }));
        EXPECT_TRUE(notices().isEmpty()) << notices().join('|').toStdString();
        EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
        EXPECT_EQ(facadePixels(), kFactoryPixels + QStringList{"40,50"});
        EXPECT_EQ(facadeCols(), kFactoryCols + QStringList{"600"});
        expectUnsentFrom(L::Pixels, kFactoryPixels.size() + 1);
        expectUnsentFrom(L::Cols, kFactoryCols.size() + 1);
    }
}

const EditorWriteRow kEditorWriteRows[] = {
    {"SetBadPixels__setAllBadPixelsSlot__ImageCorrectRelays__QAdvancedSetting", "SetBadPixels",
     {USBSDK_ERR_DISCONNECTED, USBSDK_ERR_BUSY}, false, "Failed to set Bad Pixels", nullptr, false, false},
    {"SetBadPixelCols__setAllBadColsSlot__ImageCorrectRelays__QAdvancedSetting", "SetBadPixelCols",
     {USBSDK_ERR_TIMEOUT, USBSDK_ERR_SLEEPING}, true, "Failed to set Bad Columns",
     "The camera took the new bad pixels and kept its bad columns.", true, false},
    {"SaveBadPixel__setSaveAllBPSlot__ImageCorrectRelays__QAdvancedSetting", "SaveBadPixel",
     {USBSDK_ERR_SLEEPING, USBSDK_ERR_DISCONNECTED}, true, "Failed to save Bad Pixels", nullptr, true, true},
};

INSTANTIATE_TEST_SUITE_P(DoorRows, EditorWriteRefusal, ::testing::ValuesIn(kEditorWriteRows),
                         doorrow::name<EditorWriteRow>);

// A write refused because the camera went (unplugged while it was asked):
// told as a disconnect, and with nothing to read back the tables keep the
// user's marks, which a Set sends once the camera is back.
TEST_F(BadPixelChoose, AWriteRefusedByACameraThatWentKeepsTheMarks)
{
    ASSERT_TRUE(openConnected());
    ASSERT_TRUE(menuAt({40.5, 50.5}, C::kAddBP));
    ASSERT_TRUE(menuAt({600.5, 10.5}, C::kAddBPCol));
    prompts_.clear();
    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    // The worker's call and its answer, as they meet a camera that is gone.
    const int row = 1, col = 1;
    ASSERT_FALSE(sdk().SetBadPixels(&row, &col, 1));
    QSignalSpy reads(editor_.get(), &C::sendGetALLBadPixelsSignal);
    editor_->setAllBadPixelsRetSlot(false);
    EXPECT_TRUE(refusalnotice::toldOnce(prompts_, "Failed to set Bad Pixels", USBSDK_ERR_DISCONNECTED));
    EXPECT_EQ(reads.count(), 0);
    EXPECT_EQ(column(table(L::Pixels), 1, 1), kFactoryPixels + QStringList{"40,50"});
    EXPECT_EQ(column(table(L::Cols), 1, 1), kFactoryCols + QStringList{"600"});
    expectRowsMatchMarkers("camera gone");

    ASSERT_EQ(SIMCAM_Replug(0), 1);
    sdk().Close();
    ASSERT_TRUE(simcamera::openFirst());
    prompts_.clear();
    ASSERT_TRUE(runs([&] { editor_->setButton()->click(); }));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
    EXPECT_EQ(facadePixels(), kFactoryPixels + QStringList{"40,50"});
    EXPECT_EQ(facadeCols(), kFactoryCols + QStringList{"600"});
}

TEST_F(BadPixelChoose, MarkersAndRowsSelectEachOther)
{
    ASSERT_TRUE(openConnected());
    // A marker selected on the picture selects its row.
    ASSERT_TRUE(menuAt({288, 496}, C::kImageSize));
    EXPECT_TRUE(editor_->badPixelItem(2)->isSelected());
    EXPECT_EQ(table(L::Pixels)->currentRow(), 3);
    EXPECT_TRUE(table(L::Pixels)->item(3, 1)->isSelected());
    editor_->badColItem(0)->setSelected(true);
    EXPECT_EQ(table(L::Cols)->currentRow(), 1);

    // A pressed row selects its marker and lets the one before go; the
    // title row selects nothing.
    editor_->onBadPixelCellClicked(1, 1);
    EXPECT_TRUE(editor_->badPixelItem(0)->isSelected());
    EXPECT_FALSE(editor_->badPixelItem(2)->isSelected());
    EXPECT_EQ(table(L::Pixels)->currentRow(), 1);
    editor_->onBadPixelCellClicked(0, 1);
    EXPECT_TRUE(editor_->badPixelItem(0)->isSelected());

    // A left click beside every marker clears the rows.
    QGraphicsView* view = editor_->graphicsView();
    const QPoint empty = view->mapFromScene(QPointF(150, 150));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_TRUE(table(L::Pixels)->selectedItems().isEmpty());
    EXPECT_TRUE(table(L::Cols)->selectedItems().isEmpty());
    EXPECT_FALSE(editor_->badPixelItem(0)->isSelected());
}

TEST_F(BadPixelChoose, TheWheelZoomsWithinItsRangeAndNarrowsTheMarkers)
{
    ASSERT_TRUE(openConnected());
    QGraphicsView* view = editor_->graphicsView();
    const QPoint at = view->mapFromScene(QPointF(320, 256));
    auto wheel = [&](int delta) {
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    };
    wheel(120);
    EXPECT_DOUBLE_EQ(editor_->zoomFactor(), 1.1);
    EXPECT_EQ(BadPixelItem::lineWidth(), 4);
    EXPECT_EQ(BadPixelColItem::lineWidth(), 4);
    for (int i = 0; i < 60; ++i) wheel(120);
    EXPECT_GE(editor_->zoomFactor(), 30.0);
    EXPECT_LT(editor_->zoomFactor(), 33.0) << "one step past 30 at most";
    EXPECT_EQ(BadPixelItem::lineWidth(), 0);
    for (int i = 0; i < 80; ++i) wheel(-120);
    EXPECT_LE(editor_->zoomFactor(), 0.3);
    EXPECT_GT(editor_->zoomFactor(), 0.26);
    ASSERT_TRUE(menuAt({20, 20}, C::kImageSize));
    EXPECT_DOUBLE_EQ(editor_->zoomFactor(), 1.0);
}

TEST_F(BadPixelChoose, HidingStopsOnlyTheEditorsFramesAndTheLivePageStreamsOn)
{
    // The live page's worker, playing beside the editor.
    QThread liveThread;
    auto* live = new QVideoPlay;
    live->moveToThread(&liveThread);
    QObject::connect(&liveThread, &QThread::finished, live, &QObject::deleteLater);
    liveThread.start();
    std::atomic<int> liveFrames{0};
    QObject::connect(
        live, &QVideoPlay::sendYUVSignals, live, [&](const FramePtr&, int, int) { ++liveFrames; },
        Qt::DirectConnection);
    QWidget target;
    ASSERT_TRUE(simcamera::openFirst());
    QMetaObject::invokeMethod(live, [&] { live->setVideoPlaySlots(&target, false); });
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 1; }));

    ASSERT_TRUE(openEditor());
    EXPECT_EQ(simValue("sinks"), 2);
    editor_->hide();
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 1; }));
    QApplication::processEvents();
    const quint64 shown = editor_->framesShown();
    const int before = liveFrames;
    EXPECT_TRUE(driveUntil([&] { return liveFrames > before + 2; }, 40, 200)) << "the live page streams on";
    EXPECT_EQ(editor_->framesShown(), shown);
    EXPECT_TRUE(USBSDK_Connect());

    // Showing it again takes the preview up again; destroying it gives the
    // sink back too.
    editor_->show();
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 2; }));
    EXPECT_TRUE(framesArrive());
    editor_.reset();
    EXPECT_EQ(simValue("sinks"), 1);
    const int later = liveFrames;
    EXPECT_TRUE(driveUntil([&] { return liveFrames > later + 2; }, 40, 200));

    liveThread.quit();
    liveThread.wait();
    editor_ = std::make_unique<C>();
}

TEST_F(BadPixelChoose, WithoutACameraNothingIsSentAndRefreshDropsTheMarks)
{
    ASSERT_TRUE(openConnected());
    sdk().Close();
    QSignalSpy sets(editor_.get(), &C::sendSetAllBadPixelsSignal);
    QSignalSpy saves(editor_.get(), &C::sendSaveAllBPSignal);
    prompts_.clear();
    editor_->setButton()->click();
    editor_->saveButton()->click();
    EXPECT_EQ(sets.count() + saves.count(), 0);
    EXPECT_EQ(notices(), (QStringList{kNotConnected, kNotConnected}));

    editor_->refreshData();
    EXPECT_EQ(table(L::Pixels)->rowCount(), 1);
    EXPECT_EQ(table(L::Cols)->rowCount(), 1);
    EXPECT_EQ(editor_->pixmapItem(), nullptr);
    expectRowsMatchMarkers("no camera");

    prompts_.clear();
    editor_->hide();
    editor_->show();
    EXPECT_EQ(notices(), QStringList{kNotConnected});
}

TEST_F(BadPixelChoose, ThePictureIsTurnedBackByTheCamerasFlipAndOddFramesAreIgnored)
{
    ASSERT_TRUE(simcamera::openFirst());
    // 64 x 32, bright in its top-left quarter only.
    constexpr int w = 64, h = 32;
    auto made = std::make_shared<LiveFrame>();
    made->width = w;
    made->height = h;
    made->yuv.resize(size_t(w) * h * 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = made->yuv.data() + (size_t(y) * w + x) * 2;
            p[0] = 128;  // U or V
            p[1] = x < w / 2 && y < h / 2 ? 235 : 16;
        }
    const FramePtr frame = made;
    struct Case {
        int flip;
        QPoint bright;
    } const cases[] = {{0, {0, 0}}, {1, {0, h - 1}}, {2, {w - 1, 0}}, {3, {w - 1, h - 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip);
        ASSERT_TRUE(sdk().SetImageFlipMode(c.flip));
        editor_->setShowImage(frame, w, h);
        const QImage shown = editor_->pixmapItem()->pixmap().toImage();
        EXPECT_GT(qGray(shown.pixel(c.bright)), 200);
        EXPECT_LT(qGray(shown.pixel(w - 1 - c.bright.x(), h - 1 - c.bright.y())), 50);
    }
    // A size that is not the frame's, or no frame, changes nothing.
    const quint64 shown = editor_->framesShown();
    editor_->setShowImage(frame, w, h + 2);
    editor_->setShowImage(nullptr, w, h);
    EXPECT_EQ(editor_->framesShown(), shown);
    EXPECT_EQ(editor_->frameSize(), QSize(w, h));
}

TEST_F(BadPixelChoose, TextsComeFromTheEditorsCatalogueContext)
{
    imagepages::TaggingTranslator tagging;
    QCoreApplication::installTranslator(&tagging);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(editor_.get(), &change);
    EXPECT_EQ(editor_->pixelTable()->item(0, 0)->text(), "QBadPixelChoose|Number");
    EXPECT_EQ(editor_->pixelTable()->item(0, 1)->text(), "QBadPixelChoose|BadPixelCoordinate");
    EXPECT_EQ(editor_->colTable()->item(0, 1)->text(), "QBadPixelChoose|BadPixelColCoordinate");
    EXPECT_EQ(editor_->setButton()->text(), "QBadPixelChoose|Set");
    EXPECT_EQ(editor_->saveButton()->text(), "QBadPixelChoose|Save");
    QStringList actions;
    for (QAction* a : editor_->contextMenu()->actions()) actions << a->text();
    EXPECT_EQ(actions, (QStringList{"QBadPixelChoose|AddBP", "QBadPixelChoose|DeleteBP", "QBadPixelChoose|DeleteAllBP",
                                    "QBadPixelChoose|AddBPCol", "QBadPixelChoose|DeleteBPCol",
                                    "QBadPixelChoose|DeleteAllBPCol", "QBadPixelChoose|ImageSize"}));
    QCoreApplication::removeTranslator(&tagging);
}

}  // namespace
