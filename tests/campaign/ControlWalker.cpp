/*
 * Finds the controls a user can work in one window and works one of them with QTest input drawn
 * from the Actions and Texts streams. controlsOf walks every child widget of the window and drops
 * those that belong to another window, are hidden, disabled or zero-sized, or sit inside a
 * composite control. It classifies the rest by their Qt class and names each by its object path.
 * work then casts the stored widget back to the class its kind stands for, sends clicks, keys,
 * typed text or a drag, and returns a short account of what it did.
 */
#include "ControlWalker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QGraphicsView>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include "CampaignStreams.h"

namespace {

bool insideComposite(const QWidget* w)
{
    // Only ancestors are checked: a line edit inside a spin box or combo box, or a widget inside
    // an item view or tab bar, is worked through its owner and is not listed twice.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

bool kindOf(const QWidget* w, ControlWalker::Kind* kind)
{
    // Scroll bars are sliders and header views are item views, so they are turned away before the
    // checks below could take them as Slider or Table.
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QHeaderView*>(w)) return false;
    if (const auto* view = qobject_cast<const QGraphicsView*>(w)) {
        *kind = ControlWalker::Canvas;
        // A view without a scene gets the kind but is rejected, so only views showing a scene
        // count as Canvas.
        return view->scene() != nullptr;
    }
    // The first class that matches decides the kind.
    if (qobject_cast<const QAbstractButton*>(w))
        *kind = ControlWalker::Button;
    else if (qobject_cast<const QComboBox*>(w))
        *kind = ControlWalker::Combo;
    else if (qobject_cast<const QAbstractSlider*>(w))
        *kind = ControlWalker::Slider;
    else if (qobject_cast<const QAbstractSpinBox*>(w))
        *kind = ControlWalker::Spin;
    else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // A read-only line edit takes no typed text, so it is not a control.
        if (edit->isReadOnly()) return false;
        *kind = ControlWalker::Field;
    } else if (qobject_cast<const QTabBar*>(w))
        *kind = ControlWalker::Tabs;
    else if (qobject_cast<const QAbstractItemView*>(w))
        *kind = ControlWalker::Table;
    else
        return false;
    return true;
}

// A point inside w, drawn from the stream.
QPoint somewhere(const QWidget* w, CampaignStreams& s)
{
    // Example: for a 200×30 widget, x is drawn from 0..199 and y from 0..29.
    return QPoint(s.below(CampaignStreams::Actions, qMax(1, w->width())),
                  s.below(CampaignStreams::Actions, qMax(1, w->height())));
}

// Types text key by key; a character no key of a US keyboard gives (a
// full-width digit) comes as an input method would send it.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // Characters below 0x7f go through keyClick as Latin-1 keys; any other character is sent
        // as a press and release carrying only the text.
        if (c.unicode() < 0x7f) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        // Key code 0 with the character as the event's text delivers the character without a key
        // of its own.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

// Types text into a line edit as a user would: select all, type, then
// Enter or Tab (the field loses its focus).
QString typeInto(QLineEdit* edit, const QString& text, CampaignStreams& s)
{
    edit->setFocus();
    // Selecting all and then pressing Backspace clears the old text, so the typed text replaces it
    // instead of adding to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
    // 60% of entries are committed with Return; the rest end by dropping the focus.
    const bool enter = s.chance(CampaignStreams::Actions, 0.6);
    if (enter)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        edit->clearFocus();
    return QStringLiteral("type \"%1\"%2").arg(text, enter ? QStringLiteral(" Enter") : QStringLiteral(" leave"));
}

// The range and decimals a field takes, from its validator; none: 0..100.
void rangeOf(const QLineEdit* edit, double* lo, double* hi, int* decimals)
{
    *lo = 0;
    *hi = 100;
    *decimals = 0;
    // A double validator gives its bounds and at most 4 decimals, and an int validator gives its
    // bounds with 0 decimals. Any other validator, or none, leaves 0..100.
    if (const auto* d = qobject_cast<const QDoubleValidator*>(edit->validator())) {
        *lo = d->bottom();
        *hi = d->top();
        *decimals = qMin(d->decimals(), 4);
    } else if (const auto* i = qobject_cast<const QIntValidator*>(edit->validator())) {
        *lo = i->bottom();
        *hi = i->top();
    }
    // Caps the span at 1e7 above lo; e.g. an int validator's -2147483648..2147483647 becomes
    // -2147483648..-2137483648.
    if (*hi - *lo > 1e7) *hi = *lo + 1e7;
}

}  // namespace

