/*
 * Builds the bad-pixel page from two identically made tables (pixels above columns) and a Set and
 * Save button row, then routes every table, button and video-window event through helpers that
 * take a kind. The kInfo table holds what differs between the pixel and the column side, so each
 * helper is written once and picks the right signal or slot by kind. Lists, rows and the camera
 * load, Set and Save flow all sit in tables_; this widget forwards clicks and camera answers to it
 * and emits the signals the video window listens to. initUI must run before initConnect, because
 * initConnect wires tables_ and the table widgets that initUI creates. highlighted_ records the
 * entry the window last reported selected, and pressCell and highlight read and update it.
 */
#include "QDPCWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "camsdk.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QCustomHeaderView.h"

namespace {

using D = QDPCWidget;
using Kind = BadPixelLists::Kind;

constexpr int kButtonHeight = 32;
constexpr int kRowHeight = 32;
constexpr int kNumberWidth = 72;
// Both values come from BadPixelTables, so the header button and the row buttons land in the
// column that BadPixelTables fills.
constexpr int kButtonColumn = BadPixelTables::kButtonColumn;
constexpr int kButtonWidth = 32;
constexpr int kColumns = BadPixelTables::kColumns;

// What differs between the pixel and the column side of the page.
struct KindInfo {
    const char* coordinateHeader;
    // These are member-function pointers. Signals are invoked with emit (this->*ptr)(...) and
    // slots are handed to connect, which lets one code path serve both kinds.
    void (D::*rowDeleted)(int);
    void (D::*allDeleted)();
    void (D::*pressed)(int);
    void (D::*rowButtonClicked)();
    void (D::*headerButtonClicked)();
    void (D::*cellPressed)(int, int);
};

// Index 0 must be the pixel side and index 1 the column side, because infoOf maps kinds to indices
// in that order.
const KindInfo kInfo[BadPixelLists::kKinds] = {
    {QT_TRANSLATE_NOOP("QDPCWidget", "BadPixelCoordinate"), &D::sendTableDeleteBadPixelSignal,
     &D::sendTableDeleteAllBadPixelsSignal, &D::sendHighlightTableBadPixelSignal, &D::setTableDelBadPixelBtnSlot,
     &D::setDelAllBadPixelBtnSlot, &D::onBadPixelCellClicked},
    {QT_TRANSLATE_NOOP("QDPCWidget", "BadPixelColCoordinate"), &D::sendTableDeleteBadColSignal,
     &D::sendTableDeleteAllBadColsSignal, &D::sendHighlightTableBadColSignal, &D::setTableDelBadColBtnSlot,
     &D::setDelAllBadColBtnSlot, &D::onBadPixelColCellClicked},
};

// This array fixes the iteration order, so the pixel table is built and laid out first and sits
// above the column table.
const Kind kKinds[] = {BadPixelLists::Pixels, BadPixelLists::Cols};

const KindInfo& infoOf(Kind kind)
{
    // Any kind other than Pixels maps to index 1, the column entry.
    return kInfo[kind == BadPixelLists::Pixels ? 0 : 1];
}

}  // namespace

QDPCWidget::QDPCWidget(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("QDPCWidget"));
    initUI();
    initConnect();
}

void QDPCWidget::initUI()
{
    resize(538, 691);
    verticalLayout_ = new QVBoxLayout(this);
    verticalLayout_->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout_->setSpacing(24);
    verticalLayout_->setContentsMargins(16, 16, 16, 16);
    // The pixel table over the column table.
    for (Kind kind : kKinds) {
        // Each table gets stretch factor 1, so the two share the spare height equally, while the
        // button row added later gets none.
        tableWidgets_[kind] = makeTable(kind);
        verticalLayout_->addWidget(tableWidgets_[kind], 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_12"));
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 0, 0, 0);
    setBtn_ = new QPushButton(this);
    setBtn_->setObjectName(QStringLiteral("IconTextHBtn"));
    saveBtn_ = new QPushButton(this);
    saveBtn_->setObjectName(QStringLiteral("BtnStyle1"));
    for (QPushButton* b : {setBtn_, saveBtn_}) {
        b->setFixedHeight(kButtonHeight);
        buttons->addWidget(b);
    }
    verticalLayout_->addLayout(buttons);

    // The busy dialog starts hidden, and BadPixelTables receives it together with the table array.
    busy_ = new QLoadingMsgDlg(this);
    busy_->hide();
    // tableWidgets_ must already hold both tables here, because BadPixelTables receives the array
    // itself.
    tables_ = new BadPixelTables(this, this, tableWidgets_, busy_, 0);
    // This call comes last because it labels setBtn_, saveBtn_ and both tables, so all of them
    // must exist.
    retranslateUi();
}

QTableWidget* QDPCWidget::makeTable(Kind kind)
{
    auto* table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("DPCTableWidget"));
    table->setColumnCount(kColumns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAlternatingRowColors(true);
    table->setShowGrid(false);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);

    // The custom header is told which section carries a button; a click on that button emits
    // sendBtnClickedSignal, which is connected below.
    auto* header = new QCustomHeaderView(kButtonColumn, Qt::Horizontal, table);  // owned by the table
    header->setObjectName(QStringLiteral("HeaderViewStyle1"));
    table->setHorizontalHeader(header);
    // The minimum section size is lowered to the button width so that the fixed 32-px button
    // column is allowed. Column 0 stays at a fixed 72 px and column 1 stretches over the rest.
    header->setMinimumSectionSize(kButtonWidth);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(kButtonColumn, QHeaderView::Fixed);
    table->setColumnWidth(0, kNumberWidth);
    table->setColumnWidth(kButtonColumn, kButtonWidth);
    // The header button goes to the kind's delete-all slot, which is setDelAllBadPixelBtnSlot or
    // setDelAllBadColBtnSlot.
    connect(header, &QCustomHeaderView::sendBtnClickedSignal, this, infoOf(kind).headerButtonClicked);
    return table;
}

