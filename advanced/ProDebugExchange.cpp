/*
 * Parses and formats the protocol debug page's exchanges. Typed text flows through dataGroups(),
 * dataBytes() and parseCommandId() into buildCommand(). Replies come back through replyLength(),
 * replyDataText() and statusSource(). restartsCamera() and paletteOf() act only on records with
 * status 0.
 */
#include "ProDebugExchange.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <cstring>

namespace {

struct StatusText {
    int status;
    const char* source;
};

// Codes absent here, such as 1, 8 or 11 to 15, fall to kUnknownError.
const StatusText kStatusTexts[] = {
    {2, QT_TRANSLATE_NOOP("QDebugWidget", "Device not ready")},
    {3, QT_TRANSLATE_NOOP("QDebugWidget", "Parameter range error")},
    {4, QT_TRANSLATE_NOOP("QDebugWidget", "Verification error")},
    {5, QT_TRANSLATE_NOOP("QDebugWidget", "Unknown function code")},
    {6, QT_TRANSLATE_NOOP("QDebugWidget", "Unknown vendor function code")},
    {7, QT_TRANSLATE_NOOP("QDebugWidget", "Timeout")},
    {9, QT_TRANSLATE_NOOP("QDebugWidget", "Byte count error")},
    {10, QT_TRANSLATE_NOOP("QDebugWidget", "Device feature not enabled")},
    {16, QT_TRANSLATE_NOOP("QDebugWidget", "Unknown Zarvo function code")},
    {17, QT_TRANSLATE_NOOP("QDebugWidget", "CFG error")},
    {18, QT_TRANSLATE_NOOP("QDebugWidget", "Flash error")},
    {19, QT_TRANSLATE_NOOP("QDebugWidget", "UART error")},
    {20, QT_TRANSLATE_NOOP("QDebugWidget", "Algorithm error")},
    {21, QT_TRANSLATE_NOOP("QDebugWidget", "Memory error")},
};
const char* const kUnknownError = QT_TRANSLATE_NOOP("QDebugWidget", "Unknown error");

}  // namespace

QStringList ProDebugExchange::dataGroups(const QString& text)
{
    // Only spaces separate groups, so "01  0a" gives two groups; any other character stays inside
    // its group.
    return text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QByteArray ProDebugExchange::dataBytes(const QStringList& groups)
{
    const int n = qMin(groups.size(), int(ProDebugCmdInfo::kDataSize));
    QByteArray bytes(n, '\0');
    // "1FF" keeps its low byte, 0xFF; a group such as "zz" fails to read and gives 0.
    for (int i = 0; i < n; ++i) bytes[i] = char(groups.at(i).toUInt(nullptr, 16) & 0xFF);
    return bytes;
}

bool ProDebugExchange::parseCommandId(const QString& text, uint8_t* id)
{
    // Exactly one or two hex digits, so "0x1", "123" or an empty field are refused.
    static const QRegularExpression kOneGroup(QStringLiteral("^[A-Fa-f0-9]{1,2}$"));
    const QString group = text.trimmed();
    if (!kOneGroup.match(group).hasMatch()) return false;
    *id = uint8_t(group.toUInt(nullptr, 16));
    return true;
}

ProDebugCmdInfo ProDebugExchange::buildCommand(uint8_t id, const QByteArray& bytes)
{
    ProDebugCmdInfo info;
    info.ucCommandId = id;
    const int n = qMin(bytes.size(), int(ProDebugCmdInfo::kDataSize));
    // Bytes beyond kDataSize are dropped, and nSendLength records only the bytes copied.
    if (n > 0) std::memcpy(info.ucSendData, bytes.constData(), size_t(n));
    info.nSendLength = n;
    return info;
}

QString ProDebugExchange::commandIdText(uint8_t id)
{
    // Pads to two digits: 10 gives "0a".
    return QStringLiteral("%1").arg(uint(id), 2, 16, QLatin1Char('0'));
}

QString ProDebugExchange::durationText(qint64 ms)
{
    // 1234 ms gives "1.234".
    return QString::number(double(ms) / 1000.0, 'f', 3);
}

int ProDebugExchange::replyLength(const ProDebugCmdInfo& info)
{
    // A negative claimed length gives 0, and one above kDataSize gives kDataSize.
    return qBound(0, int(info.nReplyLength), int(ProDebugCmdInfo::kDataSize));
}

QString ProDebugExchange::replyDataText(const ProDebugCmdInfo& info)
{
    const int n = replyLength(info);
    QStringList groups;
    groups.reserve(n);
    // Each byte is padded to two digits, and toUpper() then turns 0x0a, 0xff into "0A FF".
    for (int i = 0; i < n; ++i) groups << QStringLiteral("%1").arg(uint(info.ucReplyData[i]), 2, 16, QLatin1Char('0'));
    return groups.join(QLatin1Char(' ')).toUpper();
}

const char* ProDebugExchange::statusSource(int status)
{
    // Success has no text, so the caller can tell it apart from any failure.
    if (status == 0) return nullptr;
    for (const StatusText& entry : kStatusTexts)
        if (entry.status == status) return entry.source;
    return kUnknownError;
}

bool ProDebugExchange::restartsCamera(const ProDebugCmdInfo& info)
{
    return info.nStatus == 0 && (info.ucCommandId == kRestartCommand || info.ucCommandId == kRebootCommand);
}

bool ProDebugExchange::paletteOf(const ProDebugCmdInfo& info, int* palette)
{
    if (info.nStatus != 0 || info.ucCommandId != kPaletteCommand || info.nSendLength < 2) return false;
    *palette = (int(info.ucSendData[0]) << 8) | int(info.ucSendData[1]);
    return true;
}
