/*
 * Checks the files a campaign run left under its data folder. whyBroken picks a check by suffix: a
 * recording must open and yield packets, an image must decode and a PNG must carry whole
 * temperatures, an xlsx must be a zip with its directory end and a workbook, a PDF must be whole,
 * and a doc must be a whole HTML document. broken walks the folder and caches each verdict by
 * path, size and modification time, so an unchanged file is not read again. placeUserFiles writes
 * files the user owns, and userFilesChanged reports any of them gone or altered.
 */
#include "FileInspector.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

#include "picture/PdfFileCheck.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// The mark that ends a picture file with temperatures.
constexpr quint16 kFileMark = 0xBC26;

// The packets of a recording's video stream; -1: it does not open, -2: it
// has no video stream.
qint64 packetsOf(const QString& path)
{
    // Silences the library's logging, so a damaged recording does not print decoder messages into
    // the run's output.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* ctx = nullptr;
    // When opening fails, the library frees the context itself, so nothing is closed on this path.
    if (avformat_open_input(&ctx, QFile::encodeName(path).constData(), nullptr, nullptr) != 0) return -1;
    qint64 packets = -2;
    // Any stream counts here, and every packet read is counted whatever its stream; -2 stays when
    // stream info fails or the file has no stream.
    if (avformat_find_stream_info(ctx, nullptr) >= 0 && ctx->nb_streams >= 1) {
        packets = 0;
        AVPacket* pkt = av_packet_alloc();
        while (av_read_frame(ctx, pkt) == 0) {
            ++packets;
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
    }
    avformat_close_input(&ctx);
    return packets;
}

QString recordingBroken(const QString& path)
{
    const qint64 packets = packetsOf(path);
    if (packets == -1) return QStringLiteral("does not open as a video");
    if (packets == -2) return QStringLiteral("has no video stream");
    return packets == 0 ? QStringLiteral("holds no frame") : QString();
}

QString zipBroken(const QByteArray& bytes)
{
    if (!bytes.startsWith("PK\x03\x04")) return QStringLiteral("is no zip");
    // The end of the central directory, in the last 64 KiB and 22 bytes.
    const int from = std::max(0, bytes.size() - 65557);
    const int at = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (at < from || at + 22 > bytes.size()) return QStringLiteral("has no end of its directory");
    // Searched as raw bytes, because a zip stores its entry names uncompressed in the headers.
    if (!bytes.contains("xl/workbook.xml")) return QStringLiteral("has no workbook");
    return QString();
}

// Where a PNG's last chunk (IEND) ends; -1 when the bytes hold no whole
// PNG to it.
qint64 pngEnd(const QByteArray& bytes)
{
    static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(kSignature)) return -1;
    qint64 at = kSignature.size();
    while (at + 12 <= bytes.size()) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
        // Each chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC,
        // hence the 12. An IEND at 100 has length 0, so it ends at 112.
        const qint64 length = (qint64(p[0]) << 24) | (qint64(p[1]) << 16) | (qint64(p[2]) << 8) | qint64(p[3]);
        const qint64 next = at + 12 + length;
        if (next > bytes.size()) return -1;
        if (bytes.mid(int(at + 4), 4) == "IEND") return next;
        at = next;
    }
    return -1;
}

// A picture with temperatures carries them behind its PNG and ends in the
// PNG's length and the file mark. A snapshot of a measuring camera (every
// camera of the campaign measures) carries them or is no snapshot.
QString temperaturesBroken(const QByteArray& bytes, bool snapshot)
{
    const qint64 end = pngEnd(bytes);
    if (end < 0) return QStringLiteral("is no whole PNG");
    // A PNG with nothing behind it is fine unless it is a snapshot.
    if (end == bytes.size()) return snapshot ? QStringLiteral("is a snapshot without its temperatures") : QString();
    if (bytes.size() - end < 6) return QStringLiteral("has its temperatures cut short");
    // The last 6 bytes are a little-endian 32-bit offset and then the 16-bit mark. For a PNG
    // ending at 5000, the offset must read 5000.
    const auto* tail = reinterpret_cast<const uchar*>(bytes.constData() + bytes.size() - 6);
    const quint32 offset = quint32(tail[0]) | (quint32(tail[1]) << 8) | (quint32(tail[2]) << 16) | (quint32(tail[3]) << 24);
    const quint16 mark = quint16(tail[4] | (tail[5] << 8));
    if (mark != kFileMark || qint64(offset) != end) return QStringLiteral("has its temperatures cut short");
    return QString();
}

}  // namespace

