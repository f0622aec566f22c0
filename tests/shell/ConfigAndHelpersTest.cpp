// Config.ini: defaults, round trip, refusals; the unit conversions and the
// small helpers every page uses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include "IoFaults.h"
#include "core/AppHelpers.h"
#include "core/AppPaths.h"
#include "core/ConfigManager.h"

namespace {

void setKey(const char* key, const QVariant& value)
{
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, key, value);
}

// Every key of the program's file back to "empty".
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* key : {"Language", "TemperUnit", "DistanceUnit", "SaveRules", "ManualRecordPath",
                                "ManualSnapshotPath", "ReportPath"})
            setKey(key, QVariant());
        ConfigManager::getInstance().setTemperUnitCache(0);
    }
};

TEST(ConfigManagerFile, MissingKeysAndRefusedWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    {
        ConfigManager config(path);
        EXPECT_FALSE(config.getValue("GeneralConfig", "Language").isValid());
        EXPECT_EQ(config.getLanguage(), 0);
        config.setValue("", "Language", 1);
        config.setValue("GeneralConfig", "", 1);
        config.sync();
    }
    EXPECT_FALSE(QFile::exists(path)) << "nothing was written";
}

TEST(ConfigManagerFile, RoundTripInTheGeneralConfigGroup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    const QString folder = QString::fromUtf8("/data/热像/录像");
    {
        ConfigManager config(path);
        config.setLanguage(1);
        config.setValue("GeneralConfig", "TemperUnit", 2);
        config.setValue("GeneralConfig", "SaveRules", 1);
        config.setValue("GeneralConfig", "ManualRecordPath", folder);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("[GeneralConfig]"));
    EXPECT_TRUE(text.contains("Language=1"));
    EXPECT_TRUE(text.contains("TemperUnit=2"));
    EXPECT_TRUE(text.contains(folder)) << "paths are stored as UTF-8 text";

    ConfigManager again(path);
    EXPECT_EQ(again.getLanguage(), 1);
    EXPECT_EQ(again.getValue("GeneralConfig", "TemperUnit").toInt(), 2);
    EXPECT_EQ(again.getValue("GeneralConfig", "ManualRecordPath").toString(), folder);
}

// What a write says against what the file holds afterwards: a folder in
// place of Config.ini refuses every write; a line the file could not read
// does not stop one.
TEST(ConfigManagerFile, AWriteSaysWhetherTheFileTookIt)
{
    struct Case {
        const char* name;
        const char* before;  // the file's text; null: a folder stands in its place
        bool written;
    };
    const Case cases[] = {
        {"noFileYet", "", true},
        {"aFileOfOtherKeys", "[GeneralConfig]\nLanguage=1\n", true},
        {"anUnreadableLine", "[GeneralConfig\nLanguage=1\n", true},
        {"aFolderInPlaceOfTheFile", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        if (!c.before) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else if (*c.before) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.before);
        }
        {
            ConfigManager config(path);
            EXPECT_EQ(config.setValue("GeneralConfig", "ManualSnapshotPath", "/snap/here"), c.written);
            // Refused either way: nothing is written.
            EXPECT_FALSE(config.setValue("GeneralConfig", "", 1));
            EXPECT_FALSE(config.setValue("", "Language", 1));
            // The program goes on with the value for the rest of the run.
            EXPECT_EQ(config.getValue("GeneralConfig", "ManualSnapshotPath").toString(), "/snap/here");
        }
        // What the next start reads.
        if (!c.before) {
            ASSERT_TRUE(QDir().rmdir(path));
        }
        EXPECT_EQ(ConfigManager(path).getValue("GeneralConfig", "ManualSnapshotPath").toString(),
                  c.written ? "/snap/here" : "");
    }
}

