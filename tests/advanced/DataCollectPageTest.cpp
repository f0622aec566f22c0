// The data collection page over the simulated camera, through a real
// device-command worker on its own thread: the texts of a sample's columns,
// paging of stores of 0, 25 and 26 entries, jumps that send nothing, start,
// stop and clear with their toasts, a failed read, the export fetch chain
// (its stop on a read that delivers nothing, a read failure in the middle),
// the .xlsx it writes (read back with python3's zipfile and opened in
// LibreOffice), the page destroyed while its export still writes, and the
// page following the camera's sampling (the table, the count and the export
// agreeing row for row, a look that fails, reads that wait for a look).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <ostream>

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <limits>
#include <memory>
#include <optional>

#include <unistd.h>

#include "CrashRow.h"
#include "WriterRow.h"
#include "CorrectionTestSupport.h"
#include "DoorRow.h"
#include "RefusalNotice.h"
#include "FakeUiPrompts.h"
#include "IoFaults.h"
#include "core/AppPaths.h"
#include "SimCamera.h"
#include "XlsxDump.h"
#include "XlsxWorkbook.h"
#include "camsdk.h"
#include "simcam.h"
#include "advanced/DataCollectColumns.h"
#include "advanced/DataCollectInput.h"
#include "advanced/ExcelExportTask.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QDataCollectWidget.h"
#include "core/MetaTypes.h"
#include "core/UnfinishedFiles.h"
#include "core/widgets/QCustomLineEdit.h"

using namespace correctiontest;
using namespace datacollect;

namespace {

using Kind = FakeUiPrompts::Kind;
using W = QDataCollectWidget;

constexpr uint kEpoch = 1704067200u;  // 2024-01-01 00:00:00 UTC

// Local time is UTC here, so times have one spelling everywhere.
void useUtc()
{
    qputenv("TZ", "UTC");
    tzset();
}

// The sheet's letter of a column of the table.
std::string sheetColumn(int column)
{
    return std::string(1, char('A' + column));
}

// One line of LibreOffice's CSV: fields split at commas outside quotes,
// quotes removed.
QStringList csvFields(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (const QChar ch : line) {
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted)
            fields.append(QString());
        else
            fields.last().append(ch);
    }
    return fields;
}

DataCollectEntry sample()
{
    DataCollectEntry e{};
    e.time = kEpoch + 3723;  // 01:02:03
    e.tecTemp = 25.304f;
    e.preHouseTemp = 25.806f;
    e.houseTemp = -1.5f;
    e.boardTemp = 30.0f;
    e.backTemp = 29.995f;
    e.driftTemp = 26.25f;
    e.spotTemp = 36.999f;
    e.spotGrey = 8191;
    e.spotX = 320;
    e.spotY = 256;
    e.meanBefore = 65535;
    e.meanAfter = 65532;
    e.meanDiff = -3;
    return e;
}

TEST(DataCollectColumns, TextsOfOneSample)
{
    useUtc();
    const char* const expected[ColumnCount] = {
        "",     "2024-01-01 01:02:03", "25.30", "25.81", "-1.50", "30.00", "30.00", "26.25", "37.00",
        "8191", "[320,256]",           "65535", "65532", "-3"};
    const DataCollectEntry e = sample();
    for (int column = 0; column < ColumnCount; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(cellText(e, column), QString(expected[column]));
    }
    EXPECT_STREQ(headerSource(IndexColumn), "Index");
    EXPECT_STREQ(headerSource(AvgDiffColumn), "Avg Diff");
}

TEST(DataCollectColumns, Paging)
{
    struct Case {
        uint total;
        int pages;
    };
    for (const Case& c :
         {Case{0, 1}, Case{1, 1}, Case{25, 1}, Case{26, 2}, Case{50, 2}, Case{51, 3}, Case{65535, 2622}}) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(pageCount(c.total), c.pages);
    }
    EXPECT_EQ(firstIndex(1), 0u);
    EXPECT_EQ(firstIndex(2), 25u);
    EXPECT_EQ(firstIndex(2622), 65525u);
}

TEST(DataCollectInput, TheFieldsTakeWholeNumbersInTheirRangeOnly)
{
    struct Case {
        const char* text;
        std::optional<int> interval;
        std::optional<int> pageOfThree;
    };
    const std::optional<int> none;
    const Case cases[] = {
        {"30", 30, none},
        {"1", 1, 1},
        {"3", 3, 3},
        {"86400", 86400, none},
        {"", none, none},
        {"0", none, none},
        {"-5", none, none},
        {"86401", none, none},
        {"abc", none, none},
        {"12abc", none, none},
        {" 45 ", 45, none},
        {"2 ", 2, 2},
        {"1e3", none, none},
        {"+5", none, none},
        {"4.0", none, none},
        {"99999999999", none, none},
        {"\xef\xbc\x93", none, none},  // a full-width 3, pasted from a CJK input method
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(intervalFromText(QString::fromUtf8(c.text)), c.interval);
        EXPECT_EQ(pageFromText(QString::fromUtf8(c.text), 3), c.pageOfThree);
    }
}

