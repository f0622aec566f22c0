// Keeps watch over the data folder for the rest of the run, after the start
// told what it found there (checkStartUpSurroundings): a program started
// later on the same folder is told here, in a message that stays, once per
// newcomer; when the others have gone the lock is taken over
// (DataFolderLock::look), and a lock that then cannot be taken says why,
// once until it is taken.
//
// It looks whenever an entry of the folder of the programs' records changes
// (a program comes or goes) and every few seconds (a program killed leaves
// its record; a folder on a share may send no notice of changes); check()
// looks at once.
//
// GUI thread.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

class DataFolderLock;
class QWidget;
struct StartUpFindings;

class DataFolderWatch : public QObject {
    Q_OBJECT
public:
    // `told`: what the start told (a refusal of the lock is not told
    // again). With a period of 0 it looks only when check() is called.
    DataFolderWatch(DataFolderLock& lock, QWidget* window, const StartUpFindings& told, int periodMs = 5000);

public slots:
    void check();

private:
    void tell(const QString& text);

    DataFolderLock& lock_;
    QPointer<QWidget> window_;
    QFileSystemWatcher watcher_;
    QTimer timer_;
    bool refusalTold_ = false;
};
