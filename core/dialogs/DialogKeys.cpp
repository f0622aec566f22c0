#include "DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>

namespace {

// The look of the button a dialog is for: OK, Connect, NextStep…
const char kMainButtonName[] = "BtnStyle1";
const char kCloseButtonName[] = "CloseBtn";

bool isShownIn(const QWidget* w, const QDialog* dialog)
{
    return w->isVisibleTo(dialog) && w->isEnabledTo(dialog);
}

bool isInside(const QWidget* w, const QDialog* dialog)
{
    return w == dialog || dialog->isAncestorOf(w);
}

}  // namespace

DialogKeys::DialogKeys(QDialog* dialog) : QObject(dialog), m_dialog(dialog)
{
    setObjectName(QStringLiteral("DialogKeys"));
    dialog->installEventFilter(this);
}

DialogKeys* DialogKeys::install(QDialog* dialog)
{
    if (DialogKeys* existing = of(dialog)) return existing;
    return new DialogKeys(dialog);
}

DialogKeys* DialogKeys::of(const QDialog* dialog)
{
    return dialog ? dialog->findChild<DialogKeys*>(QStringLiteral("DialogKeys"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void DialogKeys::setMainButton(QPushButton* button)
{
    m_main = button;
}

void DialogKeys::setFirstField(QWidget* field)
{
    m_first = field;
}

QPushButton* DialogKeys::mainButton() const
{
    if (m_main) return isShownIn(m_main, m_dialog) ? m_main.data() : nullptr;
    // In the tab order, so that the first of two drawn alike wins.
    for (QWidget* w = m_dialog->nextInFocusChain(); w && w != m_dialog; w = w->nextInFocusChain()) {
        auto* button = qobject_cast<QPushButton*>(w);
        if (button && button->objectName() == QLatin1String(kMainButtonName) && isShownIn(button, m_dialog) &&
            isInside(button, m_dialog))
            return button;
    }
    return nullptr;
}

QWidget* DialogKeys::firstField() const
{
    if (m_first && isShownIn(m_first, m_dialog)) return m_first;
    for (QWidget* w = m_dialog->nextInFocusChain(); w && w != m_dialog; w = w->nextInFocusChain()) {
        if (!isInside(w, m_dialog) || !isShownIn(w, m_dialog)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) == 0 || qobject_cast<QAbstractButton*>(w)) continue;
        if (qobject_cast<QScrollArea*>(w)) continue;  // holds the fields, is none
        return w;
    }
    return mainButton();
}

void DialogKeys::keepCloseButtonsOffTheKeyboard()
{
    for (QPushButton* close : m_dialog->findChildren<QPushButton*>(QLatin1String(kCloseButtonName))) {
        close->setFocusPolicy(Qt::NoFocus);
        close->setAutoDefault(false);
        close->setDefault(false);
    }
}

void DialogKeys::opening()
{
    QWidget* focused = QApplication::focusWidget();
    m_returnTo = focused && !isInside(focused, m_dialog) ? focused : nullptr;
    keepCloseButtonsOffTheKeyboard();
    if (QPushButton* main = mainButton()) main->setDefault(true);
    if (QWidget* first = firstField()) first->setFocus(Qt::ActiveWindowFocusReason);
    // A window shown without a window manager, or one that is not modal,
    // does not get the keyboard by itself.
    m_dialog->activateWindow();
}

void DialogKeys::closed()
{
    QWidget* back = m_returnTo;
    m_returnTo = nullptr;
    if (!back || !back->isVisible() || isInside(back, m_dialog)) return;
    back->window()->activateWindow();
    back->setFocus(Qt::ActiveWindowFocusReason);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_dialog) return false;
    switch (event->type()) {
        case QEvent::Show:
            opening();
            break;
        case QEvent::Hide:
            closed();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) break;
            if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) break;
            // Left by a field (a focused button presses itself): the main
            // button is made the default one, for the dialog's own key
            // handling to press.
            if (QPushButton* main = mainButton()) {
                main->setDefault(true);
                break;
            }
            event->accept();
            return true;  // nothing to press
        }
        default:
            break;
    }
    return false;
}