// The page wired to a worker as the advanced page wires it.
class DataCollectPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerQueuedTypes();
        useUtc();
    }

    void SetUp() override
    {
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_TRUE(simcamera::openFirst());
        ASSERT_EQ(USBSDK_SetClearDataCollect(), 1);
        // The page as the program holds it: on the advanced page, whose
        // worker and wiring are the program's own.
        advanced_ = std::make_unique<QAdvancedSetting>();
        page_ = advanced_->dataCollectWidget();
        // Its page up front, hidden until a test shows it.
        advanced_->setDataCollectWidgetShowSlot();
        page_->hide();
        advanced_->show();
        reads_ = std::make_unique<QSignalSpy>(page_, &W::sendGetCollectDataSignal);
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override
    {
        page_ = nullptr;
        advanced_.reset();
        DeviceSdkWrapper::getInstance().Close();
    }

    static void store(int n)
    {
        ASSERT_EQ(USBSDK_SetClearDataCollect(), 1);
        if (n > 0) {
            ASSERT_EQ(SIMCAM_AddDataCollectSamples(0, n), 1);
        }
    }
    // The camera's entry at a store index.
    static DataCollectEntry cameraEntry(uint index)
    {
        DataCollectEntry e{};
        USBSDK_NewRadiometryDataAutoCollectParam rec{};
        rec.startIndex = index;
        rec.count = 1;
        rec.entries = &e;
        EXPECT_EQ(USBSDK_GetNewDataCollect(&rec), 1);
        return e;
    }

    bool settled()
    {
        return waitFor([&] { return !page_->isRequestInFlight(); });
    }
    // Delivers the worker's answers as they come, for chains of thousands
    // of reads (waitFor sleeps between its looks); the limit only guards
    // against a hang.
    static bool pumpUntil(const std::function<bool()>& done)
    {
        QTimer wake;  // wakes the loop when nothing else does
        wake.start(50);
        QElapsedTimer limit;
        limit.start();
        while (!done()) {
            if (limit.hasExpired(120000)) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }
    bool exported()
    {
        return waitFor([&] { return !page_->isExportFetching() && !page_->exportTask(); });
    }
    void click(QPushButton* button)
    {
        button->click();
        ASSERT_TRUE(settled());
    }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = page_->dataTable()->item(row, column);
        return item ? item->text() : QString("<none>");
    }
    bool lastWaitShown() const { return prompts_.last(Kind::WaitStatus).shown; }
    // What a successful export of rows samples to path tells.
    static QString exportedText(int rows, const QString& path)
    {
        return QString("Exported %1 samples to %2").arg(rows).arg(QDir::toNativeSeparators(path));
    }
    // Exports to path through the picker.
    void exportTo(const QString& path)
    {
        prompts_.picks.enqueue(path);
        page_->exportButton()->click();
        ASSERT_TRUE(exported());
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<QAdvancedSetting> advanced_;
    W* page_ = nullptr;
    std::unique_ptr<QSignalSpy> reads_;
    QTemporaryDir dir_;
};

TEST_F(DataCollectPageTest, GetShowsTheFirstPageOfStoresOfEverySize)
{
    struct Case {
        int stored;
        int rows;
        const char* label;
        const char* lastIndex;
    };
    for (const Case& c : {Case{0, 0, "1/1", "<none>"}, Case{25, 25, "1/1", "25"}, Case{26, 25, "1/2", "25"}}) {
        SCOPED_TRACE(c.stored);
        store(c.stored);
        click(page_->getButton());
        EXPECT_EQ(page_->dataTable()->rowCount(), c.rows);
        EXPECT_EQ(page_->pageInfoLabel()->text(), c.label);
        EXPECT_EQ(cell(c.rows - 1, IndexColumn), c.lastIndex);
        EXPECT_EQ(page_->total(), uint(c.stored));
        EXPECT_FALSE(lastWaitShown());
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    }
    // The rows show the camera's entries.
    const DataCollectEntry first = cameraEntry(0);
    for (int column = TimeColumn; column < ColumnCount; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(cell(0, column), cellText(first, column));
    }
}

TEST_F(DataCollectPageTest, TheSecondPageOfTwentySixHoldsEntryTwentySix)
{
    store(26);
    click(page_->getButton());
    reads_->clear();
    click(page_->prevPageButton());  // on the first page: nothing
    EXPECT_EQ(reads_->count(), 0);

    click(page_->nextPageButton());
    ASSERT_EQ(reads_->count(), 1);
    EXPECT_EQ(reads_->at(0).at(0).toUInt(), 25u);
    EXPECT_EQ(page_->dataTable()->rowCount(), 1);
    EXPECT_EQ(cell(0, IndexColumn), "26");
    EXPECT_EQ(cell(0, TimeColumn), cellText(cameraEntry(25), TimeColumn));
    EXPECT_EQ(page_->pageInfoLabel()->text(), "2/2");
    EXPECT_EQ(page_->jumpPageLineEdit()->text(), "2");

    click(page_->nextPageButton());  // on the last page: nothing
    click(page_->lastPageButton());
    EXPECT_EQ(reads_->count(), 1);
    click(page_->firstPageButton());
    EXPECT_EQ(reads_->count(), 2);
    EXPECT_EQ(page_->pageInfoLabel()->text(), "1/2");
}

TEST_F(DataCollectPageTest, JumpsOutsideThePagesSendNothing)
{
    store(60);  // three pages
    click(page_->getButton());
    reads_->clear();
    prompts_.clear();
    for (const char* text : {"0", "4", "1", "abc", "", "-1"}) {
        SCOPED_TRACE(text);
        page_->jumpPageLineEdit()->setText(text);
        click(page_->jumpButton());
        EXPECT_EQ(reads_->count(), 0);
        EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
    }
    page_->jumpPageLineEdit()->setText("3");
    click(page_->jumpButton());
    ASSERT_EQ(reads_->count(), 1);
    EXPECT_EQ(reads_->at(0).at(0).toUInt(), 50u);
    EXPECT_EQ(page_->dataTable()->rowCount(), 10);
    EXPECT_EQ(cell(9, IndexColumn), "60");
}

// The interval field keeps what is typed or pasted, letters and signs too
// (never dropping one to leave another number); what is no interval of 1 s
// to a day when Start is pressed ("1.5" too, never 15) is told and never
// reaches the camera.
TEST_F(DataCollectPageTest, AnIntervalOutsideOneSecondToADayIsRefusedBeforeTheCamera)
{
    QSignalSpy starts(page_, &W::sendStartCollectSignal);
    // Refused, the field shows the interval in use again, and says so.
    const QString range = "Enter the interval in whole seconds, from 1 to 86400.\nIt stays 30.";
    QLineEdit* field = page_->timeLineEdit();
    field->clear();
    QTest::keyClicks(field, "a-1b2c");
    EXPECT_EQ(field->text(), "a-1b2c");
    field->selectAll();
    QApplication::clipboard()->setText("3,0");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "3,0") << "never 30";
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    page_->startButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{range});
    EXPECT_EQ(starts.count(), 0);

    for (const char* text : {"", "0", "00", "86401", "abc", "-5", "1.5", "123456"}) {
        SCOPED_TRACE(text);
        prompts_.clear();
        field->setText(text);
        page_->startButton()->click();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{range});
        EXPECT_EQ(field->text(), "30");
        EXPECT_EQ(field->selectedText(), "30") << "ready for retyping";
        EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
        EXPECT_EQ(starts.count(), 0);
    }
    prompts_.clear();
    field->setText("86400");
    page_->startButton()->click();
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 1; }));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Start collect succeed");
    ASSERT_EQ(starts.count(), 1);
    EXPECT_EQ(starts.at(0).at(0).toInt(), 86400);
}

TEST_F(DataCollectPageTest, APageNumberOutsideTheStoreIsTold)
{
    store(60);  // three pages
    click(page_->getButton());
    reads_->clear();
    QLineEdit* field = page_->jumpPageLineEdit();
    field->clear();
    QTest::keyClicks(field, "x-2");
    EXPECT_EQ(field->text(), "x-2") << "never page 2";
    prompts_.clear();
    click(page_->jumpButton());
    // Refused, the field shows the page shown again, and says so.
    const QString told = "Enter a page number from 1 to 3.\nIt stays 1.";
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{told});
    EXPECT_EQ(reads_->count(), 0);
    for (const char* text : {"", "0", "4", "abc", "-1", "1.5", "+5", "1,5"}) {
        SCOPED_TRACE(text);
        prompts_.clear();
        field->setText(text);
        click(page_->jumpButton());
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{told});
        EXPECT_EQ(field->text(), "1");
        EXPECT_EQ(reads_->count(), 0);
    }
    prompts_.clear();
    field->setText("1");
    click(page_->jumpButton());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0) << "the page shown: nothing to read";
    EXPECT_EQ(reads_->count(), 0);
}

TEST_F(DataCollectPageTest, AFailedReadKeepsThePage)
{
    store(26);
    click(page_->getButton());
    SIMCAM_FailNext("USBSDK_GetNewDataCollect", 1, 0);
    click(page_->nextPageButton());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Get data failed"});
    EXPECT_FALSE(lastWaitShown());
    EXPECT_EQ(page_->dataTable()->rowCount(), 25);
    EXPECT_EQ(page_->total(), 26u);
}

