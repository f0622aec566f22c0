/*
 * Builds seven read-only tables in a tab widget and fills them on demand from a reader thread.
 * loadDataSlot starts CollectDataThread, whose finished signal reaches onDataLoaded, which passes
 * the reader's result to showResult. showResult decodes the configuration and table records into
 * config_ and gears_ and notes which reads succeeded. fillTables then rebuilds every table from
 * those records and blanks the value cells of any record whose read failed. Failures show both in
 * a lasting red label and in one report that names a camera loss only once; a language change
 * retranslates the texts and, once data is loaded, refills the tables.
 */
#include "QFullCalibrationCollectTableDlg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CollectDataThread.h"
#include "core/CameraRefusal.h"
#include "core/dialogs/DialogKeys.h"

namespace {

using D = QFullCalibrationCollectTableDlg;
using namespace calibration;

// The dialog's fixed size and the fixed size of the Refresh and Close buttons, in pixels.
constexpr int kDialogWidth = 940;
constexpr int kDialogHeight = 760;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 32;
// paintEvent fills the whole window with this colour, because the frameless, translucent window
// gets no background of its own.
const char kBackground[] = "#5f615a";
// Applied only to readFailureLabel_.
const char kFailureStyle[] = "QLabel{color:#FF5A5A;}";

// Must match the context of every QT_TRANSLATE_NOOP below so tx() finds their translations; it is
// also the class name that tr() uses, so both lookups share one context.
const char kContext[] = "QFullCalibrationCollectTableDlg";

// The tab titles, in the order of the tabs.
const char* const kTabTitles[D::TabCount] = {
    QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Collect Config"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Cavity Temp Info"),
    QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Temp Histogram Cfg"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Collect Coefficient"),
    QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "GearLow1"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "GearLow2"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "GearHigh"),
};
// Columns of the first four tables; the gear tables get theirs when filled.
const int kTabColumns[D::GearLow1Tab] = {2, 3, 4, 4};

// The collect configuration's five states: the row and its texts for the
// codes 0..3; a code of 4 or more reads "Unknown".
struct StateRow {
    const char* name;
    // Indexed by the state byte; fillCollectConfigTable checks the code is below 4 before it
    // indexes.
    const char* codes[4];
};
// Row i of the collect configuration table describes config_.states[i], so this order fixes which
// state byte each row reads.
const StateRow kCollectStates[5] = {
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Collect State"),
     {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Uncollected"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Collecting"),
      QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Collected"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Collect Failed")}},
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Calibrate State"),
     {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Uncalibrated"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Calibrating"),
      QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Calibrated"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Calibrate Failed")}},
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verify State Low"),
     {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Unverified"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verifying"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verified"),
      QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verify Failed")}},
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verify State High"),
     {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Unverified"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verifying"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verified"),
      QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verify Failed")}},
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verify State Comprehensive"),
     {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Unverified"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verifying"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verified"),
      QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Verify Failed")}},
};
// Shown for any state code of 4 or more, for example a code of 7.
const char* const kUnknownState = QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Unknown");

// Gears of the cavity and smoothing blocks, and of the coefficient blocks
// and gear tables.
const char* const kCavityGears[2] = {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "GearLow1/High"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "GearLow2")};
// Reuses the gear tab titles, so coefficient row names and tab titles translate alike; for example
// gear 2 reads "GearHigh".
const char* const kGears[3] = {kTabTitles[D::GearLow1Tab], kTabTitles[D::GearLow2Tab], kTabTitles[D::GearHighTab]};

// Labels for the four temperature and coefficient pairs of one cavity block, indexed 0..3 in
// fillCavityTempTable.
const char* const kCavityPairs[4] = {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Normal Temp"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Low Temp"),
                                     QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "High Temp"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Extra")};

// The rows of one coefficient block; grey-scale factor B for "GearHigh"
// only.
struct CoefficientRow {
    const char* name;
    // Returns the first of the three values that fillCoefficientTable reads as values[0..2],
    // placed under Low Temp, Cold Machine and Hot Machine.
    const int32_t* (*values)(const CoefficientBlock&);
};
// Order matters: each gear shows the first three rows and only the high gear shows the fourth, so
// the table has 3 + 3 + 4 = 10 rows, the count that fillCoefficientTable passes to resetTable.
const CoefficientRow kCoefficientRows[4] = {
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "[%1] Device Temp"), [](const CoefficientBlock& b) -> const int32_t* { return b.deviceTemp; }},
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "[%1] Gray Scale Factor"),
     [](const CoefficientBlock& b) -> const int32_t* { return b.grayFactor; }},
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "[%1] Base Temper Compen"),
     [](const CoefficientBlock& b) -> const int32_t* { return b.baseTempCompen; }},
    {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "[%1] Gray Scale Factor B"),
     [](const CoefficientBlock& b) -> const int32_t* { return b.grayFactorB; }},
};
// Index of the high gear in kGears and config_.coefficients.
constexpr int kHighGear = 2;

