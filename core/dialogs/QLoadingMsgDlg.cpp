#include "QLoadingMsgDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QMovie>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include "DialogKeys.h"
#include "core/CameraLoss.h"
#include "UiPrompts.h"
#include "core/widgets/DialogParts.h"

namespace {

const char kCloseButtonName[] = "CloseBtn";

// What a user does to a window with the mouse, the keyboard or a pen.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

QLoadingMsgDlg::QLoadingMsgDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Not Qt's modality: a window it blocks drops its close button's click
    // and the window manager's close unseen, so nobody could be told why the
    // window stays. The dialog blocks the windows beneath it itself.
    setWindowModality(Qt::NonModal);
    setFixedSize(490, 230);

    QLabel* divider = makeDividerLabel(this, ":/Resource/Skin/window_Dividinglines_480.png");

    m_movie = new QMovie(":/Resource/Skin/loading.gif", QByteArray(), this);
    auto* movieLabel = new QLabel(this);
    movieLabel->setAlignment(Qt::AlignCenter);
    movieLabel->setMovie(m_movie);

    m_textLabel = new QLabel(tr("Please Wait"), this);
    m_textLabel->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(divider);
    layout->addWidget(movieLabel, 1);
    layout->addWidget(m_textLabel);
    DialogKeys::install(this);
    connect(&CameraLoss::instance(), &CameraLoss::lost, this, &QLoadingMsgDlg::endWithCamera);
}

void QLoadingMsgDlg::endWithCamera()
{
    if (!m_waiting) return;
    if (isSignalConnected(QMetaMethod::fromSignal(&QLoadingMsgDlg::sendCameraLostSignal))) {
        emit sendCameraLostSignal();
        return;
    }
    UiPrompts::instance().waitStatus(this, false);
}

void QLoadingMsgDlg::setShowStatus(bool shown)
{
    if (shown) {
        m_movie->start();
        show();
    } else {
        m_movie->stop();
        // The work has ended: its refusal to close no longer holds.
        if (m_telling && m_toldOver) UiPrompts::instance().withdraw(m_toldOver);
        m_ownerCloses = true;
        close();
        m_ownerCloses = false;
    }
}

QString QLoadingMsgDlg::closeRefusalText() const
{
    if (!m_closeRefusal.isEmpty()) return m_closeRefusal;
    return tr("An operation is running. Close the window when it has finished: stopping it now could leave its "
              "work half done.");
}

void QLoadingMsgDlg::reject()
{
    if (m_ownerCloses || !isVisible()) QDialog::reject();
}

void QLoadingMsgDlg::closeEvent(QCloseEvent* event)
{
    if (m_ownerCloses) {
        QDialog::closeEvent(event);
        return;
    }
    // Alt+F4 or the window manager: the dialog is the window the user sees
    // on top, and the close is meant for the work beneath it.
    event->ignore();
    if (event->spontaneous()) refuseClose(parentWidget() ? parentWidget()->window() : this);
}

void QLoadingMsgDlg::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void QLoadingMsgDlg::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

bool QLoadingMsgDlg::isBeneath(const QWidget* window) const
{
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->window() == window) return true;
    }
    return false;
}

bool QLoadingMsgDlg::covers(const QWidget* widget) const
{
    const QWidget* window = widget->window();
    if (window == this || isAncestorOf(window)) return false;
    if (isBeneath(window)) return true;
    // A message, picker or menu opened over the dialog stays usable.
    const Qt::WindowType type = window->windowType();
    if (window->isModal() || type == Qt::Popup || type == Qt::ToolTip) return false;
    return true;
}

void QLoadingMsgDlg::refuseClose(QWidget* window)
{
    if (m_telling) return;
    m_telling = true;
    m_toldOver = window;
    QPointer<QLoadingMsgDlg> self(this);
    UiPrompts::instance().notice(window, closeRefusalText());
    if (self) m_telling = false;
}

bool QLoadingMsgDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType() || !isVisible()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Close) {
        // The window manager's close of the window the work runs in.
        if (!event->spontaneous() || !widget->isWindow() || !isBeneath(widget)) return false;
        event->ignore();
        refuseClose(widget);
        return true;
    }
    if (!isUserInput(event->type()) || !covers(widget)) return false;
    // The title bar's close button answers why it does not close.
    if (event->type() == QEvent::MouseButtonRelease && widget->objectName() == QLatin1String(kCloseButtonName) &&
        isBeneath(widget->window()) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        refuseClose(widget->window());
    }
    // Overriding the shortcut keeps the window's shortcuts from firing.
    if (event->type() == QEvent::ShortcutOverride) event->accept();
    return true;
}

void QLoadingMsgDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) m_textLabel->setText(tr("Please Wait"));
    QDialog::changeEvent(event);
}

void QLoadingMsgDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The work goes on: Escape asks the owner to stop it when it can be
        // stopped, and never takes the dialog away from it.
        if (isSignalConnected(QMetaMethod::fromSignal(&QLoadingMsgDlg::sendCancelSignal))) emit sendCancelSignal();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
