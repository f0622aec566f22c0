/*
 * Builds the program's frameless message box: a translucent dialog whose margin holds the drop
 * shadow of a coloured frame, and inside it a title row, a divider, an icon beside a scrollable
 * word-wrapped message, and the OK, Discard and Cancel row. The setters that change the message,
 * icon or Cancel re-run fitMessage, which sizes the box to its text. The setters that change the
 * title or button set re-run retranslateUi, which derives every label from m_title and
 * m_saveDiscard. The buttons end the dialog through reject(), accept() or done(Discarded), and
 * exec() returns that result.
 */
#include "QMessageboxDlg.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "core/widgets/DialogParts.h"
#include "DialogKeys.h"

namespace {
// The translucent margin around the frame leaves room for its shadow.
constexpr int kShadowMargin = 10;
// The box for a message of a few lines; a longer one makes it taller.
constexpr int kWidth = 500;
constexpr int kMinHeight = 252;
const QColor kFrameColor(0x5f, 0x61, 0x5a);
}  // namespace

QMessageboxDlg::QMessageboxDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The smallest size; fitMessage only ever makes the box taller than this, never wider.
    setFixedSize(kWidth, kMinHeight);

    auto* frame = new QWidget(this);
    frame->setAutoFillBackground(true);
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::Window, kFrameColor);
    frame->setPalette(framePalette);
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    // A blur radius equal to the margin keeps the shadow inside the translucent border the outer
    // layout leaves.
    shadow->setBlurRadius(kShadowMargin);
    frame->setGraphicsEffect(shadow);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
    outer->addWidget(frame);

    QHBoxLayout* titleRow = makeTitleRow(frame, &m_titleLabel, &m_closeBtn);

    QLabel* divider = makeDividerLabel(frame, ":/Resource/Skin/window_Dividinglines_480.png");

    m_iconLabel = new QLabel(frame);
    m_iconLabel->setObjectName("InfoIconLabel");
    m_iconLabel->setPixmap(QPixmap(":/Resource/Skin/common_info.png"));
    m_messageScroll = new QScrollArea(frame);
    m_messageScroll->setObjectName("MessageScroll");
    m_messageScroll->setFrameShape(QFrame::NoFrame);
    m_messageScroll->setWidgetResizable(true);
    m_messageScroll->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_messageScroll->viewport()->setAutoFillBackground(false);
    // The scroll bars took their style before the area had its name, which
    // gives them a handle that stands out from the frame.
    for (QScrollBar* bar : {m_messageScroll->verticalScrollBar(), m_messageScroll->horizontalScrollBar()}) {
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
    m_messageLabel = new QLabel(m_messageScroll);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAutoFillBackground(false);
    m_messageScroll->setWidget(m_messageLabel);
    auto* messageRow = new QHBoxLayout;
    messageRow->setContentsMargins(20, 0, 20, 0);
    messageRow->setSpacing(10);
    messageRow->addWidget(m_iconLabel);
    messageRow->addWidget(m_messageScroll, 1);

    QHBoxLayout* buttonRow = makeOkCancelRow(frame, &m_okBtn, &m_cancelBtn);
    m_discardBtn = new QPushButton(frame);
    m_discardBtn->setObjectName("BtnStyle2");
    // Cancel exists and has its size only after makeOkCancelRow, so Discard is made after it to
    // match.
    m_discardBtn->setFixedSize(m_cancelBtn->size());
    m_discardBtn->hide();
    // Inserting at Cancel's index pushes Cancel right, which puts Discard between OK and Cancel.
    buttonRow->insertWidget(buttonRow->indexOf(m_cancelBtn), m_discardBtn);

    auto* content = new QVBoxLayout(frame);
    content->setContentsMargins(10, 5, 10, 15);
    content->addLayout(titleRow);
    content->addWidget(divider);
    content->addLayout(messageRow, 1);
    content->addLayout(buttonRow);

    connect(m_closeBtn, &QPushButton::clicked, this, &QMessageboxDlg::setWndCloseSlots);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QMessageboxDlg::setWndCloseSlots);
    connect(m_okBtn, &QPushButton::clicked, this, &QMessageboxDlg::setOkBtnSlots);
    connect(m_discardBtn, &QPushButton::clicked, this, &QMessageboxDlg::setDiscardBtnSlots);

    // Gives the buttons and title their text before any setter runs; the title falls back to
    // "Notice" while m_title is empty.
    retranslateUi();
    DialogKeys::install(this);
}

void QMessageboxDlg::setTitleText(const QString& text)
{
    m_title = text;
    retranslateUi();
}

void QMessageboxDlg::setMessageText(const QString& text)
{
    m_messageLabel->setText(text);
    fitMessage();
}

void QMessageboxDlg::setIconShow(bool show)
{
    m_iconLabel->setVisible(show);
    fitMessage();
}

void QMessageboxDlg::setIconAndCancelHide(bool hide)
{
    m_iconLabel->setVisible(!hide);
    m_cancelBtn->setVisible(!hide);
    fitMessage();
}

void QMessageboxDlg::fitMessage()
{
    // The message's width and what the rest of the box takes, laid out at
    // the smallest size.
    // (A hidden widget lays out its children only when shown: both layouts
    // are set here.)
    setFixedSize(kWidth, kMinHeight);
    // Both layouts are forced to this size, so the heights read below are valid even before the
    // first show.
    layout()->setGeometry(rect());
    QWidget* frame = m_messageScroll->parentWidget();
    frame->layout()->setGeometry(frame->rect());
    // Whatever is not the message area at the smallest height. Example: a 120-pixel area gives
    // chrome 132; a label wanting 300 at its width makes wanted 432.
    const int chrome = kMinHeight - m_messageScroll->height();
    const int wanted = chrome + m_messageLabel->heightForWidth(m_messageScroll->width());
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    // Without a screen the cap is the wanted height itself, so the box grows without a limit.
    const int most = screen ? screen->availableGeometry().height() : wanted;
    // qBound needs its upper bound to be at least its lower one, hence qMax. On a screen 200 high
    // the box stays 252 tall and the message scrolls.
    setFixedSize(kWidth, qBound(kMinHeight, wanted, qMax(kMinHeight, most)));
}

void QMessageboxDlg::setSaveDiscardButtons(bool on)
{
    m_saveDiscard = on;
    m_discardBtn->setVisible(on);
    retranslateUi();
}

void QMessageboxDlg::setWndCloseSlots()
{
    reject();
}

void QMessageboxDlg::setOkBtnSlots()
{
    accept();
}

void QMessageboxDlg::setDiscardBtnSlots()
{
    // Discarded (2) differs from Rejected (0) and Accepted (1), so the caller can tell all three
    // answers apart.
    done(Discarded);
}

void QMessageboxDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the frame's rectangle is painted; the margin stays translucent, so the shadow shows
    // through it.
    painter.fillRect(rect().adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin), kFrameColor);
}

void QMessageboxDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(event);
}

void QMessageboxDlg::retranslateUi()
{
    // A box without a title of its own (every notice) still names itself.
    m_titleLabel->setText(m_title.isEmpty() ? tr("Notice") : m_title);
    // Save reuses OK, so Save accepts just as OK does.
    m_okBtn->setText(m_saveDiscard ? tr("Save") : tr("OK"));
    m_discardBtn->setText(tr("Discard"));
    m_cancelBtn->setText(tr("Cancel"));
}
