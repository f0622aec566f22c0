// What the screenshot tests check of the texts of a page: every label,
// button and tab title shows the whole of its text, inside the page,
// covering no other.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

// How many columns of pixels a tab's title covers when the bar's style draws
// it in a tab of the given width (a title too wide for its tab is cut at
// the tab's padding).
inline int tabTitleInkWidth(const QTabBar* bar, int index, int width)
{
    QStyleOptionTab option;
    option.initFrom(bar);
    option.shape = bar->shape();
    option.text = bar->tabText(index);
    if (index == bar->currentIndex()) option.state |= QStyle::State_Selected;
    option.rect = QRect(0, 0, width, bar->tabRect(index).height());
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(bar->font());  // as on the bar itself
        bar->style()->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, bar);
    }
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    }
    return last < first ? 0 : last - first + 1;
}

// Every tab of the bar is in view, with no scrolling, and its title is
// drawn as wide as it is when the tab has room to spare.
inline bool showsWholeTabTitles(const QTabBar* bar)
{
    for (const QToolButton* scroll : bar->findChildren<QToolButton*>())
        if (scroll->isVisible()) return false;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        if (!bar->rect().contains(tab)) return false;
        if (tabTitleInkWidth(bar, i, tab.width()) < tabTitleInkWidth(bar, i, tab.width() + 1000)) return false;
    }
    return true;
}

// Whether a control shows the whole of its text: a wrapping label by its
// height, a tab bar by the ink of each title, anything else by its width.
inline bool showsWholeText(const QWidget* w)
{
    if (const auto* bar = qobject_cast<const QTabBar*>(w)) return showsWholeTabTitles(bar);
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        // Every item fits the field the style leaves beside the arrow.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QFontMetrics metrics(combo->font());
        for (int row = 0; row < combo->count(); ++row)
            if (metrics.horizontalAdvance(combo->itemText(row)) > field.width()) return false;
        return true;
    }
    const auto* label = qobject_cast<const QLabel*>(w);
    if (label && label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
    return w->sizeHint().width() <= w->width();
}

// The text a label, button or combo box shows, a tab bar's titles one after
// the other; empty for other widgets.
inline QString shownText(const QWidget* w)
{
    if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
        QStringList titles;
        for (int i = 0; i < bar->count(); ++i) titles << bar->tabText(i);
        return titles.join(QStringLiteral(" | "));
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    return QString();
}

// Whether w lies, in part or whole, outside the view of a scroll area it
// sits in: scrolled out of sight, not drawn over anything.
inline bool isScrolledAway(const QWidget* w, const QWidget* area)
{
    for (const QWidget* p = w->parentWidget(); p && p != area; p = p->parentWidget()) {
        const auto* scroll = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (!scroll || scroll->viewport() != p) continue;
        if (!p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()))) return true;
    }
    return false;
}

// The visible texts (labels, buttons, combo boxes, whose size hint is that
// of their widest item, and tab bars) of an area, with their captions; texts
// scrolled out of view are left out.
inline QList<QWidget*> visibleTexts(QWidget* area)
{
    QList<QWidget*> texts;
    for (QWidget* w : area->findChildren<QWidget*>())
        if (!shownText(w).isEmpty() && w->isVisibleTo(area) && !isScrolledAway(w, area)) texts << w;
    return texts;
}

// The texts of a scroll area's content (scrolled, so only their width
// counts): each whole, and each ending left of the vertical scroll bar, not
// under it.
inline void expectTextsBesideScrollBar(const QAbstractScrollArea* area)
{
    const QWidget* view = area->viewport();
    for (QWidget* t : visibleTexts(const_cast<QWidget*>(view))) {
        SCOPED_TRACE(shownText(t).toStdString());
        EXPECT_TRUE(showsWholeText(t)) << "hint " << t->sizeHint().width() << " px, has " << t->width();
        EXPECT_LT(t->mapTo(view, QPoint(t->width() - 1, 0)).x(), view->width()) << "beside the scroll bar, not under it";
    }
}

// Every text of the area is whole, lies inside the area and covers no
// other.
inline void expectTextsFit(QWidget* area, const QList<QWidget*>& texts)
{
    const QRect bounds(QPoint(0, 0), area->size());
    for (int i = 0; i < texts.size(); ++i) {
        const QWidget* w = texts[i];
        SCOPED_TRACE(shownText(w).toStdString());
        const QRect at(w->mapTo(area, QPoint(0, 0)), w->size());
        EXPECT_TRUE(showsWholeText(w)) << "hint " << w->sizeHint().width() << " px, has " << w->width();
        EXPECT_TRUE(bounds.contains(at)) << "lies inside " << area->objectName().toStdString();
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(at.intersects(QRect(texts[j]->mapTo(area, QPoint(0, 0)), texts[j]->size())))
                << "covers another text";
    }
}