// The five per-sample columns of one blackbody in a gear table.
const char* const kSampleHeaders[5] = {QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Max(%1)"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "Min(%1)"),
                                       QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "MaxDiff(%1)"), QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "MinDiff(%1)"),
                                       QT_TRANSLATE_NOOP("QFullCalibrationCollectTableDlg", "State(%1)")};
// One index column plus five sample columns for each of two blackbodies; fillGearTable's
// static_assert checks this.
constexpr int kGearColumns = 11;
// Rows 0..3 hold the summary values and row 4 is an empty spacer.
constexpr int kGearSummaryRows = 4;
constexpr int kGearFirstSampleRow = 5;
// Sample s goes to row 5 + s, so the table has one row for each of kSamples after the first five.
constexpr int kGearRows = kGearFirstSampleRow + kSamples;

// Translates a string that was only marked with QT_TRANSLATE_NOOP, at run time, so the texts
// follow the current language.
QString tx(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

// Makes a new item on each call; setItem takes ownership and replaces any item already in that
// cell. The editable flag is cleared as well as the table's edit triggers.
void setCell(QTableWidget* table, int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    table->setItem(row, column, item);
}

// Clears the table and gives it its header and row count.
void resetTable(QTableWidget* table, const QStringList& header, int rows)
{
    // Deletes the items but keeps the size, so the column and row counts are set again from the
    // header and the caller.
    table->clearContents();
    table->setColumnCount(header.size());
    table->setHorizontalHeaderLabels(header);
    table->setRowCount(rows);
}

// Object name for the style sheet; rows are selected whole and one at a time, and the vertical
// header is hidden because column 0 names each row.
QTableWidget* makeTable(QWidget* parent)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(QStringLiteral("CollectTable"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    return table;
}

// Shared look and fixed size of the Refresh and Close buttons.
QPushButton* makeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("IconTextHBtn"));
    button->setFixedSize(kButtonWidth, kButtonHeight);
    return button;
}

}  // namespace

QFullCalibrationCollectTableDlg::QFullCalibrationCollectTableDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Frameless and translucent, so paintEvent paints the background and the title bar in initUI
    // handles dragging.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("Temp Params"));
    setObjectName(QStringLiteral("FullCaliCollectTableDlg"));
    setFixedSize(kDialogWidth, kDialogHeight);
    setWindowModality(Qt::ApplicationModal);
    // initUI must run first: initConnect connects to the buttons and to reader_, which initUI
    // creates.
    initUI();
    initConnect();
    DialogKeys::install(this);
}

QFullCalibrationCollectTableDlg::~QFullCalibrationCollectTableDlg()
{
    // The reader writes nothing of ours, but it must not outlive the call
    // it is in.
    reader_->wait();
}

