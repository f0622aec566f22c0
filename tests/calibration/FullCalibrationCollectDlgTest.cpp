// The "Temp Params" dialog: its tables filled from the simulated camera
// after a collection, cells pinned to the record bytes they show, failed
// reads kept at zero and named, one read at a time, and the texts after a
// language change. The reader thread's reads are awaited, never timed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>

#include <cstring>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "FullCalibrationTestSupport.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/DeviceCommandRecords.h"
#include "core/DeviceSdkWrapper.h"
#include "calibration/CollectDataThread.h"
#include "calibration/QFullCalibrationCollectTableDlg.h"

// Lets gtest print a QString that fails a comparison as quoted text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace fullcaltest;
using Dlg = QFullCalibrationCollectTableDlg;

// A read the simulated camera failed without a code of its own.
const QString kUnread = " could not be read,Error Code:14 (the camera gave no reason)";
// The label text expected when one read fails: the read's name followed by the shared suffix.
const QString kConfigFailed = "The collect configuration" + kUnread;
const QString kTableFailed = "The collect table" + kUnread;

QString cell(const Dlg& dialog, Dlg::Tab tab, int row, int column)
{
    const QTableWidgetItem* item = dialog.table(tab)->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

QStringList column(const Dlg& dialog, Dlg::Tab tab, int c)
{
    QStringList out;
    for (int row = 0; row < dialog.table(tab)->rowCount(); ++row) out << cell(dialog, tab, row, c);
    return out;
}

// Assumes every column has a header item.
QStringList header(const Dlg& dialog, Dlg::Tab tab)
{
    QStringList out;
    const QTableWidget* table = dialog.table(tab);
    for (int c = 0; c < table->columnCount(); ++c) out << table->horizontalHeaderItem(c)->text();
    return out;
}

// Writes v lowest byte first at offset at. For example, -1234 (0xFFFFFB2E) becomes 2E FB FF FF.
void putI32(QByteArray& bytes, int at, int32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(uint32_t(v) >> (8 * i));
}

// Copies the float's bit pattern through memcpy and stores it like an int, so 0.25f goes in as
// 0x3E800000.
void putF32(QByteArray& bytes, int at, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putI32(bytes, at, int32_t(bits));
}

class CollectDlgTest : public ::testing::Test {
protected:
    // The clock mode set to 1 makes camera time move only through SIMCAM_AdvanceTime. Without a
    // camera to open the test stops here.
    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_TRUE(simcamera::openFirst());
    }
    // Leaves no live rules and no open camera behind for the next test.
    void TearDown() override
    {
        clearLiveRules();
        DeviceSdkWrapper::getInstance().Close();
    }

    // One read, awaited.
    bool load()
    {
        // loadDataSlot only starts the read. The wait ends once isLoading drops, and load returns
        // false if waitFor gives up.
        dialog_.loadDataSlot();
        return correctiontest::waitFor([&] { return !dialog_.isLoading(); });
    }

    // A collection of the current gear (GearLow1), finished on the clock.
    void collect()
    {
        // The two live rectangles go to the camera as its calibration boxes before the collection
        // starts. 6000 ms of camera time covers a collection at the default time.
        ASSERT_TRUE(setLiveRules({kRect, kRect}));
        USBSDK_Rules rules{};
        ASSERT_TRUE(DeviceCommandRecords::fullCalibrationRects(liveRuleCopy(), &rules));
        ASSERT_EQ(USBSDK_SetFullCalibrationRECT(rules), 1) << USBSDK_GetLastError();
        ASSERT_EQ(USBSDK_SetFullCalibrationCollect(), 1) << USBSDK_GetLastError();
        SIMCAM_AdvanceTime(6000);
    }

    // Declared before dialog_, so it is built before the dialog and destroyed after it.
    FakeUiPrompts prompts_;
    Dlg dialog_;
};

