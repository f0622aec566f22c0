// Whether the bytes of a PDF file are all there, as a report's PDF is read back
// before it takes its name: the printer does not tell when the disk filled up
// under it, and what it leaves then is cut short somewhere.
//
// A whole file starts with "%PDF-", ends with "startxref", the offset of its
// cross-reference table and "%%EOF"; the table sits at that offset, is
// followed by its trailer, and every object it lists starts where it says.
// A part missing anywhere moves what follows it, so one of those fails.
#pragma once

#include <QByteArray>

class PdfFileCheck {
public:
    static bool isWhole(const QByteArray& pdf);
};