void QFullCalibrationCollectTableDlg::initUI()
{
    // mousePressEvent starts a drag only inside this widget's geometry.
    titleBar_ = new QWidget(this);
    auto* titleRow = new QHBoxLayout(titleBar_);
    titleRow->setContentsMargins(4, 0, 4, 0);
    titleRow->setSpacing(0);
    titleLabel_ = new QLabel(titleBar_);
    titleLabel_->setObjectName(QStringLiteral("Label_F5_13"));
    titleCloseBtn_ = new QPushButton(titleBar_);
    titleCloseBtn_->setObjectName(QStringLiteral("CloseBtn"));
    titleCloseBtn_->setFixedSize(16, 16);
    titleRow->addWidget(titleLabel_);
    titleRow->addStretch(1);
    titleRow->addWidget(titleCloseBtn_);

    dividerLabel_ = new QLabel(this);
    dividerLabel_->setFixedHeight(2);
    dividerLabel_->setPixmap(QPixmap(QStringLiteral(":/Resource/Skin/window_Dividinglines_480.png")));
    dividerLabel_->setScaledContents(true);

    tabWidget_ = new QTabWidget(this);
    tabWidget_->setObjectName(QStringLiteral("CollectTabWidget"));
    tabWidget_->setUsesScrollButtons(true);
    for (int t = 0; t < TabCount; ++t) {
        QTableWidget* table = makeTable(tabWidget_);
        tables_[size_t(t)] = table;
        tabWidget_->addTab(table, QString());
        QHeaderView* header = table->horizontalHeader();
        // The first four tabs have fixed column counts from kTabColumns; their name column fits
        // its contents and the value columns stretch. The gear tables get their eleven columns in
        // fillGearTable and all fit their contents.
        if (t < GearLow1Tab) {
            table->setColumnCount(kTabColumns[t]);
            header->setSectionResizeMode(QHeaderView::Stretch);
            header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        } else {
            header->setSectionResizeMode(QHeaderView::ResizeToContents);
        }
    }

    // Shown only while a read runs.
    loadingLabel_ = new QLabel(this);
    loadingLabel_->setObjectName(QStringLiteral("Label_F5_13"));
    loadingLabel_->hide();
    readFailureLabel_ = new QLabel(this);
    readFailureLabel_->setObjectName(QStringLiteral("Label_F5_13"));
    readFailureLabel_->setStyleSheet(QLatin1String(kFailureStyle));
    readFailureLabel_->hide();
    refreshBtn_ = makeButton(this);
    closeBtn_ = makeButton(this);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->setContentsMargins(0, 0, 0, 4);
    bottom->addWidget(loadingLabel_);
    bottom->addWidget(readFailureLabel_);
    bottom->addStretch(1);
    bottom->addWidget(refreshBtn_);
    bottom->addWidget(closeBtn_);

    auto* main = new QVBoxLayout(this);
    main->setSpacing(10);
    main->setContentsMargins(20, 20, 20, 20);
    main->addWidget(titleBar_);
    main->addWidget(dividerLabel_);
    main->addWidget(tabWidget_);
    main->addLayout(bottom);

    // A child of the dialog, created idle; loadDataSlot starts it.
    reader_ = new CollectDataThread(this);
    // Called last because it touches every label and the tab widget; with readDone_ still false,
    // showReadFailures hides the failure label.
    setTexts();
}

void QFullCalibrationCollectTableDlg::initConnect()
{
    connect(refreshBtn_, &QPushButton::clicked, this, &D::loadDataSlot);
    connect(closeBtn_, &QPushButton::clicked, this, &D::close);
    connect(titleCloseBtn_, &QPushButton::clicked, this, &D::close);
    // The dialog lives on the GUI thread, so this automatic connection delivers finished() there,
    // queued from the reader's thread.
    connect(reader_, &QThread::finished, this, &D::onDataLoaded);
}

void QFullCalibrationCollectTableDlg::setTexts()
{
    titleLabel_->setText(tr("Temp Params"));
    refreshBtn_->setText(tr("Refresh"));
    closeBtn_->setText(tr("Close"));
    loadingLabel_->setText(tr("Loading..."));
    // Tab titles are set again from their source strings, so a language change retranslates them.
    for (int t = 0; t < TabCount; ++t) tabWidget_->setTabText(t, tx(kTabTitles[t]));
    // Rebuilds the failure text in the current language.
    showReadFailures();
}

// Before the first load readDone_ is false, so the list stays empty and the label is hidden.
void QFullCalibrationCollectTableDlg::showReadFailures()
{
    QStringList failures;
    if (readDone_ && !configReadOk_)
        failures << CameraRefusal::unread(tr("The collect configuration"),
                                          CameraRefusal::codeOf(CollectDataThread::kConfigRead));
    if (readDone_ && !tableReadOk_)
        failures << CameraRefusal::unread(tr("The collect table"),
                                          CameraRefusal::codeOf(CollectDataThread::kTableRead));
    // Both failures go into one line, joined by "; ".
    readFailureLabel_->setText(failures.join(QStringLiteral("; ")));
    readFailureLabel_->setVisible(!failures.isEmpty());
}