TEST_F(CollectDlgTest, IsTheFixedFramelessModalDialog)
{
    EXPECT_EQ(dialog_.size(), QSize(940, 760));
    EXPECT_TRUE(dialog_.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog_.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog_.windowTitle(), "Temp Params");
    QStringList tabs;
    for (int t = 0; t < dialog_.tabWidget()->count(); ++t) tabs << dialog_.tabWidget()->tabText(t);
    EXPECT_EQ(tabs, QStringList({"Collect Config", "Cavity Temp Info", "Temp Histogram Cfg", "Collect Coefficient",
                                 "GearLow1", "GearLow2", "GearHigh"}));
    // Nothing is read until the first load.
    EXPECT_FALSE(dialog_.isDataLoaded());
}

TEST_F(CollectDlgTest, AfterACollectionTheTablesShowTheCameraRecords)
{
    collect();
    ASSERT_TRUE(load());
    EXPECT_TRUE(dialog_.isDataLoaded());
    EXPECT_TRUE(dialog_.readFailureLabel()->isHidden());
    EXPECT_TRUE(dialog_.loadingLabel()->isHidden());
    EXPECT_TRUE(dialog_.refreshButton()->isEnabled());

    // Column 0 names the five states, and column 1 gives their texts after a collection.
    EXPECT_EQ(column(dialog_, Dlg::CollectConfigTab, 0),
              QStringList({"Collect State", "Calibrate State", "Verify State Low", "Verify State High",
                           "Verify State Comprehensive"}));
    EXPECT_EQ(column(dialog_, Dlg::CollectConfigTab, 1),
              QStringList({"Collected", "Uncalibrated", "Unverified", "Unverified", "Unverified"}));

    EXPECT_EQ(header(dialog_, Dlg::CavityTempTab), QStringList({"Name", "Temp Value", "Compensate Coef"}));
    EXPECT_EQ(column(dialog_, Dlg::CavityTempTab, 0),
              QStringList({"[GearLow1/High] Normal Temp", "[GearLow1/High] Low Temp", "[GearLow1/High] High Temp",
                           "[GearLow1/High] Extra", "[GearLow1/High] Change Status", "[GearLow2] Normal Temp",
                           "[GearLow2] Low Temp", "[GearLow2] High Temp", "[GearLow2] Extra",
                           "[GearLow2] Change Status"}));
    // Temperatures show three decimals. Change status shows as an integer.
    EXPECT_EQ(column(dialog_, Dlg::CavityTempTab, 1),
              QStringList({"25.000", "20.000", "45.000", "0.000", "0", "25.000", "20.000", "45.000", "0.000", "0"}));
    EXPECT_EQ(cell(dialog_, Dlg::CavityTempTab, 0, 2), "1.000");
    // The change-status rows have no coefficient cell.
    EXPECT_EQ(cell(dialog_, Dlg::CavityTempTab, 4, 2), "<none>");

    EXPECT_EQ(column(dialog_, Dlg::HistogramTab, 0), QStringList({"GearLow1/High", "GearLow2"}));
    EXPECT_EQ(cell(dialog_, Dlg::HistogramTab, 0, 1), "0.5000");
    EXPECT_EQ(cell(dialog_, Dlg::HistogramTab, 1, 3), "1");

    EXPECT_EQ(column(dialog_, Dlg::CoefficientTab, 0),
              QStringList({"[GearLow1] Device Temp", "[GearLow1] Gray Scale Factor", "[GearLow1] Base Temper Compen",
                           "[GearLow2] Device Temp", "[GearLow2] Gray Scale Factor", "[GearLow2] Base Temper Compen",
                           "[GearHigh] Device Temp", "[GearHigh] Gray Scale Factor", "[GearHigh] Base Temper Compen",
                           "[GearHigh] Gray Scale Factor B"}));
    EXPECT_EQ(cell(dialog_, Dlg::CoefficientTab, 6, 3), "45.000");
    EXPECT_EQ(cell(dialog_, Dlg::CoefficientTab, 9, 1), "1.000");

    // GearLow1 was collected at 40 and 110; sample i: max 10t + 3 + i % 3,
    // min 10t - 3 - i % 2, max difference 6 + i % 3, min difference 1.
    EXPECT_EQ(dialog_.table(Dlg::GearLow1Tab)->rowCount(), 25);
    EXPECT_EQ(column(dialog_, Dlg::GearLow1Tab, 0).mid(0, 7),
              QStringList({"Base Temper Factor", "Target Temp", "Max Diff", "Max Fluctuat", "", "0", "1"}));
    // Columns 1-5 belong to the low blackbody and columns 6-10 to the high one. The factor row has
    // only a low value.
    EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 0, 1), "1.0000");
    EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 1, 1), "40.0000");
    EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 1, 6), "110.0000");
    EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 2, 1), "0.8");
    EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 3, 6), "0.3");
    EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 0, 6), "<none>");
    QStringList sample2;
    // Row 7 is sample 2. At 40 the maximum is 400 + 3 + 2 = 405 tenths, shown as "40.5". The
    // minimum is 400 - 3 - 0 = 397, shown as "39.7". The maximum difference is 6 + 2 = 8, shown as
    // "0.8". The minimum difference is 1, shown as "0.1".
    for (int c = 0; c < 11; ++c) sample2 << cell(dialog_, Dlg::GearLow1Tab, 7, c);
    EXPECT_EQ(sample2,
              QStringList({"2", "40.5", "39.7", "0.8", "0.1", "1", "110.5", "109.7", "0.8", "0.1", "1"}));
    EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 24, 0), "19");
    // Never collected: zero.
    EXPECT_EQ(cell(dialog_, Dlg::GearLow2Tab, 5, 1), "0.0");
    EXPECT_EQ(cell(dialog_, Dlg::GearHighTab, 1, 1), "0.0000");
}