QVector<ControlWalker::Control> ControlWalker::controlsOf(QWidget* window)
{
    QVector<Control> out;
    if (!window) return out;
    // findChildren searches recursively, so widgets at every depth are checked.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A child whose window() is another window, such as a dialog parented here, belongs to
        // that window and is skipped.
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || insideComposite(w)) continue;
        if (w->width() <= 0 || w->height() <= 0) continue;
        Kind kind;
        if (!kindOf(w, &kind)) continue;
        // The name is taken now, when the control is found.
        out.append(Control{w, kind, nameOf(w)});
    }
    return out;
}

QString ControlWalker::nameOf(const QWidget* w)
{
    QStringList parts;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        QString part = p->objectName();
        // Nameless widgets and Qt's internal "qt_" names are named by class and place; e.g. the
        // third unnamed QPushButton among its parent's children becomes "QPushButton#2".
        if (part.isEmpty() || part.startsWith(QLatin1String("qt_"))) {
            int index = 0;
            if (const QWidget* parent = p->parentWidget())
                for (const QObject* sibling : parent->children()) {
                    if (sibling == p) break;
                    // Only earlier siblings with exactly the same meta-object count, so subclasses
                    // do not raise the index. A widget with no parent gets index 0.
                    index += sibling->metaObject() == p->metaObject();
                }
            part = QStringLiteral("%1#%2").arg(p->metaObject()->className()).arg(index);
        } else if (const QWidget* parent = p->parentWidget()) {
            // Siblings sharing a name (a row of radio buttons styled alike)
            // are told apart: the first keeps the name, the next are "#1"...
            int index = 0;
            for (const QObject* sibling : parent->children()) {
                if (sibling == p) break;
                // Only widgets count, so a QObject child with the same name does not shift the
                // index.
                index += sibling->isWidgetType() && sibling->objectName() == part;
            }
            if (index > 0) part += QStringLiteral("#%1").arg(index);
        }
        parts.prepend(part);
        // The walk stops at the window, so the path begins with the window's own name, e.g.
        // "MainWindow/settingModule/flipBox".
        if (p->isWindow()) break;
    }
    return parts.join('/');
}

