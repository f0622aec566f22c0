// The client and device temperature tables of the factory settings page over
// the simulated camera: rows from the camera's reads keyed by rule item id,
// updated in place, a failed read showing its row "N/A" with the reason; the rule and
// distance transfers through the device-command worker; the isotherm block.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTranslator>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CorrectionTestSupport.h"
#include "DoorRow.h"
#include "RefusalNotice.h"
#include "FakeUiPrompts.h"
#include "LiveRuleFixtures.h"
#include "SimCamera.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QOtherSettings.h"
#include "advanced/QTemperCompareWidget.h"
#include "core/ConfigManager.h"
#include "core/DeviceCommandRecords.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "core/ThermalImageData.h"
#include "core/dialogs/QLoadingMsgDlg.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using T = QTemperCompareWidget;

// The frame size SetUp gives the simulator. liveRule maps rule pixels over it, and sceneMean walks
// every pixel of it.
constexpr int kW = 160, kH = 120;
// The item data role where the tables keep the raw number behind a cell. cellData reads it, apart
// from the text the user sees.
constexpr int kRole = Qt::UserRole + 1;
// Single Unicode signs for degree Celsius and degree Fahrenheit, which shown() appends straight
// after the number.
const QString kCelsius = QString(QChar(0x2103));
const QString kFahrenheit = QString(QChar(0x2109));

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

// In shown(), unit 0 prints Celsius and unit 1 prints Fahrenheit; the kelvin test writes 2.
// TearDown writes 0 back so no test inherits another's unit.
void setTemperUnit(int unit)
{
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, "TemperUnit", unit);
}

// Frames are handed here and dropped. The tables are filled from the SDK's reads, not from these
// buffers.
void ignoreFrame(const unsigned char*, int, const unsigned char*, int, int, int, void*) {}

// A live rule over this suite's frame size.
PicRuleRecord liveRule(quint32 key, int kind, const QByteArray& name, const std::vector<QPoint>& pixels)
{
    return liverules::liveRule(key, kind, name, pixels, kW, kH);
}

// A name that fills the 32-byte field, without a NUL.
const QByteArray kFullName = QByteArray("R") + QByteArray(31, 'x');

// A point, a line and a rectangle with item ids 101, 102 and 103.
std::vector<PicRuleRecord> threeRules()
{
    // One pixel for the point, two ends for the line and four corners for the rectangle. The
    // line's name is UTF-8 and the rectangle's uses all 32 bytes, so the name column is checked
    // with multi-byte text and with a name that has no terminator.
    return {liveRule(101, PicRuleRecord::kPoint, "P1", {{30, 30}}),
            liveRule(102, PicRuleRecord::kLine, QByteArray("线1"), {{10, 100}, {150, 20}}),
            liveRule(103, PicRuleRecord::kRectangle, kFullName, {{5, 5}, {60, 5}, {60, 50}, {5, 50}})};
}

// A table's cell text; "<none>" for a missing cell.
QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

QVariant cellData(const QTableWidgetItem* item)
{
    // An invalid QVariant comes back both for a missing item and for a cell with no number behind
    // it, so isValid() tells "no value" either way.
    return item ? item->data(kRole) : QVariant();
}

QList<uint> rowKeys(const QTableWidget* table)
{
    QList<uint> keys;
    // Keys come from the hidden column's data role, not its text. A missing key cell reads as 0,
    // the same as the whole-frame row's key.
    for (int row = 0; row < table->rowCount(); ++row) keys << cellData(table->item(row, T::KeyColumn)).toUInt();
    return keys;
}

QStringList rowNames(const QTableWidget* table)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row) names << cellText(table, row, T::NameColumn);
    return names;
}

// The three value texts of a row.
QStringList rowValues(const QTableWidget* table, int row)
{
    return {cellText(table, row, T::MaxColumn), cellText(table, row, T::MinColumn), cellText(table, row, T::AvgColumn)};
}

QString shown(float celsius, int unit)
{
    // The expected text as the widget should print it. Fahrenheit is worked in double, then
    // narrowed to float before rounding to one decimal: 65.0 °C gives "149.0" with the Fahrenheit
    // sign, and unit 0 gives "65.0" with the Celsius sign. Any other unit falls back to Celsius
    // here, so the kelvin test compares literal texts.
    const float v = unit == 1 ? float(double(celsius) * 1.8 + 32.0) : celsius;
    return QString::number(double(v), 'f', 1) + (unit == 1 ? kFahrenheit : kCelsius);
}

// What the camera answers now for one row: max, min, avg in Celsius.
struct Reading {
    float max, min, avg;
};

std::optional<Reading> clientWholeFrame()
{
    USBSDK_HotColdPoint p{};
    // A failed call gives nullopt, which expectRow turns into a fatal failure rather than
    // comparing against zeros.
    if (!USBSDK_GetThermalHotColdPoint(&p)) return std::nullopt;
    return Reading{p.hotTemp, p.coldTemp, p.avgTemp};
}

std::optional<Reading> ruleReading(bool device, int ruleId)
{
    USBSDK_ThermalRuleResult r{};
    // ruleId counts the rule's position in the list, with 0 as the whole frame on the device side.
    // Rows 1 to 3 hold item ids 101 to 103 but are read with ids 1 to 3.
    if (!(device ? USBSDK_GetDeviceThermalRules(ruleId, &r) : USBSDK_GetThermalRules(ruleId, &r))) return std::nullopt;
    return Reading{r.maxTemp, r.minTemp, r.avgTemp};
}

using simcamera::lastArgs;

class TemperCompareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerQueuedTypes();
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, kW, kH), 1);
        SIMCAM_Scene s;
        ASSERT_EQ(SIMCAM_GetScene(0, &s), 1);
        s.hotMotion = 0;
        s.defectsOn = 0;
        ASSERT_EQ(SIMCAM_SetScene(0, &s), 1);
        ASSERT_TRUE(simcamera::openFirst());
        // The widget is built after the live rules are cleared, so it starts over an empty rule
        // set.
        clearLiveRules();
        setTemperUnit(0);
        // widget_ points into whichever owner is chosen and owns nothing itself.
        if (onAdvancedPage()) {
            advanced_.reset(new QAdvancedSetting);
            widget_ = advanced_->otherSettings()->temperCompareWidget();
        } else {
            alone_.reset(new T);
            widget_ = alone_.get();
        }
    }

    // The widget alone, or as the program holds it: on the factory settings
    // page of the advanced page, whose worker and wiring are the program's own.
    virtual bool onAdvancedPage() const { return false; }

    void TearDown() override
    {
        // widget_ is dropped before its owner is destroyed. The camera is reconnected when it can
        // be, since a test may have closed it, so the rules that test left in the store can be
        // cleared.
        widget_ = nullptr;
        alone_.reset();
        advanced_.reset();
        if (sdk().Connect()) clearLiveRules();
        sdk().Close();
        setTemperUnit(0);
    }

    // The live rule set is never dropped: each test starts from an empty one.
    static void clearLiveRules()
    {
        const std::optional<PicRuleList> list = store().getDevRuleList();
        if (!list) return;
        // Runs from the last index down so each deletion leaves the indices still to visit in
        // place; any refusal fails the test.
        for (int i = list->size() - 1; i >= 0; --i) ASSERT_EQ(store().delDevRule(list->records[i].key), 0);
    }

    // Frames flowing and the client measurement open, as the live view has
    // them while the factory page is shown.
    void startStream()
    {
        // this is only passed along as the frame callback's user pointer, which ignoreFrame never
        // reads.
        ASSERT_EQ(USBSDK_StartRealPlay(&ignoreFrame, this), 1);
        ASSERT_EQ(USBSDK_OpenThermalFunction(), 1);
        // One frame stepped by hand gives the client measurement something to read.
        ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    }

    // The rules drawn on the live view, measured on both sides.
    void drawRules(std::vector<PicRuleRecord> rules)
    {
        // The store must accept each rule (0) before one record is built from the whole list and
        // sent to both sides, so the client and device tables get the same rows.
        for (PicRuleRecord& r : rules) ASSERT_EQ(store().addDevRule(&r), 0);
        const USBSDK_Rules record = DeviceCommandRecords::deviceThermalRules(*store().getDevRuleList());
        ASSERT_EQ(USBSDK_SetThermalRules(record), 1);
        ASSERT_EQ(USBSDK_SetDeviceThermalRules(record), 1);
    }

    void expectRow(const QTableWidget* table, int row, const std::optional<Reading>& read, bool point, int unit)
    {
        // A read that failed here aborts the test, since there would be nothing to compare the row
        // with.
        ASSERT_TRUE(read.has_value());
        const QStringList values = rowValues(table, row);
        // A point row has empty Max and Min texts and only an average.
        EXPECT_EQ(values, (QStringList{point ? QString() : shown(read->max, unit),
                                       point ? QString() : shown(read->min, unit), shown(read->avg, unit)}));
        // The data role keeps the raw Celsius float whatever unit the text is in: the Fahrenheit
        // pass compares it with the same Celsius reading.
        EXPECT_EQ(cellData(table->item(row, T::AvgColumn)), QVariant(read->avg));
        if (point) {
            EXPECT_FALSE(cellData(table->item(row, T::MaxColumn)).isValid());
            EXPECT_FALSE(cellData(table->item(row, T::MinColumn)).isValid());
        } else {
            EXPECT_EQ(cellData(table->item(row, T::MaxColumn)), QVariant(read->max));
            EXPECT_EQ(cellData(table->item(row, T::MinColumn)), QVariant(read->min));
        }
    }

    // Collects the shown flags of every wait-status call in order, each checked to target the
    // widget's own wait dialog. {true, false} means the dialog was shown and then hidden.
    QList<bool> waits() const
    {
        QList<bool> out;
        for (const FakeUiPrompts::Call& c : prompts_.calls)
            if (c.kind == Kind::WaitStatus) {
                EXPECT_EQ(c.dialog, widget_->waitDialog());
                out << c.shown;
            }
        return out;
    }

    QString lastToast() const
    {
        const FakeUiPrompts::Call t = prompts_.last(Kind::Toast);
        // Text, type and duration joined with slashes, in the form of kSucceed.
        return QStringLiteral("%1/%2/%3").arg(t.text).arg(t.type).arg(t.msec);
    }

    // Declared before the widget owners, so it is built before them and destroyed after them.
    FakeUiPrompts prompts_;
    std::unique_ptr<T> alone_;
    std::unique_ptr<QAdvancedSetting> advanced_;
    T* widget_ = nullptr;
};

// A success toast: "Operate succeed" with type 0 for 1000 ms, in the form lastToast() builds.
const QString kSucceed = QStringLiteral("Operate succeed/0/1000");

// ---- Build ----------------------------------------------------------------------

TEST_F(TemperCompareTest, TwoReadOnlyKeyedTablesWithCaptionsButtonsAndAHiddenIsothermBlock)
{
    // Both tables share one layout: the key column is hidden, cells can be neither edited nor
    // focused, and clicks select whole rows.
    for (const QTableWidget* table : {widget_->clientTable(), widget_->deviceTable()}) {
        EXPECT_EQ(table->objectName(), "TemperRuleTableWidget");
        ASSERT_EQ(table->columnCount(), 5);
        QStringList headers;
        for (int c = 0; c < 5; ++c) headers << table->horizontalHeaderItem(c)->text();
        EXPECT_EQ(headers, (QStringList{"ItemPointer", "Name", "Max", "Min", "Avg"}));
        EXPECT_TRUE(table->isColumnHidden(0));
        EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(table->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(table->verticalHeader()->isHidden());
        for (int c = 0; c < 5; ++c) EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(c), QHeaderView::Stretch);
    }
    struct Caption {
        QLabel* label;
        const char* name;
        const char* text;
    };
    for (const Caption& c : {Caption{widget_->clientCaption(), "uvcTemperLabel", "Client"},
                             Caption{widget_->deviceCaption(), "deviceTemperLabel", "Device"}}) {
        EXPECT_EQ(c.label->objectName(), c.name);
        EXPECT_EQ(c.label->text(), c.text);
        EXPECT_EQ(c.label->size(), QSize(50, 32));
    }
    EXPECT_EQ(widget_->setParamsButton()->text(), "Set Params");
    EXPECT_EQ(widget_->setRulesButton()->text(), "Set Rules");
    for (QPushButton* b : {widget_->setParamsButton(), widget_->setRulesButton(), widget_->getIsothermButton(),
                           widget_->setIsothermButton()}) {
        EXPECT_EQ(b->objectName(), "IconTextHBtn");
        EXPECT_EQ(b->size(), QSize(100, 32));
    }
    // Every isotherm field starts at "30" and has no validator, so any text the user types reaches
    // the set slot as it is.
    for (int f = 0; f < T::IsothermFieldCount; ++f) {
        const QLineEdit* edit = widget_->isothermEdit(T::IsothermField(f));
        EXPECT_EQ(edit->text(), "30");
        EXPECT_EQ(edit->size(), QSize(150, 32));
        EXPECT_EQ(edit->validator(), nullptr);
    }
    // The block is checked after show(), since isVisible() is false for every child of a hidden
    // widget. All 14 stay hidden while the client table shows.
    widget_->show();
    const QList<QWidget*> isotherm = widget_->isothermWidgets();
    EXPECT_EQ(isotherm.size(), 14);
    for (const QWidget* w : isotherm) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(widget_->clientTable()->isVisible());
}