TEST_F(CollectDlgTest, GearTablesNameTheirBlackbodiesInTheHeaders)
{
    ASSERT_TRUE(load());
    struct Case {
        Dlg::Tab tab;
        int low;
        int high;
    };
    // GearLow1 and GearLow2 name 40/110 in their headers, and GearHigh names 300/550.
    for (const Case& c : {Case{Dlg::GearLow1Tab, 40, 110}, Case{Dlg::GearLow2Tab, 40, 110},
                          Case{Dlg::GearHighTab, 300, 550}}) {
        SCOPED_TRACE(c.tab);
        QStringList expected{"Index"};
        // After "Index" come five columns per blackbody, low first.
        for (int t : {c.low, c.high})
            expected << QString("Max(%1)").arg(t) << QString("Min(%1)").arg(t) << QString("MaxDiff(%1)").arg(t)
                     << QString("MinDiff(%1)").arg(t) << QString("State(%1)").arg(t);
        EXPECT_EQ(header(dialog_, c.tab), expected);
    }
}

// A record the camera could not give shows no values (never zeros, as if
// the camera held them), and the dialog says which read failed and why, in
// its label and once in a message.
TEST_F(CollectDlgTest, AFailedReadShowsNoValuesAndSaysWhichReadFailed)
{
    struct Case {
        const char* name;
        bool failConfig;
        bool failTable;
        bool loaded;
        QString said;
    };
    // When both reads fail the dialog counts as not loaded, and the two texts are joined by "; ".
    const Case cases[] = {
        {"configuration", true, false, true, kConfigFailed},
        {"table", false, true, true, kTableFailed},
        {"both", true, true, false, kConfigFailed + "; " + kTableFailed},
        {"none", false, false, true, QString()},
    };
    collect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier good read showed must not stand for this one.
        ASSERT_TRUE(load());
        ASSERT_EQ(cell(dialog_, Dlg::CollectConfigTab, 0, 1), "Collected");
        ASSERT_EQ(cell(dialog_, Dlg::GearLow1Tab, 5, 1), "40.3");
        if (c.failConfig) {
            // Code 0 lets the simulated camera fail the call without a code of its own.
            ASSERT_EQ(SIMCAM_FailNext("GetFullCalibrationCollectConfig", 1, 0), 1);
        }
        if (c.failTable) {
            ASSERT_EQ(SIMCAM_FailNext("GetFullCalibrationCollectTable", 1, 0), 1);
        }

        // The refresh goes through the button, as a user would do it.
        dialog_.refreshButton()->click();
        ASSERT_TRUE(correctiontest::waitFor([&] { return !dialog_.isLoading(); }));

        EXPECT_EQ(dialog_.isDataLoaded(), c.loaded);
        EXPECT_EQ(dialog_.readFailureLabel()->isHidden(), c.said.isEmpty());
        if (!c.said.isEmpty()) {
            EXPECT_EQ(dialog_.readFailureLabel()->text(), c.said);
        }
        // A failed configuration read blanks the state values. A failed table read blanks the gear
        // values.
        EXPECT_EQ(column(dialog_, Dlg::CollectConfigTab, 1),
                  c.failConfig ? QStringList({"", "", "", "", ""})
                               : QStringList({"Collected", "Uncalibrated", "Unverified", "Unverified", "Unverified"}));
        EXPECT_EQ(cell(dialog_, Dlg::CavityTempTab, 0, 1), c.failConfig ? "" : "25.000");
        EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 5, 1), c.failTable ? "" : "40.3");
        EXPECT_EQ(cell(dialog_, Dlg::GearLow1Tab, 1, 6), c.failTable ? "" : "110.0000");
        // The rows keep their names.
        EXPECT_FALSE(cell(dialog_, Dlg::CavityTempTab, 0, 0).isEmpty());
        // Told once in a message that stays too, one read a line.
        EXPECT_EQ(prompts_.texts(FakeUiPrompts::Kind::Notice),
                  c.said.isEmpty() ? QStringList() : QStringList{QString(c.said).replace("; ", "\n")});
        // Exactly one prompt is shown when any read failed, and none when all succeed.
        EXPECT_EQ(prompts_.calls.size(), c.said.isEmpty() ? 0 : 1);
        prompts_.clear();
    }
}

