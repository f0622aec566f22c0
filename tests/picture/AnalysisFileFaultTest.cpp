// The analysis window's long file work against every file-system fault: a
// report (".doc" and PDF) made from the picture shown, with its picture and
// the rendered Tmp.bmp, and the picture saved into its own file. The N-th
// write, flush, close and rename under the data folder fails in turn (N = 1,
// 2, ... until the operation makes fewer), and the disk fills part-way.
// After each run: the operation completed whole, or it said why it stopped
// in words that stay until read; the earlier report of the same name, the
// picture file and Tmp.bmp are whole (Tmp.bmp the earlier rendering or the
// new one); nothing half-made is left, not even under a hidden name; and the
// window goes on answering.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>

#include "WriterRow.h"
#include "AnalysisWindowTestSupport.h"
#include "FakeUiPrompts.h"
#include "IoFaults.h"
#include "ReportTestSupport.h"
#include "core/AppPaths.h"
#include "core/WriteFailure.h"
#include "picture/PdfFileCheck.h"
#include "picture/QTemperRangeAdjust.h"

namespace {

using Kind = FakeUiPrompts::Kind;
using analysistest::fileBytes;
using analysistest::store;

QByteArray bytesOf(const QString& path)
{
    return fileBytes(path.toStdString());
}

// Every file and folder below `root`, hidden ones included, with its bytes'
// length; sorted.
QStringList entriesBelow(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found << path.mid(root.size() + 1);
    }
    found.sort();
    return found;
}

// The faults of one matrix: each kind of call failing at 1, 2, ..., then the
// disk filling after each of the byte counts given.
void forEachFault(const QString& root, const std::function<void()>& prepare, const std::function<void()>& run,
                  const std::function<void(const std::string& fault, bool fired)>& check,
                  std::initializer_list<long long> room)
{
    const auto once = [&] {
        {
            IoFaults::Unwatched setUp;
            prepare();
        }
        run();
    };
    for (IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        IoFaults::watch(root);
        const int runs = IoFaults::forEachFailure(op, once, [&](int n, bool fired) {
            check("call kind " + std::to_string(op) + " failing at " + std::to_string(n), fired);
        });
        EXPECT_GT(runs, 1) << "the operation makes calls of kind " << op;
        EXPECT_LT(runs, 400);
    }
    for (const long long bytes : room) {
        IoFaults::watch(root);
        {
            IoFaults::Unwatched setUp;
            prepare();
        }
        IoFaults::diskFullAfter(bytes);
        run();
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        check("disk full after " + std::to_string(bytes) + " bytes", fired);
    }
}

class AnalysisFileFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home_ = AppPaths::get().appDir();
        reports_ = home_ + "/ExportReport";
        picture_ = home_ + "/pictures/pic.png";
        ASSERT_TRUE(QDir().mkpath(reports_));
        ASSERT_TRUE(QDir().mkpath(home_ + "/pictures"));
        window_ = analysistest::shownWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(analysistest::openInWindow(*window_, analysistest::sixRulePicture(), picture_.toStdString()));
    }
    void TearDown() override
    {
        IoFaults::stop();
        window_.reset();
        store().freePic();
    }

    // A rendering the window shows but has not written yet, as a drag of the
    // range leaves it: the report writes it to Tmp.bmp first.
    void renderUnwritten(float high)
    {
        float low = 0.0f, top = 0.0f;
        window_->rangeSlider()->getValues(&low, &top);
        window_->previewHotImage(low, high);
    }

    // The export dialog over the window, as its report button runs it.
    std::unique_ptr<QReportExportDlg> reportDialog()
    {
        auto dlg = std::make_unique<QReportExportDlg>(window_.get());
        QVector<RuleTemperResult> rows;
        window_->resultTable()->getResults(rows);
        dlg->setResults(rows);
        dlg->setGridInfo(ReportGridInfo{false, 0.0f, 0, 0});
        return dlg;
    }

    // One export; true when the dialog says it succeeded.
    bool exportReport(QReportExportDlg& dlg, int format)
    {
        reporttest::fillForm(dlg, "A1", reports_, format);
        prompts_.answers.enqueue(true);  // the earlier report is replaced
        dlg.nextStepButton()->click();
        reporttest::finishQueuedExport(dlg);
        return dlg.stackedWidget()->currentIndex() == 1 && dlg.resultTextLabel()->isVisibleTo(&dlg) &&
               dlg.resultTextLabel()->text() == QCoreApplication::translate("QReportExportDlg", "Export successful");
    }

    QString home_, reports_, picture_;
    FakeUiPrompts prompts_;
    std::unique_ptr<QHotImageCtrl> window_;
};