// Marks every text of one context while installed.
class MarkingTranslator : public QTranslator {
public:
    // Installing sends a LanguageChange, and sendPostedEvents delivers what waits in the queue, so
    // the widget has retranslated before the constructor returns. The destructor does the same
    // back to the source texts.
    explicit MarkingTranslator(const char* context) : context_(context)
    {
        QCoreApplication::installTranslator(this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    ~MarkingTranslator() override
    {
        QCoreApplication::removeTranslator(this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // Only texts of the given context come back wrapped in angle brackets. An empty result
        // lets Qt fall back to the source text.
        return context_ == context ? QStringLiteral("<%1>").arg(QString::fromUtf8(source)) : QString();
    }
    // No catalogue is loaded, so isEmpty is overridden to count the translator as holding
    // translations.
    bool isEmpty() const override { return false; }

private:
    QByteArray context_;
};

TEST_F(TemperCompareTest, TextsComeFromTheFactoryPagesCatalogueAndFollowALanguageChange)
{
    // Gathers the captions, the button texts and all five header texts of the device table, in a
    // fixed order.
    const auto texts = [&] {
        const QTableWidget* table = widget_->deviceTable();
        QStringList out{widget_->clientCaption()->text(),          widget_->deviceCaption()->text(),
                        widget_->setParamsButton()->text(),        widget_->setRulesButton()->text(),
                        widget_->isothermEnableCheckBox()->text(), widget_->getIsothermButton()->text()};
        for (int c = 0; c < 5; ++c) out << table->horizontalHeaderItem(c)->text();
        return out;
    };
    {
        MarkingTranslator marking("QOtherSettings");
        // Only "ItemPointer" stays unmarked: that header is not translated in the QOtherSettings
        // context, while every other text is.
        EXPECT_EQ(texts(), (QStringList{"<Client>", "<Device>", "<Set Params>", "<Set Rules>", "<Enable>", "<Get>",
                                        "ItemPointer", "<Name>", "<Max>", "<Min>", "<Avg>"}));
        // The success toast built while the marking translator is installed comes out marked as
        // well, so it too is translated from this context.
        widget_->setDeviceRulesRetSlot(true);
        EXPECT_EQ(prompts_.last(Kind::Toast).text, "<Operate succeed>");
    }
    // Once the translator is gone, every text is back to its source.
    EXPECT_EQ(texts(), (QStringList{"Client", "Device", "Set Params", "Set Rules", "Enable", "Get", "ItemPointer",
                                    "Name", "Max", "Min", "Avg"}));
}

// ---- Refresh --------------------------------------------------------------------

TEST_F(TemperCompareTest, RefreshShowsWholeFrameThenRulesInListOrderWithTheCamerasValues)
{
    startStream();
    drawRules(threeRules());
    widget_->setUpdateTemperSlot();

    // The whole-frame row is named "G". The full name is read back from its Latin-1 bytes, all 32
    // of them.
    const QStringList names{"G", "P1", QString::fromUtf8("线1"), QString::fromLatin1(kFullName)};
    for (const bool device : {false, true}) {
        SCOPED_TRACE(device ? "device" : "client");
        const QTableWidget* table = device ? widget_->deviceTable() : widget_->clientTable();
        // Row keys are 0 for the whole frame, then the rules' item ids in list order.
        EXPECT_EQ(rowKeys(table), (QList<uint>{0, 101, 102, 103}));
        EXPECT_EQ(rowNames(table), names);
        // The whole-frame row comes from the hot and cold point on the client and from rule 0 on
        // the device.
        expectRow(table, 0, device ? ruleReading(true, 0) : clientWholeFrame(), false, 0);
        expectRow(table, 1, ruleReading(device, 1), true, 0);
        expectRow(table, 2, ruleReading(device, 2), false, 0);
        expectRow(table, 3, ruleReading(device, 3), false, 0);
        // Every visible cell of the point row is centred, the empty ones included.
        for (int c = T::NameColumn; c < T::ColumnCount; ++c)
            EXPECT_EQ(table->item(1, c)->textAlignment(), int(Qt::AlignCenter));
    }
    // The line crosses the scene's ramp: a real range, not one value.
    EXPECT_NE(rowValues(widget_->deviceTable(), 2)[0], rowValues(widget_->deviceTable(), 2)[1]);
}

TEST_F(TemperCompareTest, WithoutRulesEachTableHoldsTheWholeFrameOnly)
{
    startStream();
    widget_->setUpdateTemperSlot();
    EXPECT_EQ(rowKeys(widget_->clientTable()), QList<uint>{0});
    EXPECT_EQ(rowKeys(widget_->deviceTable()), QList<uint>{0});
}

// A refused read shows its row "N/A" and says why there, in list order,
// until the next answer; the other side and the other rows are read on.
TEST_F(TemperCompareTest, FailedClientWholeFrameReadShowsItsRowNotAvailableWithTheReasonUntilItAnswers)
{
    startStream();
    drawRules(threeRules());
    // Only the next single call fails, with the sleeping code, so the following refresh gets an
    // answer.
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_GetThermalHotColdPoint", 1, USBSDK_ERR_SLEEPING), 1);
    widget_->setUpdateTemperSlot();
    const QTableWidget* client = widget_->clientTable();
    EXPECT_EQ(rowKeys(client), (QList<uint>{0, 101, 102, 103}));
    EXPECT_EQ(rowKeys(widget_->deviceTable()), (QList<uint>{0, 101, 102, 103}));
    const QString na = QStringLiteral("N/A");
    // The failed row keeps its key but shows "N/A" for all three values, with no number behind the
    // average.
    EXPECT_EQ(rowValues(client, 0), (QStringList{na, na, na}));
    EXPECT_FALSE(cellData(client->item(0, T::AvgColumn)).isValid());
    const QString why = QStringLiteral("The hottest and coldest spot could not be read,Error Code:9 (the camera is asleep)");
    // Every visible cell of the row carries the reason, with code 9 and its words.
    for (int c = T::NameColumn; c < T::ColumnCount; ++c) EXPECT_EQ(client->item(0, c)->toolTip(), why) << c;
    // The reason is reported once, as told in place, not as a notice the user must close.
    EXPECT_EQ(prompts_.texts(Kind::UnreadInPlace), QStringList{why});
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    expectRow(client, 1, ruleReading(false, 1), true, 0);

    // The second refresh finds the call answering: the same row, numbers again and the tooltip
    // cleared.
    widget_->setUpdateTemperSlot();
    EXPECT_EQ(rowKeys(client), (QList<uint>{0, 101, 102, 103}));
    expectRow(client, 0, clientWholeFrame(), false, 0);
    EXPECT_EQ(client->item(0, T::AvgColumn)->toolTip(), QString());
}

// The mean of the scene's temperatures over every pixel of the frame.
double sceneMean()
{
    // Sums the simulator's true temperature at each pixel. A pixel it cannot give makes the mean
    // NaN, which the caller checks.
    double sum = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float t = 0;
            if (!SIMCAM_GetTruth(0, x, y, &t)) return NAN;
            sum += t;
        }
    // 160 by 120 pixels: the sum is divided by 19200.
    return sum / (double(kW) * kH);
}

double cellValue(const QTableWidget* table, int row, int column)
{
    // The raw number behind the cell, or 0.0 when there is none.
    return cellData(table->item(row, column)).toDouble();
}

TEST_F(TemperCompareTest, ClientWholeFrameAverageIsTheMeanOfTheFrameAsTheDeviceHasIt)
{
    startStream();
    widget_->setUpdateTemperSlot();
    const double mean = sceneMean();
    ASSERT_FALSE(std::isnan(mean));
    const QTableWidget* client = widget_->clientTable();
    const QTableWidget* device = widget_->deviceTable();
    ASSERT_EQ(rowKeys(client), QList<uint>{0});
    ASSERT_EQ(rowKeys(device), QList<uint>{0});
    const double avg = cellValue(client, 0, T::AvgColumn);
    // The client's whole-frame average must match both the mean over all pixels and the device's
    // own average, each within a tenth of a degree.
    EXPECT_NEAR(avg, mean, 0.1);
    EXPECT_NEAR(avg, cellValue(device, 0, T::AvgColumn), 0.1);
    EXPECT_EQ(cellText(client, 0, T::AvgColumn), shown(float(avg), 0));
    // The hot spot lifts the midpoint of the range far above the mean.
    const double midpoint = (cellValue(client, 0, T::MaxColumn) + cellValue(client, 0, T::MinColumn)) / 2;
    // The two must be more than 2 degrees apart, so a widget showing (max + min) / 2 as the
    // average would fail here.
    EXPECT_GT(std::fabs(avg - midpoint), 2.0) << "midpoint " << midpoint << ", mean " << mean;
}

// In kelvin both sides print the kelvin value rounded once: the discs'
// 65.0 and 5.0 °C, as the device measures them, are 338.2 and 278.2 K, and
// a client reading within a thousandth of a degree of them reads the same.
TEST_F(TemperCompareTest, KelvinIsTheKelvinValueRoundedOnceOnBothSides)
{
    startStream();
    setTemperUnit(2);
    widget_->setUpdateTemperSlot();
    const QTableWidget* device = widget_->deviceTable();
    const QTableWidget* client = widget_->clientTable();
    ASSERT_EQ(device->rowCount(), 1);
    ASSERT_EQ(client->rowCount(), 1);
    const struct {
        int column;
        double celsius;
        const char* kelvin;
    } discs[] = {{T::MaxColumn, 65.0, "338.2K"}, {T::MinColumn, 5.0, "278.2K"}};
    for (const auto& d : discs) {
        SCOPED_TRACE(d.kelvin);
        // The device's cells must hold the discs exactly, so their kelvin text can be checked
        // without condition: 65.0 + 273.15 = 338.15, printed "338.2".
        ASSERT_EQ(cellValue(device, 0, d.column), d.celsius);
        EXPECT_EQ(cellText(device, 0, d.column), d.kelvin);
        // The client reading is checked only when it lands within 0.0005 °C of the disc, since its
        // value need not be exact.
        if (std::fabs(cellValue(client, 0, d.column) - d.celsius) < 0.0005) {
            EXPECT_EQ(cellText(client, 0, d.column), d.kelvin);
        }
    }
}

// A second refresh after the unit turned to Fahrenheit and the live view
// renamed the point rule, with one read failing: that row keeps its Celsius
// texts, every other row is rewritten in place.
struct SecondTickCase {
    const char* name;
    const char* failing;  // null: nothing fails
    bool device;          // the table of the failing read
    int row;              // its row
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& os, const SecondTickCase& c)
{
    return os << c.name;
}

class SecondTickTest : public TemperCompareTest, public ::testing::WithParamInterface<SecondTickCase> {};

TEST_P(SecondTickTest, RowsAreRewrittenInPlaceAndAFailedReadShowsItsRowNotAvailable)
{
    const SecondTickCase& c = GetParam();
    startStream();
    drawRules(threeRules());
    widget_->setUpdateTemperSlot();
    QTableWidget* tables[2] = {widget_->clientTable(), widget_->deviceTable()};
    const QStringList names = rowNames(tables[0]);

    // A copy of rule 101's configuration with a new name is written back, so the store holds
    // "P-new" while the tables were filled with "P1".
    PicRuleConfig renamed = *store().findDevRuleById(101);
    std::strcpy(renamed.name, "P-new");
    ASSERT_EQ(store().updateDevRule(101, renamed), 0);
    // Unit 1: every row rewritten from now on prints Fahrenheit.
    setTemperUnit(1);
    if (c.failing) {
        // The failure uses code 0. The failing call is the first of its name in the refresh, which
        // picks the row listed for the case.
        ASSERT_EQ(SIMCAM_FailNext(c.failing, 1, 0), 1);
    }
    widget_->setUpdateTemperSlot();

    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t ? "device" : "client");
        const QTableWidget* table = tables[t];
        // Still four rows: the refresh rewrites rows in place rather than appending.
        ASSERT_EQ(table->rowCount(), 4) << "updated in place";
        EXPECT_EQ(rowKeys(table), (QList<uint>{0, 101, 102, 103}));
        EXPECT_EQ(rowNames(table), names) << "a name stays until the page is shown again";
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            // The "NothingFails" case has row -1 and no failing name, so no row matches.
            const bool failed = c.failing && c.device == (t == 1) && c.row == row;
            if (failed) {
                // Its stale values would pass for this second's: "N/A", and
                // the reason in the row.
                const QString na = QStringLiteral("N/A");
                const bool point = row == 1;
                // A failed point row keeps its empty Max and Min; only the average turns "N/A".
                EXPECT_EQ(rowValues(table, row), (QStringList{point ? QString() : na, point ? QString() : na, na}));
                EXPECT_TRUE(table->item(row, T::AvgColumn)->toolTip().contains("could not be read"));
                continue;
            }
            // A row that was read has no reason left in its tooltip.
            EXPECT_EQ(table->item(row, T::AvgColumn)->toolTip(), QString());
            const std::optional<Reading> read =
                row == 0 ? (t ? ruleReading(true, 0) : clientWholeFrame()) : ruleReading(t == 1, row);
            // Unit 1: the expected texts are in Fahrenheit, while the data stays in Celsius.
            expectRow(table, row, read, row == 1, 1);
        }
    }
}

