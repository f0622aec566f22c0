// What the program sets up before its main window: the queued record types,
// the folders of this run with thermcore's log folder, and the embedded
// style sheet. Shared by main() and the screenshot test.
#pragma once

#include <QString>

class QApplication;
class QWidget;

// Needs the application object. Returns false when the style sheet could
// not be read (the program then runs unstyled, as it always has).
bool prepareApplication(QApplication& app);

// What the program found unusable in its surroundings at start (a
// CALIDRA_HOME it cannot use, values of Config.ini it replaced) and what it
// uses instead, in the current language; empty when all was usable. Replaces
// unusable folders for the rest of the run (ConfigManager::checkStored).
QString checkStartUpSurroundings();
// Runs the check and tells its findings once, in the program's message box
// over window, as soon as the event loop runs.
void tellStartUpSurroundings(QWidget* window);