// ---- Loading -----------------------------------------------------------------------

void QFullCalibrationCollectTableDlg::loadDataSlot()
{
    // A second request while a read runs is dropped; loading_ clears in onDataLoaded.
    if (loading_) return;
    loading_ = true;
    // Until this read ends, a language change will not refill the tables.
    dataLoaded_ = false;
    loadingLabel_->show();
    refreshBtn_->setEnabled(false);
    // finished() may arrive while the thread is still winding down; a start
    // then would be ignored and the load never end.
    reader_->wait();
    reader_->start(QThread::InheritPriority);
}

void QFullCalibrationCollectTableDlg::onDataLoaded()
{
    // Ignores a finished() that did not end a load started by loadDataSlot.
    if (!loading_) return;
    loading_ = false;
    loadingLabel_->hide();
    refreshBtn_->setEnabled(true);
    // showResult must come first: it sets the flags that tellReadFailures reads.
    showResult(reader_->result());
    tellReadFailures();
}

void QFullCalibrationCollectTableDlg::tellReadFailures()
{
    // Both reads refused for one cause that says the camera is gone: the
    // loss is told once, by the first.
    const int configCode = CameraRefusal::codeOf(CollectDataThread::kConfigRead);
    // Both codes come from CameraRefusal for the reader's two calls; this class only reads them.
    const int tableCode = CameraRefusal::codeOf(CollectDataThread::kTableRead);
    QStringList failures;
    // A failure is listed unless CameraRefusal::toldLoss says its code was already reported.
    if (!configReadOk_ && !CameraRefusal::toldLoss(configCode))
        failures << CameraRefusal::unread(tr("The collect configuration"), configCode);
    // True only when the configuration read failed with a disconnect code, which its message then
    // reports.
    const bool lossSaid = !configReadOk_ && CameraRefusal::isDisconnect(configCode);
    // For example, with both reads refused for disconnect, only the configuration message is
    // listed; if the configuration read worked, a table failure is listed even for a disconnect.
    if (!tableReadOk_ && !CameraRefusal::toldLoss(tableCode) && !(lossSaid && CameraRefusal::isDisconnect(tableCode)))
        failures << CameraRefusal::unread(tr("The collect table"), tableCode);
    // Both failures go out in one report, and nothing is reported when both reads worked.
    if (!failures.isEmpty()) CameraRefusal::report(this, failures);
}

void QFullCalibrationCollectTableDlg::showResult(const CollectDataThread::Result& result)
{
    // Set before decoding and filling, which read them to blank unread records.
    configReadOk_ = result.configOk;
    tableReadOk_ = result.tableOk;
    // A failed read came back as zeros; the decoders zero a short record.
    decodeCollectConfig(reinterpret_cast<const uint8_t*>(result.config.constData()), size_t(result.config.size()),
                        &config_);
    decodeCollectTable(reinterpret_cast<const uint8_t*>(result.table.constData()), size_t(result.table.size()),
                       gears_.data());
    // True when at least one read worked, so changeEvent can refill at least one record's tables.
    dataLoaded_ = configReadOk_ || tableReadOk_;
    // From here on showReadFailures and fillTables take the flags into account.
    readDone_ = true;
    showReadFailures();
    fillTables();
}

// ---- Tables ------------------------------------------------------------------------

void QFullCalibrationCollectTableDlg::fillTables()
{
    // Every table is rebuilt from the decoded records, even after a failure, so the row names stay
    // and only the values are blanked below.
    fillCollectConfigTable();
    fillCavityTempTable();
    fillHistogramTable();
    fillCoefficientTable();
    for (int gear = 0; gear < 3; ++gear) fillGearTable(gear);
    // A record the camera could not give has no values: its cells stay
    // empty instead of showing zeros as if the camera held them.
    if (readDone_ && !configReadOk_)
        for (Tab tab : {CollectConfigTab, CavityTempTab, HistogramTab, CoefficientTab}) clearValues(tables_[tab]);
    // The table record feeds all three gear tabs.
    if (readDone_ && !tableReadOk_)
        for (Tab tab : {GearLow1Tab, GearLow2Tab, GearHighTab}) clearValues(tables_[tab]);
}

