#include "AppPaths.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

#include "UnfinishedFiles.h"
#include "WholeCopy.h"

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

// Cleans `folder` unless it was already.
void cleanOnce(const QString& folder, QSet<QString>* done)
{
    const QString path = QDir::cleanPath(folder);
    if (folder.isEmpty() || done->contains(path)) return;
    done->insert(path);
    UnfinishedFiles::cleanFolder(path);
}

// The folders right in `folder`, links to folders left out: the walk stays
// below its root.
QStringList subfolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
}

// A capture day folder, "yyyyMMdd" (CaptureFolder).
bool isDay(const QString& name)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return name.size() == 8 && std::all_of(name.cbegin(), name.cend(), digit);
}

// A report's folder "<name>.doc" or "<name>.pdf" (QReportExportDlg), the
// report's files before its picture's in Res: the journal of a report
// replaced with its picture lies beside the report. A first export cut short
// leaves the two folders with nothing in them: they go, so that the next
// export neither finds nor asks about a report that never was.
void cleanReport(const QString& folder, QSet<QString>* done)
{
    cleanOnce(folder, done);
    const QString res = folder + QStringLiteral("/Res");
    if (!QFileInfo(res).isDir()) return;
    cleanOnce(res, done);
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (QDir(res).entryList(all).isEmpty() && QDir(folder).entryList(all) == QStringList{QStringLiteral("Res")} &&
        QDir().rmdir(res))
        QDir().rmdir(folder);
}

// The folders the program writes below a root it was given: the root, its
// reports, its capture day folders root/yyyyMMdd and
// root/serial/{Snapshot,Records}/yyyyMMdd; with `own` (a folder of the
// program's) every folder right in it too. Nothing else: a root may be the
// user's home.
void cleanBelowRoot(const QString& root, bool own, QSet<QString>* done)
{
    cleanOnce(root, done);
    for (const QString& name : subfolders(root)) {
        const QString folder = root + QLatin1Char('/') + name;
        if (name.endsWith(QLatin1String(".doc")) || name.endsWith(QLatin1String(".pdf"))) {
            cleanReport(folder, done);
            continue;
        }
        if (own || isDay(name)) cleanOnce(folder, done);
        if (isDay(name)) continue;
        for (const QString& kind : {QStringLiteral("Snapshot"), QStringLiteral("Records")}) {
            const QString captures = folder + QLatin1Char('/') + kind;
            if (!QFileInfo(captures).isDir()) continue;
            for (const QString& day : subfolders(captures))
                if (isDay(day)) cleanOnce(captures + QLatin1Char('/') + day, done);
        }
    }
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

void AppPaths::cleanUnfinished(const QStringList& remembered) const
{
    const QFileInfo config(configFile_);
    const QString settings = QDir::cleanPath(config.absolutePath());
    // Config.ini is never saved by Qt in place (its scratch copy lies in a
    // marked folder of its own), and Qt's own file lives in a folder of its
    // own: a file named like a copy of either here is the user's, and stays.
    UnfinishedFiles::cleanFolder(settings);
    // The file dialogs' history, which Qt saves itself: its copies from a
    // save that was killed.
    const QString qt = QDir::cleanPath(qtSettingsFolder());
    UnfinishedFiles::cleanFolder(qt, {QStringLiteral("QtProject.conf")});
    QSet<QString> done{settings, qt};
    cleanOnce(QFileInfo(tmpBmp_).absolutePath(), &done);
    // The program's own data folders first: a spreadsheet saved in a folder
    // made in the user data is found too.
    QSet<QString> roots;
    const auto walk = [&](const QString& root, bool own) {
        const QString top = QDir::cleanPath(root);
        if (root.isEmpty() || !QDir::isAbsolutePath(top) || roots.contains(top)) return;
        roots.insert(top);
        cleanBelowRoot(top, own, &done);
    };
    walk(userDataDir_, true);
    walk(reportDir_, true);
    for (const QString& root : remembered) walk(root, false);
}

void AppPaths::prepareLogs() const
{
    QDir().mkpath(logDir_);
    qputenv("THERMCORE_LOG_DIR", QFile::encodeName(logDir_));
}

QString AppPaths::qtSettingsFolder() const
{
    return QFileInfo(configFile_).absolutePath() + QStringLiteral("/Qt");
}

void AppPaths::prepareQtSettings() const
{
    const QString settings = QFileInfo(configFile_).absolutePath();
    QString folder = qtSettingsFolder();
    // Earlier versions kept the history beside Config.ini; one already in
    // the new folder wins. A history that cannot move (a settings folder
    // that takes no folder, a refused rename) is used where it is, and the
    // next start tries again.
    const auto move = [&](const QString& name) {
        const QString from = settings + QLatin1Char('/') + name, to = folder + QLatin1Char('/') + name;
        return !QFileInfo(from).isFile() || QFileInfo::exists(to) ||
               std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    if (QDir().mkpath(folder) && move(QStringLiteral("QtProject.conf"))) {
        // Its whole copy is made anew from the file when it stays behind.
        move(QStringLiteral(".QtProject.conf.whole"));
    } else {
        folder = settings;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    // Qt writes the dialogs' history itself, and on a full disk may leave it
    // empty: the copy of the last start is put back.
    WholeCopy(folder + QStringLiteral("/QtProject.conf")).check();
}