WRITER_ROW_FIXTURE(ReportFileRow, AnalysisFileFaultTest);

// A report over an earlier one of the same name: each fault leaves the
// new report whole, or says which part failed and keeps the earlier one.
TEST_P(ReportFileRow, AReportIsWholeOrToldAndTheEarlierOneKept)
{
    const QString tmpBmp = AppPaths::get().tmpBmp();
    for (const int format : {0, 1}) {
        SCOPED_TRACE(format == 0 ? "doc" : "pdf");
        const QString folder = reports_ + (format == 0 ? "/A1.doc" : "/A1.pdf");
        const QString report = folder + (format == 0 ? "/A1.doc" : "/A1.pdf");
        const QString picture = folder + "/Res/IR.bmp";
        // The earlier report, made once and put back before every run, and a
        // rendering still to be written to Tmp.bmp.
        QDir(reports_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder + "/Res"));
        renderUnwritten(34.0f);
        {
            auto first = reportDialog();
            ASSERT_TRUE(exportReport(*first, format));
        }
        const QByteArray earlierReport = bytesOf(report), earlierPicture = bytesOf(picture),
                         earlierTmp = bytesOf(tmpBmp);
        const QStringList earlierEntries = entriesBelow(home_);
        const auto putBack = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        bool exported = false;
        std::unique_ptr<QReportExportDlg> dlg;
        const auto prepare = [&] {
            dlg.reset();
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder + "/Res"));
            ASSERT_TRUE(putBack(report, earlierReport));
            ASSERT_TRUE(putBack(picture, earlierPicture));
            ASSERT_TRUE(putBack(tmpBmp, earlierTmp));
            ASSERT_EQ(entriesBelow(home_), earlierEntries);
            renderUnwritten(30.0f);
            dlg = reportDialog();
            prompts_.clear();
        };
        const auto run = [&] { exported = exportReport(*dlg, format); };
        // Tmp.bmp of the rendering the report writes, when nothing fails.
        prepare();
        run();
        ASSERT_TRUE(exported);
        const QByteArray laterTmp = bytesOf(tmpBmp);
        ASSERT_NE(laterTmp, earlierTmp);
        const auto check = [&](const std::string& fault, bool fired) {
            SCOPED_TRACE(fault);
            if (!fired) {
                EXPECT_TRUE(exported) << "the run without a fault completes";
            }
            // Tmp.bmp: the earlier rendering or the new one, whole.
            const QByteArray tmp = bytesOf(tmpBmp);
            EXPECT_TRUE(tmp == earlierTmp || tmp == laterTmp) << "Tmp.bmp is whole";
            if (exported) {
                const QByteArray written = bytesOf(report);
                EXPECT_TRUE(format == 0 ? written.endsWith("</html>\n") : PdfFileCheck::isWhole(written));
                EXPECT_FALSE(QImage(picture).isNull());
                EXPECT_EQ(entriesBelow(home_), earlierEntries) << "no file beside the report's";
                EXPECT_FALSE(dlg->failureLabel()->isVisibleTo(dlg.get()));
            } else {
                EXPECT_EQ(bytesOf(report), earlierReport) << "the earlier report is kept";
                EXPECT_EQ(bytesOf(picture), earlierPicture) << "with its picture";
                EXPECT_EQ(entriesBelow(home_), earlierEntries) << "nothing half-made left";
                // Told until the dialog is closed: on its result page under
                // "Export failed", or in a message before anything began.
                const bool onResult = dlg->stackedWidget()->currentIndex() == 1;
                if (onResult) {
                    writerrow::expectTold(dlg->resultTextLabel()->text(),
                                          QCoreApplication::translate("QReportExportDlg", "Export failed"));
                    EXPECT_TRUE(dlg->failureLabel()->isVisibleTo(dlg.get()));
                    // Which part failed, and why: the disk's own error. The
                    // printer keeps a failed write's error to itself; a PDF
                    // may say only which part failed.
                    const int error = fault.rfind("disk full", 0) == 0 ? ENOSPC : EIO;
                    const QStringList lines = dlg->failureLabel()->text().split('\n');
                    if (format == 0 || lines.size() > 1) {
                        EXPECT_EQ(lines.size(), 2);
                        EXPECT_EQ(lines.last(), WriteFailure::cause(error));
                    }
                    EXPECT_TRUE(dlg->prevStepButton()->isVisibleTo(dlg.get()));
                } else {
                    writerrow::expectTold(prompts_.count(Kind::Notice), 1, "in a message before anything began");
                }
            }
            // The window answers: the dialog goes back to its form.
            if (dlg->prevStepButton()->isVisibleTo(dlg.get())) dlg->prevStepButton()->click();
            EXPECT_EQ(dlg->stackedWidget()->currentIndex(), 0);
        };
        forEachFault(home_, prepare, run, check, {0, 1000, 200000, 400000});
        dlg.reset();
    }
}

