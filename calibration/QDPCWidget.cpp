#include "QDPCWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QCustomHeaderView.h"
#include "QLoadingMsgDlg.h"
#include "UiPrompts.h"
#include "camsdk.h"

namespace {

using D = QDPCWidget;
using Kind = BadPixelLists::Kind;

constexpr int kToastSuccess = 0;
constexpr int kToastFailure = 1;
constexpr int kToastMs = 2000;
constexpr int kButtonHeight = 32;
constexpr int kRowHeight = 32;
constexpr int kNumberWidth = 72;
constexpr int kButtonColumn = 2;
constexpr int kButtonWidth = 32;
constexpr int kColumns = 3;

// What differs between the pixel and the column side of the page.
struct KindInfo {
    const char* coordinateHeader;
    const char* deleteAllQuestion;
    const char* readFailure;
    void (D::*rowDeleted)(int);
    void (D::*allDeleted)();
    void (D::*pressed)(int);
    void (D::*rowButtonClicked)();
    void (D::*headerButtonClicked)();
    void (D::*cellPressed)(int, int);
};

const KindInfo kInfo[BadPixelLists::kKinds] = {
    {QT_TRANSLATE_NOOP("QDPCWidget", "BadPixelCoordinate"),
     QT_TRANSLATE_NOOP("QDPCWidget", "Are you sure you want to delete all bad point markers?"),
     QT_TRANSLATE_NOOP("QDPCWidget", "Failed to get Bad Pixels"), &D::sendTableDeleteBadPixelSignal,
     &D::sendTableDeleteAllBadPixelsSignal, &D::sendHighlightTableBadPixelSignal, &D::setTableDelBadPixelBtnSlot,
     &D::setDelAllBadPixelBtnSlot, &D::onBadPixelCellClicked},
    {QT_TRANSLATE_NOOP("QDPCWidget", "BadPixelColCoordinate"),
     QT_TRANSLATE_NOOP("QDPCWidget", "Are you sure you want to delete all bad column markers?"),
     QT_TRANSLATE_NOOP("QDPCWidget", "Failed to get Bad Columns"), &D::sendTableDeleteBadColSignal,
     &D::sendTableDeleteAllBadColsSignal, &D::sendHighlightTableBadColSignal, &D::setTableDelBadColBtnSlot,
     &D::setDelAllBadColBtnSlot, &D::onBadPixelColCellClicked},
};

const Kind kKinds[] = {BadPixelLists::Pixels, BadPixelLists::Cols};

const KindInfo& infoOf(Kind kind)
{
    return kInfo[kind == BadPixelLists::Pixels ? 0 : 1];
}

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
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
        tables_[kind] = makeTable(kind);
        verticalLayout_->addWidget(tables_[kind], 1);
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

    busy_ = new QLoadingMsgDlg(this);
    busy_->hide();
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

    auto* header = new QCustomHeaderView(kButtonColumn, Qt::Horizontal, table);  // owned by the table
    header->setObjectName(QStringLiteral("HeaderViewStyle1"));
    table->setHorizontalHeader(header);
    header->setMinimumSectionSize(kButtonWidth);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(kButtonColumn, QHeaderView::Fixed);
    table->setColumnWidth(0, kNumberWidth);
    table->setColumnWidth(kButtonColumn, kButtonWidth);
    connect(header, &QCustomHeaderView::sendBtnClickedSignal, this, infoOf(kind).headerButtonClicked);
    return table;
}

void QDPCWidget::initConnect()
{
    connect(saveBtn_, &QPushButton::clicked, this, &D::onBtnSaveSlots);
    connect(setBtn_, &QPushButton::clicked, this, &D::onBtnSetSlots);
    for (Kind kind : kKinds) connect(tables_[kind], &QTableWidget::cellPressed, this, infoOf(kind).cellPressed);
}

void QDPCWidget::retranslateUi()
{
    setWindowTitle(tr("QDPCWidget"));
    for (Kind kind : kKinds)
        tables_[kind]->setHorizontalHeaderLabels({tr("Number"), tr(infoOf(kind).coordinateHeader), QString()});
    setBtn_->setText(tr("Set"));
    saveBtn_->setText(tr("Save"));
}

