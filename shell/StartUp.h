// What the program sets up before its main window: the queued record types,
// the folders of this run with thermcore's log folder, and the embedded
// style sheet. Shared by main() and the screenshot test.
#pragma once

#include <QList>
#include <QString>

#include "core/ConfigManager.h"

class DataFolderLock;
class QApplication;
class QWidget;

// Needs the application object. Returns false when the style sheet could
// not be read (the program then runs unstyled, as it always has).
bool prepareApplication(QApplication& app);

// Removes what a crash left unfinished in every folder the program writes
// into: its own folders and the folders `config` names (AppPaths::
// cleanUnfinished). Before anything is written, by the start's check once it
// holds the data folder alone.
void cleanUnfinishedFiles(ConfigManager& config);

// What the program found unusable in its surroundings at start: a
// CALIDRA_HOME it cannot use (AppPaths::homeState), values of Config.ini it
// replaced, a Config.ini it cannot write or could not read at all, another
// program on the same data folder.
struct StartUpFindings {
    QString configFile;
    QList<ConfigManager::Replaced> replaced;
    bool configStorable = true;
    int configError = 0;  // why it is not (WriteFailure::cause)
    bool configUnreadable = false;
    QString configSetAside;  // where the unreadable file went; empty: left in place
    // Found empty or cut short: its whole copy put back (kPutBack), or none
    // could be (kDamaged); and where the cut file was kept.
    WholeCopy::Outcome configWhole = WholeCopy::kNoFile;
    QString configCutKeptAs;
    // The data folder another live program holds (its lock), and that
    // program's process id (0 when unknown); empty when none does.
    QString sharedFolder;
    qint64 otherProgram = 0;
    // The data folder whose lock could not be taken although no other
    // program held it, and why (an errno for WriteFailure::cause); empty
    // and 0 when it was taken.
    QString refusedFolder;
    int lockRefusal = 0;
};
// Runs the check before the pages read their settings: unusable folders are
// replaced for the rest of the run (ConfigManager::checkStored). Takes this
// run's lock on the folder of Config.ini, held until exit; the program goes
// on when another one holds it (told), or when it cannot be taken (told
// why). Cleans up what a crash left (cleanUnfinishedFiles) only when this
// run holds the folder alone.
StartUpFindings checkStartUpSurroundings();
// The lock of this run on the folder of Config.ini, which the check above
// takes; watched for the rest of the run (DataFolderWatch).
DataFolderLock& dataFolderLock();
// The same on a manager and a lock of their own (tests); without a lock no
// other program is looked for.
StartUpFindings checkStartUpSurroundings(ConfigManager& config, DataFolderLock* lock = nullptr);
// The findings and what is used instead, in the current language; empty
// when all was usable.
QString describeStartUpFindings(const StartUpFindings& findings);
// Programs that came to the data folder `folder` while this one runs
// there, by process id.
QString describeDataFolderNewcomers(const QString& folder, const QList<qint64>& programs);
// A lock on `folder` that could not be taken although no other program held
// it, and why (an errno for WriteFailure::cause).
QString describeDataFolderRefusal(const QString& folder, int error);
// Tells the findings once, in the program's message box over window, as
// soon as the event loop runs.
void tellStartUpSurroundings(QWidget* window, const StartUpFindings& findings);
