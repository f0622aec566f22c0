/*
 * Keeps the pixel and column lists as plain vectors and converts between them, the camera's
 * payloads and the tables' rows. A read clears its list before checking, so a failed read leaves
 * it empty. Edits work by index. Table rows are entries shifted by firstRow_. Writes apply
 * kMaxWritten differently to pixels and columns.
 */
#include "BadPixelLists.h"

#include <algorithm>

QString BadPixelLists::pixelText(int x, int y)
{
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

QString BadPixelLists::colText(int x)
{
    return QString::number(x);
}

BadPixelLists::Read BadPixelLists::takePixels(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols)
{
    pixels_.clear();
    if (!bRet || nNum < 0) return Read::Failed;
    // The count is the camera's; the lists are what actually arrived.
    const int n = std::min({nNum, rows.size(), cols.size()});
    // With nNum 5 and lists of 3 rows and 4 cols, n is 3 and the read is Clamped; nNum 0 is Taken
    // with an empty list.
    pixels_.reserve(n);
    // The camera's rows are y and its cols are x, hence QPoint(cols[i], rows[i]).
    for (int i = 0; i < n; ++i) pixels_.append(QPoint(cols[i], rows[i]));
    return n < nNum ? Read::Clamped : Read::Taken;
}

BadPixelLists::Read BadPixelLists::takeCols(bool bRet, int nNum, const QVector<int>& cols)
{
    cols_.clear();
    if (!bRet || nNum < 0) return Read::Failed;
    const int n = std::min(nNum, cols.size());
    cols_ = cols.mid(0, n);
    return n < nNum ? Read::Clamped : Read::Taken;
}

int BadPixelLists::count(Kind kind) const
{
    return kind == Pixels ? pixels_.size() : cols_.size();
}

QString BadPixelLists::text(Kind kind, int index) const
{
    if (kind == Pixels) {
        const QPoint& p = pixels_.at(index);
        return pixelText(p.x(), p.y());
    }
    return colText(cols_.at(index));
}

int BadPixelLists::indexAt(Kind kind, int row) const
{
    // With firstRow_ 1, row 0 (the title) gives -1, row 1 gives entry 0, and a row past the last
    // entry gives -1.
    const int index = row - firstRow_;
    return index >= 0 && index < count(kind) ? index : -1;
}

int BadPixelLists::addPixel(int x, int y)
{
    pixels_.append(QPoint(x, y));
    return pixels_.size() - 1;
}

int BadPixelLists::addCol(int x)
{
    cols_.append(x);
    return cols_.size() - 1;
}

int BadPixelLists::findPixel(int x, int y) const
{
    return pixels_.indexOf(QPoint(x, y));
}

int BadPixelLists::findCol(int x) const
{
    return cols_.indexOf(x);
}

BadPixelLists::ColClash BadPixelLists::colClash(int x) const
{
    // With cols {6, 7} and x 7 the answer is Adjacent, since 6 comes first.
    for (int c : cols_) {
        if (c == x) return ColClash::Same;
        if (c == x - 1 || c == x + 1) return ColClash::Adjacent;
    }
    return ColClash::None;
}

bool BadPixelLists::remove(Kind kind, int index)
{
    if (index < 0 || index >= count(kind)) return false;
    if (kind == Pixels)
        pixels_.remove(index);
    else
        cols_.remove(index);
    return true;
}

void BadPixelLists::clear(Kind kind)
{
    if (kind == Pixels)
        pixels_.clear();
    else
        cols_.clear();
}

BadPixelLists::PixelWrite BadPixelLists::pixelWrite() const
{
    PixelWrite w;
    // With 300 pixels the first 256 are sent and truncated is set; exactly 256 pixels are all
    // sent, untruncated.
    const int n = std::min(pixels_.size(), kMaxWritten);
    w.truncated = pixels_.size() > kMaxWritten;
    w.rows.reserve(n);
    w.cols.reserve(n);
    for (int i = 0; i < n; ++i) {
        w.rows.append(pixels_[i].y());
        w.cols.append(pixels_[i].x());
    }
    return w;
}

BadPixelLists::ColWrite BadPixelLists::colWrite() const
{
    ColWrite w;
    // Sending an empty list instead would wipe the camera's columns.
    w.tooMany = cols_.size() > kMaxWritten;
    if (!w.tooMany) w.cols = cols_;
    return w;
}
