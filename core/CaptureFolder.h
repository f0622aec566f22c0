// Where recordings and snapshots go: <root>/<serial>/<kind>/<yyyyMMdd>, or
// <root>/<yyyyMMdd> when the camera's serial number cannot be read, with
// files named by their local time stamp "yyyyMMdd_HHmmss_zzz".
//
// The serial number becomes a folder name, so it is reduced to the bytes
// [A-Za-z0-9._-] (every other byte becomes '_'); a result that is empty, "."
// or ".." counts as not readable.
//
// Threads: any; readSerial asks the camera, so it runs where camera calls may.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

class CaptureFolder {
public:
    // The folder name of a serial number (bytes up to the first NUL); empty
    // when it is not usable.
    static QString sanitiseSerial(const QByteArray& raw);
    // The open camera's serial number as a folder name: the one it gave at
    // its connection, else asked now; empty when the camera gives none.
    static QString readSerial();
    // root/serial/kind/yyyyMMdd, or root/yyyyMMdd for an empty serial.
    static QString dayFolder(const QString& root, const QString& serial, const QString& kind, const QDate& date);
    // "yyyyMMdd_HHmmss_zzz" of t, then suffix (".png", ".mp4").
    static QString fileName(const QDateTime& t, const QString& suffix);

    // Whether a day folder below the chosen root can take the capture, made
    // when missing (FolderCheck), as the result codes snapshots and
    // recordings share.
    enum Prepared {
        kReady = 0,
        kNoFolder = 2,       // the day folder does not exist and cannot be made
        kNotWritable = 10,   // the chosen folder exists, but nothing can be created in it
        kNotFolder = 11,     // the chosen path is a file
        kFileInTheWay = 13,  // a file stands where a folder below the chosen one belongs
    };
    // The folders it made are added to `made`, when given (FolderCheck):
    // a capture that then fails takes them back (FolderCheck::removeEmpty).
    static Prepared prepareDayFolder(const QString& day, const QString& root, QStringList* made = nullptr);
};
