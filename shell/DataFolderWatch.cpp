#include "DataFolderWatch.h"

#include <QWidget>

#include "StartUp.h"
#include "core/DataFolderLock.h"
#include "core/UnfinishedFiles.h"
#include "core/dialogs/UiPrompts.h"

DataFolderWatch::DataFolderWatch(DataFolderLock& lock, QWidget* window, const StartUpFindings& told, int periodMs)
    : lock_(lock), window_(window), refusalTold_(told.lockRefusal != 0)
{
    if (periodMs <= 0) return;
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DataFolderWatch::check);
    connect(&timer_, &QTimer::timeout, this, &DataFolderWatch::check);
    watcher_.addPath(lock_.usersFolder());
    timer_.start(periodMs);
}

void DataFolderWatch::check()
{
    const QList<qint64> came = lock_.look();
    // Alone again, this program's writers may clean up what a program that
    // is gone left; while others share the folder they leave it alone.
    UnfinishedFiles::setSharedFolder(!lock_.held());
    if (!came.isEmpty()) tell(describeDataFolderNewcomers(lock_.folder(), came));
    const int refusal = lock_.refusal();
    if (refusal != 0 && !refusalTold_) tell(describeDataFolderRefusal(lock_.folder(), refusal));
    refusalTold_ = refusal != 0;
    // The folder of the records is made by the first program that could
    // write one: watched from then on.
    if (timer_.isActive() && watcher_.directories().isEmpty()) watcher_.addPath(lock_.usersFolder());
}

void DataFolderWatch::tell(const QString& text)
{
    if (window_) UiPrompts::instance().tell(window_, text);
}
