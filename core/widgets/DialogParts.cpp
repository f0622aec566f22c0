/*
 * Helpers that build the shared pieces of the frameless dialogs: a divider label, a title row and
 * an OK / Cancel row. Each one creates its widgets under parent, returns the created pointers
 * through its out-parameters, and returns a layout with no parent that the caller inserts into its
 * own layout.
 */
#include "DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QString>

QLabel* makeDividerLabel(QWidget* parent, const QString& image, bool vertical)
{
    auto* line = new QLabel(parent);
    if (vertical)
        line->setFixedWidth(2);
    else
        line->setFixedHeight(2);
    // Scaled contents stretch the picture over the fixed 2-pixel side and over whatever length the
    // layout gives the other side.
    line->setScaledContents(true);
    line->setPixmap(QPixmap(image));
    return line;
}

QHBoxLayout* makeTitleRow(QWidget* parent, QLabel** title, QPushButton** close)
{
    *title = new QLabel(parent);
    *close = new QPushButton(parent);
    (*close)->setObjectName("CloseBtn");
    (*close)->setFixedSize(20, 20);
    // The layout has no parent, so it belongs to whichever layout or widget the caller adds it to.
    auto* row = new QHBoxLayout;
    row->addWidget(*title, 1);
    row->addWidget(*close);
    return row;
}

QHBoxLayout* makeOkCancelRow(QWidget* parent, QPushButton** ok, QPushButton** cancel)
{
    *ok = new QPushButton(parent);
    (*ok)->setObjectName("BtnStyle1");
    (*ok)->setFixedSize(64, 32);
    *cancel = new QPushButton(parent);
    (*cancel)->setObjectName("BtnStyle2");
    (*cancel)->setFixedSize(64, 32);
    auto* row = new QHBoxLayout;
    // Equal stretches on both sides keep the two buttons centred however wide the row is.
    row->addStretch();
    row->addWidget(*ok);
    row->addWidget(*cancel);
    row->addStretch();
    return row;
}