// Each failing call is the first of its kind in a refresh. The client's hot and cold point is row
// 0, the client's first rule read is row 1, and the device's first rule read is its whole-frame
// row 0.
const SecondTickCase kSecondTickCases[] = {
    {"NothingFails", nullptr, false, -1},
    {"ClientWholeFrame", "USBSDK_GetThermalHotColdPoint", false, 0},
    {"ClientFirstRule", "USBSDK_GetThermalRules", false, 1},
    {"DeviceWholeFrame", "USBSDK_GetDeviceThermalRules", true, 0},
};

// Test names come from each case's name.
INSTANTIATE_TEST_SUITE_P(Cases, SecondTickTest, ::testing::ValuesIn(kSecondTickCases),
                         [](const ::testing::TestParamInfo<SecondTickCase>& i) { return i.param.name; });

// Frames that stop leave the client side with values of the last one: they
// show "N/A" and are not read until frames come again; the camera's own side
// goes on.
TEST_F(TemperCompareTest, WithoutFramesTheClientValuesAreNotAvailableUntilTheyComeAgain)
{
    startStream();
    drawRules(threeRules());
    widget_->setUpdateTemperSlot();
    const QTableWidget* client = widget_->clientTable();
    const QStringList names = rowNames(client);

    // The change shows at once, without a refresh: values become "N/A" while names stay.
    widget_->setFramesFlowing(false);
    const QString na = QStringLiteral("N/A");
    EXPECT_EQ(rowNames(client), names);
    EXPECT_EQ(rowValues(client, 0), (QStringList{na, na, na}));
    EXPECT_EQ(rowValues(client, 1), (QStringList{QString(), QString(), na})) << "a point has no range";
    EXPECT_EQ(rowValues(client, 2), (QStringList{na, na, na}));
    // No number stays behind the client's whole-frame average.
    EXPECT_FALSE(cellData(client->item(0, T::AvgColumn)).isValid());

    // The scene changes on the camera: only its own side follows.
    SIMCAM_Scene s;
    ASSERT_EQ(SIMCAM_GetScene(0, &s), 1);
    // The background is raised and a frame stepped, so the device's whole frame has new values to
    // show while the client side keeps "N/A".
    s.bgBase += 5;
    ASSERT_EQ(SIMCAM_SetScene(0, &s), 1);
    ASSERT_EQ(SIMCAM_StepFrames(1), 1);
    widget_->setUpdateTemperSlot();
    EXPECT_EQ(rowValues(client, 0), (QStringList{na, na, na}));
    expectRow(widget_->deviceTable(), 0, ruleReading(true, 0), false, 0);

    // Once frames flow again, the next refresh reads the client side as before.
    widget_->setFramesFlowing(true);
    widget_->setUpdateTemperSlot();
    expectRow(client, 0, clientWholeFrame(), false, 0);
    expectRow(client, 1, ruleReading(false, 1), true, 0);
}