WRITER_ROWS(ReportFileRow, {"AtomicFileWriter__QReportExport__exportReport"},
            {"AtomicFileWriter__QReportExport__writeReport"}, {"AtomicFileWriter__QReportExport__writeReportFile"},
            {"pdf__QReportExport__writeReport"});

// A rendering the disk does not take into Tmp.bmp, as the range slider's
// release settles it: told once, in a message that stays, with the folder
// and the disk's own reason; Tmp.bmp keeps the earlier rendering whole. A
// second settle of the same rendering tries again without a second message,
// and the one after the disk takes files again writes it without a word.
TEST_F(AnalysisFileFaultTest, ARenderingNotWrittenToTmpBmpIsToldOnceWithItsFolderAndCause)
{
    const QString tmpBmp = AppPaths::get().tmpBmp();
    const QString folder = QFileInfo(tmpBmp).absolutePath();
    const struct {
        const char* fault;
        std::function<void()> strike;
        int error;
    } cases[] = {
        {"every write failing", [] { IoFaults::failAt(IoFaults::Write, 1, EIO, true); }, EIO},
        {"every rename failing", [] { IoFaults::failAt(IoFaults::Rename, 1, EIO, true); }, EIO},
        {"a full disk", [] { IoFaults::diskFullAfter(100); }, ENOSPC},
        {"a read-only folder", [&] { IoFaults::readOnly(folder); }, EROFS},
    };
    float high = 30.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        window_->updateHotImage(window_->rangeLow(), high);
        const QByteArray earlier = bytesOf(tmpBmp);
        ASSERT_FALSE(earlier.isEmpty());
        high += 1.0f;
        window_->previewHotImage(window_->rangeLow(), high);
        prompts_.clear();

        IoFaults::watch(folder);
        c.strike();
        window_->settleHotImage();
        window_->settleHotImage();
        // One choice may render several times (a palette chosen on the
        // picture page), each failing alike: told once.
        high += 0.5f;
        window_->previewHotImage(window_->rangeLow(), high);
        window_->settleHotImage();
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        EXPECT_TRUE(fired);
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{analysistest::windowText("The rendered picture could not be written to %1. %2")
                                  .arg(QDir::toNativeSeparators(folder), WriteFailure::cause(c.error))});
        EXPECT_EQ(bytesOf(tmpBmp), earlier) << "the earlier rendering, whole";

        prompts_.clear();
        window_->settleHotImage();
        EXPECT_EQ(prompts_.calls.size(), 0);
        EXPECT_NE(bytesOf(tmpBmp), earlier) << "the rendering shown, written at last";
        EXPECT_EQ(QImage(tmpBmp).convertToFormat(QImage::Format_RGB32),
                  store().renderedImage32().convertToFormat(QImage::Format_RGB32));
    }
}

