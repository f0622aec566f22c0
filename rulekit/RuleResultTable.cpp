/*
 * Builds the rule table that subclasses fill. Each row keeps its rule id in a hidden column and is
 * found by scanning that column from the top. Subclasses get a row through findOrAppendRow or
 * appendRow and then set cells with setValueCell; cell creates any missing item, so cells may be
 * set in any order. fitColumns works out minimum widths from the header captions and the value
 * text width, so both setHeaderTexts and setValueTextWidth rerun it.
 */
#include "RuleResultTable.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

RuleResultTable::RuleResultTable(QWidget* parent)
    : QWidget(parent), mainLayout_(new QVBoxLayout(this)), table_(new QTableWidget(this))
{
    mainLayout_->setObjectName(QStringLiteral("mainVLayout"));
    mainLayout_->setSpacing(6);
    const QMargins margins = mainLayout_->contentsMargins();
    // The style's top and bottom margins are kept; only the left and right are set.
    mainLayout_->setContentsMargins(6, margins.top(), 6, margins.bottom());
    mainLayout_->addWidget(table_);

    table_->setObjectName(QStringLiteral("TemperRuleTableWidget"));
    table_->setColumnCount(ColumnCount);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->setColumnHidden(KeyColumn, true);
    // cellPressed fires on the press itself, without waiting for a click to finish.
    connect(table_, &QTableWidget::cellPressed, this, &RuleResultTable::ontemperRuleCellClicked);
}

void RuleResultTable::setHeaderTexts(const QString& name, const QString& max, const QString& min, const QString& avg)
{
    // The five labels follow the Column order; the hidden key column's caption never widens
    // anything, because fitColumns skips hidden columns.
    table_->setHorizontalHeaderLabels({QStringLiteral("ItemPointer"), name, max, min, avg});
    fitColumns();
}

void RuleResultTable::setValueTextWidth(int px)
{
    valueTextWidth_ = px;
    fitColumns();
}

void RuleResultTable::fitColumns()
{
    // Until a value text width is given, the columns get no minimum.
    if (valueTextWidth_ <= 0) return;
    // Measured in the fonts and paddings the style sheet gives.
    table_->ensurePolished();
    QHeaderView* header = table_->horizontalHeader();
    header->ensurePolished();
    // The item view keeps this much beside a cell's text on either side, and
    // a cell gives up a pixel to the grid line.
    const int cellMargin = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
    const int gridLine = table_->showGrid() ? 1 : 0;
    // Example: a 50 px text with a focus-frame margin of 1 gives a cellMargin of 2 and a start
    // width of 50 + 4 + 1 = 55 with the grid shown; a wider caption raises it.
    int columnWidth = valueTextWidth_ + 2 * cellMargin + gridLine;
    int shownColumns = 0;
    for (int column = 0; column < table_->columnCount(); ++column) {
        if (table_->isColumnHidden(column)) continue;
        ++shownColumns;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = column;
        option.text = table_->model()->headerData(column, Qt::Horizontal).toString();
        // The header measures its captions in bold, whatever it draws.
        QFont bold = header->font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        columnWidth = std::max(
            columnWidth, header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width());
    }
    header->setMinimumSectionSize(columnWidth);
    // Every shown column gets the same width. Example: 4 columns of 60 need 240 plus both frames
    // plus the vertical scroll bar's width, so a scroll bar that appears never squeezes the
    // columns.
    table_->setMinimumWidth(shownColumns * columnWidth + 2 * table_->frameWidth() +
                            table_->verticalScrollBar()->sizeHint().width());
}

int RuleResultTable::findRow(quint32 key) const
{
    for (int row = 0; row < table_->rowCount(); ++row)
        if (rowKey(row) == key && table_->item(row, KeyColumn)) return row;
    return -1;
}

quint32 RuleResultTable::rowKey(int row) const
{
    const QTableWidgetItem* item = table_->item(row, KeyColumn);
    if (!item) return 0;
    bool ok = false;
    const uint key = item->data(kDataRole).toUInt(&ok);
    // A value that does not convert to an unsigned int reads as 0.
    return ok ? key : 0;
}

QString RuleResultTable::rowTitle(int row) const
{
    const QTableWidgetItem* item = table_->item(row, NameColumn);
    return item ? item->text() : QString();
}

void RuleResultTable::ontemperRuleCellClicked(int nRow, int nCol)
{
    Q_UNUSED(nCol);
    if (const QTableWidgetItem* item = table_->item(nRow, NameColumn)) emit sendSelectedItemSignal(item->text());
}

void RuleResultTable::setItemDeleteSlots(quint32 key)
{
    if (key == 0) return;
    const int row = findRow(key);
    if (row >= 0) table_->removeRow(row);
}

void RuleResultTable::setItemSelectSlots(quint32 key)
{
    const int row = findRow(key);
    if (row >= 0) table_->selectRow(row);
}

int RuleResultTable::findOrAppendRow(quint32 key, const QString& title)
{
    const int found = findRow(key);
    return found >= 0 ? found : appendRow(key, title);
}

int RuleResultTable::appendRow(quint32 key, const QString& title)
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    auto* keyItem = new QTableWidgetItem;
    // Stored as uint, so that toUInt in rowKey reads it back unchanged.
    keyItem->setData(kDataRole, QVariant::fromValue<uint>(key));
    table_->setItem(row, KeyColumn, keyItem);
    // The title goes through cell, so the name item is created centred; the key item above is not,
    // but its column is hidden.
    setRowTitle(row, title);
    return row;
}

void RuleResultTable::setRowTitle(int row, const QString& title)
{
    cell(row, NameColumn)->setText(title);
}

void RuleResultTable::setValueCell(int row, Column column, const QString& text, const QVariant& celsius)
{
    QTableWidgetItem* item = cell(row, column);
    item->setText(text);
    // An invalid QVariant leaves no kept value under kDataRole.
    item->setData(kDataRole, celsius);
}

QTableWidgetItem* RuleResultTable::cell(int row, int column)
{
    QTableWidgetItem* item = table_->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        table_->setItem(row, column, item);
    }
    return item;
}
