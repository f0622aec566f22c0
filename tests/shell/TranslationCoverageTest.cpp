// Every text the program passes through tr() has a translation in both
// catalogues: lupdate extracts the texts from the sources, and each one must
// be in vxt_zh.ts and vxt_en.ts with a finished, non-empty translation. The
// two translations of a text say the same: the same numbers, the source's
// placeholders, and for texts once told differently, the same meaning.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

struct Entry {
    QString translation;
    bool finished = true;
};

// (context, source) -> translation of a .ts file.
QMap<QPair<QString, QString>, Entry> readTs(const QString& path)
{
    QMap<QPair<QString, QString>, Entry> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&file);
    QString context, source;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.finished = xml.attributes().value("type").isEmpty();
            entry.translation = xml.readElementText();
            out.insert({context, source}, entry);
        }
    }
    return out;
}

TEST(Translations, EveryTextHasBothTranslations)
{
    QTemporaryDir dir;
    const QString extracted = dir.filePath("extracted.ts");
    QStringList args = QString(CALIDRA_SOURCE_DIRS).split('|', Qt::SkipEmptyParts);
    args << "-locations"
         << "none"
         << "-ts" << extracted;
    QProcess lupdate;
    lupdate.start(CALIDRA_LUPDATE, args);
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().constData();

    const auto texts = readTs(extracted);
    ASSERT_GT(texts.size(), 20);
    for (const char* catalogue : {CALIDRA_TS_ZH, CALIDRA_TS_EN}) {
        SCOPED_TRACE(catalogue);
        const auto known = readTs(catalogue);
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const auto found = known.find(it.key());
            ASSERT_NE(found, known.end())
                << it.key().first.toStdString() << ": \"" << it.key().second.toStdString() << "\" is missing";
            EXPECT_TRUE(found->finished && !found->translation.isEmpty())
                << it.key().first.toStdString() << ": \"" << it.key().second.toStdString() << "\" is unfinished";
        }
    }
}

// A placeholder: "%1", "%L2", "%n".
const QRegularExpression& placeholderMark()
{
    static const QRegularExpression mark(QStringLiteral("%(?:L?\\d{1,2}|n)"));
    return mark;
}

// The placeholders of a text, sorted.
QStringList placeholders(const QString& text)
{
    QStringList found;
    for (auto it = placeholderMark().globalMatch(text); it.hasNext();) found << it.next().captured();
    found.sort();
    return found;
}

// The numbers a text states outside its placeholders, as runs of digits in
// any script (a full-width "１０" is 10), sorted.
QStringList numbers(QString text)
{
    text.replace(placeholderMark(), QStringLiteral(" "));
    QStringList found;
    QString run;
    for (const QChar c : text + QLatin1Char(' ')) {
        if (c.isDigit()) {
            run += QLatin1Char(char('0' + c.digitValue()));
        } else if (!run.isEmpty()) {
            found << run;
            run.clear();
        }
    }
    found.sort();
    return found;
}

std::string show(const QPair<QString, QString>& key)
{
    return (key.first + QStringLiteral(": \"") + key.second + QLatin1Char('"')).toStdString();
}

TEST(Translations, BothLanguagesKeepTheNumbersAndPlaceholders)
{
    const auto zh = readTs(CALIDRA_TS_ZH);
    const auto en = readTs(CALIDRA_TS_EN);
    ASSERT_GT(zh.size(), 20);
    EXPECT_EQ(zh.keys(), en.keys()) << "both catalogues hold the same texts";
    for (auto it = zh.begin(); it != zh.end(); ++it) {
        const auto other = en.find(it.key());
        if (other == en.end()) continue;
        const QString& chinese = it->translation;
        const QString& english = other->translation;
        EXPECT_EQ(placeholders(chinese), placeholders(it.key().second))
            << show(it.key()) << " -> " << chinese.toStdString();
        EXPECT_EQ(placeholders(english), placeholders(it.key().second))
            << show(it.key()) << " -> " << english.toStdString();
        EXPECT_EQ(numbers(chinese), numbers(english))
            << show(it.key()) << ": " << chinese.toStdString() << " / " << english.toStdString();
    }
}

