/*
 * Keeps the campaign's tallies and prints them through table(). It counts which calls and file
 * writers were seen and which were faulted, which controls were found and used, and how many
 * faults and findings of each kind came up. Calls and writers are also filed under the control
 * whose use produced them. shows_ maps a control to the controls its use showed, and waysTo walks
 * it backwards from a call or writer to the controls that reach it, directly or through others.
 * writerKey folds the parts of a path that vary between runs into placeholders, so repeated writes
 * of one kind share a key.
 */
#include "CoverageTable.h"

#include <QRegularExpression>

void CoverageTable::sawCall(const QString& call, const QString& control)
{
    // Every call is counted, in the background or not.
    ++calls_[call].seen;
    // A call the program makes on its own (a poll, seen before any action
    // of a step) is no control's.
    if (control == QLatin1String("(background)")) {
        // Once a call is seen in the background it is removed from every control and never added
        // again; e.g. a poll first seen after a button click and later in the background ends up
        // belonging to no control.
        background_.insert(call);
        for (auto& calls : byControl_) calls.remove(call);
    }
    if (!background_.contains(call)) byControl_[control].insert(call);
}

void CoverageTable::faultedCall(const QString& call)
{
    ++calls_[call].faulted;
}

void CoverageTable::sawWriter(const QString& key, const QString& folder, const QString& control)
{
    ++writers_[key].seen;
    // The folder and writer are filed under the control whether or not they are faulted later.
    foldersByControl_[control].insert(folder);
    writersByControl_[control].insert(key);
}

void CoverageTable::faultedWriter(const QString& key, const QString& folder)
{
    ++writers_[key].faulted;
    // A folder counts as faulted once any writer in it is faulted, so unfaultedFoldersOf drops it
    // for every control.
    faultedFolders_.insert(folder);
}

QStringList CoverageTable::unfaultedFoldersOf(const QString& control) const
{
    QStringList out;
    for (const QString& folder : foldersByControl_.value(control))
        if (!faultedFolders_.contains(folder)) out << folder;
    return out;
}

QMap<QString, int> CoverageTable::waysTo(const QString& call, const QString& writer, int depth) const
{
    QMap<QString, int> out;
    // With an empty writer the call is traced through the calls each control produced; otherwise
    // the writer is traced through the writers each control produced.
    const QMap<QString, QSet<QString>>& made = writer.isEmpty() ? byControl_ : writersByControl_;
    const QString& what = writer.isEmpty() ? call : writer;
    for (auto it = made.begin(); it != made.end(); ++it)
        if (it->contains(what)) out.insert(it.key(), 0);
    // Backwards, one use at a time: a control whose use showed one already
    // on the way is one further.
    for (int d = 1; d <= depth; ++d) {
        QMap<QString, int> next = out;
        for (auto it = shows_.begin(); it != shows_.end(); ++it) {
            // A control already reached keeps the smaller depth.
            if (out.contains(it.key())) continue;
            for (const QString& shown : *it)
                if (out.contains(shown)) {
                    next.insert(it.key(), d);
                    break;
                }
        }
        // Stops early once a round adds no control.
        if (next.size() == out.size()) break;
        out = next;
    }
    return out;
}

void CoverageTable::foundControl(const QString& name)
{
    // operator[] inserts a zero count, so a control that was found but never used still appears in
    // the table.
    controls_[name];
}

void CoverageTable::usedControl(const QString& name)
{
    ++controls_[name].seen;
}

void CoverageTable::fault(const QString& kind)
{
    ++faults_[kind];
}

void CoverageTable::finding(const QString& kind)
{
    ++findings_[kind];
}

QStringList CoverageTable::unfaultedCallsOf(const QString& control) const
{
    QStringList out;
    // An unknown control gives an empty set, and so an empty list.
    for (const QString& call : byControl_.value(control))
        if (calls_.value(call).faulted == 0) out << call;
    return out;
}

QStringList CoverageTable::unfaultedCalls() const
{
    QStringList out;
    for (auto it = calls_.begin(); it != calls_.end(); ++it)
        if (it->faulted == 0) out << it.key();
    return out;
}

QStringList CoverageTable::unfaultedWriters() const
{
    QStringList out;
    for (auto it = writers_.begin(); it != writers_.end(); ++it)
        if (it->faulted == 0 && it->seen > 0) out << it.key();
    return out;
}

