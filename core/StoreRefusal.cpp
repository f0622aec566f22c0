#include "StoreRefusal.h"

#include <QCoreApplication>
#include <QSet>
#include <QTimer>

#include "dialogs/UiPrompts.h"

namespace {

// The texts told and not yet let go.
QSet<QString>& toldTexts()
{
    static QSet<QString> texts;
    return texts;
}

}  // namespace

void StoreRefusal::tell(QWidget* parent, const QString& text)
{
    if (toldTexts().contains(text)) return;
    toldTexts().insert(text);
    UiPrompts::instance().notice(parent, text);
    // Let go at the next turn of the event loop, not at once: the message
    // box may not block (a recording prompt), and the rest of the input of
    // the same action reaches the control right after it.
    if (!QCoreApplication::instance()) {
        toldTexts().remove(text);
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), [text] { toldTexts().remove(text); });
}