TEST_F(TemperCompareTest, ClearTablesEmptiesBothAndTheNextRefreshFillsThemAgain)
{
    startStream();
    drawRules(threeRules());
    widget_->setUpdateTemperSlot();
    ASSERT_EQ(widget_->clientTable()->rowCount(), 4);
    widget_->clearTables();
    // Both tables empty at once, with no refresh needed.
    EXPECT_EQ(widget_->clientTable()->rowCount(), 0);
    EXPECT_EQ(widget_->deviceTable()->rowCount(), 0);
    widget_->setUpdateTemperSlot();
    // The next refresh rebuilds every row, keyed as before.
    EXPECT_EQ(rowKeys(widget_->deviceTable()), (QList<uint>{0, 101, 102, 103}));
}

// ---- Transfers ------------------------------------------------------------------

TEST_F(TemperCompareTest, SetRulesSendsTheLiveRulesAsTheCameraRecord)
{
    std::vector<PicRuleRecord> rules;
    for (quint32 i = 0; i < 12; ++i) {
        // Twelve rules cycle through six kinds from kPoint, and kinds from kRectangle on get a
        // third pixel. Rule i spans x = 10i to 10i + 8, so the last spans 110 to 118, inside the
        // 160-pixel frame.
        const int kind = PicRuleRecord::kPoint + int(i % 6);
        std::vector<QPoint> pixels{{int(i) * 10, 5}, {int(i) * 10 + 8, 40}};
        if (kind >= PicRuleRecord::kRectangle) pixels.push_back({int(i) * 10, 40});
        rules.push_back(liveRule(200 + i, kind, "R" + QByteArray::number(i), pixels));
    }
    drawRules(rules);
    QSignalSpy spy(widget_, &T::sendSetDeviceRulesSignal);
    widget_->setRulesButton()->click();

    ASSERT_EQ(spy.count(), 1);
    // The signal carries the whole record by value.
    const USBSDK_Rules sent = spy.at(0).at(0).value<USBSDK_Rules>();
    const USBSDK_Rules expected = DeviceCommandRecords::deviceThermalRules(*store().getDevRuleList());
    EXPECT_EQ(sent.count, 12u);
    // The bytes of the sent record, unused slots included, must equal the conversion of the
    // store's list.
    EXPECT_EQ(std::memcmp(&sent, &expected, sizeof sent), 0);
    // Shown once and never hidden: the widget alone has no worker to answer it.
    EXPECT_EQ(waits(), QList<bool>{true});
}