int CoverageTable::callsFaulted() const
{
    int n = 0;
    // Counts distinct calls faulted at least once, not the number of faults.
    for (const Count& c : calls_) n += c.faulted > 0;
    return n;
}

int CoverageTable::writersFaulted() const
{
    int n = 0;
    for (const Count& c : writers_) n += c.faulted > 0;
    return n;
}

int CoverageTable::faultsTotal() const
{
    int n = 0;
    for (int c : faults_) n += c;
    return n;
}

int CoverageTable::findingsTotal() const
{
    int n = 0;
    for (int c : findings_) n += c;
    return n;
}

QString CoverageTable::writerKey(const QString& root, const QString& path)
{
    // The root itself becomes "."; paths outside the root are kept whole below.
    if (path == root) return QStringLiteral(".");
    QString key = path.startsWith(root + QLatin1Char('/')) ? path.mid(root.size() + 1) : path;
    static const QRegularExpression serial(QStringLiteral("SIM\\d{8}"));
    // A writer's hidden name, or its scratch folder's, with its random tag.
    static const QRegularExpression hidden(QStringLiteral("(~calidra-[a-z]+)[.][^/]*"));
    static const QRegularExpression qtCopy(QStringLiteral("([.](?:ini|conf))[.][A-Za-z0-9]{6}$"));
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // A file let go while open, as the system names it: a nameless
    // temporary file ("#<inode> (deleted)") is its folder's nameless one.
    static const QRegularExpression nameless(QStringLiteral("(^|/)#\\d+ \\(deleted\\)$"));
    static const QRegularExpression deleted(QStringLiteral(" \\(deleted\\)$"));
    // Order matters: the nameless form needs its " (deleted)" suffix, and digits go last because
    // the serial and Qt-copy patterns match on digits. Example: "SIM12345678/log3.txt" becomes
    // "<serial>/log#.txt".
    key.replace(nameless, QStringLiteral("\\1(nameless)"));
    key.replace(deleted, QString());
    key.replace(serial, QStringLiteral("<serial>"));
    key.replace(hidden, QStringLiteral("\\1.*"));
    key.replace(qtCopy, QStringLiteral("\\1.<qt copy>"));
    key.replace(digits, QStringLiteral("#"));
    return key;
}

QString CoverageTable::table() const
{
    QStringList lines;
    int used = 0;
    QSet<QString> pages;
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        used += it->seen > 0;
        // A page is the first two path sections; e.g. "MainWindow/settingModule/flipBox" falls in
        // "MainWindow/settingModule".
        if (it->seen > 0) pages.insert(it.key().section(QLatin1Char('/'), 0, 1));
    }
    lines << QStringLiteral("controls: %1 found, %2 used, in %3 windows and pages")
                 .arg(controls_.size())
                 .arg(used)
                 .arg(pages.size());
    // Adds one line per key, marking keys never faulted.
    const auto counted = [&lines](const QString& what, const QMap<QString, Count>& counts) {
        for (auto it = counts.begin(); it != counts.end(); ++it)
            lines << QStringLiteral("  %1 %2 seen %3 faulted %4%5")
                         .arg(what, it.key())
                         .arg(it->seen)
                         .arg(it->faulted)
                         .arg(it->faulted ? QString() : QStringLiteral("  (never faulted)"));
    };
    lines << QStringLiteral("camera calls: %1 seen, %2 faulted").arg(calls_.size()).arg(callsFaulted());
    counted(QStringLiteral("call"), calls_);
    lines << QStringLiteral("writers: %1 seen, %2 faulted").arg(writers_.size()).arg(writersFaulted());
    counted(QStringLiteral("writer"), writers_);
    lines << QStringLiteral("faults:");
    for (auto it = faults_.begin(); it != faults_.end(); ++it)
        lines << QStringLiteral("  %1 %2").arg(it.key()).arg(it.value());
    lines << QStringLiteral("findings:");
    for (auto it = findings_.begin(); it != findings_.end(); ++it)
        lines << QStringLiteral("  %1 %2").arg(it.key()).arg(it.value());
    lines << QStringLiteral("controls used:");
    for (auto it = controls_.begin(); it != controls_.end(); ++it)
        if (it->seen) lines << QStringLiteral("  %1 %2").arg(it.key()).arg(it->seen);
    return lines.join(QLatin1Char('\n'));
}