// A read that fails leaves the page shown, and the label and the jump field
// say that page; the next step goes from it.
TEST_F(DataCollectPageTest, AFailedReadLeavesTheLabelOnThePageShown)
{
    struct Case {
        const char* name;
        QPushButton* (W::*button)() const;
        const char* jumpTo;  // typed into the jump field first, or null
    };
    const Case cases[] = {
        {"Get", &W::getButton, nullptr},       {"First", &W::firstPageButton, nullptr},
        {"Prev", &W::prevPageButton, nullptr}, {"Next", &W::nextPageButton, nullptr},
        {"Last", &W::lastPageButton, nullptr}, {"Jump", &W::jumpButton, "3"},
    };
    store(60);  // three pages
    click(page_->getButton());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page_->jumpPageLineEdit()->setText("2");
        click(page_->jumpButton());
        ASSERT_EQ(page_->pageInfoLabel()->text(), "2/3");
        prompts_.clear();
        reads_->clear();

        if (c.jumpTo) page_->jumpPageLineEdit()->setText(c.jumpTo);
        SIMCAM_FailNext("USBSDK_GetNewDataCollect", 1, 0);
        click((page_->*c.button)());
        ASSERT_EQ(reads_->count(), 1);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Get data failed"});
        EXPECT_EQ(cell(0, IndexColumn), "26");
        EXPECT_EQ(page_->currentPage(), 2);
        EXPECT_EQ(page_->pageInfoLabel()->text(), "2/3");
        EXPECT_EQ(page_->jumpPageLineEdit()->text(), "2");

        click(page_->nextPageButton());
        EXPECT_EQ(reads_->at(reads_->count() - 1).at(0).toUInt(), 50u);
        EXPECT_EQ(cell(0, IndexColumn), "51");
        EXPECT_EQ(page_->pageInfoLabel()->text(), "3/3");
    }
}

TEST_F(DataCollectPageTest, StartStopAndClear)
{
    // A success is a toast; a refusal a message that stays, with the code
    // and its reason.
    struct Case {
        const char* interval;
        const char* failing;  // camera call made to fail, or null
        QPushButton* (W::*button)() const;
        const char* text;
    };
    const Case cases[] = {
        {"5", nullptr, &W::startButton, "Start collect succeed"},
        {"5", "USBSDK_SetDataCollectInterval", &W::startButton,
         "Start collect failed,Error Code:14 (the camera gave no reason)"},
        {"5", nullptr, &W::stopButton, "Stop collect succeed"},
        {"5", "USBSDK_SetDataCollectInterval", &W::stopButton,
         "Stop collect failed,Error Code:14 (the camera gave no reason)"},
        {"5", "USBSDK_SetClearDataCollect", &W::clearButton,
         "Clear collect failed,Error Code:14 (the camera gave no reason)"},
    };
    QSignalSpy starts(page_, &W::sendStartCollectSignal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prompts_.clear();
        page_->timeLineEdit()->setText(c.interval);
        if (c.failing) SIMCAM_FailNext(c.failing, 1, 0);
        prompts_.answers.enqueue(true);  // Clear asks first
        (page_->*c.button)()->click();
        ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) + prompts_.count(Kind::Notice) == 1; }));
        if (c.failing) {
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.text});
            EXPECT_EQ(prompts_.last(Kind::Notice).parent, page_);
        } else {
            EXPECT_EQ(prompts_.last(Kind::Toast).text, c.text);
            EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
            EXPECT_EQ(prompts_.last(Kind::Toast).msec, 1000);
        }
        EXPECT_FALSE(lastWaitShown());
    }
    EXPECT_EQ(starts.at(1).at(0).toInt(), 5);

    store(26);
    click(page_->getButton());
    click(page_->nextPageButton());
    prompts_.clear();
    prompts_.answers.enqueue(true);
    page_->clearButton()->click();
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 1; }));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Clear collect succeed");
    EXPECT_EQ(page_->dataTable()->rowCount(), 0);
    EXPECT_EQ(page_->pageInfoLabel()->text(), "1/1");
    EXPECT_EQ(page_->total(), 0u);
    EXPECT_EQ(simValue("dataSamples"), 0);
}

TEST_F(DataCollectPageTest, ClearAsksFirstAndACancelLeavesTheStoreAndThePage)
{
    store(26);
    click(page_->getButton());
    click(page_->nextPageButton());
    QSignalSpy clears(page_, &W::sendClearCollectSignal);
    prompts_.clear();

    prompts_.answers.enqueue(false);
    page_->clearButton()->click();
    const FakeUiPrompts::Call q = prompts_.last(Kind::Question);
    EXPECT_EQ(q.parent, page_);
    EXPECT_EQ(q.title, "Clear");
    EXPECT_EQ(q.text, "Clear all the data collected in the camera?");
    QCoreApplication::processEvents();
    EXPECT_EQ(clears.count(), 0);
    EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(simValue("dataSamples"), 26);
    EXPECT_EQ(page_->dataTable()->rowCount(), 1);
    EXPECT_EQ(page_->pageInfoLabel()->text(), "2/2");

    prompts_.answers.enqueue(true);
    page_->clearButton()->click();
    EXPECT_EQ(prompts_.count(Kind::Question), 2);
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 1; }));
    EXPECT_EQ(clears.count(), 1);
    EXPECT_EQ(simValue("dataSamples"), 0);
}

TEST_F(DataCollectPageTest, ExportWithNothingStoredAsksForNoFile)
{
    click(page_->getButton());
    page_->exportButton()->click();
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"No data to export"});
    EXPECT_EQ(prompts_.count(Kind::PickSaveFile), 0);
}

// The whole store of 26 in one sheet: header row, index 1..26 over the
// export, times as date-time cells, every other column the camera entry's
// value as the table shows it, numbers as numbers and the coordinate inline.
TEST_F(DataCollectPageTest, ExportWritesTheWholeStore)
{
    store(26);
    click(page_->getButton());
    click(page_->nextPageButton());              // the export does not depend on the page shown
    const QString path = dir_.filePath("data");  // ".xlsx" is added
    exportTo(path);
    EXPECT_EQ(prompts_.last(Kind::PickSaveFile).title, "Export Data");
    EXPECT_EQ(prompts_.last(Kind::PickSaveFile).filter, "Excel Files (*.xlsx);;All Files (*)");
    EXPECT_TRUE(prompts_.last(Kind::PickSaveFile).text.endsWith(".xlsx"));
    EXPECT_EQ(QFileInfo(prompts_.last(Kind::PickSaveFile).text).absolutePath(), AppPaths::get().userDataDir())
        << "the dialog opens in the data folder, not the working directory";
    EXPECT_EQ(prompts_.texts(Kind::Toast).last(), exportedText(26, path + ".xlsx"));
    EXPECT_TRUE(prompts_.last(Kind::Toast).toRead) << "a path takes longer than a glance";
    EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
    EXPECT_FALSE(lastWaitShown());
    EXPECT_EQ(page_->dataTable()->rowCount(), 1) << "the page shown stays";

    const xlsxtest::Dump dump = xlsxtest::readXlsx(QFile::encodeName(path + ".xlsx").toStdString());
    ASSERT_TRUE(dump.ok);
    EXPECT_FALSE(dump.hasPart("xl/sharedStrings.xml"));
    EXPECT_EQ(dump.at("A1").value, "Index");
    EXPECT_EQ(dump.at("B1").value, "Time");
    EXPECT_EQ(dump.at("N1").value, "Avg Diff");
    EXPECT_EQ(dump.at("A28").kind, "none");
    for (int j = 0; j < 26; ++j) {
        SCOPED_TRACE(j);
        const std::string row = std::to_string(j + 2);
        const DataCollectEntry e = cameraEntry(uint(j));
        EXPECT_EQ(dump.at("A" + row).value, std::to_string(j + 1));
        const xlsxtest::Cell& time = dump.at("B" + row);
        EXPECT_EQ(time.kind, "n");
        EXPECT_EQ(time.format, "yyyy-mm-dd_hh:mm:ss");
        // Days since 1899-12-30; 2024-01-01 is day 45292.
        EXPECT_NEAR(std::stod(time.value), 45292.0 + (double(e.time) - kEpoch) / 86400.0, 1e-7);
        // Every other column holds the number the table shows (temperatures
        // with their two decimals); the coordinate is the table's text. The
        // simulated store gives no two columns one value, so a column written
        // in another's place shows here.
        for (int column = TecTempColumn; column < ColumnCount; ++column) {
            SCOPED_TRACE(column);
            const xlsxtest::Cell& cell = dump.at(sheetColumn(column) + row);
            const QString shown = cellText(e, column);
            if (column == CoordinateColumn) {
                EXPECT_EQ(cell.kind, "inline");
                EXPECT_EQ(cell.value, shown.toStdString());
                continue;
            }
            EXPECT_EQ(cell.kind, "n");
            EXPECT_DOUBLE_EQ(std::stod(cell.value), shown.toDouble()) << "the table shows " << shown.toStdString();
        }
    }
    EXPECT_EQ(dump.columns.size(), size_t(ColumnCount));
}