// Once the file can be written again, the next write stores what the file
// refused before, with its own value.
// The store's scratch copy lies beside the file, on its disk: a system
// temporary folder that takes nothing (full, gone) costs no store, and a
// save killed in the middle leaves nothing there.
TEST(ConfigManagerFile, AStoreNeedsNoSystemTemporaryFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.filePath("no such folder").toUtf8());
    bool stored = false;
    {
        ConfigManager config(path);
        stored = config.setValue(ConfigManager::kGroup, "Language", 1);
    }
    qputenv("TMPDIR", saved);
    EXPECT_TRUE(stored);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Language=1"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Config.ini"})
        << "no scratch left beside it";
}

TEST(ConfigManagerFile, AValueTheFileRefusedIsWrittenWithTheNextWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    ConfigManager config(path);
    ASSERT_TRUE(config.setValue("GeneralConfig", "TemperUnit", 1));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(config.setValue("GeneralConfig", "ManualSnapshotPath", "/snap/here"));
    EXPECT_FALSE(config.setLanguage(1));
    EXPECT_EQ(config.getLanguage(), 1);

    ASSERT_TRUE(QDir().rmdir(path));
    EXPECT_TRUE(config.setValue("GeneralConfig", "ManualRecordPath", "/rec/here"));
    ConfigManager again(path);
    EXPECT_EQ(again.getValue("GeneralConfig", "ManualSnapshotPath").toString(), "/snap/here");
    EXPECT_EQ(again.getValue("GeneralConfig", "ManualRecordPath").toString(), "/rec/here");
    EXPECT_EQ(again.getLanguage(), 1);
    EXPECT_FALSE(again.getValue("GeneralConfig", "TemperUnit").isValid()) << "the folder took the file's place";
}

// The one checked store answers what the next start reads: the value when
// the file took it, else what the file holds (a key's default for none or for
// garbage), and the program reads the refused value this run only when asked.
TEST(ConfigManagerFile, KeepSaysWhatTheNextStartReads)
{
    using Refused = ConfigManager::Refused;
    const struct {
        const char* name;
        const char* key;
        QVariant before;  // in the file; invalid: none
        QVariant chosen;
        bool full;  // the disk fills at the store
        Refused refused;
        bool stored;
        QVariant nextStart;
        QVariant readThisRun;
    } cases[] = {
        {"stored", "TemperUnit", 0, 1, false, Refused::kDrop, true, 1, 1},
        {"full, dropped", "TemperUnit", 2, 1, true, Refused::kDrop, false, 2, 2},
        {"full, used this run", "Language", 0, 1, true, Refused::kUseThisRun, false, 0, 1},
        {"full, none stored", "SaveRules", QVariant(), 1, true, Refused::kDrop, false, 0, 0},
        {"full, garbage stored", "SaveRules", "yes", 1, true, Refused::kDrop, false, 0, 0},
        {"full, folder", "ReportPath", "/reports/old", "/reports/new", true, Refused::kDrop, false, "/reports/old",
         "/reports/old"},
        {"full, relative folder", "ManualRecordPath", "rel", "/rec/new", true, Refused::kDrop, false,
         AppPaths::get().userDataDir(), AppPaths::get().userDataDir()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        ConfigManager config(path);
        ASSERT_TRUE(config.setValue(ConfigManager::kGroup, "DistanceUnit", 0));
        if (c.before.isValid()) {
            ASSERT_TRUE(config.setValue(ConfigManager::kGroup, c.key, c.before));
        }
        IoFaults::watch(dir.path());
        if (c.full) IoFaults::diskFullAfter(0);
        const ConfigManager::Kept kept = config.keep(ConfigManager::kGroup, c.key, c.chosen, c.refused);
        IoFaults::stop();
        EXPECT_EQ(kept.stored, c.stored);
        EXPECT_EQ(kept.nextStart.toString(), c.nextStart.toString());
        const bool folder = c.readThisRun.type() == QVariant::String;
        EXPECT_EQ(folder ? QVariant(config.getFolder(c.key)).toString() : QString::number(config.getInt(c.key)),
                  c.readThisRun.toString());
        // The next start, on a copy: QSettings answers a file it has open
        // from what it holds in memory.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString copy = dir.filePath("Next.ini");
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.readAll());
        out.close();
        ConfigManager next(copy);
        EXPECT_EQ(folder ? QVariant(next.getFolder(c.key)).toString() : QString::number(next.getInt(c.key)),
                  kept.nextStart.toString())
            << "what keep() said";
    }
}