// A report whose picture or file the disk does not take is not claimed
// written: the dialog says "Export failed", and a message that stays after
// the dialog is closed says which part, the folder it was to go in and the
// disk's own reason; nothing of it is left in the report's folder.
TEST_F(AnalysisFileFaultTest, AReportPartNotWrittenIsToldWithItsFolderAndCause)
{
    const QString folder = reports_ + "/A1.doc";
    const QString res = folder + "/Res";
    const QString pictureNotSaved = QCoreApplication::translate("QReportExportDlg",
                                                                "The report's picture could not be saved in %1.")
                                        .arg(QDir::toNativeSeparators(res));
    const QString reportNotWritten =
        QCoreApplication::translate("QReportExportDlg", "The report could not be written to %1.")
            .arg(QDir::toNativeSeparators(folder));
    // The picture is written first, under Res: what it takes, from a run
    // without a fault, puts the report's own faults after it.
    int pictureWrites = 0;
    long long pictureBytes = 0;
    {
        auto dlg = reportDialog();
        IoFaults::watch(res);
        ASSERT_TRUE(exportReport(*dlg, 0));
        pictureWrites = IoFaults::count(IoFaults::Write);
        pictureBytes = IoFaults::bytesWritten();
        IoFaults::stop();
        prompts_.answers.clear();
        ASSERT_GT(pictureWrites, 0);
    }
    const struct {
        const char* fault;
        QString aim;  // the faults strike files there only; empty: the whole report
        std::function<void()> strike;
        QString where;
        int error;
    } cases[] = {
        {"the picture's write", res, [] { IoFaults::failAt(IoFaults::Write, 1, EIO); }, pictureNotSaved, EIO},
        {"the picture's rename", res, [] { IoFaults::failAt(IoFaults::Rename, 1, EIO); }, pictureNotSaved, EIO},
        {"the picture on a full disk", res, [] { IoFaults::diskFullAfter(0); }, pictureNotSaved, ENOSPC},
        {"the report's write", QString(), [&] { IoFaults::failAt(IoFaults::Write, pictureWrites + 1, EIO); }, reportNotWritten,
         EIO},
        {"the report on a full disk", QString(), [&] { IoFaults::diskFullAfter(pictureBytes); }, reportNotWritten, ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        QDir(reports_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(reports_));
        auto dlg = reportDialog();
        prompts_.clear();
        IoFaults::watch(folder);
        IoFaults::aimAt(c.aim);
        c.strike();
        const bool exported = exportReport(*dlg, 0);
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        prompts_.answers.clear();
        ASSERT_TRUE(fired);
        EXPECT_FALSE(exported);
        EXPECT_EQ(dlg->resultTextLabel()->text(), QCoreApplication::translate("QReportExportDlg", "Export failed"));
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  QStringList{QCoreApplication::translate("QReportExportDlg", "Export failed") + "\n" + c.where + " " +
                              WriteFailure::cause(c.error)});
        if (prompts_.count(Kind::Notice) == 1) {
            EXPECT_EQ(prompts_.last(Kind::Notice).parent, dlg.get());
        }
        EXPECT_EQ(entriesBelow(reports_), QStringList{}) << "no part of the report left";
    }
}

WRITER_ROW_FIXTURE(PictureFileRow, AnalysisFileFaultTest);

// The picture saved into its own file: the save completes whole, or says
// why in a message that stays and leaves the file as it was, with the
// changes still to save.
TEST_P(PictureFileRow, APictureSaveIsWholeOrToldAndTheFileKept)
{
    const QByteArray original = bytesOf(picture_);
    QByteArray earlier;
    const auto prepare = [&] {
        ASSERT_TRUE(QFile::remove(picture_));
        QFile file(picture_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(original), original.size());
        file.close();
        ASSERT_TRUE(window_->loadHotImage(picture_));
        earlier = bytesOf(picture_);
        // A change to save: another palette.
        window_->falseColorComboBox()->setCurrentIndex((window_->falseColorComboBox()->currentIndex() + 1) %
                                                       window_->falseColorComboBox()->count());
        ASSERT_TRUE(window_->hasUnsavedChanges());
        prompts_.clear();
    };

    const auto run = [&] { window_->setMaterialSaveSlots(); };
    const auto check = [&](const std::string& fault, bool fired) {
        SCOPED_TRACE(fault);
        const bool saved = !window_->hasUnsavedChanges();
        if (!fired) {
            EXPECT_TRUE(saved) << "the run without a fault completes";
        }
        if (saved) {
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{analysistest::windowText("Save succeed")});
            const QByteArray now = bytesOf(picture_);
            EXPECT_NE(now, earlier);
            EXPECT_FALSE(QImage::fromData(now, "PNG").isNull()) << "the saved file shows its picture";
        } else {
            EXPECT_EQ(bytesOf(picture_), earlier) << "the picture file is as it was";
            ASSERT_EQ(prompts_.count(Kind::Notice), 1) << "told in a message that stays";
            const int error = fault.rfind("disk full", 0) == 0 ? ENOSPC : EIO;
            writerrow::expectTold(prompts_.texts(Kind::Notice).first(),
                                  analysistest::windowText("Save failed") + "\n" + WriteFailure::cause(error) + "\n" +
                                      analysistest::windowText("The picture file was left as it was."));
        }
        EXPECT_EQ(QDir(home_ + "/pictures").entryList(QDir::Files | QDir::Hidden), QStringList{"pic.png"});
    };
    forEachFault(home_, prepare, run, check, {0, 1, 1000, 100000});
}

WRITER_ROWS(PictureFileRow, {"AtomicFileWriter__ThermalImageData__savePicAsImage"});

}  // namespace