// LibreOffice opens the file: a header row and 26 rows indexed 1..26, every
// cell holding what the table shows for the camera's entry, the times
// spelled as the table spells them.
TEST_F(DataCollectPageTest, TheExportOpensInASpreadsheetProgram)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    store(26);
    click(page_->getButton());
    const QString path = dir_.filePath("data.xlsx");
    exportTo(path);
    ASSERT_TRUE(QFile::exists(path));

    QProcess office;
    office.setWorkingDirectory(dir_.path());
    office.start(soffice, {"-env:UserInstallation=file://" + dir_.filePath("profile"), "--headless", "--convert-to",
                           "csv", "--outdir", dir_.path(), path});
    ASSERT_TRUE(office.waitForFinished(300000)) << "soffice did not finish";
    QFile csv(dir_.filePath("data.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << office.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 27);
    const QStringList headers = csvFields(lines[0].trimmed());
    ASSERT_EQ(headers.size(), ColumnCount) << lines[0].toStdString();
    for (int column = 0; column < ColumnCount; ++column) EXPECT_EQ(headers[column], headerSource(column));
    // Every cell as the table shows it: numbers compared as numbers (the
    // spreadsheet drops a temperature's trailing zeros), the time and the
    // coordinate as text.
    for (int j = 0; j < 26; ++j) {
        SCOPED_TRACE(j);
        const QStringList fields = csvFields(lines[j + 1].trimmed());
        ASSERT_EQ(fields.size(), ColumnCount) << lines[j + 1].toStdString();
        EXPECT_EQ(fields[IndexColumn], QString::number(j + 1));
        const DataCollectEntry e = cameraEntry(uint(j));
        for (int column = TimeColumn; column < ColumnCount; ++column) {
            SCOPED_TRACE(column);
            const QString shown = cellText(e, column);
            if (column == TimeColumn || column == CoordinateColumn) {
                EXPECT_EQ(fields[column], shown);
                continue;
            }
            bool number = false;
            EXPECT_DOUBLE_EQ(fields[column].toDouble(&number), shown.toDouble())
                << "the table shows " << shown.toStdString();
            EXPECT_TRUE(number) << fields[column].toStdString();
        }
    }
}

// The chain asks from the number fetched; a read that delivers nothing ends
// it: what was fetched is exported, nothing fetched is a failed read.
TEST_F(DataCollectPageTest, AReadDeliveringNothingEndsTheExportFetch)
{
    // The page alone: its replies come from the test.
    QObject::disconnect(advanced_->worker(), nullptr, page_, nullptr);
    const DataCollectEntry e = sample();
    auto reply = [&](uint total, int delivered) {
        DataCollectPage p;
        p.unTotal = total;
        p.entries = QVector<DataCollectEntry>(delivered, e);
        page_->setCollectDataRet(true, p);
    };
    reply(30, 25);  // the page view knows a store
    ASSERT_EQ(page_->total(), 30u);

    struct Case {
        int first;  // entries delivered by the first read
        const char* notice;
        bool exports;
    };
    for (const Case& c :
         {Case{5, nullptr, true}, Case{0,
                                       "Export failed: The camera's store of collected data emptied while it was read. "
                                       "No file was made.",
                                       false}}) {
        SCOPED_TRACE(c.first);
        prompts_.clear();
        reads_->clear();
        prompts_.picks.enqueue(dir_.filePath(QString("stop%1.xlsx").arg(c.first)));
        page_->exportButton()->click();
        ASSERT_EQ(reads_->count(), 1);
        EXPECT_EQ(reads_->at(0).at(0).toUInt(), 0u);
        reply(30, c.first);
        if (c.first > 0) {
            ASSERT_EQ(reads_->count(), 2);
            EXPECT_EQ(reads_->at(1).at(0).toUInt(), uint(c.first)) << "asks from the count delivered";
            reply(30, 0);
            EXPECT_EQ(reads_->count(), 2) << "no read after an empty one";
        } else {
            EXPECT_EQ(reads_->count(), 1);
        }
        EXPECT_FALSE(page_->isExportFetching());
        EXPECT_FALSE(page_->isRequestInFlight());
        EXPECT_EQ(page_->exportTask() != nullptr, c.exports);
        ASSERT_TRUE(exported());
        if (c.notice) {
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.notice});
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        } else {
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{exportedText(5, dir_.filePath("stop5.xlsx"))});
            const xlsxtest::Dump dump =
                xlsxtest::readXlsx(QFile::encodeName(dir_.filePath("stop5.xlsx")).toStdString());
            EXPECT_EQ(dump.at("A6").value, "5");
            EXPECT_EQ(dump.at("A7").kind, "none");
        }
        EXPECT_FALSE(lastWaitShown());
    }
}

TEST_F(DataCollectPageTest, AFailedReadAbandonsTheExportFetch)
{
    store(60);
    click(page_->getButton());
    // The first read of the chain succeeds, the second fails.
    bool failed = false;
    QObject::connect(page_, &W::sendGetCollectDataSignal, [&](uint nIndex) {
        if (nIndex == 25 && !failed) SIMCAM_FailNext("USBSDK_GetNewDataCollect", 1, 0);
        failed = failed || nIndex == 25;
    });
    const QString path = dir_.filePath("failed.xlsx");
    exportTo(path);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Export failed: The camera did not deliver the collected data. No file was made."});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(lastWaitShown());
    // A later export starts from nothing and fetches everything.
    exportTo(path);
    const xlsxtest::Dump dump = xlsxtest::readXlsx(QFile::encodeName(path).toStdString());
    EXPECT_EQ(dump.at("A61").value, "60");
    EXPECT_EQ(dump.at("A62").kind, "none");
}

// A spreadsheet that cannot be written is told until read, with its cause
// and what it left: nothing under the name, or the file that was there as it
// was. The file size limit of the process stands in for a disk that fills
// part-way (it reaches the spreadsheet library's own C library too).
struct ExportFault {
    const char* name;
    const char* target;   // below the test's folder
    const char* before;   // the target's content before, empty: no file
    bool folder;          // the target is a folder
    qint64 sizeLimit;     // bytes a file may grow to, 0: no limit
    const char* message;  // %1: the target's native path
};

std::ostream& operator<<(std::ostream& os, const ExportFault& c)
{
    return os << c.name;
}

class DataCollectExportFaultTest : public DataCollectPageTest, public ::testing::WithParamInterface<ExportFault> {};