// Made absolute, so mid(root_.size() + 1) strips the root and its slash from every path found
// under it.
FileInspector::FileInspector(const QString& root) : root_(QDir(root).absolutePath()) {}

void FileInspector::placeUserFiles()
{
    const QStringList names = {QStringLiteral("UserData/notes.part"), QStringLiteral("Config.ini.backup"),
                               QStringLiteral("QtProject.conf.backup")};
    for (const QString& name : names) {
        const QString path = root_ + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray bytes = "the user's own " + name.toUtf8() + "\n";
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        // The exact bytes are kept, so userFilesChanged can compare the whole content later.
        userFiles_.insert(path, bytes);
    }
}

QStringList FileInspector::userFilesChanged() const
{
    QStringList out;
    for (auto it = userFiles_.begin(); it != userFiles_.end(); ++it) {
        QFile f(it.key());
        if (!f.open(QIODevice::ReadOnly))
            out << it.key().mid(root_.size() + 1) + QStringLiteral(" is gone");
        else if (f.readAll() != it.value())
            out << it.key().mid(root_.size() + 1) + QStringLiteral(" changed");
    }
    return out;
}

qint64 FileInspector::videoFrames(const QString& path)
{
    const qint64 packets = packetsOf(path);
    // Folds both failures (no open, no stream) into -1.
    return packets < 0 ? -1 : packets;
}

QString FileInspector::whyBroken(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4")) return recordingBroken(path);
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg")) {
        QImageReader reader(path);
        if (reader.read().isNull()) return QStringLiteral("does not decode: ") + reader.errorString();
        // BMP and JPG only need to decode; only PNGs carry temperatures.
        if (suffix != QLatin1String("png")) return QString();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot be read");
        // A file counts as a snapshot by its path alone.
        return temperaturesBroken(f.readAll(), path.contains(QLatin1String("/Snapshot/")));
    }
    // Other suffixes get no check, and an empty string means nothing found wrong.
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("pdf") && suffix != QLatin1String("doc"))
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot be read");
    const QByteArray bytes = f.readAll();
    if (suffix == QLatin1String("xlsx")) return zipBroken(bytes);
    if (suffix == QLatin1String("pdf"))
        return PdfFileCheck::isWhole(bytes) ? QString() : QStringLiteral("is not a whole PDF");
    // A doc passes when its trimmed, lowercased text contains "<html" and ends with "</html>".
    const QByteArray text = bytes.trimmed().toLower();
    return text.contains("<html") && text.endsWith("</html>") ? QString() : QStringLiteral("is not a whole HTML document");
}

QStringList FileInspector::broken(bool skipRecordings)
{
    QStringList out;
    const QString inbox = root_ + QStringLiteral("/Inbox/");
    QDirIterator it(root_, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Names holding "~calidra-" are reported by leftovers instead, and files under Inbox are
        // not checked.
        if (path.contains(QLatin1String("~calidra-")) || path.startsWith(inbox)) continue;
        if (skipRecordings && path.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive)) continue;
        const QFileInfo info(path);
        auto found = seen_.find(path);
        // The verdict is worked out again only for a new path or one whose size or modification
        // time changed since the last walk.
        if (found == seen_.end() || found->size != info.size() || found->modified != info.lastModified())
            found = seen_.insert(path, Seen{info.size(), info.lastModified(), whyBroken(path)});
        if (!found->why.isEmpty()) out << path.mid(root_.size() + 1) + QLatin1Char(' ') + found->why;
    }
    return out;
}

QStringList FileInspector::leftovers() const
{
    QStringList out;
    QDirIterator it(root_, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only the entry's own name is matched, so a directory with that mark is listed too.
        if (it.fileName().contains(QLatin1String("~calidra-"))) out << path.mid(root_.size() + 1);
    }
    return out;
}

QStringList FileInspector::filesWithSuffix(const QStringList& suffixes) const
{
    QList<QFileInfo> found;
    QDirIterator it(root_, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (suffixes.contains(it.fileInfo().suffix().toLower())) found << it.fileInfo();
    }
    // Newest first, by modification time.
    std::sort(found.begin(), found.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList out;
    for (const QFileInfo& f : found) out << f.absoluteFilePath();
    return out;
}