// Keeps the items and column 0; in a gear table that column holds the summary names and sample
// indices.
void QFullCalibrationCollectTableDlg::clearValues(QTableWidget* table)
{
    // The first column names the rows; the values follow it.
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 1; column < table->columnCount(); ++column)
            if (QTableWidgetItem* item = table->item(row, column)) item->setText(QString());
}

void QFullCalibrationCollectTableDlg::fillCollectConfigTable()
{
    QTableWidget* table = tables_[CollectConfigTab];
    // One row for each of the five states in kCollectStates.
    resetTable(table, {tr("Name"), tr("Value")}, 5);
    for (int row = 0; row < 5; ++row) {
        const StateRow& state = kCollectStates[row];
        const uint8_t code = config_.states[row];
        setCell(table, row, 0, tx(state.name));
        // For example, code 2 in row 0 reads "Collected" and code 4 reads "Unknown".
        setCell(table, row, 1, tx(code < 4 ? state.codes[code] : kUnknownState));
    }
}

void QFullCalibrationCollectTableDlg::fillCavityTempTable()
{
    QTableWidget* table = tables_[CavityTempTab];
    // Ten rows: two cavity gears, each with four pairs and one change status row.
    resetTable(table, {tr("Name"), tr("Temp Value"), tr("Compensate Coef")}, 10);
    int row = 0;
    for (int gear = 0; gear < 2; ++gear) {
        const CavityBlock& block = config_.cavity[gear];
        const QString gearName = tx(kCavityGears[gear]);
        for (int pair = 0; pair < 4; ++pair, ++row) {
            // For example "[GearLow1/High] Low Temp".
            setCell(table, row, 0, tr("[%1] %2").arg(gearName, tx(kCavityPairs[pair])));
            setCell(table, row, 1, thousandths(block.temperature[pair]));
            setCell(table, row, 2, thousandths(block.coefficient[pair]));
        }
        // The fifth row of each gear holds only the status; its coefficient cell stays empty.
        setCell(table, row, 0, tr("[%1] Change Status").arg(gearName));
        setCell(table, row, 1, QString::number(block.changeStatus));
        // The inner loop advanced row only four times, so the status row needs its own step.
        ++row;
    }
}

void QFullCalibrationCollectTableDlg::fillHistogramTable()
{
    QTableWidget* table = tables_[HistogramTab];
    // One row for each of the two cavity gears.
    resetTable(table, {tr("Gear"), tr("Low Smoothing Coef"), tr("High Smoothing Coef"), tr("Enable")}, 2);
    for (int gear = 0; gear < 2; ++gear) {
        const SmoothingConfig& s = config_.smoothing[gear];
        setCell(table, gear, 0, tx(kCavityGears[gear]));
        setCell(table, gear, 1, factor(s.low));
        setCell(table, gear, 2, factor(s.high));
        setCell(table, gear, 3, QString::number(s.enable));
    }
}

void QFullCalibrationCollectTableDlg::fillCoefficientTable()
{
    QTableWidget* table = tables_[CoefficientTab];
    // Ten rows: three each for the two low gears and four for the high gear.
    resetTable(table, {tr("Name"), tr("Low Temp"), tr("Cold Machine"), tr("Hot Machine")}, 10);
    int row = 0;
    for (int gear = 0; gear < 3; ++gear) {
        const int rows = gear == kHighGear ? 4 : 3;
        for (int r = 0; r < rows; ++r, ++row) {
            // The gear name fills %1, for example "[GearLow2] Device Temp".
            setCell(table, row, 0, tx(kCoefficientRows[r].name).arg(tx(kGears[gear])));
            const int32_t* values = kCoefficientRows[r].values(config_.coefficients[gear]);
            for (int column = 0; column < 3; ++column) setCell(table, row, column + 1, thousandths(values[column]));
        }
    }
}

