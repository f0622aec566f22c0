/*
 * Builds and fills the four labels of one save record: the constructor makes them as children of
 * the page, addTo() places them in the page's column, show() and reset() set the values from a
 * camera answer, and retranslate() sets the captions. Nothing is placed or captioned until the
 * page calls addTo() and retranslate().
 */
#include "CorrectionRecordRow.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>

#include "CorrectionRules.h"

namespace {

QLabel* makeLabel(QWidget* page, const QString& text = QString())
{
    auto* label = new QLabel(text, page);
    label->setObjectName(QStringLiteral("Label_FF_45"));
    return label;
}

QHBoxLayout* makeLine(QLabel* caption, QLabel* value)
{
    auto* line = new QHBoxLayout();
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(caption);
    // Stretch factor 1 gives the value all spare width, so the caption keeps its natural size.
    line->addWidget(value, 1);
    return line;
}

}  // namespace

CorrectionRecordRow::CorrectionRecordRow(QWidget* page)
    : timeCaption_(makeLabel(page)),
      timeValue_(makeLabel(page)),
      countCaption_(makeLabel(page)),
      countValue_(makeLabel(page))
{
}

int CorrectionRecordRow::addTo(QBoxLayout* column, int index)
{
    // Any negative index appends, because the current count is where the next item goes.
    if (index < 0) index = column->count();
    // The time gets a line of its own under its caption: caption and time
    // side by side are wider than the side column the pages sit in.
    column->insertWidget(index++, timeCaption_);
    column->insertWidget(index++, timeValue_);
    column->insertLayout(index++, makeLine(countCaption_, countValue_));
    // The returned index lets the page insert more items directly after the row.
    return index;
}

void CorrectionRecordRow::setVisible(bool visible)
{
    for (QLabel* label : {timeCaption_, timeValue_, countCaption_, countValue_}) label->setVisible(visible);
}

bool CorrectionRecordRow::isVisible() const
{
    // Tests the explicit hidden flag rather than isVisible(), so the row counts as shown even
    // while the page itself is hidden; one label stands for all four because setVisible() sets
    // them together.
    return !timeValue_->isHidden();
}

void CorrectionRecordRow::show(uint time, uint count)
{
    timeValue_->setText(correction::formatSaveTime(time));
    countValue_->setText(QString::number(count));
}

void CorrectionRecordRow::reset()
{
    timeValue_->clear();
    countValue_->clear();
}

void CorrectionRecordRow::retranslate(const char* context)
{
    timeCaption_->setText(QCoreApplication::translate(context, "Save Time"));
    countCaption_->setText(QCoreApplication::translate(context, "Save Count"));
}

QString CorrectionRecordRow::countText() const
{
    return countValue_->text();
}