TEST_P(DataCollectExportFaultTest, SaysWhyAndKeepsWhatWasThere)
{
    const ExportFault& c = GetParam();
    store(300);
    click(page_->getButton());
    const QString path = dir_.filePath(QString::fromUtf8(c.target));
    if (*c.before) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(c.before);
    }
    if (c.folder) {
        ASSERT_TRUE(QDir().mkpath(path));
    }
    struct rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (c.sizeLimit > 0) {
        struct rlimit limited = before;
        limited.rlim_cur = rlim_t(c.sizeLimit);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    exportTo(path);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QString::fromUtf8(c.message).arg(QDir::toNativeSeparators(path))});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "a failure is not a toast";
    EXPECT_FALSE(lastWaitShown());
    if (*c.before) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray(c.before));
    } else if (c.folder) {
        EXPECT_TRUE(QFileInfo(path).isDir());
        EXPECT_TRUE(QDir(path).isEmpty());
    } else {
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
    // Nothing half-made beside it.
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(UnfinishedFiles::isUnfinished(name)) << name.toStdString();
    // The page answers: a later export to a good place works.
    prompts_.clear();
    exportTo(dir_.filePath(QStringLiteral("good.xlsx")));
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{exportedText(300, dir_.filePath(QStringLiteral("good.xlsx")))});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataCollectExportFaultTest,
    ::testing::Values(
        ExportFault{"FolderMissing", "no such folder/data.xlsx", "", false, 0,
                    "Export failed: The folder does not exist. No file was made."},
        ExportFault{"TargetIsAFolder", "taken.xlsx", "", true, 0,
                    "Export failed: A folder stands where the file should be. %1 is kept as it was."},
        ExportFault{"DiskFillsPartWay", "data.xlsx", "", false, 3000,
                    "Export failed: The file has grown beyond the largest size allowed. No file was made."},
        ExportFault{"DiskFillsOverAnOldFile", "data.xlsx", "the export before", false, 3000,
                    "Export failed: The file has grown beyond the largest size allowed. %1 is kept as it was."}),
    [](const ::testing::TestParamInfo<ExportFault>& info) { return std::string(info.param.name); });

// The file fault rows of the matrix over the export that replaces an older
// file: the N-th write, flush, close or rename fails for N = 1, 2, ... until
// the export completes. The spreadsheet library writes the file through a C
// library of its own, out of the seam's reach; the rename onto the name is
// the program's. After each: the older file as it was or the whole new one,
// nothing half-made beside it, the cause told until read.
class DataCollectExportIoTest : public DataCollectPageTest {
protected:
    void TearDown() override
    {
        IoFaults::stop();
        DataCollectPageTest::TearDown();
    }
};

WRITER_ROW_FIXTURE(XlsxFileRow, DataCollectExportIoTest);

TEST_P(XlsxFileRow, KeepsTheOlderFileOrWritesTheWholeNewOne)
{
    store(120);
    click(page_->getButton());
    const QString path = dir_.filePath(QStringLiteral("data.xlsx"));
    const QByteArray older("the export before");
    for (const IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        SCOPED_TRACE(op);
        IoFaults::watch(dir_.path());
        IoFaults::forEachFailure(
            op,
            [&] {
                prompts_.clear();
                {
                    IoFaults::Unwatched setUp;
                    QFile old(path);
                    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    old.write(older);
                }
                exportTo(path);
            },
            [&](int n, bool fired) {
                SCOPED_TRACE(n);
                EXPECT_FALSE(lastWaitShown());
                for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
                    EXPECT_FALSE(UnfinishedFiles::isUnfinished(name)) << name.toStdString();
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                if (fired) {
                    EXPECT_EQ(file.readAll(), older);
                    writerrow::expectTold(
                        prompts_.texts(Kind::Notice),
                        QStringList{QStringLiteral("Export failed: The disk reported an input/output error. %1 is "
                                                   "kept as it was.")
                                        .arg(QDir::toNativeSeparators(path))});
                    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
                } else {
                    file.close();
                    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{exportedText(120, path)});
                    const xlsxtest::Dump dump = xlsxtest::readXlsx(QFile::encodeName(path).toStdString());
                    EXPECT_EQ(dump.at("A121").value, "120") << "the whole store";
                }
            });
    }
}

// The disk fills part-way through the export over an older file (the
// process file size limit stands in for it: it reaches the library's own C
// library too): the older file as it was, nothing half-made beside it, the
// cause told until read.
TEST_P(XlsxFileRow, TheDiskFillsPartWay)
{
    store(120);
    click(page_->getButton());
    const QString path = dir_.filePath(QStringLiteral("data.xlsx"));
    const QByteArray older("the export before");
    exportTo(path);
    const qint64 whole = QFileInfo(path).size();
    ASSERT_GT(whole, 1000);
    struct rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const qint64 room : {qint64(1), qint64(100), qint64(1000), qint64(3000)}) {
        SCOPED_TRACE(room);
        prompts_.clear();
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(old.write(older), older.size());
        }
        struct rlimit limited = before;
        limited.rlim_cur = rlim_t(room);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        exportTo(path);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        writerrow::expectTold(prompts_.texts(Kind::Notice),
                              QStringList{QStringLiteral("Export failed: The file has grown beyond the largest size "
                                                         "allowed. %1 is kept as it was.")
                                              .arg(QDir::toNativeSeparators(path))});
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), older);
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(UnfinishedFiles::isUnfinished(name)) << name.toStdString();
    }
    std::signal(SIGXFSZ, oldHandler);
}

WRITER_ROWS(XlsxFileRow, {"workbook_new__XlsxWorkbook__XlsxWorkbook"}, {"rename__XlsxWorkbook__close"});

// The spreadsheet's crash rows: the process killed just before each file
// call of the program's side in turn (the library writes through a C library
// of its own, out of the seam's reach: the sync of the finished part, before
// and after its rename onto the name), then the folder's clean-up as at the
// next start: the older file as it was or the whole new one, and nothing
// beside it. The workbook's making and its close are the ends of one
// export: each site's row runs the export.
CRASH_ROW_FIXTURE(XlsxCrashRow, ::testing::Test);

TEST_P(XlsxCrashRow, KilledAtEachFileCallLeavesTheOlderFileOrTheWholeNewOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("data.xlsx"));
    const QByteArray older("the export before");
    const int runs = crashrow::killedAtEachCall(
        dir.path(), [&] { ASSERT_TRUE(crashrow::put(path, older)); },
        [&] {
            XlsxWorkbook book(QFile::encodeName(path).toStdString());
            bool ok = true;
            for (int row = 0; row < 200; ++row) ok = ok && book.writeNumber(row, 0, row);
            ::_exit(ok && book.close() ? 0 : 1);
        },
        crashrow::cleaningFolders({dir.path()}),
        [&](int, bool killed) {
            ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.xlsx"});
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            if (file.readAll() == older) {
                EXPECT_TRUE(killed) << "an export that finished is there";
                return;
            }
            file.close();
            const xlsxtest::Dump dump = xlsxtest::readXlsx(QFile::encodeName(path).toStdString());
            EXPECT_EQ(dump.at("A200").value, "199") << "the whole new file";
        });
    EXPECT_GE(runs, 3);
}

CRASH_ROWS(XlsxCrashRow, {"workbook_new__XlsxWorkbook__XlsxWorkbook"}, {"rename__XlsxWorkbook__close"});

// The camera faults of the matrix over the export's fetch: a read that
// fails at the first or a later page, the camera unplugged in the middle.
// After each: the older file as it was, the cause told until read.
struct FetchFault {
    const char* name;
    uint atIndex;  // the read whose request meets the fault
    bool unplug;   // else the read fails
    const char* cause;
};