QString ControlWalker::work(const Control& control, CampaignStreams& s)
{
    QWidget* w = control.widget;
    // The QPointer is null if the widget was destroyed after it was found; in that case nothing is
    // sent.
    if (!w) return QStringLiteral("gone");
    const auto A = CampaignStreams::Actions;
    switch (control.kind) {
        case Button: {
            auto* b = static_cast<QAbstractButton*>(w);
            // 5% of button uses are double clicks; the rest click the centre of the button's rect.
            if (s.chance(A, 0.05)) {
                QTest::mouseDClick(b, Qt::LeftButton);
                return QStringLiteral("double click");
            }
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
            return QStringLiteral("click");
        }
        case Combo: {
            auto* c = static_cast<QComboBox*>(w);
            // For an editable combo box with a line edit, 30% of uses type a text drawn for a
            // 0..100 range.
            if (c->isEditable() && s.chance(A, 0.3) && c->lineEdit())
                return typeInto(c->lineEdit(), s.typedText(0, 100, 0), s);
            static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};
            const Qt::Key key = keys[s.below(A, 4)];
            // Draws 1..count presses, or exactly 1 press for an empty combo box.
            const int times = 1 + s.below(A, qMax(1, c->count()));
            // Only Up and Down repeat; e.g. Down on a 5-item combo box is pressed 1 to 5 times.
            // Home and End are pressed once below.
            for (int i = 0; i < times && key != Qt::Key_Home && key != Qt::Key_End; ++i) QTest::keyClick(c, key);
            if (key == Qt::Key_Home || key == Qt::Key_End) QTest::keyClick(c, key);
            // The index and text reported are the ones left after the keys.
            return QStringLiteral("choose %1 \"%2\"").arg(c->currentIndex()).arg(c->currentText());
        }
        case Slider: {
            auto* sl = static_cast<QAbstractSlider*>(w);
            if (s.chance(A, 0.5)) {
                // The reported value is whatever the slider took from a click at a random point.
                QTest::mouseClick(sl, Qt::LeftButton, Qt::NoModifier, somewhere(sl, s));
                return QStringLiteral("click to %1").arg(sl->value());
            }
            static const Qt::Key keys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right,
                                           Qt::Key_Home, Qt::Key_End};
            QTest::keyClick(sl, keys[s.below(A, 6)]);
            return QStringLiteral("key to %1").arg(sl->value());
        }
        case Spin: {
            auto* sp = static_cast<QAbstractSpinBox*>(w);
            // Spin boxes that are neither QSpinBox nor QDoubleSpinBox keep 0..100 with no
            // decimals.
            double lo = 0, hi = 100;
            int decimals = 0;
            if (const auto* i = qobject_cast<QSpinBox*>(sp)) {
                lo = i->minimum();
                hi = i->maximum();
            } else if (const auto* d = qobject_cast<QDoubleSpinBox*>(sp)) {
                lo = d->minimum();
                hi = d->maximum();
                decimals = d->decimals();
            }
            if (s.chance(A, 0.4)) {
                // 40% of uses step once with Up or Down, chosen evenly.
                QTest::keyClick(sp, s.chance(A, 0.5) ? Qt::Key_Up : Qt::Key_Down);
                return QStringLiteral("step to \"%1\"").arg(sp->text());
            }
            // Text goes to the spin box's own line edit, found among its children.
            QLineEdit* edit = sp->findChild<QLineEdit*>();
            return edit ? typeInto(edit, s.typedText(lo, hi, decimals), s) : QStringLiteral("no field");
        }
        case Field: {
            auto* e = static_cast<QLineEdit*>(w);
            double lo, hi;
            int decimals;
            rangeOf(e, &lo, &hi, &decimals);
            return typeInto(e, s.typedText(lo, hi, decimals), s);
        }
        case Tabs: {
            auto* t = static_cast<QTabBar*>(w);
            // Draws a tab index from 0..count-1 and clicks the centre of that tab's rect.
            const int i = s.below(A, t->count());
            QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier, t->tabRect(i).center());
            return QStringLiteral("tab %1").arg(i);
        }
        case Table: {
            auto* v = static_cast<QAbstractItemView*>(w);
            // Mouse input goes to the viewport, the widget inside the item view that draws the
            // items.
            QWidget* port = v->viewport();
            const QPoint at = somewhere(port, s);
            if (s.chance(A, 0.2)) {
                QTest::mouseDClick(port, Qt::LeftButton, Qt::NoModifier, at);
                return QStringLiteral("double click %1,%2").arg(at.x()).arg(at.y());
            }
            QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, at);
            return QStringLiteral("click %1,%2").arg(at.x()).arg(at.y());
        }
        case Canvas: {
            auto* v = static_cast<QGraphicsView*>(w);
            QWidget* port = v->viewport();
            const QPoint from = somewhere(port, s);
            // what is 0..9: 0 (10%) double clicks, 1 (10%) clicks and presses Delete, 2..9 (80%)
            // drag.
            const int what = s.below(A, 10);
            if (what == 0) {
                QTest::mouseDClick(port, Qt::LeftButton, Qt::NoModifier, from);
                return QStringLiteral("double click %1,%2").arg(from.x()).arg(from.y());
            }
            if (what == 1) {
                QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, from);
                QTest::keyClick(port, Qt::Key_Delete);
                return QStringLiteral("click %1,%2 Delete").arg(from.x()).arg(from.y());
            }
            // A drag: draws a rule with a tool chosen, moves one under the
            // press otherwise.
            const QPoint to = somewhere(port, s);
            QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
            // The move is built by hand so it carries LeftButton among its held buttons between
            // the press and the release.
            QMouseEvent move(QEvent::MouseMove, to, port->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(port, &move);
            QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
            return QStringLiteral("drag %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
        }
    }
    // Every kind returns inside the switch, so this is reached only for a value outside the enum.
    return QString();
}