void QDPCWidget::changeEvent(QEvent* event)
{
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
    if (index < 0 || index >= lists_.count(kind)) return nullptr;
    return qobject_cast<QPushButton*>(tables_[kind]->cellWidget(lists_.rowOf(index), kButtonColumn));
}

// ---- Prompts -------------------------------------------------------------

bool QDPCWidget::checkConnected()
{
    if (USBSDK_Connect() != 0) return true;
    notice(tr("Device is not connect."));
    return false;
}

void QDPCWidget::wait(bool shown)
{
    UiPrompts::instance().waitStatus(busy_, shown);
}

void QDPCWidget::notice(const QString& text)
{
    UiPrompts::instance().notice(this, text);
}

void QDPCWidget::toastResult(bool success)
{
    UiPrompts::instance().toast(success ? tr("Operate succeed") : tr("Operate failed"),
                                success ? kToastSuccess : kToastFailure, kToastMs);
}

// ---- Table rows ----------------------------------------------------------

void QDPCWidget::appendRow(Kind kind, int index)
{
    QTableWidget* table = tables_[kind];
    const int row = lists_.rowOf(index);
    table->setRowCount(row + 1);
    table->setItem(row, 0, centredItem(QString::number(index + 1)));
    table->setItem(row, 1, centredItem(lists_.text(kind, index)));
    auto* button = new QPushButton(table);  // owned by the table's cell
    button->setObjectName(QStringLiteral("delBtnStyle"));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, infoOf(kind).rowButtonClicked);
    table->setCellWidget(row, kButtonColumn, button);
}

void QDPCWidget::fillTable(Kind kind)
{
    tables_[kind]->setRowCount(lists_.rowOf(0));
    for (int i = 0; i < lists_.count(kind); ++i) appendRow(kind, i);
    tables_[kind]->clearSelection();
    highlighted_[kind] = -1;
}

void QDPCWidget::renumberFrom(Kind kind, int index)
{
    for (int i = index; i < lists_.count(kind); ++i)
        tables_[kind]->setItem(lists_.rowOf(i), 0, centredItem(QString::number(i + 1)));
}

void QDPCWidget::removeEntry(Kind kind, int index, bool tellWindow)
{
    if (!lists_.remove(kind, index)) return;
    tables_[kind]->removeRow(lists_.rowOf(index));
    renumberFrom(kind, index);
    const auto rowDeleted = infoOf(kind).rowDeleted;
    if (tellWindow) emit(this->*rowDeleted)(index);
    tables_[kind]->clearSelection();
    highlighted_[kind] = -1;
}

void QDPCWidget::clearKind(Kind kind)
{
    lists_.clear(kind);
    fillTable(kind);
}

void QDPCWidget::deleteClickedRow(Kind kind)
{
    // The button's own row, whichever row is current.
    QTableWidget* table = tables_[kind];
    const QObject* button = sender();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (button && table->cellWidget(row, kButtonColumn) == button) {
            const int index = lists_.indexAt(kind, row);
            if (index >= 0) removeEntry(kind, index, true);
            return;
        }
    }
}

void QDPCWidget::deleteAll(Kind kind)
{
    if (!UiPrompts::instance().question(this, tr("Tip"), tr(infoOf(kind).deleteAllQuestion))) return;
    const auto allDeleted = infoOf(kind).allDeleted;
    emit(this->*allDeleted)();
    clearKind(kind);
}

void QDPCWidget::pressCell(Kind kind, int row)
{
    const int index = lists_.indexAt(kind, row);
    if (index < 0 || index == highlighted_[kind]) return;
    const auto pressed = infoOf(kind).pressed;
    emit(this->*pressed)(index);
}

void QDPCWidget::highlight(Kind kind, int index)
{
    if (index < 0 || index >= lists_.count(kind)) {
        tables_[kind]->clearSelection();
        highlighted_[kind] = -1;
        return;
    }
    tables_[kind]->selectRow(lists_.rowOf(index));
    highlighted_[kind] = index;
}

// ---- Load ----------------------------------------------------------------

