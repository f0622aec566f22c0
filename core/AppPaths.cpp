#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

#include "UnfinishedFiles.h"

namespace {

std::unique_ptr<AppPaths>& slot()
{
    static std::unique_ptr<AppPaths> paths;
    return paths;
}

// A folder is writable for us when a file can be created and removed in it.
// The probe is named as an unfinished file of ours, so that one a crash
// left is removed by the next start's clean-up.
bool acceptsProbe(const QString& dir)
{
    QFile probe(UnfinishedFiles::temporaryName(dir + QStringLiteral("/calidra-probe")));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    return probe.remove();
}

// The user's XDG folder of the kind with one "Calidra" under it. (The
// application-specific locations put the organisation and the application,
// both "Calidra", one inside the other.)
QString userFolder(QStandardPaths::StandardLocation generic)
{
    return QStandardPaths::writableLocation(generic) + QStringLiteral("/Calidra");
}

}  // namespace

const AppPaths& AppPaths::get()
{
    std::unique_ptr<AppPaths>& p = slot();
    if (!p)
        p.reset(new AppPaths(
            decide(qEnvironmentVariable("CALIDRA_HOME"), QCoreApplication::applicationDirPath(), acceptsProbe)));
    return *p;
}

void AppPaths::reset()
{
    slot().reset();
}

AppPaths AppPaths::decide(const QString& home, const QString& programDir, WriteProbe writable)
{
    AppPaths paths;
    paths.home_ = home;
    if (!home.isEmpty()) {
        const QString root = QDir::cleanPath(QDir(home).absolutePath());
        const QFileInfo info(root);
        if (info.exists() && !info.isDir()) {
            paths.homeState_ = kHomeIsFile;
        } else if (!QDir().mkpath(root)) {
            paths.homeState_ = kHomeCannotBeMade;
        } else if (!writable(root)) {
            paths.homeState_ = kHomeTakesNoFiles;
        } else {
            paths.homeState_ = kHomeUsed;
            paths.usePortable(root);
            return paths;
        }
    }
    if (!programDir.isEmpty() && writable(programDir)) {
        paths.usePortable(programDir);
    } else {
        paths.useInstalled(programDir);
    }
    return paths;
}

void AppPaths::usePortable(const QString& root)
{
    portable_ = true;
    appDir_ = root;
    configFile_ = root + "/Config.ini";
    userDataDir_ = root + "/UserData";
    reportDir_ = root + "/ExportReport";
    tmpBmp_ = root + "/Tmp.bmp";
    logDir_ = root + "/logs";
}

void AppPaths::useInstalled(const QString& programDir)
{
    portable_ = false;
    appDir_ = programDir;
    const QString config = userFolder(QStandardPaths::GenericConfigLocation);
    configFile_ = config + "/Config.ini";
    const QString documents = userFolder(QStandardPaths::DocumentsLocation);
    userDataDir_ = documents + "/UserData";
    reportDir_ = documents + "/ExportReport";
    tmpBmp_ = userFolder(QStandardPaths::GenericCacheLocation) + "/Tmp.bmp";
    logDir_ = userFolder(QStandardPaths::GenericDataLocation) + "/logs";

    // Earlier versions kept Config.ini one "Calidra" deeper: the user's
    // settings move to where the README says they are. One already there
    // wins; the old one is then left alone.
    const QString doubled = config + "/Calidra/Config.ini";
    if (QFileInfo(doubled).isFile() && !QFileInfo::exists(configFile_) && QDir().mkpath(config) &&
        QFile::rename(doubled, configFile_)) {
        movedConfigFrom_ = doubled;
        QDir().rmdir(config + "/Calidra");  // only when nothing else is left in it
    }
}

void AppPaths::cleanUnfinished() const
{
    const QFileInfo config(configFile_);
    UnfinishedFiles::cleanFolder(config.absolutePath(), {config.fileName()});
    for (const QString& folder : {userDataDir_, reportDir_, QFileInfo(tmpBmp_).absolutePath()})
        if (!folder.isEmpty() && folder != config.absolutePath()) UnfinishedFiles::cleanFolder(folder);
    // Each report's folder, where the journal of a report replaced with its
    // picture lies, before the picture's folder.
    if (reportDir_.isEmpty()) return;
    for (const QString& report : QDir(reportDir_).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = reportDir_ + QLatin1Char('/') + report;
        UnfinishedFiles::cleanFolder(folder);
        if (QFileInfo(folder + QStringLiteral("/Res")).isDir())
            UnfinishedFiles::cleanFolder(folder + QStringLiteral("/Res"));
    }
}

void AppPaths::prepareLogs() const
{
    QDir().mkpath(logDir_);
    qputenv("THERMCORE_LOG_DIR", QFile::encodeName(logDir_));
}

void AppPaths::prepareQtSettings() const
{
    const QString folder = QFileInfo(configFile_).absolutePath();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