// A placeholder standing between two sentences of the English ("could not
// be saved. %1 Nothing was kept.") holds a sentence of its own, the cause of
// a failure in words (WriteFailure), which ends in "。" in Chinese: no space
// follows it there. And a snapshot is 抓图 in every text about one.
TEST(Translations, ChineseCausesRunOnAndSnapshotsHaveOneName)
{
    const auto zh = readTs(CALIDRA_TS_ZH);
    ASSERT_GT(zh.size(), 20);
    static const QRegularExpression sentenceSlot(QStringLiteral("[.:] (%\\d) [A-Z]"));
    static const QRegularExpression otherSnapshotWord(QStringLiteral("快照|截图"));
    int causes = 0;
    for (auto it = zh.begin(); it != zh.end(); ++it) {
        const QString& chinese = it->translation;
        for (auto m = sentenceSlot.globalMatch(it.key().second); m.hasNext();) {
            ++causes;
            const QRegularExpression spaced(QRegularExpression::escape(m.next().captured(1)) +
                                            QStringLiteral(" [\\x{3400}-\\x{9fff}]"));
            EXPECT_FALSE(spaced.match(chinese).hasMatch()) << show(it.key()) << " -> " << chinese.toStdString();
        }
        if (it.key().second.contains(QLatin1String("snapshot"), Qt::CaseInsensitive)) {
            EXPECT_FALSE(otherSnapshotWord.match(chinese).hasMatch())
                << show(it.key()) << " -> " << chinese.toStdString();
        }
    }
    EXPECT_GE(causes, 5) << "the causes of the capture, firmware and backup failures";
}

// Texts whose two languages once said different things, as they read now: a
// Part's own English where it gives one, the other language saying the same.
TEST(Translations, TextsOnceToldDifferentlySayTheSame)
{
    struct Pair {
        const char* context;
        const char* source;
        const char* chinese;
        const char* english;
    };
    const Pair pairs[] = {
        {"QVideoPreviewModuleWidget", "Device connect fail prompt1", "设备已断开，请检查：",
         "Device disconnected, please check:"},
        {"QVideoPreviewModuleWidget", "Device connect failed, please check:", "设备连接失败，请检查：",
         "Device connection failed, please check:"},
        {"QHotImageCtrl", "MapExport", "导出热图", "Export"},
        {"QImageInfo", "FFC time should be greater than 10.", "FFC周期应至少为10。",
         "The FFC period should be at least 10."},
        {"QImageInfo", "FFC time should be greater than 10min.", "FFC周期应至少为10分钟。",
         "The FFC period should be at least 10 min."},
        {"QFullCalibration", "Collect + Adjust", "标定", "Calibrate"},
        {"QDebugWidget", "Parameter range error", "参数错误", "Incorrect parameters."},
        {"QDebugWidget", "Algorithm error", "算法不正确", "Incorrect algorithm"},
        {"QBadPixelChoose", "ImageSize", "调整大小", "Resize"},
        {"QVideoWndWidget", "ImageSize", "调整大小", "Resize"},
        {"BadPixelTables", "The movement can only set and save 256 bad points at most",
         "设备最多只能设置并保存256个坏点", "The device can set and save at most 256 defective pixels"},
        {"QSecondCalibration", "Low Temper Second", "低温二档", "Low Temp Second Gear"},
    };
    const auto zh = readTs(CALIDRA_TS_ZH);
    const auto en = readTs(CALIDRA_TS_EN);
    for (const Pair& p : pairs) {
        const QPair<QString, QString> key{QString::fromUtf8(p.context), QString::fromUtf8(p.source)};
        SCOPED_TRACE(show(key));
        EXPECT_EQ(zh.value(key).translation.toStdString(), p.chinese);
        EXPECT_EQ(en.value(key).translation.toStdString(), p.english);
    }
}

}  // namespace