void QDPCWidget::refreshData()
{
    // The window's markers go with the rows: a read adds its markers to
    // whatever the window still shows.
    for (Kind kind : kKinds) {
        clearKind(kind);
        const auto allDeleted = infoOf(kind).allDeleted;
        emit(this->*allDeleted)();
    }
    if (USBSDK_Connect() == 0) return;
    emit sendChangeVideoStreamSignal(false);
    emit sendGetALLBadPixelsSignal();
    wait(true);
}

void QDPCWidget::getAllBadPixelsRetSlot(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols)
{
    const BadPixelLists::Read read = lists_.takePixels(bRet, nNum, rows, cols);
    fillTable(BadPixelLists::Pixels);
    if (read == BadPixelLists::Read::Failed) {
        wait(false);
        notice(tr(infoOf(BadPixelLists::Pixels).readFailure));
        return;
    }
    // A count beyond the lists: the table shows what came, as the markers
    // do, and says the read was not whole; the columns are read still.
    if (read == BadPixelLists::Read::Clamped) notice(tr(infoOf(BadPixelLists::Pixels).readFailure));
    emit sendGetALLBadColsSignal();
}

void QDPCWidget::getAllBadColsRetSlot(bool bRet, int nNum, const QVector<int>& cols)
{
    wait(false);
    const BadPixelLists::Read read = lists_.takeCols(bRet, nNum, cols);
    fillTable(BadPixelLists::Cols);
    if (read != BadPixelLists::Read::Taken) notice(tr(infoOf(BadPixelLists::Cols).readFailure));
}

// ---- Set and save ----------------------------------------------------------

void QDPCWidget::onBtnSetSlots()
{
    if (!checkConnected()) return;
    wait(true);
    const BadPixelLists::PixelWrite write = lists_.pixelWrite();
    if (write.truncated) notice(tr("The movement can only set and save 256 bad points at most"));
    emit sendSetAllBadPixelsSignal(write.rows, write.cols, write.rows.size());
}

void QDPCWidget::setAllBadPixelsRetSlot(bool bRet)
{
    if (!bRet) {
        wait(false);
        toastResult(false);
        return;
    }
    const BadPixelLists::ColWrite write = lists_.colWrite();
    if (write.tooMany) {
        // The camera keeps its columns; an empty list would wipe them.
        notice(tr("Bad column numbers exceed resolution size"));
        wait(false);
        toastResult(false);
        return;
    }
    emit sendSetAllBadColsSignal(write.cols, write.cols.size());
}

void QDPCWidget::setAllBadColsRetSlot(bool bRet)
{
    wait(false);
    toastResult(bRet);
}

void QDPCWidget::onBtnSaveSlots()
{
    if (!checkConnected()) return;
    emit sendSaveAllBPSignal();
    wait(true);
}

void QDPCWidget::setSaveAllBadSetRetSlot(bool bRet)
{
    setAllBadColsRetSlot(bRet);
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
    appendRow(BadPixelLists::Pixels, lists_.addPixel(nX, nY));
}

void QDPCWidget::setAddBadColSlot(int nX)
{
    appendRow(BadPixelLists::Cols, lists_.addCol(nX));
}

void QDPCWidget::setDeleteBadPixelSlot(int nX, int nY)
{
    removeEntry(BadPixelLists::Pixels, lists_.findPixel(nX, nY), false);
    pixelTable()->clearSelection();
}

void QDPCWidget::setDeleteBadColSlot(int nX)
{
    removeEntry(BadPixelLists::Cols, lists_.findCol(nX), false);
    colTable()->clearSelection();
}

void QDPCWidget::setClearBadPixelsSlot()
{
    clearKind(BadPixelLists::Pixels);
}

void QDPCWidget::setClearBadColsSlot()
{
    clearKind(BadPixelLists::Cols);
}

void QDPCWidget::setHighlightBadPixelSlot(int nRow)
{
    highlight(BadPixelLists::Pixels, nRow);
}

void QDPCWidget::setHighlightBadColSlot(int nRow)
{
    highlight(BadPixelLists::Cols, nRow);
}
