/*
 * Keeps one toast behind a weak pointer and creates it lazily as a child of the stored main
 * window. Each showing picks an icon by type, sets the text and grows the toast to fit it. It then
 * centres the toast over the main window by the initial 450×40 size, raises it and starts a hide
 * timer. showMessageToRead first stops the earlier timers. A language change while the toast is
 * visible rewrites its text through TranslationMemory.
 */
#include "QTimerMessageboxWidget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

#include "HideTimer.h"
#include "core/TranslationMemory.h"
#include "StyledWidgetPaint.h"

namespace {

// The toast is placed as if it still had its initial size, even once grown.
constexpr int kToastWidth = 450;
constexpr int kToastHeight = 40;

const char kSuccessIcon[] = ":/Resource/Skin/common_sucess.png";
const char kFailIcon[] = ":/Resource/Skin/common_fail.png";
const char kInfoIcon[] = ":/Resource/Skin/common_info.png";

// Weak: the main window owns the toast, and either may go first in tests.
QPointer<QWidget> g_mainWindow;
QPointer<QTimerMessageboxWidget> g_instance;

}  // namespace

void QTimerMessageboxWidget::setMainWindow(QWidget* mainWindow)
{
    g_mainWindow = mainWindow;
    // Passing the current flags keeps the Dialog and frameless flags, which setParent with a
    // parent alone would reset.
    if (g_instance) g_instance->setParent(mainWindow, g_instance->windowFlags());
}

QTimerMessageboxWidget* QTimerMessageboxWidget::getInstance()
{
    // With no main window stored, the toast is created without a parent.
    if (!g_instance) g_instance = new QTimerMessageboxWidget(g_mainWindow);
    return g_instance;
}

QTimerMessageboxWidget::QTimerMessageboxWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName("TimerMessageboxWidget");
    // The Dialog flag makes the toast a window of its own, so move places it in screen
    // coordinates.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kToastWidth, kToastHeight);

    m_iconLabel = new QLabel(this);
    setIcon(kSuccessIcon);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName("Label_FF_85");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(10);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel);
}

void QTimerMessageboxWidget::showMessage(const QString& text, int type, int msec)
{
    switch (type) {
        case 0:
            setIcon(kSuccessIcon);
            break;
        case 1:
            setIcon(kFailIcon);
            break;
        case 3:
            setIcon(kInfoIcon);
            break;
        default:
            break;
    }
    setText(text);

    if (g_mainWindow) {
        // For example, a 1280×720 main window at (100, 50) puts the toast at 100 + 415 = 515 and
        // 50 + 340 = 390.
        move(g_mainWindow->x() + (g_mainWindow->width() - kToastWidth) / 2,
             g_mainWindow->y() + (g_mainWindow->height() - kToastHeight) / 2);
    }
    raise();
    show();
    startHideTimer(this, msec);
}

void QTimerMessageboxWidget::showMessageToRead(const QString& text, int type, int msec)
{
    stopHideTimers(this);
    showMessage(text, type, msec);
}

void QTimerMessageboxWidget::setText(const QString& text)
{
    m_textLabel->setText(text);
    // Grows for long texts and never shrinks back, so notices don't jitter.
    // A text of several lines (a result and where its file went) is as wide
    // as its widest line and as tall as its lines.
    const QFontMetrics metrics = m_textLabel->fontMetrics();
    const QStringList lines = text.split(QLatin1Char('\n'));
    int textWidth = 0;
    for (const QString& line : lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    setFixedWidth(std::max(static_cast<int>(1.2 * textWidth), width()));
    // The vertical padding one line gets in the 40 px toast. With a line spacing of 16 this is 12,
    // so three lines need 3 × 16 + 24 = 72 px.
    const int margin = (kToastHeight - metrics.lineSpacing()) / 2;
    setFixedHeight(std::max(kToastHeight, lines.size() * metrics.lineSpacing() + 2 * margin));
}

QString QTimerMessageboxWidget::text() const
{
    return m_textLabel->text();
}

void QTimerMessageboxWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && isVisible())
        setText(TranslationMemory::retranslate(m_textLabel->text()));
    QWidget::changeEvent(event);
}

void QTimerMessageboxWidget::setHideWndTimer()
{
    hide();
}

void QTimerMessageboxWidget::paintEvent(QPaintEvent*)
{
    paintStyledWidget(this);
}

void QTimerMessageboxWidget::setIcon(const QString& path)
{
    // The path is stored for iconPath() as well as shown; a file that fails to load gives a null
    // pixmap and a blank icon.
    m_iconPath = path;
    m_iconLabel->setPixmap(QPixmap(path));
}
