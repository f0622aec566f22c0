// Which part of a report export failed: the worker answers with it and the
// dialog tells it under "Export failed".
#pragma once

#include <QMetaType>

enum class ReportFailure {
    None,     // the report and its picture are in place
    Folder,   // the report's folder or its "Res" folder cannot be made or written
    Picture,  // the picture could not be taken or saved as "Res/IR.bmp"
    Report,   // the report file could not be written
};

Q_DECLARE_METATYPE(ReportFailure)