TEST_F(CollectDlgTest, TheStatesAndSampleStatesReadAsTheirCodes)
{
    // Builds a reader Result by hand, with zero-filled records of the real sizes, and hands it
    // straight to the dialog.
    CollectDataThread::Result result;
    result.config = QByteArray(int(calibration::kCollectConfigSize), '\0');
    result.table = QByteArray(int(calibration::kCollectTableSize), '\0');
    result.configOk = result.tableOk = true;
    // Code 3 reads as the failed text of each state. Code 7 in the fourth state and code 4 in the
    // fifth read as "Unknown".
    const char codes[5] = {3, 3, 3, 7, 4};
    for (int i = 0; i < 5; ++i) result.config[i] = codes[i];
    // Cavity entries start at byte 44 and take 8 bytes each: the value, then the coefficient. The
    // coefficient is shown in thousandths, so -1234 appears as -1.234.
    putI32(result.config, 44 + 8 * 3 + 4, -1234);   // GearLow2 extra, coefficient
    // A change status is shown unsigned: 0xFFFFFFFF reads 4294967295.
    putI32(result.config, 44 + 32, 0xFFFFFFFF);      // GearLow2 change status
    putF32(result.config, 152, 0.25f);               // GearLow2 high smoothing
    putI32(result.config, 308 + 36 + 8, 2500);       // GearHigh grey factor B, hot machine
    // Gear tables follow one another, so GearHigh's starts at 2 * kGearTableSize. Samples run from
    // offset 4 at 8 bytes each, and the high maximum is in tenths, so -25 reads -2.5.
    const int high = 2 * int(calibration::kGearTableSize);
    putI32(result.table, high + 4 + 8 * 19 + 4, -25);  // last sample, high maximum
    // The states start at 644 with 2 bytes per sample. Sample 19's low state is signed, so 0xFF
    // reads -1 in column 5.
    result.table[high + 644 + 2 * 19] = char(0xFF);    // last sample, low state
    // The single byte at 693 is signed tenths: -12 shows as -1.2 in the Max Diff row, high column.
    result.table[high + 693] = char(-12);              // maximum difference, high

    dialog_.showResult(result);

    EXPECT_EQ(column(dialog_, Dlg::CollectConfigTab, 1),
              QStringList({"Collect Failed", "Calibrate Failed", "Verify Failed", "Unknown", "Unknown"}));
    EXPECT_EQ(cell(dialog_, Dlg::CavityTempTab, 8, 2), "-1.234");
    EXPECT_EQ(cell(dialog_, Dlg::CavityTempTab, 9, 1), "4294967295");
    EXPECT_EQ(cell(dialog_, Dlg::HistogramTab, 1, 2), "0.2500");
    EXPECT_EQ(cell(dialog_, Dlg::CoefficientTab, 9, 3), "2.500");
    EXPECT_EQ(cell(dialog_, Dlg::GearHighTab, 24, 6), "-2.5");
    EXPECT_EQ(cell(dialog_, Dlg::GearHighTab, 24, 5), "-1");
    EXPECT_EQ(cell(dialog_, Dlg::GearHighTab, 2, 6), "-1.2");
}

