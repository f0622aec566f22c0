// Where the program's files live, decided once at start-up and used by
// everything else: Config.ini, the default record/snapshot and report roots,
// the analysis render file and the thermcore logs.
//
// "Portable" when the program's own folder accepts a probe file: everything
// sits beside the program. Otherwise (an installed program) the files go to
// the user's folders by the XDG convention, each under one "Calidra":
// ~/.config/Calidra, ~/Documents/Calidra, ~/.cache/Calidra and
// ~/.local/share/Calidra. CALIDRA_HOME, when set, replaces both with a
// portable layout under it (tests and CI); when that folder cannot be used
// the program falls back to the layout it would use without it and
// homeState() says why.
#pragma once

#include <QString>
#include <QStringList>

class AppPaths {
public:
    // What became of CALIDRA_HOME.
    enum HomeState {
        kHomeUnset = 0,     // not set (or empty)
        kHomeUsed,          // the files live under it
        kHomeIsFile,        // it names a file
        kHomeCannotBeMade,  // it does not exist and cannot be made
        kHomeTakesNoFiles,  // a folder in which no file can be created
    };

    // Whether a file can be created (and removed) in an existing folder.
    using WriteProbe = bool (*)(const QString& folder);

    // The paths of this run; decided on the first call (needs the
    // application object for the program's folder).
    static const AppPaths& get();
    // Decides again (tests that change CALIDRA_HOME or the XDG folders).
    static void reset();
    // The decision for the given CALIDRA_HOME and program folder, with the
    // user's XDG folders of the environment (tests; get() uses it).
    static AppPaths decide(const QString& home, const QString& programDir, WriteProbe writable);

    bool portable() const { return portable_; }
    // The folder of the portable layout, or the program's folder.
    QString appDir() const { return appDir_; }
    QString configFile() const { return configFile_; }
    QString userDataDir() const { return userDataDir_; }
    QString reportDir() const { return reportDir_; }
    QString tmpBmp() const { return tmpBmp_; }
    QString logDir() const { return logDir_; }

    HomeState homeState() const { return homeState_; }
    // CALIDRA_HOME as it was set.
    QString home() const { return home_; }
    // A Config.ini that an earlier version left in ~/.config/Calidra/Calidra
    // and that was moved to configFile(); empty when none was.
    QString movedConfigFrom() const { return movedConfigFrom_; }

    // Creates the log folder and points thermcore's logs there.
    void prepareLogs() const;
    // Qt's own settings (the file dialogs' history, QtProject.conf) go to
    // a folder of their own beside Config.ini (qtSettingsFolder), not to
    // the user's ~/.config: nothing but Qt's saves is written there, so what
    // a killed save left is known for Qt's. A history an earlier version
    // kept beside Config.ini moves there with its whole copy. One found
    // empty or cut short gets back the whole copy the last start kept
    // (WholeCopy).
    void prepareQtSettings() const;
    QString qtSettingsFolder() const;
    // Removes what a crash left unfinished in every folder the program
    // writes into, or puts back an old copy that is the only one, or an old
    // report with its picture (see UnfinishedFiles): the settings' folder,
    // the cache, the user data with every folder right in it, the default
    // reports and the `remembered` roots (the folders Config.ini names). Below
    // each root only the program's own layout: its reports with their
    // pictures, and its capture day folders. The empty folders of a first
    // report cut short go too.
    void cleanUnfinished(const QStringList& remembered = {}) const;

private:
    AppPaths() = default;
    void usePortable(const QString& root);
    void useInstalled(const QString& programDir);

    bool portable_ = true;
    HomeState homeState_ = kHomeUnset;
    QString home_, movedConfigFrom_;
    QString appDir_, configFile_, userDataDir_, reportDir_, tmpBmp_, logDir_;
};