// A value the file holds already is no change: nothing is written, not
// even on a disk that takes nothing, and a value refused for the key and
// used this run gives way to the file's. Any other value is still tried.
TEST(ConfigManagerFile, AValueTheFileHoldsIsNotWrittenAgain)
{
    using Refused = ConfigManager::Refused;
    const struct {
        const char* name;
        const char* key;
        QVariant held;
        QVariant refusedBefore;  // refused and used this run; invalid: none
        QVariant other;
    } cases[] = {
        {"unit", "TemperUnit", 2, QVariant(), 1},
        {"language back after a refused switch", "Language", 0, 1, 1},
        {"folder", "ReportPath", "/reports/here", QVariant(), "/reports/there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        ConfigManager config(path);
        ASSERT_TRUE(config.setValue(ConfigManager::kGroup, c.key, c.held));
        IoFaults::watch(dir.path());
        IoFaults::readOnly(dir.path());
        if (c.refusedBefore.isValid()) {
            ASSERT_FALSE(config.keep(ConfigManager::kGroup, c.key, c.refusedBefore, Refused::kUseThisRun).stored);
            ASSERT_EQ(config.getValue(ConfigManager::kGroup, c.key), c.refusedBefore);
        }
        const int writesBefore = IoFaults::count(IoFaults::Write);
        const ConfigManager::Kept kept = config.keep(ConfigManager::kGroup, c.key, c.held, Refused::kUseThisRun);
        const int writes = IoFaults::count(IoFaults::Write) - writesBefore;
        const bool otherStored = config.keep(ConfigManager::kGroup, c.key, c.other, Refused::kDrop).stored;
        IoFaults::stop();
        EXPECT_TRUE(kept.stored);
        EXPECT_EQ(kept.nextStart.toString(), c.held.toString());
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(config.getValue(ConfigManager::kGroup, c.key).toString(), c.held.toString())
            << "the program reads what the file holds";
        EXPECT_FALSE(otherStored) << "the disk takes nothing: another value is tried and refused";
    }
}

// A store the disk or the system refused part-way leaves Config.ini as it was
// or as it was meant to be, whole: never empty or cut short. The steps are
// those a tester met on a nearly full disk: the snapshot and record folders,
// the language, then the snapshot folder again, each store meeting the fault
// in turn, with a read of the language between them (the window re-reads it).
TEST(ConfigManagerFile, AFailedStoreLeavesTheFileWhole)
{
    const QByteArray original =
        "[GeneralConfig]\nLanguage=1\nManualSnapshotPath=/tmp/trialw/snaps3\n\n[Pad]\nX=" + QByteArray(100, 'a') + "\n";
    struct Step {
        const char* key;
        QVariant value;
        ConfigManager::Refused refused;
    };
    const Step steps[] = {
        {"ManualSnapshotPath", "/tmp/trialw/snaps2", ConfigManager::Refused::kDrop},
        {"ManualRecordPath", "/tmp/trialw/records", ConfigManager::Refused::kDrop},
        {"Language", 0, ConfigManager::Refused::kUseThisRun},
        {"ManualSnapshotPath", "/tmp/trialw/snaps3", ConfigManager::Refused::kDrop},
    };
    // What the file holds, read from a copy (QSettings answers a file it has
    // open from its memory); empty when it is not whole.
    const auto fileValues = [](const QString& path, const QString& scratch) {
        QMap<QString, QString> values;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return values;
        const QByteArray bytes = file.readAll();
        QFile copy(scratch);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()) return values;
        copy.close();
        QSettings read(scratch, QSettings::IniFormat);
        read.setIniCodec("utf-8");
        if (read.value("Pad/X").toString() != QString(100, 'a')) return values;
        for (const QString& key : read.allKeys()) values.insert(key, read.value(key).toString());
        return values;
    };
    struct Fault {
        IoFaults::Op op;  // Any: the disk fills after `n` bytes
        const char* name;
    };
    const Fault faults[] = {{IoFaults::Write, "write"},
                            {IoFaults::Flush, "flush"},
                            {IoFaults::Close, "close"},
                            {IoFaults::Rename, "rename"},
                            {IoFaults::Any, "disk full"}};
    for (const Fault& f : faults) {
        for (int n = f.op == IoFaults::Any ? 0 : 1;; ++n) {
            SCOPED_TRACE(QString("%1 at %2").arg(f.name).arg(n).toStdString());
            QTemporaryDir dir;
            const QString path = dir.filePath("Config.ini");
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(original);
            }
            QTemporaryDir scratch;
            ConfigManager config(path);
            QMap<QString, QString> expected = fileValues(path, scratch.filePath("a.ini"));
            ASSERT_FALSE(expected.isEmpty());
            IoFaults::watch(dir.path());
            if (f.op == IoFaults::Any)
                IoFaults::diskFullAfter(n);
            else
                IoFaults::failAt(f.op, n);
            bool anyRefused = false;
            QMap<QString, QString> owed;  // refused, used this run: written with the next store that succeeds
            for (const Step& s : steps) {
                const QString key = QString("GeneralConfig/") + s.key;
                const ConfigManager::Kept kept = config.keep(ConfigManager::kGroup, s.key, s.value, s.refused);
                config.getLanguage();
                QMap<QString, QString> now;
                {
                    IoFaults::Unwatched quiet;
                    now = fileValues(path, scratch.filePath("b.ini"));
                }
                if (now.isEmpty()) {
                    ADD_FAILURE() << s.key << ": the file is not whole";
                    break;
                }
                if (kept.stored) {
                    expected.insert(key, s.value.toString());
                    for (auto it = owed.cbegin(); it != owed.cend(); ++it) expected.insert(it.key(), it.value());
                    owed.clear();
                } else if (s.refused == ConfigManager::Refused::kUseThisRun) {
                    owed.insert(key, s.value.toString());
                }
                EXPECT_EQ(now, expected) << s.key << (kept.stored ? " stored" : " refused");
                anyRefused = anyRefused || !kept.stored;
            }
            const bool fired = IoFaults::fired();
            // The scratch copy lies beside the file: a failed close of its
            // lock or of a copy already read back costs the store nothing.
            const bool inScratch = IoFaults::struckAt().contains(QStringLiteral("~calidra-new"));
            IoFaults::stop();
            // The folder's sync after the rename fails without undoing it.
            if (f.op == IoFaults::Flush || (f.op == IoFaults::Close && inScratch))
                EXPECT_TRUE(fired || !anyRefused);
            else
                EXPECT_EQ(anyRefused, fired);
            if (!fired || n > 4000) break;
        }
    }
}

