// The files under the campaign's folders, read as a user's tools read them:
// each recording opens in libavformat with its frames, each picture
// decodes, each .xlsx is a whole zip, each PDF whole to its trailer, each
// .doc a whole HTML document. What the program has not finished is hidden
// and carries "~calidra-"; the user's own files placed at the start stay
// byte for byte. A file is read again only when its size or time changed.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

class FileInspector {
public:
    explicit FileInspector(const QString& root);

    // Places the user's own files that look like the program's (a
    // notes.part, a Config.ini.backup, a QtProject.conf.backup).
    void placeUserFiles();
    // The user's files whose bytes changed or that are gone.
    QStringList userFilesChanged() const;

    // Files found broken, relative to the root; recordings are skipped while
    // one is being written (skipRecordings). The campaign's own hostile
    // files (Inbox/) are not the program's.
    QStringList broken(bool skipRecordings);
    // Unfinished files ("~calidra-" in their names).
    QStringList leftovers() const;
    // Every file under the root of one of the suffixes, newest first.
    QStringList filesWithSuffix(const QStringList& suffixes) const;

    // Why the file at path is not whole; empty when it is.
    static QString whyBroken(const QString& path);
    // The frames a recording holds (its packets); -1 when it does not open.
    static qint64 videoFrames(const QString& path);

private:
    struct Seen {
        qint64 size;
        QDateTime modified;
        QString why;
    };
    QString root_;
    QHash<QString, QByteArray> userFiles_;
    QHash<QString, Seen> seen_;
};
