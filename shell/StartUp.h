// What the program sets up before its main window: the queued record types,
// the folders of this run with thermcore's log folder, and the embedded
// style sheet. Shared by main() and the screenshot test.
#pragma once

#include <QList>
#include <QString>

#include "core/ConfigManager.h"

class QApplication;
class QWidget;

// Needs the application object. Returns false when the style sheet could
// not be read (the program then runs unstyled, as it always has).
bool prepareApplication(QApplication& app);

// What the program found unusable in its surroundings at start: a
// CALIDRA_HOME it cannot use (AppPaths::homeState), values of Config.ini it
// replaced, a Config.ini it cannot write or could not read at all.
struct StartUpFindings {
    QString configFile;
    QList<ConfigManager::Replaced> replaced;
    bool configStorable = true;
    bool configUnreadable = false;
    QString configSetAside;  // where the unreadable file went; empty: left in place
};
// Runs the check before the pages read their settings: unusable folders are
// replaced for the rest of the run (ConfigManager::checkStored).
StartUpFindings checkStartUpSurroundings();
// The same on a manager of its own (tests).
StartUpFindings checkStartUpSurroundings(ConfigManager& config);
// The findings and what is used instead, in the current language; empty
// when all was usable.
QString describeStartUpFindings(const StartUpFindings& findings);
// Tells the findings once, in the program's message box over window, as
// soon as the event loop runs.
void tellStartUpSurroundings(QWidget* window, const StartUpFindings& findings);