TEST(ConfigManagerFile, LanguageFollowsAnEditOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Config.ini");
    ConfigManager config(path);
    EXPECT_EQ(config.getLanguage(), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[GeneralConfig]\nLanguage=1\nTemperUnit=2\n");
    file.close();
    EXPECT_EQ(config.getLanguage(), 1);
}

TEST_F(ConfigTest, DefaultsWhenMissingOrEmpty)
{
    EXPECT_EQ(ConfigManager::getInstance().getLanguage(), 0);
    EXPECT_EQ(GetTemperUnit(), 0);
    EXPECT_EQ(GetDistanceUnit(), 0);
    EXPECT_EQ(GetSaveRules(), 0);
    EXPECT_EQ(ConfigManager::getInstance().getDistanceUnitCache(), -1);
    const AppPaths& paths = AppPaths::get();
    EXPECT_TRUE(paths.portable());
    EXPECT_EQ(paths.configFile(), paths.appDir() + "/Config.ini");
    EXPECT_EQ(GetManualRecordPath(), paths.appDir() + "/UserData");
    EXPECT_EQ(GetManualSnapshotPath(), paths.appDir() + "/UserData");
    EXPECT_EQ(GetReportPath(), paths.appDir() + "/ExportReport");
    setKey("ManualRecordPath", "");
    EXPECT_EQ(GetManualRecordPath(), paths.appDir() + "/UserData");
    setKey("ManualRecordPath", "/srv/records");
    EXPECT_EQ(GetManualRecordPath(), "/srv/records");
    // Never taken relative to the working directory.
    setKey("ManualRecordPath", "stray-records");
    EXPECT_EQ(GetManualRecordPath(), paths.appDir() + "/UserData");
    setKey("ReportPath", "reports");
    EXPECT_EQ(GetReportPath(), paths.appDir() + "/ExportReport");
    setKey("TemperUnit", "abc");
    EXPECT_EQ(GetTemperUnit(), 0) << "a non-numeric value reads as 0";
}

TEST_F(ConfigTest, TemperatureUnitsFromTheFile)
{
    struct Row {
        int unit;
        float shown;  // 20 C shown in the unit
        const char16_t* symbol;
    };
    const Row rows[] = {
        // Out of range: the default, Celsius.
        {0, 20.0f, u"\u2103"}, {1, 68.0f, u"\u2109"}, {2, 293.15f, u"K"}, {5, 20.0f, u"\u2103"}, {-1, 20.0f, u"\u2103"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.unit);
        setKey("TemperUnit", r.unit);
        EXPECT_FLOAT_EQ(CelsiusToShowTemperEx(20.0f), r.shown);
        EXPECT_FLOAT_EQ(ShowTemperToCelsiusEx(r.shown), 20.0f);
        EXPECT_EQ(GetTemperUnitSymbolEx(), QString::fromUtf16(r.symbol));
        // The cached unit is separate: still Celsius.
        EXPECT_FLOAT_EQ(CelsiusToShowTemper(20.0f), 20.0f);
        EXPECT_EQ(GetTemperUnitSymbol(), QString(QChar(0x2103)));
    }
}

TEST_F(ConfigTest, CachedTemperatureUnit)
{
    ConfigManager::getInstance().setTemperUnitCache(1);
    EXPECT_FLOAT_EQ(CelsiusToShowTemper(-40.0f), -40.0f);
    EXPECT_FLOAT_EQ(CelsiusToShowTemper(100.0f), 212.0f);
    EXPECT_FLOAT_EQ(ShowTemperToCelsius(212.0f), 100.0f);
    EXPECT_EQ(GetTemperUnitSymbol(), QString(QChar(0x2109)));
    ConfigManager::getInstance().setTemperUnitCache(2);
    EXPECT_NEAR(ShowTemperToCelsius(273.15f), 0.0f, 1e-4);
    EXPECT_EQ(GetTemperUnitSymbolEx(), QString(QChar(0x2103))) << "the Ex forms read the file";
}

TEST_F(ConfigTest, DistanceUnits)
{
    EXPECT_FLOAT_EQ(MeterToShowDistance(10.0f), 10.0f);
    EXPECT_EQ(GetDistanceUnitText(), "Meter");
    setKey("DistanceUnit", 1);
    EXPECT_FLOAT_EQ(MeterToShowDistance(10.0f), 32.808f);
    EXPECT_FLOAT_EQ(ShowDistanceToMeter(32.808f), 10.0f);
    EXPECT_EQ(GetDistanceUnitText(), "Feet");
    setKey("DistanceUnit", 7);
    EXPECT_FLOAT_EQ(MeterToShowDistance(10.0f), 10.0f) << "any other value is metres";
    EXPECT_EQ(GetDistanceUnitText(), "Meter");
}

TEST(Helpers, FitSizeKeepRatio)
{
    struct Row {
        int srcW, srcH, maxW, maxH, w, h;
    };
    const Row rows[] = {
        {640, 512, 1000, 600, 750, 600},
        {640, 480, 800, 800, 800, 600},
        {384, 288, 384, 288, 384, 288},
        {100, 1, 50, 50, 50, 0},
    };
    for (const Row& r : rows) {
        int w = -1, h = -1;
        FitSizeKeepRatio(r.srcW, r.srcH, r.maxW, r.maxH, w, h);
        EXPECT_EQ(w, r.w) << r.srcW << "x" << r.srcH;
        EXPECT_EQ(h, r.h) << r.srcW << "x" << r.srcH;
    }
    int w = 7, h = 9;
    FitSizeKeepRatio(0, 512, 100, 100, w, h);
    FitSizeKeepRatio(640, 512, 100, -1, w, h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
}

TEST(Helpers, ScalingPoints)
{
    QVector<QPoint> points{{8191, 8191}, {100, 50}};
    ScalePointList(points, 8192, 8192, 640, 512);
    EXPECT_EQ(points[0], QPoint(639, 511));
    EXPECT_EQ(points[1], QPoint(7, 3));
    ScalePointList(points, 0, 8192, 640, 512);
    EXPECT_EQ(points[0], QPoint(639, 511)) << "a zero size changes nothing";
    QPointF p(320.0, 256.0);
    ScalePoint(p, 640, 512, 1280, 1024);
    EXPECT_EQ(p, QPointF(640.0, 512.0));
    ScalePoint(p, 640, 512, 0, 1024);
    EXPECT_EQ(p, QPointF(640.0, 512.0));
}

TEST(Helpers, RoundingAndPaletteIndices)
{
    EXPECT_FLOAT_EQ(RoundToOneDecimal(2.25f), 2.3f);
    EXPECT_FLOAT_EQ(RoundToOneDecimal(-2.25f), -2.3f);
    EXPECT_FLOAT_EQ(RoundToOneDecimal(36.54f), 36.5f);
    const int expected[][2] = {{0, 0}, {13, 13}, {14, 15}, {17, 18}, {18, 20}, {19, 21}, {20, -1}, {99, -1}};
    for (const auto& e : expected) EXPECT_EQ(MapColorTypeIndex(e[0]), e[1]) << e[0];
}

TEST(Helpers, FilesFoldersAndStamps)
{
    QTemporaryDir dir;
    const QString nested = dir.filePath("a/b/c");
    EXPECT_FALSE(IsDirExist(nested));
    EXPECT_TRUE(MakeDirPath(nested));
    EXPECT_TRUE(MakeDirPath(nested));
    EXPECT_TRUE(IsDirExist(nested));
    EXPECT_FALSE(IsFileExist(nested)) << "a folder is no file";
    const QString picture = nested + "/p.png";
    QImage(640, 512, QImage::Format_RGB32).save(picture);
    EXPECT_TRUE(IsFileExist(picture));
    EXPECT_EQ(GetImageFileSize(picture, 320), 256);
    EXPECT_EQ(GetImageFileSize(nested, 320), 0);
    EXPECT_FALSE(RemoveDir(""));
    EXPECT_FALSE(RemoveDir(dir.filePath("missing")));
    EXPECT_TRUE(RemoveDir(dir.filePath("a")));
    EXPECT_FALSE(IsDirExist(nested));

    EXPECT_TRUE(QRegularExpression("^\\d{8}$").match(GetDateStamp()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d{8}_\\d{6}_\\d{3}$").match(GetTimeStampMs()).hasMatch());
    EXPECT_EQ(GetCurTimeString("yyyy").size(), 4);
}

TEST(Helpers, ComboBoxByData)
{
    QComboBox box;
    SetComboBoxCurrentByData(&box, 1);  // empty: nothing
    box.addItem("a", 500);
    box.addItem("b", 1000);
    box.addItem("c", 1000);
    SetComboBoxCurrentByData(&box, 1000);
    EXPECT_EQ(box.currentIndex(), 1);
    SetComboBoxCurrentByData(&box, 7);
    EXPECT_EQ(box.currentIndex(), 1);
    SetComboBoxCurrentByData(nullptr, 7);
}

}  // namespace