void QDPCWidget::initConnect()
{
    connect(saveBtn_, &QPushButton::clicked, this, &D::onBtnSaveSlots);
    connect(setBtn_, &QPushButton::clicked, this, &D::onBtnSetSlots);
    // A press on any cell of a table goes to that kind's cell slot, which ignores the column.
    for (Kind kind : kKinds)
        connect(tableWidgets_[kind], &QTableWidget::cellPressed, this, infoOf(kind).cellPressed);
    tables_->passRequestsOn(this);
}

void QDPCWidget::retranslateUi()
{
    setWindowTitle(tr("QDPCWidget"));
    // The third header label is empty because that section shows the button. tr works on
    // coordinateHeader because QT_TRANSLATE_NOOP marked those strings under the QDPCWidget context
    // that tr uses.
    for (Kind kind : kKinds)
        tableWidgets_[kind]->setHorizontalHeaderLabels({tr("Number"), tr(infoOf(kind).coordinateHeader), QString()});
    setBtn_->setText(tr("Set"));
    saveBtn_->setText(tr("Save"));
}

void QDPCWidget::changeEvent(QEvent* event)
{
    // This handler re-labels the page when the application language changes at run time.
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
}

void QDPCWidget::showEvent(QShowEvent* event)
{
    // Opening is the module's refresh, which switches the video itself.
    QWidget::showEvent(event);
}

void QDPCWidget::hideEvent(QHideEvent* event)
{
    // Leaving the page always ends the marker pictures, camera or not; a
    // minimised window has not left it.
    if (!event->spontaneous()) emit sendChangeVideoStreamSignal(true);
    QWidget::hideEvent(event);
}

QPushButton* QDPCWidget::deleteButton(Kind kind, int index) const
{
    return tables_->rowButton(kind, index);
}

// ---- Table rows ----------------------------------------------------------

void QDPCWidget::rowButtonMade(Kind kind, QPushButton* button)
{
    // Each row button BadPixelTables makes is wired to the kind's row-click slot, which finds the
    // button's entry through sender().
    connect(button, &QPushButton::clicked, this, infoOf(kind).rowButtonClicked);
}

void QDPCWidget::removeEntry(Kind kind, int index, bool tellWindow)
{
    // When remove refuses the index, nothing is emitted to the window.
    if (!tables_->remove(kind, index)) return;
    const auto rowDeleted = infoOf(kind).rowDeleted;
    // tellWindow is true for deletes made with table buttons, so the window drops marker index. It
    // is false when the delete came from the window, which has already removed its marker.
    if (tellWindow) emit(this->*rowDeleted)(index);
}

void QDPCWidget::deleteClickedRow(Kind kind)
{
    // sender() is the clicked row button. A negative result means the button is not one of this
    // kind's buttons, and nothing is removed.
    const int index = tables_->indexOfButton(kind, sender());
    if (index >= 0) removeEntry(kind, index, true);
}

void QDPCWidget::deleteAll(Kind kind)
{
    // If the user declines the confirmation, both the rows and the window's markers stay.
    if (!tables_->confirmDeleteAll(kind)) return;
    const auto allDeleted = infoOf(kind).allDeleted;
    // The window is told to clear its markers before the rows are cleared here.
    emit(this->*allDeleted)();
    tables_->clear(kind);
}

void QDPCWidget::pressCell(Kind kind, int row)
{
    // The pressed table row is mapped to an entry index through the lists.
    const int index = lists().indexAt(kind, row);
    // Pressing the entry already highlighted emits nothing. highlighted_ changes only when the
    // window answers through a setHighlight slot, so a press only asks the window to select.
    if (index < 0 || index == highlighted_[kind]) return;
    const auto pressed = infoOf(kind).pressed;
    emit(this->*pressed)(index);
}

void QDPCWidget::highlight(Kind kind, int index)
{
    // Any index outside 0..count-1, such as -1, clears the table selection and the highlight.
    if (index < 0 || index >= lists().count(kind)) {
        tableWidgets_[kind]->clearSelection();
        highlighted_[kind] = -1;
        return;
    }
    // rowOf turns the entry index into the table row that is selected.
    tableWidgets_[kind]->selectRow(lists().rowOf(index));
    highlighted_[kind] = index;
}