// "Set Rules" and "Set Params" with nothing to send.
struct SilentCase {
    const char* name;
    bool rules;      // "Set Rules", else "Set Params"
    bool connected;  // with a camera: an empty live rule list
};

std::ostream& operator<<(std::ostream& os, const SilentCase& c)
{
    return os << c.name;
}

class SilentTransferTest : public TemperCompareTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentTransferTest, NothingToSendSendsNothingAndShowsNothing)
{
    const SilentCase& c = GetParam();
    if (!c.connected) {
        // Both live parts were written once; without a camera they are gone.
        PicRuleRecord r = liveRule(7, PicRuleRecord::kPoint, "P", {{1, 1}});
        ASSERT_EQ(store().addDevRule(&r), 0);
        const USBSDK_GlobalTemperParam global{0.95f, 3.0f, 25.0f, 25.0f, 0, 50, 0, 0.0f, {}};
        ASSERT_EQ(store().setDevGlobalRuleConfig(&global), 0);
        // Closing the camera after both writes leaves no live rules and no distance to send.
        sdk().Close();
    }
    QSignalSpy rules(widget_, &T::sendSetDeviceRulesSignal);
    QSignalSpy params(widget_, &T::sendSetDeviceParamsSignal);
    (c.rules ? widget_->setRulesButton() : widget_->setParamsButton())->click();
    EXPECT_EQ(rules.count(), 0);
    EXPECT_EQ(params.count(), 0);
    // Not even a wait dialog or a toast is shown.
    EXPECT_TRUE(prompts_.calls.isEmpty());
}

const SilentCase kSilentCases[] = {
    {"RulesNoneDrawn", true, true},
    {"RulesNoCamera", true, false},
    {"ParamsNoCamera", false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SilentTransferTest, ::testing::ValuesIn(kSilentCases),
                         [](const ::testing::TestParamInfo<SilentCase>& i) { return i.param.name; });

TEST_F(TemperCompareTest, SetParamsSendsTheLiveDistance)
{
    // The distance is the second field, 7.5 m, and the signal carries only that float.
    const USBSDK_GlobalTemperParam global{0.95f, 7.5f, 21.0f, 23.0f, 0, 40, 0, 0.0f, {}};
    ASSERT_EQ(store().setDevGlobalRuleConfig(&global), 0);
    QSignalSpy spy(widget_, &T::sendSetDeviceParamsSignal);
    widget_->setParamsButton()->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toFloat(), 7.5f);
    EXPECT_EQ(waits(), QList<bool>{true});
}

// The transfers through the worker, as the advanced page ties them: what the
// camera holds afterwards and the answer's toast.
struct WorkerCase {
    const char* name;
    bool rules;
    bool fails;
};

std::ostream& operator<<(std::ostream& os, const WorkerCase& c)
{
    return os << c.name;
}

class TransferThroughWorkerTest : public TemperCompareTest, public ::testing::WithParamInterface<WorkerCase> {
protected:
    // The widget is taken from a QAdvancedSetting, whose own wiring relays both signals to the
    // device-command worker.
    bool onAdvancedPage() const override { return true; }
};

TEST_P(TransferThroughWorkerTest, TheAnswerClosesTheDialogAndToasts)
{
    const WorkerCase& c = GetParam();
    PicRuleRecord rule = liveRule(31, PicRuleRecord::kRectangle, "R1", {{5, 5}, {60, 5}, {60, 50}, {5, 50}});
    ASSERT_EQ(store().addDevRule(&rule), 0);
    const USBSDK_GlobalTemperParam global{0.95f, 12.25f, 21.0f, 23.0f, 0, 40, 0, 0.0f, {}};
    ASSERT_EQ(store().setDevGlobalRuleConfig(&global), 0);
    // Exactly one of the two SDK calls behind the two buttons is made to fail.
    const char* call = c.rules ? "USBSDK_SetDeviceThermalRules" : "USBSDK_SetDeviceThermalDistance";
    if (c.fails) {
        // A failure injected with code 0 is told as Error Code:14, with its words.
        ASSERT_EQ(SIMCAM_FailNext(call, 1, 0), 1);
    }

    (c.rules ? widget_->setRulesButton() : widget_->setParamsButton())->click();
    // Drives the event loop until the worker's answer shows up as a toast or a notice.
    ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Toast) + prompts_.count(Kind::Notice) > 0; }));
    // The wait dialog opens on the click and closes on the answer, whether it succeeded or not.
    EXPECT_EQ(waits(), (QList<bool>{true, false}));
    if (c.fails) {
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{QString(c.rules ? "Failed to set the rules in the camera"
                                              : "Failed to set the distance in the camera") +
                              ",Error Code:14 (the camera gave no reason)"});
        // A refusal gives no toast, so no success is said.
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        return;
    }
    EXPECT_EQ(lastToast(), kSucceed);
    if (c.rules) {
        USBSDK_Rules held{};
        ASSERT_EQ(SIMCAM_GetLastRules(0, SIMCAM_RULES_DEVICE, &held), 1);
        EXPECT_EQ(held.count, 1u);
        // The third corner's x of 60 pixels comes back converted into rule space over the
        // 160-pixel width.
        EXPECT_EQ(held.rule[0].geom.area.xy[2][0], liverules::ruleSpace(60, kW));
    } else {
        // The simulator logs metres with three decimals: 12.25 reads "metres=12.250".
        EXPECT_EQ(lastArgs("USBSDK_SetDeviceThermalDistance"), "metres=12.250");
    }
}

