// The files the picture page and the settings keep, written against every
// file-system fault: the rendered picture (Tmp.bmp), the picture's save into
// its own file and a value saved into Config.ini. For each, the N-th write,
// flush, close and rename fails in turn (N = 1, 2, ... until the operation
// makes fewer such calls), and the disk fills after a part of what it
// writes. After each run: the operation says it completed and the file holds
// the new content whole, or it says it failed and the file is byte for byte
// what it was; no other file is left in the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include "WriterRow.h"
#include "IoFaults.h"
#include "ScratchDir.h"
#include "StoreTestSupport.h"
#include "core/ConfigManager.h"
#include "core/ThermalImageData.h"

using storetest::qpath;

using storetest::contents;
using storetest::put;

namespace {

QStringList filesIn(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

// One file-writing operation of the matrix: a folder of its own under the
// watched one, the file it writes, what is there before each run, and the
// operation itself (true: it says it completed).
struct Operation {
    const char* name;
    QString file;                     // under the folder
    std::function<void()> prepare;    // unwatched: the earlier file, the state to write from
    std::function<bool()> run;        // the operation
    QString spare = QString();        // a scratch file's spare, kept beside it; empty for other files
};

class FileSaveFaultMatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store().freePic();
        folder_ = qpath(dir_.path()) + "/watched";
        ASSERT_TRUE(QDir().mkpath(folder_));
    }
    void TearDown() override
    {
        IoFaults::stop();
        store().freePic();
    }

    // What the operation writes when nothing fails, and the folder's files
    // before and after it.
    void runClean(const Operation& op)
    {
        op.prepare();
        earlier_ = contents(op.file);
        before_ = filesIn(folder_);
        ASSERT_TRUE(op.run()) << op.name << ": completes without a fault";
        written_ = contents(op.file);
        after_ = filesIn(folder_);
        ASSERT_NE(written_, earlier_) << "the operation changes the file";
    }

    // The file whole, new or as it was, and nothing else left. A scratch
    // file's spare stays whatever happens: the content the file had before,
    // or nothing after a failed write.
    void checkRun(const Operation& op, bool completed, const std::string& where)
    {
        const auto withoutSpare = [&op](QStringList files) {
            files.removeAll(QFileInfo(op.spare).fileName());
            return files;
        };
        const QByteArray now = contents(op.file);
        // The callers word their messages after the operation's answer.
        if (now != written_) {
            writerrow::expectErrorReturned(!completed, where + ": a file left as it was is answered as a failure");
        }
        if (completed) {
            EXPECT_EQ(now, written_) << where << ": said it completed, so the file is the new one whole";
            EXPECT_EQ(withoutSpare(filesIn(folder_)), withoutSpare(after_)) << where;
        } else {
            EXPECT_EQ(now, earlier_) << where << ": said it failed, so the file is as it was";
            EXPECT_EQ(withoutSpare(filesIn(folder_)), withoutSpare(before_)) << where << ": nothing half-made left";
            if (!op.spare.isEmpty()) {
                EXPECT_TRUE(contents(op.spare).isEmpty()) << where << ": the spare is left empty";
            }
        }
    }

    void runMatrix(const Operation& op)
    {
        SCOPED_TRACE(op.name);
        runClean(op);
        if (HasFatalFailure()) return;
        bool completed = false;
        const auto run = [&] {
            {
                IoFaults::Unwatched setUp;
                op.prepare();
            }
            completed = op.run();
        };
        for (IoFaults::Op kind : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
            IoFaults::watch(folder_);
            const int runs = IoFaults::forEachFailure(kind, run, [&](int n, bool fired) {
                checkRun(op, completed, "fault " + std::to_string(kind) + " at " + std::to_string(n));
                if (!fired) {
                    EXPECT_TRUE(completed) << "the run without a fault completes";
                }
            });
            EXPECT_LT(runs, 400);
        }
        // A disk that fills part-way: at the first byte, inside the file, at
        // its last byte, and with just room for it.
        for (const qint64 room : {qint64(0), qint64(1), qint64(written_.size() / 2), qint64(written_.size() - 1),
                                  qint64(written_.size())}) {
            IoFaults::watch(folder_);
            {
                IoFaults::Unwatched setUp;
                op.prepare();
            }
            IoFaults::diskFullAfter(room);
            completed = op.run();
            IoFaults::stop();
            checkRun(op, completed, "disk full after " + std::to_string(room) + " bytes");
        }
    }

    fixtures::ScratchDir dir_;
    QString folder_;
    QByteArray earlier_, written_;
    QStringList before_, after_;
};

// The picture's load, as the analysis window makes it; 0 when every step did.
int loadPicture(const QString& path)
{
    ThermalImageData& s = store();
    s.freePic();
    for (const int result : {s.readPicFile(path), s.getPicHeaderInfo(), s.getThermalGraph(), s.getPixelsTemperature(),
                             s.updateHotColdTemper(), s.calcPaletteRange()})
        if (result != 0) return result;
    return 0;
}
WRITER_ROW_FIXTURE(RenderedPictureRow, FileSaveFaultMatrixTest);

