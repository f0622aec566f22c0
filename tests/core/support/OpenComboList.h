// Opens a combo box's list as a click does, for a test that looks at the open
// list on a real X server (the screenshot tests under Xvfb).
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

// Under Xvfb there is no window manager: the list's keyboard grab takes the
// focus from the window, and on a loaded machine the focus coming to the list
// can miss the short wait Qt's X connection gives it. Qt then takes the
// application as left and closes every popup, the list among them. That race
// is not what the tests look at, so the window is made active again and the
// list opened again. True when the list is on the screen.
inline bool openComboList(QComboBox* combo, int tries = 5)
{
    QWidget* list = combo->view()->window();
    for (int i = 0; i < tries; ++i) {
        QWidget* window = combo->window();
        if (!window->isActiveWindow()) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window, 1000);
        }
        combo->showPopup();
        if (!QTest::qWaitForWindowExposed(list)) continue;
        QApplication::processEvents();
        if (list->isVisible()) return true;
    }
    return false;
}
