// The two bad-pixel lists a bad-pixel page edits: single pixels and whole
// columns, in table order. Shared by the pages that show them in tables
// (the correction page, the advanced editor with its title row): what a
// camera read puts in, the edits from the markers and the tables, the row
// of the table that shows an entry, and the lists a write sends to the
// camera with its limits. No widget, no camera; GUI thread only.
//
// Pixels are {x, y}: x the column (0 at the left), y the row (0 at the
// top), in camera pixels. The camera's pixel lists travel as rows (y) and
// cols (x) of equal length.
#pragma once

#include <QPoint>
#include <QString>
#include <QVector>

class BadPixelLists {
public:
    enum Kind { Pixels = 0, Cols = 1 };
    static constexpr int kKinds = 2;
    // At most this many pixels and this many columns are written.
    static constexpr int kMaxWritten = 256;

    // How a camera read went in.
    enum class Read {
        Taken,    // all of it
        Clamped,  // the count went beyond the lists: only what they hold
        Failed,   // a failed read or a negative count: the list is empty
    };

    // What a write sends. Pixels: the first kMaxWritten in table order,
    // truncated when there were more. Columns: all of them, or none and
    // tooMany when there are more than kMaxWritten.
    struct PixelWrite {
        QVector<int> rows;
        QVector<int> cols;
        bool truncated = false;
    };
    struct ColWrite {
        QVector<int> cols;
        bool tooMany = false;
    };

    // firstRow: the table row that shows entry 0 (1 below a title row).
    explicit BadPixelLists(int firstRow = 0) : firstRow_(firstRow) {}

    // "x,y" and "x", as the tables show them.
    static QString pixelText(int x, int y);
    static QString colText(int x);

    // A camera read replaces the list; nNum is the camera's count.
    Read takePixels(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols);
    Read takeCols(bool bRet, int nNum, const QVector<int>& cols);

    int count(Kind kind) const;
    QString text(Kind kind, int index) const;
    QPoint pixel(int index) const { return pixels_.at(index); }
    int col(int index) const { return cols_.at(index); }

    // Table rows and entries.
    int rowOf(int index) const { return firstRow_ + index; }
    // The entry a table row shows; -1 for a title row or no entry.
    int indexAt(Kind kind, int row) const;

    // Edits. An add appends (no check for duplicates or limits) and
    // returns the new index; a find gives the first matching index or -1; a
    // remove of an index that is no entry does nothing and returns false.
    int addPixel(int x, int y);
    int addCol(int x);
    int findPixel(int x, int y) const;
    int findCol(int x) const;
    // Whether column x may be added: the first entry in list order that is
    // x itself or next to it decides.
    enum class ColClash { None, Same, Adjacent };
    ColClash colClash(int x) const;
    bool remove(Kind kind, int index);
    void clear(Kind kind);

    PixelWrite pixelWrite() const;
    ColWrite colWrite() const;

private:
    int firstRow_;
    QVector<QPoint> pixels_;
    QVector<int> cols_;
};
