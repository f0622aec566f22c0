// One report request: where the report goes, its cover texts and format,
// and the picture's data the report shows. The dialog fills it on the GUI
// thread and hands a copy to the report worker, so the worker never reads the
// picture store or the unit settings from its own thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <optional>

#include "camsdk.h"
#include "thermcore.h"

struct ST_ReportParam {
    QString outPath;   // full path of the report file
    QString resDir;    // the report's resource folder, holding "IR.bmp"
    QString logoPath;  // not read by the builder
    QString title;     // the title line, shown as it is
    QString author;    // the author line, shown as it is
    int32_t format = 0;  // 0 HTML text in a ".doc" file, 1 PDF
    bool humidity = false;           // rows of the "Global Param" table
    bool environmentTemper = false;
    bool reflexTemper = false;
    bool textNote = false;  // add the picture's note as the last section

    // The picture as the window showed it, saved as "IR.bmp" in resDir
    // together with the report; null: the one already there is used.
    QImage picture;
    // The folders the dialog made for this export, the outermost first:
    // taken back, when empty, if the export fails.
    QStringList madeFolders;

    // Copies of the picture store, taken when the request was made: the
    // global parameter block and the rules, each absent when the picture has
    // none read; the note as read into kTextNoteBufferSize zeroed bytes, only
    // when textNote is set (empty otherwise).
    std::optional<USBSDK_GlobalTemperParam> globalParam;
    std::optional<QVector<PicRuleConfig>> rules;
    QByteArray textNoteBuffer;
    static constexpr int kTextNoteBufferSize = 1025;

    // The display units at that moment: temperature 0 Celsius, 1 Fahrenheit,
    // 2 Kelvin; distance 1 feet, otherwise metres; with their texts.
    int temperUnit = 0;
    QString temperSymbol;
    int distanceUnit = 0;
    QString distanceText;
};

Q_DECLARE_METATYPE(ST_ReportParam)
