// The door a Config.ini store the file refused passes on its way to the
// user: every page that keeps a setting tells its refusal here, in a message
// that stays until read.
//
// One choice is one message. Input that arrives in one go, before the
// program is back in its event loop (keys pressed on a combo box before the
// message is up, a double click), may choose the same refused value several
// times: each try is stored and refused again, and the control goes back
// each time, but what the user learns is the same. So the same text is told
// once until the event loop has turned, and once while its message is open.
// A later try is news again: the disk may take it by then. GUI thread only.
#pragma once

#include <QString>

class QWidget;

class StoreRefusal {
public:
    // Shows text (translated, whole) in the OK-only message box over parent,
    // unless the same text was told in this turn of the event loop or its
    // message is still open.
    static void tell(QWidget* parent, const QString& text);
};