const WorkerCase kWorkerCases[] = {
    {"RulesHeld", true, false},
    {"RulesRefused", true, true},
    {"DistanceHeld", false, false},
    {"DistanceRefused", false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TransferThroughWorkerTest, ::testing::ValuesIn(kWorkerCases),
                         [](const ::testing::TestParamInfo<WorkerCase>& i) { return i.param.name; });

// ---- Isotherm -------------------------------------------------------------------

struct IsothermCase {
    const char* name;
    bool checked;
    QStringList texts;  // min limit, medium, max limit, saturation
    USBSDK_IsothermValue held;
};

std::ostream& operator<<(std::ostream& os, const IsothermCase& c)
{
    return os << c.name;
}

class IsothermTest : public TemperCompareTest, public ::testing::WithParamInterface<IsothermCase> {};

TEST_P(IsothermTest, SetStoresTheBlockAndGetReadsItBack)
{
    const IsothermCase& c = GetParam();
    // The fields are filled in their order (min limit, medium, max limit, saturation) before the
    // box is set.
    for (int f = 0; f < T::IsothermFieldCount; ++f) widget_->isothermEdit(T::IsothermField(f))->setText(c.texts[f]);
    widget_->isothermEnableCheckBox()->setChecked(c.checked);
    // The slot is called directly, since the block is hidden.
    widget_->setIsothermValueSlot();
    EXPECT_EQ(lastToast(), kSucceed);
    USBSDK_IsothermValue held{};
    ASSERT_EQ(USBSDK_GetIsothermValue(&held), 1);
    // The whole block is compared byte for byte. The dump prints enable, lower, medium, upper and
    // saturation.
    EXPECT_EQ(std::memcmp(&held, &c.held, sizeof held), 0)
        << held.enable << " " << held.lower << " " << held.medium << " " << held.upper << " " << held.saturation;

    // The fields are cleared and the box flipped, so only a read from the camera can bring them
    // back.
    for (int f = 0; f < T::IsothermFieldCount; ++f) widget_->isothermEdit(T::IsothermField(f))->clear();
    widget_->isothermEnableCheckBox()->setChecked(!c.checked);
    widget_->getIsothermValueSlot();
    EXPECT_EQ(widget_->isothermEnableCheckBox()->isChecked(), c.checked);
    // held lists enable first, so the four field values start at lower.
    const int32_t values[] = {c.held.lower, c.held.medium, c.held.upper, c.held.saturation};
    for (int f = 0; f < T::IsothermFieldCount; ++f)
        EXPECT_EQ(widget_->isothermEdit(T::IsothermField(f))->text(), QString::number(values[f]));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// The third case traces texts that are not whole numbers: "abc", "" and "3.5" are stored as 0, and
// " 7 " as 7.
const IsothermCase kIsothermCases[] = {
    {"Enabled", true, {"12", "25", "38", "200"}, {1, 12, 25, 38, 200}},
    {"DisabledNegative", false, {"-20", "0", "40", "255"}, {0, -20, 0, 40, 255}},
    {"NotANumberCountsZero", true, {"abc", "", "3.5", " 7 "}, {1, 0, 0, 0, 7}},
};

INSTANTIATE_TEST_SUITE_P(Cases, IsothermTest, ::testing::ValuesIn(kIsothermCases),
                         [](const ::testing::TestParamInfo<IsothermCase>& i) { return i.param.name; });

// The camera's factory isotherm block, in the order of the fields.
const QStringList kFactoryIsotherm{"20", "30", "40", "255"};

QStringList isothermTexts(const T& widget)
{
    QStringList texts;
    for (int f = 0; f < T::IsothermFieldCount; ++f) texts << widget.isothermEdit(T::IsothermField(f))->text();
    return texts;
}

TEST_F(TemperCompareTest, IsothermFailuresAreToldAndTheFieldsShowTheCamerasBlock)
{
    // A failed read is no answer: the fields keep what they show.
    widget_->isothermEdit(T::MediumField)->setText(QStringLiteral("31"));
    // Code 0 is again told as code 14.
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_GetIsothermValue", 1, 0), 1);
    widget_->getIsothermValueSlot();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"The isotherm values could not be read,Error Code:14 (the camera gave no reason)"});
    // The notice is parented to the widget.
    EXPECT_EQ(prompts_.last(Kind::Notice).parent, widget_);
    // The failed read leaves the typed "31" alone.
    EXPECT_EQ(widget_->isothermEdit(T::MediumField)->text(), "31");

    // A refused set: the values sent are in the message, the fields show
    // the camera's block.
    struct Case {
        const char* name;
        bool readFails;
        QStringList fields;
        QString told;
    } const cases[] = {
        {"ReadBack", false, kFactoryIsotherm,
         "Failed to set the isotherm values 1 / 31 / 3 / 4,Error Code:8 (the camera did not answer in time)"},
        {"ReadBackFails",
         true,
         {"", "", "", ""},
         "Failed to set the isotherm values 1 / 31 / 3 / 4,Error Code:8 (the camera did not answer in time)\n"
         "The isotherm values could not be read,Error Code:9 (the camera is asleep)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts are cleared so each case counts only its own notice.
        prompts_.clear();
        for (int f = 0; f < T::IsothermFieldCount; ++f)
            widget_->isothermEdit(T::IsothermField(f))->setText(QStringList{"1", "31", "3", "4"}[f]);
        widget_->isothermEnableCheckBox()->setChecked(true);
        // The set fails with code 8; in the second case the read that follows fails too, with code
        // 9.
        ASSERT_EQ(SIMCAM_FailNext("USBSDK_SetIsothermValue", 1, 8), 1);
        if (c.readFails) {
            ASSERT_EQ(SIMCAM_FailNext("USBSDK_GetIsothermValue", 1, 9), 1);
        }
        widget_->setIsothermValueSlot();
        // Both failures come in one notice joined by a newline, and the values sent appear in it.
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.told});
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        // After a refused set, the fields show the camera's factory block if the read back works,
        // and are empty otherwise.
        EXPECT_EQ(isothermTexts(*widget_), c.fields);
        if (!c.readFails) {
            EXPECT_FALSE(widget_->isothermEnableCheckBox()->isChecked()) << "the camera's is off";
        }
    }
}

// ---- The refusal table ---------------------------------------------------------
//
// The comparison's camera writes refused once: told once with the code and
// reason, no success said, the camera holding what it held and the
// isotherm fields showing it, and the same request going through again.

enum class CompareAct { Rules, Distance, Isotherm };

struct CompareRow {
    // Names the parameter's test through doorrow::name.
    const char* site;
    CompareAct act;
    // The SDK call without its "USBSDK_" prefix, which is added when calls are counted.
    const char* call;
    // The code the failure is injected with; each row uses its own: 8, 13 and 9.
    int code;
    // The first part of the expected notice; toldOnce also wants ",Error Code:" with the code and
    // its reason.
    const char* failure;
};