TEST_P(RenderedPictureRow, TheRenderedPictureIsWholeOrAsItWas)
{
    const QString picture = qpath(dir_.path()) + "/pic.png";
    ASSERT_TRUE(storetest::rampPicture().writeTo(picture.toStdString()));
    ASSERT_EQ(loadPicture(picture), 0);
    const QString bmp = folder_ + "/Tmp.bmp";
    ThermalImageData& s = store();
    const Operation render{
        "Tmp.bmp", bmp,
        [&] {
            // The earlier rendering in another palette.
            ASSERT_EQ(s.saveImageBmp(bmp, 0, 0, s.getPaletteIndexLow(), s.getPaletteIndexHigh()), 0);
        },
        [&] { return s.saveImageBmp(bmp, 5, 0, s.getPaletteIndexLow(), s.getPaletteIndexHigh()) == 0; },
        folder_ + "/.Tmp.bmp.spare"};

    runMatrix(render);
}

WRITER_ROWS(RenderedPictureRow, {"AtomicFileWriter__ThermalImageData__writeRenderedBmp"},
            {"open__ImageBufferHelpers__WriteBmpFile"});

// The rendering is made again at every render of the window (each step of
// the range slider's): it is never synced, which kept the window waiting on
// the disk, and is still whole or as it was (above).
TEST_F(FileSaveFaultMatrixTest, TheRenderedPictureIsNeverSynced)
{
    const QString picture = qpath(dir_.path()) + "/pic.png";
    ASSERT_TRUE(storetest::rampPicture().writeTo(picture.toStdString()));
    ASSERT_EQ(loadPicture(picture), 0);
    ThermalImageData& s = store();
    IoFaults::watch(folder_);
    ASSERT_EQ(s.saveImageBmp(folder_ + "/Tmp.bmp", 5, 0, s.getPaletteIndexLow(), s.getPaletteIndexHigh()), 0);
    EXPECT_GT(IoFaults::count(IoFaults::Write), 0);
    EXPECT_EQ(IoFaults::count(IoFaults::Flush), 0);
}
WRITER_ROW_FIXTURE(SavedPictureRow, FileSaveFaultMatrixTest);

TEST_P(SavedPictureRow, TheSavedPictureIsWholeOrAsItWas)
{
    const QString picture = folder_ + "/pic.png";
    std::vector<uint8_t> original;
    {
        fixtures::RadioPictureWriter writer = storetest::rampPicture();
        ASSERT_TRUE(writer.writeTo(picture.toStdString()));
        original = fixtures::readBytes(picture.toStdString());
    }

    const QByteArray originalBytes(reinterpret_cast<const char*>(original.data()), int(original.size()));
    ThermalImageData& s = store();
    const Operation save{
        "picture save", picture,
        [&] {
            ASSERT_TRUE(put(picture, originalBytes));
            ASSERT_EQ(loadPicture(picture), 0);
            // Rendered in another palette than the file's, and outside the
            // folder: the picture part of the file changes.
            ASSERT_EQ(s.saveImageBmp(qpath(dir_.path()) + "/Tmp.bmp", 4, 0, s.getPaletteIndexLow(),
                                     s.getPaletteIndexHigh()),
                      0);
        },
        [&] { return s.savePicAsImage() == 0; }};
    runMatrix(save);
}

WRITER_ROWS(SavedPictureRow, {"AtomicFileWriter__ThermalImageData__savePicAsImage"});
WRITER_ROW_FIXTURE(ConfigIniRow, FileSaveFaultMatrixTest);

TEST_P(ConfigIniRow, ConfigIniIsWholeOrAsItWas)
{
    const QString ini = folder_ + "/Config.ini";
    const QByteArray earlier = "[GeneralConfig]\nLanguage=1\nReportPath=/earlier/reports\n";
    // A manager of its own at every run: one that met a refused write goes on
    // offering the refused value, which is told by its result.
    std::unique_ptr<ConfigManager> config;
    const Operation saveValue{
        "Config.ini", ini,
        [&] {
            config.reset();
            ASSERT_TRUE(put(ini, earlier));
            config = std::make_unique<ConfigManager>(ini);
            ASSERT_EQ(config->getValue(ConfigManager::kGroup, "ReportPath").toString(), "/earlier/reports");
        },
        [&] {
            return config->setValueOrKeepStored(ConfigManager::kGroup, "ReportPath", "/later/reports") &&
                   config->getValue(ConfigManager::kGroup, "ReportPath").toString() == "/later/reports";
        }};

    runMatrix(saveValue);
    // The first value of a first start: no Config.ini before.
    const Operation firstValue{
        "Config.ini made", ini,
        [&] {
            config.reset();
            QFile::remove(ini);
            config = std::make_unique<ConfigManager>(ini);
        },
        [&] { return config->setValueOrKeepStored(ConfigManager::kGroup, "ReportPath", "/first/reports"); }};
    runMatrix(firstValue);
    config.reset();
}

// The store has QSettings write a copy in a private temporary folder (store)
// and reads what reached the disk back through copies there (holdsEverything,
// nextStartValue): a copy that cannot be written counts as a store that
// failed.
WRITER_ROWS(ConfigIniRow, {"AtomicFileWriter__ConfigManager__store"}, {"QFile__ConfigManager__store"},
            {"QFile__ConfigManager__holdsEverything"},
            {"QFile__ConfigManager__nextStartValue"});

}  // namespace