std::ostream& operator<<(std::ostream& os, const FetchFault& c)
{
    return os << c.name;
}

class DataCollectFetchFaultTest : public DataCollectPageTest, public ::testing::WithParamInterface<FetchFault> {};

TEST_P(DataCollectFetchFaultTest, KeepsTheOlderFileAndSaysWhy)
{
    const FetchFault& c = GetParam();
    store(60);
    click(page_->getButton());
    const QString path = dir_.filePath(QStringLiteral("data.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the export before");
    }
    QObject::connect(page_, &W::sendGetCollectDataSignal, [&](uint nIndex) {
        if (nIndex != c.atIndex) return;
        if (c.unplug)
            SIMCAM_Unplug(0);
        else
            SIMCAM_FailNext("USBSDK_GetNewDataCollect", 1, 0);
    });
    exportTo(path);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QStringLiteral("Export failed: %1 %2 is kept as it was.")
                              .arg(QString::fromLatin1(c.cause), QDir::toNativeSeparators(path))});
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_FALSE(lastWaitShown());
    EXPECT_FALSE(page_->isExportFetching());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the export before"));
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, DataCollectFetchFaultTest,
    ::testing::Values(FetchFault{"FirstReadFails", 0, false, "The camera did not deliver the collected data."},
                      FetchFault{"LaterReadFails", 25, false, "The camera did not deliver the collected data."},
                      FetchFault{"Unplugged", 25, true, "The camera was disconnected."}),
    [](const ::testing::TestParamInfo<FetchFault>& info) { return std::string(info.param.name); });

// Closing the program in the middle of a long export: the page waits for the
// file instead of destroying a running thread.
TEST_F(DataCollectPageTest, DestroyingThePageWaitsForARunningExport)
{
    // Long enough to write that the page is gone before the file is done.
    store(20000);
    click(page_->getButton());
    EXPECT_EQ(page_->pageInfoLabel()->text(), "1/800");
    const QString path = dir_.filePath("full.xlsx");
    prompts_.picks.enqueue(path);
    page_->exportButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return page_->exportTask() != nullptr; }));
    ASSERT_TRUE(page_->exportTask()->isRunning());
    page_ = nullptr;
    advanced_.reset();
    // The file is moved into place only when whole.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the export ran to its end";
    EXPECT_EQ(file.read(2), "PK");
    EXPECT_GT(file.size(), 500000);
    EXPECT_FALSE(QFile::exists(UnfinishedFiles::partName(path)));
}

// A value the sheet has no number for goes in as the table's text; the rest
// of the row stays numeric.
TEST(ExcelExportTask, NonFiniteTemperaturesBecomeText)
{
    QTemporaryDir dir;
    DataCollectEntry e = sample();
    e.spotTemp = std::numeric_limits<float>::quiet_NaN();
    e.houseTemp = -std::numeric_limits<float>::infinity();
    QStringList headers;
    for (int column = 0; column < ColumnCount; ++column) headers << headerSource(column);
    const QString path = dir.filePath("nan.xlsx");
    ExcelExportTask task({e}, headers, path);
    ASSERT_TRUE(task.exportEntries()) << task.error().toStdString();
    const xlsxtest::Dump dump = xlsxtest::readXlsx(QFile::encodeName(path).toStdString());
    EXPECT_EQ(dump.at("I2").kind, "inline");
    EXPECT_EQ(dump.at("I2").value, cellText(e, SpotTempColumn).toStdString());
    EXPECT_EQ(dump.at("E2").kind, "inline");
    EXPECT_EQ(dump.at("C2").kind, "n");
    EXPECT_EQ(dump.at("C2").value, "25.3");
    // Nothing to export is a failure, not an empty file.
    ExcelExportTask empty({}, headers, dir.filePath("empty.xlsx"));
    EXPECT_FALSE(empty.exportEntries());
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.xlsx")));
}

// ---- Following the collection ----------------------------------------------------
//
// While the camera samples, the page looks at its store every second
// (pollStore(), the timer's slot, called here in its place): the table shows
// the newest samples as they come, the count says how many an export
// writes, and the export writes those rows, the table showing what it wrote.

class DataCollectFollowTest : public DataCollectPageTest {
protected:
    // Starts sampling every second through the page.
    void startEverySecond()
    {
        prompts_.clear();
        page_->timeLineEdit()->setText("1");
        page_->startButton()->click();
        ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 1; }));
        ASSERT_TRUE(page_->isCollecting());
        prompts_.clear();
    }
    // Lets seconds pass on the camera's clock, then the page looks.
    void collect(int seconds)
    {
        SIMCAM_AdvanceTime(seconds * 1000);
        page_->pollStore();
        ASSERT_TRUE(settled());
    }
    // The rows shown are the camera's entries of the last page, indexed
    // from the page's first; the count says the whole store.
    void expectLastPageOf(int total)
    {
        const int pages = pageCount(uint(total));
        const int first = int(firstIndex(pages));
        ASSERT_EQ(page_->dataTable()->rowCount(), total - first);
        EXPECT_EQ(page_->pageInfoLabel()->text(), QString("%1/%1").arg(pages));
        EXPECT_EQ(page_->countLabel()->text(), QString("Samples: %1").arg(total));
        EXPECT_EQ(page_->total(), uint(total));
        for (int row = 0; row < total - first; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(cell(row, IndexColumn), QString::number(first + row + 1));
            EXPECT_EQ(cell(row, TimeColumn), cellText(cameraEntry(uint(first + row)), TimeColumn));
            EXPECT_EQ(cell(row, AvgDiffColumn), cellText(cameraEntry(uint(first + row)), AvgDiffColumn));
        }
    }
    // The file holds total rows below its header, the camera's entries.
    void expectFileOf(const QString& path, int total)
    {
        const xlsxtest::Dump dump = xlsxtest::readXlsx(QFile::encodeName(path).toStdString());
        ASSERT_TRUE(dump.ok);
        for (int j = 0; j < total; ++j) {
            const std::string row = std::to_string(j + 2);
            ASSERT_EQ(dump.at("A" + row).value, std::to_string(j + 1));
            EXPECT_DOUBLE_EQ(std::stod(dump.at("N" + row).value), cameraEntry(uint(j)).meanDiff) << j;
        }
        EXPECT_EQ(dump.at("A" + std::to_string(total + 2)).kind, "none") << "no row beyond the store";
    }
};

// The table shows every sample as it is collected, without Get, the last
// page moving on as the store grows; Export writes as many rows, and a
// sample taken after the last look is in both the file and the table.
TEST_F(DataCollectFollowTest, TheTableShowsEachSampleAndTheExportWritesThoseRows)
{
    startEverySecond();
    EXPECT_EQ(page_->countLabel()->text(), "Samples: 0");
    reads_->clear();
    int total = 0;
    for (int seconds : {1, 2, 22, 1, 4}) {  // 1, 3, 25, 26 (page 2), 30
        total += seconds;
        SCOPED_TRACE(total);
        collect(seconds);
        expectLastPageOf(total);
        EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0) << "a look shows no wait dialog";
        EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    }
    EXPECT_EQ(reads_->count(), 6) << "one read a look; the one that crosses a page reads the new last page too";

    const QString path = dir_.filePath("follow.xlsx");
    exportTo(path);
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{exportedText(30, path)});
    expectFileOf(path, 30);

    // The bug of old: the table showed 1 and the file got 2.
    SIMCAM_AdvanceTime(2000);  // two samples the page has not looked at
    prompts_.clear();
    exportTo(path);
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{exportedText(32, path)});
    expectFileOf(path, 32);
    expectLastPageOf(32);

    // Stop looks a last time: what was taken up to it shows.
    SIMCAM_AdvanceTime(1000);
    prompts_.clear();
    page_->stopButton()->click();
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 1 && !page_->isRequestInFlight(); }));
    EXPECT_FALSE(page_->isCollecting());
    expectLastPageOf(33);
    reads_->clear();
    page_->pollStore();
    EXPECT_EQ(reads_->count(), 0) << "no looks after Stop";
}