std::ostream& operator<<(std::ostream& os, const CompareRow& r)
{
    return os << r.site;
}

class CompareRefusal : public TemperCompareTest, public ::testing::WithParamInterface<CompareRow> {
protected:
    // These refusals go through the advanced page's wiring, as the program has them.
    bool onAdvancedPage() const override { return true; }
};

TEST_P(CompareRefusal, IsToldOnceAndTheCameraKeepsWhatItHeld)
{
    const CompareRow& r = GetParam();
    // The camera holds a distance of 2 m, its rules and its factory isotherm block.
    ASSERT_EQ(USBSDK_SetDeviceThermalDistance(2.0f), 1);
    PicRuleRecord rule = liveRule(31, PicRuleRecord::kRectangle, "R1", {{5, 5}, {60, 5}, {60, 50}, {5, 50}});
    ASSERT_EQ(store().addDevRule(&rule), 0);
    const USBSDK_GlobalTemperParam global{0.95f, 12.25f, 21.0f, 23.0f, 0, 40, 0, 0.0f, {}};
    ASSERT_EQ(store().setDevGlobalRuleConfig(&global), 0);
    for (int f = 0; f < T::IsothermFieldCount; ++f)
        widget_->isothermEdit(T::IsothermField(f))->setText(QStringList{"1", "2", "3", "4"}[f]);
    widget_->isothermEnableCheckBox()->setChecked(true);
    // Makes one request of the row's kind, through the matching button.
    auto ask = [&] {
        switch (r.act) {
            case CompareAct::Rules:
                widget_->setRulesButton()->click();
                break;
            case CompareAct::Distance:
                widget_->setParamsButton()->click();
                break;
            // Built hidden: its button stands for the user.
            case CompareAct::Isotherm:
                widget_->setIsothermButton()->click();
                break;
        }
    };
    // Returns the count of rules the simulator last saw the device hold. The call's result is not
    // checked, so with no record the count reads as 0.
    auto heldRules = [] {
        USBSDK_Rules held{};
        SIMCAM_GetLastRules(0, SIMCAM_RULES_DEVICE, &held);
        return held.count;
    };
    // Returns the camera's isotherm block as field texts; the read itself must succeed.
    auto heldIsotherm = [] {
        USBSDK_IsothermValue held{};
        EXPECT_EQ(USBSDK_GetIsothermValue(&held), 1);
        return QStringList{QString::number(held.lower), QString::number(held.medium), QString::number(held.upper),
                           QString::number(held.saturation)};
    };
    const unsigned int rulesBefore = heldRules();
    const QStringList isothermBefore = heldIsotherm();
    // The call log and the prompts are cleared after the baseline reads, so the counts below see
    // only the refused request.
    SIMCAM_ClearCallLog();
    prompts_.clear();
    ASSERT_EQ(SIMCAM_FailNext(r.call, 1, r.code), 1);
    ask();
    ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Notice) > 0; }));
    // After the notice, the loop is driven a while longer with a condition that never holds, so a
    // late second notice or toast would be caught.
    driveUntil([] { return false; }, 10, 5);
    EXPECT_TRUE(refusalnotice::toldOnce(prompts_, r.failure, r.code));
    EXPECT_EQ(heldRules(), rulesBefore);
    EXPECT_EQ(heldIsotherm(), isothermBefore);
    if (r.act == CompareAct::Isotherm) {
        EXPECT_EQ(isothermTexts(*widget_), isothermBefore) << "the fields show the camera's block";
        // The refused values stay readable in the message, although the fields now show the
        // camera's block.
        EXPECT_TRUE(prompts_.last(Kind::Notice).text.contains("1 / 2 / 3 / 4")) << "what was refused is told";
    } else {
        // The worker transfers open and close the wait dialog even when refused.
        EXPECT_EQ(waits(), (QList<bool>{true, false}));
        EXPECT_EQ(isothermTexts(*widget_), (QStringList{"1", "2", "3", "4"})) << "nothing else changed";
    }
    // Exactly one call is made: a refusal is not retried.
    EXPECT_EQ(SIMCAM_CountCalls((std::string("USBSDK_") + r.call).c_str()), 1) << "asked once, not again";

    // The widget still answers: asked again, the camera takes it.
    prompts_.clear();
    // The refusal replaced the fields with the camera's block, so the request's values are typed
    // again.
    if (r.act == CompareAct::Isotherm) {
        for (int f = 0; f < T::IsothermFieldCount; ++f)
            widget_->isothermEdit(T::IsothermField(f))->setText(QStringList{"1", "2", "3", "4"}[f]);
    }
    ask();
    ASSERT_TRUE(driveUntil([&] { return prompts_.count(Kind::Toast) > 0; }));
    // The same request, asked again, is taken and reported with the success toast.
    EXPECT_EQ(lastToast(), kSucceed);
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    switch (r.act) {
        case CompareAct::Rules:
            // The one rectangle rule in the store is now held by the device.
            EXPECT_EQ(heldRules(), 1u);
            break;
        case CompareAct::Distance:
            // The store's distance of 12.25 m, not the 2 m written first.
            EXPECT_EQ(lastArgs("USBSDK_SetDeviceThermalDistance"), "metres=12.250");
            break;
        case CompareAct::Isotherm:
            EXPECT_EQ(heldIsotherm(), (QStringList{"1", "2", "3", "4"}));
            break;
    }
}

// Each site string becomes the test's name.
const CompareRow kCompareRows[] = {
    {"SetDeviceThermalRules__setDeviceRulesSlot__AdvancedRelays", CompareAct::Rules, "SetDeviceThermalRules", 8,
     "Failed to set the rules in the camera"},
    {"SetDeviceThermalDistance__setDeviceParamsSlot__AdvancedRelays", CompareAct::Distance, "SetDeviceThermalDistance",
     13, "Failed to set the distance in the camera"},
    {"SetIsothermValue__QTemperCompareWidget", CompareAct::Isotherm, "SetIsothermValue", 9,
     "Failed to set the isotherm values 1 / 2 / 3 / 4"},
};

// DoorRows prefixes these test names; doorrow::name builds the rest from each row.
INSTANTIATE_TEST_SUITE_P(DoorRows, CompareRefusal, ::testing::ValuesIn(kCompareRows), doorrow::name<CompareRow>);

}  // namespace