// The open list of a combo box lies beside its box, not over it, and each
// row shows the whole of its text with room above and below it.
inline void expectOpenListFits(const QComboBox* combo)
{
    const QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible()) << "the list is open";
    const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    const QWidget* popup = view->window();
    const QRect list(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    // Qt lets the list's edge lie on the box's last line of pixels.
    EXPECT_TRUE(list.top() >= box.bottom() || list.bottom() <= box.top())
        << "the list covers its box: list " << list.top() << ".." << list.bottom() << ", box " << box.top() << ".."
        << box.bottom();
    const QFontMetrics metrics(view->font());
    constexpr int kRoom = 4;  // above and below the text, together
    for (int row = 0; row < combo->count(); ++row) {
        const QString text = combo->itemText(row);
        SCOPED_TRACE(text.toStdString());
        const QRect cell = view->visualRect(combo->model()->index(row, combo->modelColumn()));
        EXPECT_GE(cell.height(), metrics.height() + kRoom) << "a row " << cell.height() << " px high";
        EXPECT_GE(cell.width(), metrics.horizontalAdvance(text));
        EXPECT_TRUE(view->viewport()->rect().contains(cell)) << "the row inside the list";
    }
}

// Every shown button of a tool bar that has no text of its own tells what
// it does in a tooltip, in the language in use: in Chinese the tooltip holds
// Chinese characters.
inline void expectToolTips(const QWidget* bar, bool chinese)
{
    int buttons = 0;
    for (const QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(bar) || !button->text().isEmpty()) continue;
        ++buttons;
        const QString tip = button->toolTip();
        SCOPED_TRACE(button->objectName().toStdString() + ": " + tip.toStdString());
        EXPECT_FALSE(tip.isEmpty()) << "no tooltip";
        if (!chinese) continue;
        EXPECT_TRUE(std::any_of(tip.begin(), tip.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }))
            << "not in Chinese";
    }
    EXPECT_GT(buttons, 0) << "the bar shows buttons";
}

// Whether a line edit shows the whole of its text in the room its frame,
// its text margins (a unit field's unit) and the edit's own side margins
// leave.
inline bool fieldShowsWholeText(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    constexpr int kSideMargin = 2;  // QLineEdit's own, inside its contents
    const QMargins margins = edit->textMargins();
    room.adjust(margins.left() + kSideMargin, 0, -(margins.right() + kSideMargin), 0);
    return QFontMetrics(edit->font()).horizontalAdvance(edit->text()) <= room.width();
}

// Every visible line edit of the area that holds a text shows it whole; a
// label inside a field (its unit) shows its whole text inside the field's
// frame and padding, so the frame is drawn whole around it.
inline void expectFieldsFit(QWidget* area)
{
    for (const QLineEdit* edit : area->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(area)) continue;
        SCOPED_TRACE(edit->text().toStdString());
        if (!edit->text().isEmpty()) {
            EXPECT_TRUE(fieldShowsWholeText(edit)) << "a field " << edit->width() << " px wide";
        }
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        for (const QLabel* unit : edit->findChildren<QLabel*>()) {
            if (unit->text().isEmpty() || !unit->isVisibleTo(edit)) continue;
            SCOPED_TRACE(unit->text().toStdString());
            EXPECT_TRUE(showsWholeText(unit)) << "hint " << unit->sizeHint().width() << " px, has " << unit->width();
            // The text's own extent, aligned as the label aligns it.
            const QRect text = QStyle::alignedRect(unit->layoutDirection(), unit->alignment(),
                                                   unit->sizeHint().boundedTo(unit->size()), unit->geometry());
            EXPECT_TRUE(inside.contains(text)) << "the unit at " << text.x() << ".." << text.right()
                                               << " inside the field's " << inside.x() << ".." << inside.right();
        }
    }
}

// Every header section and every cell of a table shows its whole text, and
// the columns fit the table's width (no sideways scrolling).
inline void expectCellsFit(const QTableView* table)
{
    const QAbstractItemModel* model = table->model();
    const QHeaderView* header = table->horizontalHeader();
    // The size the header asks of a section for its text.
    struct HeaderSize : QHeaderView {
        using QHeaderView::sectionSizeFromContents;
    };
    const auto sizeFromContents = &HeaderSize::sectionSizeFromContents;
    // The item view's room beside a cell's text, on either side, and the
    // grid line a cell gives up.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int grid = table->showGrid() ? 1 : 0;
    int columnsWidth = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column)) continue;
        const int width = table->columnWidth(column);
        columnsWidth += width;
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        SCOPED_TRACE(caption.toStdString());
        if (header->isVisible()) {
            EXPECT_LE((header->*sizeFromContents)(column).width(), header->sectionSize(column)) << "the caption";
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            if (table->isRowHidden(row)) continue;
            const QString text = model->index(row, column).data().toString();
            EXPECT_LE(table->fontMetrics().horizontalAdvance(text) + 2 * margin + grid, width) << text.toStdString();
        }
    }
    EXPECT_LE(columnsWidth, table->viewport()->width()) << "columns wider than the table";
}
