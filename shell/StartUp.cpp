/*
 * Prepares the application before the main window, collects what was found unusable at start into
 * StartUpFindings, and turns the findings into one message in the current language. The check
 * takes the data folder lock first, because whether another program shares the folder decides
 * whether unfinished files may be cleaned. Only then does it read the config's state: a whole copy
 * put back, an unreadable file set aside, whether the file can be written, and replaced values.
 * describeStartUpFindings joins one paragraph per finding; tellStartUpSurroundings shows them once
 * the event loop runs.
 */
#include "StartUp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "core/AppPaths.h"
#include "core/ConfigManager.h"
#include "core/DataFolderLock.h"
#include "core/MetaTypes.h"
#include "core/UnfinishedFiles.h"
#include "core/WriteFailure.h"
#include "core/dialogs/UiPrompts.h"

namespace {

QString text(const char* source)
{
    // QT_TRANSLATE_NOOP only marks a text for collection under "StartUp"; the lookup happens here,
    // at call time, so it is in the language of that moment.
    return QCoreApplication::translate("StartUp", source);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Why CALIDRA_HOME is not used, and where the files go instead.
QString homeFinding(const AppPaths& paths)
{
    QString why;
    // Any state not listed here yields an empty string, which describeStartUpFindings leaves out.
    switch (paths.homeState()) {
        case AppPaths::kHomeIsFile:
            why = text(QT_TRANSLATE_NOOP("StartUp", "The data folder %1 (CALIDRA_HOME) cannot be used: it is a file."));
            break;
        case AppPaths::kHomeCannotBeMade:
            why = text(QT_TRANSLATE_NOOP(
                "StartUp", "The data folder %1 (CALIDRA_HOME) cannot be used: it does not exist and cannot be made."));
            break;
        case AppPaths::kHomeTakesNoFiles:
            why = text(QT_TRANSLATE_NOOP(
                "StartUp", "The data folder %1 (CALIDRA_HOME) cannot be used: no file can be created in it."));
            break;
        default:
            return QString();
    }
    why = why.arg(native(paths.home()));
    // A portable run keeps all its files under the program's folder; otherwise settings and
    // captures can land in different places, so both are named.
    if (paths.portable())
        return why + QLatin1Char('\n') +
               text(QT_TRANSLATE_NOOP("StartUp", "The program's files go to %1 instead.")).arg(native(paths.appDir()));
    return why + QLatin1Char('\n') +
           text(QT_TRANSLATE_NOOP("StartUp", "Settings go to %1, recordings, snapshots and reports to %2 instead."))
               .arg(native(QFileInfo(paths.configFile()).absolutePath()),
                    native(QFileInfo(paths.userDataDir()).absolutePath()));
}

QString replacedLine(const ConfigManager::Replaced& r)
{
    const char* line = "";
    switch (r.reason) {
        case ConfigManager::Replaced::kNotANumber:
            line = QT_TRANSLATE_NOOP("StartUp", "%1=%2 is not a whole number: %3 is used instead.");
            break;
        case ConfigManager::Replaced::kOutOfRange:
            line = QT_TRANSLATE_NOOP("StartUp", "%1=%2 is not one of its values: %3 is used instead.");
            break;
        case ConfigManager::Replaced::kRelativePath:
            line = QT_TRANSLATE_NOOP("StartUp", "%1=%2 is not a full path: %3 is used instead.");
            break;
        case ConfigManager::Replaced::kPathIsFile:
            line = QT_TRANSLATE_NOOP("StartUp", "%1=%2 is a file, not a folder: %3 is used instead.");
            break;
        case ConfigManager::Replaced::kCannotBeMade:
            line = QT_TRANSLATE_NOOP("StartUp", "%1=%2 does not exist and cannot be made: %3 is used instead.");
            break;
        case ConfigManager::Replaced::kTakesNoFiles:
            line = QT_TRANSLATE_NOOP("StartUp",
                                     "%1=%2 is a folder in which no file can be created: %3 is used "
                                     "instead.");
            break;
    }
    // Folder replacements hold a string and get native separators; numeric replacements are shown
    // as they stand.
    const bool folder = r.used.type() == QVariant::String;
    // %1 is the key, %2 the stored text, %3 the value used instead.
    return text(line).arg(r.key, r.stored, folder ? native(r.used.toString()) : r.used.toString());
}

}  // namespace

bool prepareApplication(QApplication& app)
{
    // Set first, as the locations Qt derives for QSettings and QStandardPaths depend on these
    // names.
    QApplication::setOrganizationName("Calidra");
    QApplication::setApplicationName("Calidra");
    registerQueuedTypes();
    AppPaths::get().prepareLogs();
    AppPaths::get().prepareQtSettings();

    QFile sheet(":/Resource/Skin/vxt.qss");
    // Without the sheet nothing is styled, and the caller is told by false.
    if (!sheet.open(QIODevice::ReadOnly)) return false;
    app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

void cleanUnfinishedFiles(ConfigManager& config)
{
    QStringList remembered;
    // Each folder key's current value, so folders that Config.ini points to outside the program's
    // own are cleaned as well.
    for (const QString& key : ConfigManager::folderKeys()) remembered << config.getFolder(key);
    AppPaths::get().cleanUnfinished(remembered);
}

DataFolderLock& dataFolderLock()
{
    // Made on first call from the folder of Config.ini and kept until exit; the start check and
    // DataFolderWatch get this same object.
    static DataFolderLock lock(QFileInfo(ConfigManager::getInstance().filePath()).absolutePath());
    return lock;
}

StartUpFindings checkStartUpSurroundings()
{
    return checkStartUpSurroundings(ConfigManager::getInstance(), &dataFolderLock());
}

StartUpFindings checkStartUpSurroundings(ConfigManager& config, DataFolderLock* lock)
{
    StartUpFindings findings;
    if (lock && !lock->take()) {
        // A failed take is split: another live program holds the lock, or it was refused for a
        // reason given as an errno.
        if (lock->heldElsewhere()) {
            findings.sharedFolder = lock->folder();
            findings.otherProgram = lock->holder();
        } else if (lock->refusal() != 0) {
            findings.refusedFolder = lock->folder();
            findings.lockRefusal = lock->refusal();
        }
    }
    // What a program that is gone left unfinished is repaired before
    // anything is written. While another program uses the folder, a file that
    // looks unfinished may be its save under way: nothing is touched then,
    // and a later start that holds the folder alone cleans up. Without the
    // lock no program can know it is alone there.
    // The writers' own clean-up before each file (AtomicFileWriter) follows
    // the same rule for the rest of the run.
    const bool shared = !findings.sharedFolder.isEmpty() || findings.lockRefusal != 0;
    UnfinishedFiles::setSharedFolder(shared);
    if (!shared) cleanUnfinishedFiles(config);
    // The config questions come after any clean-up, and checkStored comes last, after any whole
    // copy has been put back.
    findings.configFile = config.filePath();
    findings.configWhole = config.putBackWholeCopy(&findings.configCutKeptAs);
    findings.configUnreadable = config.foundUnreadable();
    findings.configSetAside = config.setAsideAs();
    findings.configStorable = config.fileStorable(&findings.configError);
    findings.replaced = config.checkStored();
    return findings;
}

QString describeStartUpFindings(const StartUpFindings& findings)
{
    QStringList parts;
    // First: it bears on everything the program keeps.
    if (!findings.sharedFolder.isEmpty())
        parts << text(QT_TRANSLATE_NOOP("StartUp",
                                        "Another Calidra (process %2) already uses the data folder %1. The "
                                        "settings and captures of the two programs may mix: a setting chosen "
                                        "in one can be overwritten by the other. Close one of them, or start "
                                        "this one with another data folder (CALIDRA_HOME)."))
                     .arg(native(findings.sharedFolder),
                          findings.otherProgram > 0 ? QString::number(findings.otherProgram) : QStringLiteral("?"));
    if (findings.lockRefusal != 0) parts << describeDataFolderRefusal(findings.refusedFolder, findings.lockRefusal);
    const QString home = homeFinding(AppPaths::get());
    if (!home.isEmpty()) parts << home;
    const QString file = native(findings.configFile);
    // An unreadable file is reported either as kept under another name or as left in place when
    // renaming failed.
    if (findings.configUnreadable && !findings.configSetAside.isEmpty())
        parts << text(QT_TRANSLATE_NOOP("StartUp",
                                        "%1 held no settings the program can read (it is not a text file). It "
                                        "was kept as %2; the program starts with its default settings."))
                     .arg(file, native(findings.configSetAside));
    else if (findings.configUnreadable)
        parts << text(QT_TRANSLATE_NOOP("StartUp",
                                        "%1 holds no settings the program can read (it is not a text file), "
                                        "and it could not be renamed: the program starts with its default "
                                        "settings."))
                     .arg(file);
    // Only kPutBack and kDamaged add a paragraph; any other outcome adds nothing.
    if (findings.configWhole == WholeCopy::kPutBack) {
        QString line = text(QT_TRANSLATE_NOOP("StartUp",
                                              "%1 was found empty or cut short: the settings it held at an earlier "
                                              "start were put back."))
                           .arg(file);
        if (!findings.configCutKeptAs.isEmpty())
            line += QLatin1Char(' ') + text(QT_TRANSLATE_NOOP("StartUp", "The damaged file was kept as %1."))
                                           .arg(native(findings.configCutKeptAs));
        parts << line;
    } else if (findings.configWhole == WholeCopy::kDamaged) {
        parts << text(QT_TRANSLATE_NOOP("StartUp",
                                        "%1 was found empty or cut short, and no whole copy of it could be put "
                                        "back: the settings it lacks are at their defaults."))
                     .arg(file);
    }
    if (!findings.configStorable)
        parts << text(QT_TRANSLATE_NOOP(
                          "StartUp", "%1 cannot be written. %2 Settings chosen now are not kept for the next start."))
                     .arg(file, WriteFailure::cause(findings.configError));
    if (!findings.replaced.isEmpty()) {
        // A heading line, one line per replaced value and a closing line, joined by single
        // newlines into one paragraph.
        QStringList lines{text(QT_TRANSLATE_NOOP("StartUp", "%1 holds values the program cannot use:")).arg(file)};
        for (const ConfigManager::Replaced& r : findings.replaced) lines << replacedLine(r);
        lines << text(
            QT_TRANSLATE_NOOP("StartUp", "The file is left as it is; a choice made in the program is stored over it."));
        parts << lines.join(QLatin1Char('\n'));
    }
    // Paragraphs are separated by a blank line; with no findings the result is empty and nothing
    // is shown.
    return parts.join(QStringLiteral("\n\n"));
}

QString describeDataFolderNewcomers(const QString& folder, const QList<qint64>& programs)
{
    QStringList ids;
    for (qint64 pid : programs) ids << QString::number(pid);
    // One program takes the singular text and any other count the plural; for example {1200, 1350}
    // gives "1200, 1350" in the plural text.
    const char* line =
        programs.size() == 1
            ? QT_TRANSLATE_NOOP("StartUp",
                                "Another Calidra (process %2) has started on the data folder %1 that this one "
                                "uses. The settings and captures of the two programs may mix: a setting chosen in "
                                "one can be overwritten by the other. Close one of them.")
            : QT_TRANSLATE_NOOP("StartUp",
                                "Other Calidra programs (processes %2) have started on the data folder %1 that "
                                "this one uses. The settings and captures of the programs may mix: a setting "
                                "chosen in one can be overwritten by another. Close all of them but one.");
    return text(line).arg(native(folder), ids.join(QStringLiteral(", ")));
}

QString describeDataFolderRefusal(const QString& folder, int error)
{
    return text(QT_TRANSLATE_NOOP("StartUp",
                                  "The data folder %1 cannot be marked as used by this program. %2 A Calidra "
                                  "started later on the same folder is not told that this one uses it, and what "
                                  "an earlier run left unfinished there is not cleaned up."))
        .arg(native(folder), WriteFailure::cause(error));
}

void tellStartUpSurroundings(QWidget* window, const StartUpFindings& findings)
{
    const QString text = describeStartUpFindings(findings);
    // Nothing was found, so no box.
    if (text.isEmpty()) return;
    // Over the window once it is on the screen, until the user closes it.
    QPointer<QWidget> over(window);
    // A zero timeout runs once the event loop is going, after the window has been shown; with the
    // window as context, the call is also dropped if the window goes first.
    QTimer::singleShot(0, window, [over, text] {
        if (over) UiPrompts::instance().notice(over, text);
    });
}