// Shown with a camera connected, the page reads the store's last page
// without Get, so the count and the table say what an export writes; a
// read that fails there opens no box and leaves the table, the count says
// in place that it could not be read, and without a camera nothing is
// asked.
TEST_F(DataCollectFollowTest, ThePageShownReadsTheStore)
{
    store(30);
    page_->show();
    ASSERT_TRUE(settled());
    expectLastPageOf(30);
    EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);

    page_->hide();
    ASSERT_EQ(SIMCAM_AddDataCollectSamples(0, 2), 1);
    SIMCAM_FailNext("USBSDK_GetNewDataCollect", 1, USBSDK_ERR_SLEEPING);
    page_->show();
    ASSERT_TRUE(settled());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0) << "a look on showing opens no box";
    EXPECT_EQ(page_->countLabel()->text(), "Samples: N/A");
    EXPECT_EQ(page_->countLabel()->toolTip(), "The collected data could not be read,Error Code:9 (the camera is asleep)");
    EXPECT_EQ(page_->dataTable()->rowCount(), 5);

    page_->hide();
    DeviceSdkWrapper::getInstance().Close();
    reads_->clear();
    page_->show();
    EXPECT_EQ(reads_->count(), 0) << "no camera: nothing asked";
    ASSERT_TRUE(simcamera::openFirst());
    page_->hide();
    page_->show();
    ASSERT_TRUE(settled());
    expectLastPageOf(32);
    EXPECT_EQ(page_->countLabel()->toolTip(), QString()) << "answered, the reason goes";
}

// The page looks every second only while it is shown: hidden (another
// page chosen) it asks the camera nothing, the camera sampling on; shown
// again it looks at once.
TEST_F(DataCollectFollowTest, OnlyAShownPageLooks)
{
    const QTimer* timer = page_->findChild<QTimer*>("collectPollTimer");
    ASSERT_TRUE(timer);
    startEverySecond();
    EXPECT_FALSE(timer->isActive()) << "never shown";
    page_->show();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    page_->hide();
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(page_->isCollecting());
    SIMCAM_AdvanceTime(3000);
    reads_->clear();
    page_->show();
    EXPECT_TRUE(timer->isActive());
    ASSERT_EQ(reads_->count(), 1);
    ASSERT_TRUE(settled());
    expectLastPageOf(3);
    prompts_.clear();
    page_->stopButton()->click();
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 1 && !page_->isRequestInFlight(); }));
    EXPECT_FALSE(timer->isActive());
}

// The program hides the page when the camera goes: a collection under way
// is told ended, once, with its count, even when no look met the unplug.
TEST_F(DataCollectFollowTest, HiddenByAnUnplugTheCollectionIsToldEnded)
{
    startEverySecond();
    page_->show();
    ASSERT_TRUE(settled());  // the look of the page shown
    SIMCAM_AdvanceTime(2000);
    page_->pollStore();
    ASSERT_TRUE(settled());
    expectLastPageOf(2);
    SIMCAM_Unplug(0);
    page_->hide();
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Notice) > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"The camera was disconnected during the collection, after 2 samples. The table keeps what "
                          "it shows; connect the camera again, then Get and Export Data read the samples it still "
                          "holds."});
    EXPECT_FALSE(page_->isCollecting());
    EXPECT_EQ(page_->dataTable()->rowCount(), 2);
    // Hidden again without a camera, nothing more is told.
    page_->show();
    page_->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts_.count(Kind::Notice), 1);
}

// Stop while an export reads the store: the camera stops, the export goes
// on to its end, and the wait dialog stays up until the file is done.
TEST_F(DataCollectFollowTest, StopDuringAnExportLeavesTheExportWhole)
{
    store(60);
    click(page_->getButton());
    startEverySecond();
    SIMCAM_AdvanceTime(2000);
    const QString path = dir_.filePath("stopped.xlsx");
    prompts_.picks.enqueue(path);
    page_->exportButton()->click();
    ASSERT_TRUE(page_->isExportFetching());
    page_->stopButton()->click();  // the wait dialog keeps the user from it; nothing else does
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 2; }));
    ASSERT_TRUE(exported());
    EXPECT_EQ(prompts_.texts(Kind::Toast), (QStringList{"Stop collect succeed", exportedText(62, path)}));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    int closed = 0;
    for (const FakeUiPrompts::Call& c : prompts_.calls)
        if (c.kind == Kind::WaitStatus && !c.shown) ++closed;
    EXPECT_EQ(closed, 1) << "the dialog closes once, when the file is done";
    EXPECT_FALSE(lastWaitShown());
    EXPECT_FALSE(page_->isCollecting());
    expectFileOf(path, 62);
    SIMCAM_AdvanceTime(3000);
    EXPECT_EQ(simValue("dataSamples"), 62) << "the camera stopped";
}

// Start while sampling restarts it at the new interval; the page goes on
// following.
TEST_F(DataCollectFollowTest, ASecondStartChangesTheIntervalAndTheTableFollows)
{
    startEverySecond();
    collect(2);
    expectLastPageOf(2);
    page_->timeLineEdit()->setText("5");
    page_->startButton()->click();
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 1; }));
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Start collect succeed");
    EXPECT_TRUE(page_->isCollecting());
    collect(4);
    expectLastPageOf(2);
    collect(1);
    expectLastPageOf(3);
}

// A look that fails stops the following, told once until read with the
// samples counted; the table keeps its rows, and what the camera took is
// exported once it answers again.
TEST_F(DataCollectFollowTest, ALookThatFailsIsToldAndTheSamplesStay)
{
    struct Case {
        const char* name;
        bool unplug;  // else the read is refused
        const char* notice;
    };
    const Case cases[] = {
        {"Unplugged", true,
         "The camera was disconnected during the collection, after 3 samples. The table keeps what it shows; "
         "connect the camera again, then Get and Export Data read the samples it still holds."},
        {"Refused", false,
         "The collected data could not be read: The camera did not deliver the collected data. The table no "
         "longer follows the collection and keeps the 3 samples read; press Get to read the camera's store again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(0);
        click(page_->getButton());
        startEverySecond();
        collect(3);
        expectLastPageOf(3);
        if (c.unplug)
            SIMCAM_Unplug(0);
        else
            SIMCAM_FailNext("USBSDK_GetNewDataCollect", 1, 0);
        page_->pollStore();
        ASSERT_TRUE(settled());
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.notice});
        EXPECT_FALSE(page_->isCollecting());
        EXPECT_EQ(page_->dataTable()->rowCount(), 3);
        EXPECT_EQ(page_->countLabel()->text(), "Samples: 3");
        EXPECT_EQ(prompts_.count(Kind::WaitStatus), 0);
        reads_->clear();
        page_->pollStore();
        EXPECT_EQ(reads_->count(), 0) << "told once, no look after";

        if (c.unplug) {
            ASSERT_EQ(SIMCAM_Replug(0), 1);
            ASSERT_TRUE(simcamera::openFirst());
        } else {
            SIMCAM_AdvanceTime(1000);  // a sample the page did not look at
            ASSERT_EQ(USBSDK_SetDataCollectInterval(0, 0), 1);
        }
        const int kept = c.unplug ? 3 : 4;
        prompts_.clear();
        const QString path = dir_.filePath(QString("%1.xlsx").arg(c.name));
        exportTo(path);
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{exportedText(kept, path)});
        expectFileOf(path, kept);
        expectLastPageOf(kept);
    }
}