TEST_F(CollectDlgTest, ASecondRefreshWhileReadingIsDropped)
{
    // While a read runs, Refresh is disabled and the loading label shows. A second loadDataSlot
    // and a click made during it start nothing, so each record is fetched once.
    SIMCAM_ClearCallLog();
    dialog_.loadDataSlot();
    EXPECT_FALSE(dialog_.refreshButton()->isEnabled());
    EXPECT_FALSE(dialog_.loadingLabel()->isHidden());
    dialog_.loadDataSlot();
    dialog_.refreshButton()->click();
    ASSERT_TRUE(correctiontest::waitFor([&] { return !dialog_.isLoading(); }));
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetFullCalibrationCollectConfig"), 1);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetFullCalibrationCollectTable"), 1);

    // Right after one read has ended the next one runs.
    ASSERT_TRUE(load());
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetFullCalibrationCollectConfig"), 2);
}

// Every text of the dialog's context in brackets.
class BracketTranslator : public QTranslator {
public:
    // Reports itself non-empty, since Qt sends no language-change event when an empty translator
    // is installed.
    bool isEmpty() const override { return false; }
    // Texts from other contexts get a null QString, so Qt keeps their source text.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (QLatin1String(context) != QLatin1String("QFullCalibrationCollectTableDlg")) return QString();
        return "<" + QString::fromUtf8(source) + ">";
    }
};

TEST_F(CollectDlgTest, ALanguageChangeRetranslatesAndRefillsOnlyLoadedData)
{
    // The failed pass runs first, so the readable pass also shows a new read replacing a failed
    // one.
    for (bool readable : {false, true}) {
        SCOPED_TRACE(readable);
        if (!readable) {
            SIMCAM_FailNext("GetFullCalibrationCollectConfig", 1, 0);
            SIMCAM_FailNext("GetFullCalibrationCollectTable", 1, 0);
        }
        ASSERT_TRUE(load());
        ASSERT_EQ(dialog_.isDataLoaded(), readable);
        BracketTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // Delivers the language change to the dialog before the checks.
        QCoreApplication::processEvents();

        EXPECT_EQ(dialog_.tabWidget()->tabText(Dlg::GearHighTab), "<GearHigh>");
        EXPECT_EQ(dialog_.refreshButton()->text(), "<Refresh>");
        // Loaded data is refilled through tr, so the state reads "<Uncollected>". After failed
        // reads the cell stays empty.
        EXPECT_EQ(cell(dialog_, Dlg::CollectConfigTab, 0, 1), readable ? "<Uncollected>" : "");
        // The header is retranslated only when data was loaded. Otherwise it keeps the text it
        // had.
        EXPECT_EQ(header(dialog_, Dlg::GearHighTab).at(1), readable ? "<Max(300)>" : "Max(300)");
        if (!readable) {
            // The names of the failed reads are translated, but the camera's suffix is not.
            EXPECT_EQ(dialog_.readFailureLabel()->text(),
                      "<The collect configuration>" + kUnread + "; <The collect table>" + kUnread);
        }

        // The translator is a stack object, so it must leave the application before it goes out of
        // scope.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
    }
}

}  // namespace