// ---- Load ----------------------------------------------------------------

void QDPCWidget::refreshData()
{
    // The window's markers go with the rows: a read adds its markers to
    // whatever the window still shows.
    for (Kind kind : kKinds) {
        tables_->clear(kind);
        const auto allDeleted = infoOf(kind).allDeleted;
        emit(this->*allDeleted)();
    }
    // A zero return from USBSDK_Connect leaves both tables empty and the video untouched.
    if (USBSDK_Connect() == 0) return;
    // The video switches to the marker pictures before the read begins.
    emit sendChangeVideoStreamSignal(false);
    tables_->startLoad();
}

void QDPCWidget::getAllBadPixelsRetSlot(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols)
{
    // The answer to the pixel read is handed to BadPixelTables, which fills the pixel rows from
    // rows (y) and cols (x).
    tables_->getAllBadPixelsRetSlot(bRet, nNum, rows, cols);
}

void QDPCWidget::getAllBadColsRetSlot(bool bRet, int nNum, const QVector<int>& cols)
{
    tables_->getAllBadColsRetSlot(bRet, nNum, cols);
}

// ---- Set and save --------------------------------------------------------

void QDPCWidget::onBtnSetSlots()
{
    // BadPixelTables runs the Set flow; its camera answers come back through the setAll...RetSlot
    // methods below.
    tables_->startSet();
}

void QDPCWidget::setAllBadPixelsRetSlot(bool bRet)
{
    tables_->setAllBadPixelsRetSlot(bRet);
}

void QDPCWidget::setAllBadColsRetSlot(bool bRet)
{
    tables_->setAllBadColsRetSlot(bRet);
}

void QDPCWidget::onBtnSaveSlots()
{
    // BadPixelTables runs the Save flow; the camera's answer arrives in setSaveAllBadSetRetSlot.
    tables_->startSave();
}

void QDPCWidget::setSaveAllBadSetRetSlot(bool bRet)
{
    tables_->setSaveAllBadSetRetSlot(bRet);
}

// ---- Table actions -----------------------------------------------------------

void QDPCWidget::setDelAllBadPixelBtnSlot()
{
    deleteAll(BadPixelLists::Pixels);
}

void QDPCWidget::setDelAllBadColBtnSlot()
{
    deleteAll(BadPixelLists::Cols);
}

void QDPCWidget::setTableDelBadPixelBtnSlot()
{
    deleteClickedRow(BadPixelLists::Pixels);
}

void QDPCWidget::setTableDelBadColBtnSlot()
{
    deleteClickedRow(BadPixelLists::Cols);
}

void QDPCWidget::onBadPixelCellClicked(int row, int column)
{
    Q_UNUSED(column);
    pressCell(BadPixelLists::Pixels, row);
}

void QDPCWidget::onBadPixelColCellClicked(int row, int column)
{
    Q_UNUSED(column);
    pressCell(BadPixelLists::Cols, row);
}

// ---- From the video window -----------------------------------------------------

void QDPCWidget::setAddBadPixelSlot(int nX, int nY)
{
    // The window drew its marker before telling the page; a pixel the page
    // refuses takes its marker away again, so marker i stays row i.
    const int markers = lists().count(BadPixelLists::Pixels) + 1;
    // A negative return means the pixel was refused. For example, with 3 pixels listed, markers is
    // 4, and a refusal deletes marker 3, the one just drawn.
    if (tables_->add(BadPixelLists::Pixels, nX, nY) < 0) emit sendTableDeleteBadPixelSignal(markers - 1);
}

void QDPCWidget::setAddBadColSlot(int nX)
{
    tables_->add(BadPixelLists::Cols, nX, 0);
}

void QDPCWidget::setDeleteBadPixelSlot(int nX, int nY)
{
    // The window has already deleted its marker, so tellWindow is false. Any leftover row
    // selection is then cleared.
    removeEntry(BadPixelLists::Pixels, lists().findPixel(nX, nY), false);
    pixelTable()->clearSelection();
}

void QDPCWidget::setDeleteBadColSlot(int nX)
{
    removeEntry(BadPixelLists::Cols, lists().findCol(nX), false);
    colTable()->clearSelection();
}

void QDPCWidget::setClearBadPixelsSlot()
{
    // The clear came from the window, so nothing is emitted back to it.
    tables_->clear(BadPixelLists::Pixels);
}

void QDPCWidget::setClearBadColsSlot()
{
    tables_->clear(BadPixelLists::Cols);
}

void QDPCWidget::setHighlightBadPixelSlot(int nRow)
{
    // nRow is an entry index from the window; an out-of-range value clears the highlight.
    highlight(BadPixelLists::Pixels, nRow);
}

void QDPCWidget::setHighlightBadColSlot(int nRow)
{
    highlight(BadPixelLists::Cols, nRow);
}
