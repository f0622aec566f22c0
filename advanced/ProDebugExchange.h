// What the protocol debug page makes of the texts it is typed and of the
// records the camera answers with, apart from the page: the command ID and
// the data groups read as hexadecimal, the record sent, the texts of the
// exchange list, the status texts and the side effects a successful reply
// has on the rest of the program. Plain functions, no state.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "core/ProDebugCmdInfo.h"

class ProDebugExchange {
public:
    // Command IDs whose success restarts the camera, and the palette command.
    static constexpr int kRestartCommand = 2;
    static constexpr int kRebootCommand = 3;
    static constexpr int kPaletteCommand = 16;

    // The data field's groups: the trimmed text split at single spaces,
    // empty parts dropped. An empty text has none.
    static QStringList dataGroups(const QString& text);
    // One byte per group: the group read as a base-16 integer, its low byte;
    // a group that does not read gives 0. At most kDataSize groups are read.
    static QByteArray dataBytes(const QStringList& groups);
    // The command ID field: one group of one or two hexadecimal digits,
    // white space around it allowed. False for an empty or any other text,
    // which must never go to the camera as command 0.
    static bool parseCommandId(const QString& text, uint8_t* id);
    // The record the page sends: the ID, the bytes (at most kDataSize, the
    // rest 0) and their count; reply, status and duration 0.
    static ProDebugCmdInfo buildCommand(uint8_t id, const QByteArray& bytes);

    // "0a": two lower-case hexadecimal digits.
    static QString commandIdText(uint8_t id);
    // Milliseconds as seconds with three decimals.
    static QString durationText(qint64 ms);
    // The reply length the record claims, held to 0..kDataSize: the record
    // crosses threads by value and nothing else guards its buffer.
    static int replyLength(const ProDebugCmdInfo& info);
    // The reply bytes as upper-case two-digit groups joined by single spaces.
    static QString replyDataText(const ProDebugCmdInfo& info);

    // The untranslated text of a module status (context QDebugWidget);
    // null for 0 (success).
    static const char* statusSource(int status);
    // A successful reply to a command that restarts the camera.
    static bool restartsCamera(const ProDebugCmdInfo& info);
    // A successful palette command carrying its two-byte big-endian palette
    // number: true with *palette set. One data byte is no palette.
    static bool paletteOf(const ProDebugCmdInfo& info, int* palette);
};