void QFullCalibrationCollectTableDlg::fillGearTable(int gear)
{
    // Any gear outside 0..2 changes nothing, because it would index past tables_ and gears_.
    if (gear < 0 || gear > 2) return;
    QTableWidget* table = tables_[size_t(GearLow1Tab + gear)];
    const GearTable& g = gears_[size_t(gear)];

    // Index, then five columns for the low blackbody and five for the high one, each headed with
    // that gear's blackbody number.
    QStringList header{tr("Index")};
    for (int blackbody : {gearLowBlackbody(gear), gearHighBlackbody(gear)})
        for (const char* column : kSampleHeaders) header << tx(column).arg(blackbody);
    resetTable(table, header, kGearRows);

    setCell(table, 0, 0, tr("Base Temper Factor"));
    setCell(table, 0, 1, factor(g.baseTempFactor));
    setCell(table, 1, 0, tr("Target Temp"));
    // Low blackbody summary values go in column 1 and high ones in column 6, the first column of
    // each blackbody's group.
    setCell(table, 1, 1, factor(g.targetLow));
    setCell(table, 1, 6, factor(g.targetHigh));
    setCell(table, 2, 0, tr("Max Diff"));
    setCell(table, 2, 1, tenths(g.maxDiffLow));
    setCell(table, 2, 6, tenths(g.maxDiffHigh));
    setCell(table, 3, 0, tr("Max Fluctuat"));
    setCell(table, 3, 1, tenths(g.maxFluctLow));
    setCell(table, 3, 6, tenths(g.maxFluctHigh));
    static_assert(kGearSummaryRows == 4, "a spacer row follows the summary rows");
    // The spacer row gets an empty item, so clearValues and selection treat it like the other
    // rows.
    setCell(table, kGearSummaryRows, 0, QString());

    for (int s = 0; s < kSamples; ++s) {
        const int row = kGearFirstSampleRow + s;
        setCell(table, row, 0, QString::number(s));
        for (int k = 0; k < 2; ++k) {
            // 1 for the low blackbody (k = 0) and 6 for the high one (k = 1).
            const int first = 1 + 5 * k;
            setCell(table, row, first, tenths(g.maxVal[s][k]));
            setCell(table, row, first + 1, tenths(g.minVal[s][k]));
            setCell(table, row, first + 2, tenths(g.maxDiff[s][k]));
            setCell(table, row, first + 3, tenths(g.minDiff[s][k]));
            setCell(table, row, first + 4, QString::number(int(g.state[s][k])));
        }
    }
    static_assert(kGearColumns == 1 + 2 * 5, "index and five columns per blackbody");
}

// ---- Window ------------------------------------------------------------------------

void QFullCalibrationCollectTableDlg::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts or ends a drag here.
    if (event->button() != Qt::LeftButton) return;
    // Both rectangles are in dialog coordinates, so only a press on the title bar starts a drag.
    if (titleBar_->geometry().contains(event->pos())) {
        dragging_ = true;
        // The cursor's offset from the window's corner, kept for the whole drag.
        const QPoint offset = event->globalPos() - pos();
        dragX_ = offset.x();
        dragY_ = offset.y();
        setCursor(Qt::SizeAllCursor);
    } else {
        dragging_ = false;
        setCursor(Qt::ArrowCursor);
    }
}

void QFullCalibrationCollectTableDlg::mouseMoveEvent(QMouseEvent* event)
{
    // Moves only while a drag started in the title bar and the left button is still held.
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        // Keeps the grab offset fixed so the window follows the cursor.
        move(event->globalPos() - QPoint(dragX_, dragY_));
        event->accept();
    }
}

// Any release ends the drag and restores the arrow cursor.
void QFullCalibrationCollectTableDlg::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    dragging_ = false;
    setCursor(Qt::ArrowCursor);
}

void QFullCalibrationCollectTableDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Fills the whole window, because the translucent background leaves it unpainted.
    painter.fillRect(rect(), QColor(QLatin1String(kBackground)));
}

void QFullCalibrationCollectTableDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setTexts();
        // Refills only when a read has brought data, so no zeros appear before the first load.
        if (dataLoaded_) fillTables();
    }
    // Passed on so QDialog still handles this and every other change event.
    QDialog::changeEvent(event);
}
