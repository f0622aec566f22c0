// What the bad-pixel page tests and the bad-pixel editor tests share: the
// texts their tables and prompts show, the simulated camera's factory lists,
// and the camera's working lists read directly, as table texts.
#pragma once

#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include "camsdk.h"
#include "calibration/BadPixelLists.h"

namespace badpixeltest {

inline const QString kNotConnected = "Device is not connect.";
inline const QString kPixelsFailed = "Failed to get Bad Pixels";
inline const QString kColsFailed = "Failed to get Bad Columns";
inline const QString kTooManyPixels = "The movement can only set and save 256 bad points at most";
inline const QString kTooManyCols = "Bad column numbers exceed resolution size";

// The simulated camera's factory lists: four stuck pixels and one column.
inline const QStringList kFactoryPixels = {"32,281", "396,25", "288,496", "614,204"};
inline const QStringList kFactoryCols = {"256"};

// Column c of a table from firstRow on (1 leaves a title row out).
inline QStringList column(const QTableWidget* table, int c, int firstRow = 0)
{
    QStringList out;
    for (int row = firstRow; row < table->rowCount(); ++row)
        out << (table->item(row, c) ? table->item(row, c)->text() : "?");
    return out;
}

// "1" .. "n", as the number column shows n entries.
inline QStringList numbers(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QString::number(i);
    return out;
}

// The camera's working lists, read directly.
inline QStringList cameraPixels()
{
    QVector<int> rows(256), cols(256);
    int count = -1;
    if (!USBSDK_GetBadPixels(rows.data(), cols.data(), 256, &count)) return {"read failed"};
    QStringList out;
    for (int i = 0; i < count; ++i) out << BadPixelLists::pixelText(cols[i], rows[i]);
    return out;
}

inline QStringList cameraCols()
{
    QVector<int> cols(1024);
    int count = -1;
    if (!USBSDK_GetBadPixelCols(cols.data(), 1024, &count)) return {"read failed"};
    QStringList out;
    for (int i = 0; i < count; ++i) out << BadPixelLists::colText(cols[i]);
    return out;
}

}  // namespace badpixeltest