// A look of the timer's out when the user asks for a page or an export:
// that waits for its answer and then goes, nothing dropped; a look keeps
// what the user types into the jump field.
TEST_F(DataCollectFollowTest, APageOrAnExportAskedForDuringALookFollowsIt)
{
    QObject::disconnect(advanced_->worker(), nullptr, page_, nullptr);  // the replies come from the test
    auto reply = [&](uint total, uint from) {
        DataCollectPage p;
        p.unTotal = total;
        for (uint i = from; i < total && i < from + uint(kPageSize); ++i) p.entries.append(cameraEntry(i));
        page_->setCollectDataRet(true, p);
    };
    store(60);
    page_->setStartCollectRet(true);
    ASSERT_TRUE(page_->isCollecting());
    reads_->clear();
    prompts_.clear();

    page_->pollStore();
    ASSERT_EQ(reads_->count(), 1);
    reply(55, 0);  // the look: page 1 of 3, so the last page is looked at next
    ASSERT_EQ(reads_->count(), 2);
    EXPECT_EQ(reads_->at(1).at(0).toUInt(), 50u);
    reply(55, 50);
    EXPECT_EQ(page_->pageInfoLabel()->text(), "3/3");
    EXPECT_EQ(page_->dataTable()->rowCount(), 5);
    EXPECT_EQ(page_->countLabel()->text(), "Samples: 55");

    // Typed, not yet jumped: a look leaves the field alone.
    page_->jumpPageLineEdit()->setText("2");
    page_->pollStore();
    reply(56, 50);
    EXPECT_EQ(page_->dataTable()->rowCount(), 6);
    EXPECT_EQ(page_->jumpPageLineEdit()->text(), "2");
    // The jump waits for the look out.
    page_->pollStore();
    ASSERT_EQ(reads_->count(), 4);
    page_->jumpButton()->click();
    EXPECT_EQ(reads_->count(), 4) << "one read out at a time";
    EXPECT_TRUE(lastWaitShown());
    reply(56, 50);
    ASSERT_EQ(reads_->count(), 5);
    EXPECT_EQ(reads_->at(4).at(0).toUInt(), 25u);
    EXPECT_TRUE(lastWaitShown());
    reply(56, 25);
    EXPECT_FALSE(lastWaitShown());
    EXPECT_EQ(page_->pageInfoLabel()->text(), "2/3");
    EXPECT_EQ(cell(0, IndexColumn), "26");

    // The export asked for during a look.
    page_->pollStore();
    ASSERT_EQ(reads_->count(), 6);
    const QString path = dir_.filePath("during.xlsx");
    prompts_.picks.enqueue(path);
    page_->exportButton()->click();
    EXPECT_EQ(prompts_.count(Kind::PickSaveFile), 1);
    EXPECT_EQ(reads_->count(), 6);
    EXPECT_TRUE(lastWaitShown());
    reply(57, 25);
    ASSERT_EQ(reads_->count(), 7);
    EXPECT_EQ(reads_->at(6).at(0).toUInt(), 0u) << "the export reads the store from its start";
    reply(57, 0);
    reply(57, 25);
    reply(57, 50);
    ASSERT_TRUE(exported());
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{exportedText(57, path)});
    expectFileOf(path, 57);
    EXPECT_EQ(page_->countLabel()->text(), "Samples: 57");
}

// ---- The refusal table ---------------------------------------------------------
//
// Start, stop and clear refused once: told once with the code and reason,
// no success said, the camera sampling (or not) as before and its store and
// the table as they were, and the same request going through again.

enum class CollectAct { Start, Stop, Clear };

struct CollectRow {
    const char* site;
    CollectAct act;
    const char* call;
    int code;
    const char* failure;
};

std::ostream& operator<<(std::ostream& os, const CollectRow& r)
{
    return os << r.site;
}

class CollectRefusal : public DataCollectPageTest, public ::testing::WithParamInterface<CollectRow> {
protected:
    // Samples the camera takes in the next 3 s.
    static double samplesIn3s()
    {
        const double before = simValue("dataSamples");
        SIMCAM_AdvanceTime(3000);
        return simValue("dataSamples") - before;
    }
};

TEST_P(CollectRefusal, IsToldOnceAndTheCameraGoesOnAsBefore)
{
    const CollectRow& r = GetParam();
    store(26);
    if (r.act == CollectAct::Stop) {
        ASSERT_EQ(USBSDK_SetDataCollectInterval(1, 1), 1);
    }
    click(page_->getButton());
    ASSERT_EQ(page_->dataTable()->rowCount(), 25);
    page_->timeLineEdit()->setText("1");
    auto ask = [&] {
        prompts_.answers.enqueue(true);  // Clear asks first
        switch (r.act) {
            case CollectAct::Start:
                page_->startButton()->click();
                break;
            case CollectAct::Stop:
                page_->stopButton()->click();
                break;
            case CollectAct::Clear:
                page_->clearButton()->click();
                break;
        }
    };
    const bool sampling = r.act == CollectAct::Stop;
    prompts_.clear();
    ASSERT_EQ(SIMCAM_FailNext(r.call, 1, r.code), 1);
    ask();
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Notice) + prompts_.count(Kind::Toast) > 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(refusalnotice::toldOnce(prompts_, r.failure, r.code));
    EXPECT_FALSE(lastWaitShown());
    // The camera's store and the table as they were, its sampling as it was.
    EXPECT_EQ(page_->dataTable()->rowCount(), 25);
    EXPECT_EQ(page_->pageInfoLabel()->text(), "1/2");
    EXPECT_EQ(page_->total(), 26u);
    EXPECT_EQ(simValue("dataSamples"), 26);
    EXPECT_EQ(samplesIn3s() > 0, sampling);

    // The page still answers: asked again, the camera takes it.
    prompts_.clear();
    ask();
    ASSERT_TRUE(waitFor([&] { return prompts_.count(Kind::Toast) == 1; }));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    switch (r.act) {
        case CollectAct::Start:
            EXPECT_GT(samplesIn3s(), 0);
            break;
        case CollectAct::Stop:
            EXPECT_EQ(samplesIn3s(), 0);
            break;
        case CollectAct::Clear:
            EXPECT_EQ(simValue("dataSamples"), 0);
            EXPECT_EQ(page_->dataTable()->rowCount(), 0);
            break;
    }
}

const CollectRow kCollectRows[] = {
    {"SetDataCollectInterval__startDataCollectSlot__AdvancedRelays", CollectAct::Start, "SetDataCollectInterval", 7,
     "Start collect failed"},
    {"StopDataCollectInterval__stopDataCollectSlot__AdvancedRelays", CollectAct::Stop, "SetDataCollectInterval", 9,
     "Stop collect failed"},
    {"SetClearDataCollect__clearDataCollectSlot__AdvancedRelays", CollectAct::Clear, "SetClearDataCollect", 13,
     "Clear collect failed"},
};

INSTANTIATE_TEST_SUITE_P(DoorRows, CollectRefusal, ::testing::ValuesIn(kCollectRows), doorrow::name<CollectRow>);

}  // namespace
