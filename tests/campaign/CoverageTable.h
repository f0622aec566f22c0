// What a campaign run saw and faulted, counted as it runs: the camera calls
// (from the simulated camera's call log) with the controls that made them,
// the files opened for writing (from IoFaults) by their place in the data
// folder, the controls found and used, the faults by kind and the findings
// by kind. The table it prints is the census no reading of the code can
// give: a call made from a lambda or a library is seen here.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class CoverageTable {
public:
    void sawCall(const QString& call, const QString& control);
    void faultedCall(const QString& call);  // an injected refusal struck it
    // key: the writer's key (writerKey); folder: where it wrote; control:
    // the control of the step.
    void sawWriter(const QString& key, const QString& folder, const QString& control);
    // folder: where the struck file lies.
    void faultedWriter(const QString& key, const QString& folder);
    void foundControl(const QString& name);
    void usedControl(const QString& name);
    void fault(const QString& kind);
    void finding(const QString& kind);

    // The calls a control made in earlier steps.
    QStringList callsOf(const QString& control) const { return byControl_.value(control).values(); }
    // Those never refused yet.
    QStringList unfaultedCallsOf(const QString& control) const;
    QStringList seenCalls() const { return calls_.keys(); }
    // Every call seen and never refused yet, whoever made it; every writer
    // seen and never faulted yet.
    QStringList unfaultedCalls() const;
    QStringList unfaultedWriters() const;
    // The controls whose use started or stopped a recording.
    void startedOrStoppedRecording(const QString& control) { recordingControls_.insert(control); }
    bool isRecordingControl(const QString& control) const { return recordingControls_.contains(control); }
    // How often a control was used.
    int uses(const QString& control) const { return controls_.value(control).seen; }
    // The folders a control wrote into in earlier steps.
    QStringList foldersOf(const QString& control) const { return foldersByControl_.value(control).values(); }
    // Those where no fault struck yet.
    QStringList unfaultedFoldersOf(const QString& control) const;
    // The controls a control's use brought into view (a page, a dialog):
    // the way to a control that is not in view now.
    void showed(const QString& control, const QSet<QString>& shown) { shows_[control] += shown; }
    // The controls that made the call (or opened the writer, when `writer`
    // is not empty) before, with the distance to one that did: 0 for one
    // that did, n for one whose use showed a control n - 1 away, up to
    // `depth`.
    QMap<QString, int> waysTo(const QString& call, const QString& writer, int depth) const;

    int callsSeen() const { return calls_.size(); }
    int callsFaulted() const;
    int writersSeen() const { return writers_.size(); }
    int writersFaulted() const;
    int faults(const QString& kind) const { return faults_.value(kind); }
    int faultsTotal() const;
    int findingsTotal() const;

    // The key a written path is counted under: relative to the root, with
    // numbers, serial numbers and the random parts of hidden names folded.
    static QString writerKey(const QString& root, const QString& path);

    // The table, as printed at the end and written to --report.
    QString table() const;

private:
    struct Count {
        int seen = 0;
        int faulted = 0;
    };
    QMap<QString, Count> calls_;
    QMap<QString, QSet<QString>> byControl_;
    QSet<QString> background_;
    QMap<QString, Count> writers_;
    QMap<QString, QSet<QString>> foldersByControl_;
    QMap<QString, QSet<QString>> writersByControl_;
    QMap<QString, QSet<QString>> shows_;
    QSet<QString> recordingControls_;
    QSet<QString> faultedFolders_;
    QMap<QString, Count> controls_;
    QMap<QString, int> faults_;
    QMap<QString, int> findings_;
};
