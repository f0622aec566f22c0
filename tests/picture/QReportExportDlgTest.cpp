// The report export dialog over a stand-in window: field rules, the empty
// field toast, the report's paths, the overwrite question, the folder picker
// with its byte limit and Config.ini, failures before any request, the failed
// part told and the folders made for it taken back, an earlier report kept
// until the new one is whole, the copy of the picture's data in the request,
// the pages, and closing during an export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QValidator>

#include <memory>
#include <ostream>

#include "FakeUiPrompts.h"
#include "IoFaults.h"
#include "ReportTestSupport.h"
#include "ScratchDir.h"
#include "StoreRow.h"
#include "core/AppHelpers.h"
#include "core/ConfigManager.h"
#include "core/FolderCheck.h"
#include "core/widgets/QSelLineEdit.h"
#include "core/widgets/QTimerMessageboxExWidget.h"

namespace {

// The folder the injected write probe refuses: a folder this user cannot
// write in, whoever runs the tests.
QString gRefused;
bool refuseOne(const QString& folder)
{
    return QDir::cleanPath(folder) != gRefused;
}

using Kind = FakeUiPrompts::Kind;
using reporttest::fillForm;
using reporttest::finishQueuedExport;

class ReportDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(reporttest::loadPicture(dir_.file("pic.png")));
        folder_ = QString::fromStdString(dir_.path()) + "/F";
        ASSERT_TRUE(QDir().mkpath(folder_));
        dlg_ = std::make_unique<QReportExportDlg>(&window_);
        spy_ = std::make_unique<QSignalSpy>(dlg_.get(), &QReportExportDlg::sendReportExportSignals);
    }
    void TearDown() override
    {
        dlg_.reset();
        ThermalImageData::getInstance().freePic();
        FolderCheck::setWriteProbe(nullptr);
        gRefused.clear();
        AtomicFileWriter::setStepProbe(nullptr);
        reporttest::fileFault() = reporttest::FileFault();
    }

    ST_ReportParam lastRequest() const { return spy_->last().at(0).value<ST_ReportParam>(); }
    bool onParamPage() const { return dlg_->stackedWidget()->currentIndex() == 0; }
    // Next step with the form filled and the export finished.
    void exportReport(const QString& name, int format)
    {
        fillForm(*dlg_, name, folder_, format);
        dlg_->nextStepButton()->click();
        finishQueuedExport(*dlg_);
    }

    fixtures::ScratchDir dir_;
    FakeUiPrompts prompts_;
    reporttest::FakeGrabberWindow window_;
    QString folder_;
    std::unique_ptr<QReportExportDlg> dlg_;
    std::unique_ptr<QSignalSpy> spy_;
};

TEST_F(ReportDialogTest, NameRefusesPathCharactersAndFieldsKeepTheirLengths)
{
    const QValidator* v = dlg_->nameEdit()->validator();
    ASSERT_NE(v, nullptr);
    for (const char* c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"}) {
        QString text = QString("ab") + c;
        int pos = 0;
        EXPECT_EQ(v->validate(text, pos), QValidator::Invalid) << c;
    }
    QString ok = QString::fromUtf8("Report 报告-1_(a).x");
    int pos = 0;
    EXPECT_EQ(v->validate(ok, pos), QValidator::Acceptable);

    const struct {
        QLineEdit* edit;
        int max;
    } fields[] = {{dlg_->nameEdit(), 50}, {dlg_->titleEdit(), 50}, {dlg_->authorEdit(), 30}};
    for (const auto& f : fields) {
        f.edit->clear();
        QTest::keyClicks(f.edit, QString(f.max + 1, QChar('w')));
        EXPECT_EQ(f.edit->text().size(), f.max);
    }
    dlg_->nameEdit()->clear();
    QTest::keyClicks(dlg_->nameEdit(), "a/b|c");
    EXPECT_EQ(dlg_->nameEdit()->text(), "abc");
}

// What a field cannot take is not dropped without a word: the refused
// keystroke or paste names the field and says what it takes.
TEST_F(ReportDialogTest, ARefusedKeystrokeOrPasteSaysWhatTheFieldTakes)
{
    const QString name = "A file name takes at most 50 characters and none of \\ / : * ? \" < > |";
    const struct {
        const char* what;
        QLineEdit* edit;
        QString typed;
        bool pasted;
        QString says;
    } cases[] = {
        {"name path character", dlg_->nameEdit(), "a/", false, name},
        {"name pasted path", dlg_->nameEdit(), "x:y", true, name},
        {"name too long", dlg_->nameEdit(), QString(51, QChar('w')), false, name},
        {"title pasted too long", dlg_->titleEdit(), QString(60, QChar('t')), true,
         "ReportTitle takes at most 50 characters"},
        {"author too long", dlg_->authorEdit(), QString(31, QChar('a')), false,
         "Author takes at most 30 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts_.clear();
        c.edit->clear();
        if (c.pasted) {
            QApplication::clipboard()->setText(c.typed);
            QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(c.edit, c.typed);
        }
        ASSERT_GE(prompts_.count(FakeUiPrompts::Kind::Toast), 1);
        EXPECT_EQ(prompts_.last(FakeUiPrompts::Kind::Toast).text, c.says);
        EXPECT_EQ(prompts_.last(FakeUiPrompts::Kind::Toast).type, 1);
    }
}

TEST_F(ReportDialogTest, EmptyFieldShowsTheToastBelowItAndStays)
{
    const struct {
        const char* name;
        const char* title;
        const char* author;
        int field;  // 0 name, 1 title, 2 author
    } cases[] = {{"", "", "", 0}, {"A1", "", "x", 1}, {"A1", "t", "", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        fillForm(*dlg_, c.name, folder_, 1, c.title, c.author);
        dlg_->toast()->hide();
        dlg_->nextStepButton()->click();
        QLineEdit* field = c.field == 0 ? dlg_->nameEdit() : c.field == 1 ? dlg_->titleEdit() : dlg_->authorEdit();
        const QPoint at = dlg_->stackedWidget()->mapToParent(field->pos());
        EXPECT_TRUE(dlg_->toast()->isVisibleTo(dlg_.get()));
        EXPECT_EQ(dlg_->toast()->pos(), QPoint(at.x() + 10, at.y() + field->height() - 10));
        QLabel* text = dlg_->toast()->findChild<QLabel*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "Cannot be empty");
        EXPECT_TRUE(onParamPage());
        EXPECT_EQ(spy_->count(), 0);
    }
    // A blank is text.
    fillForm(*dlg_, " ", folder_, 1, " ", " ");
    dlg_->nextStepButton()->click();
    EXPECT_EQ(spy_->count(), 1);
    finishQueuedExport(*dlg_);
}

TEST_F(ReportDialogTest, EveryReportGetsAFolderNamedLikeItsFile)
{
    const struct {
        int format;
        const char* dir;
    } cases[] = {{1, "/A1.pdf"}, {0, "/A1.doc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        exportReport("A1", c.format);
        ASSERT_EQ(spy_->count(), 1);
        const ST_ReportParam p = lastRequest();
        const QString dir = folder_ + c.dir;
        EXPECT_EQ(p.outPath, dir + c.dir);
        EXPECT_EQ(p.resDir, dir + "/Res");
        EXPECT_TRUE(reporttest::isSamplePicture(dir + "/Res/IR.bmp"));
        EXPECT_TRUE(p.logoPath.isEmpty());
        EXPECT_EQ(p.format, c.format);
        EXPECT_TRUE(QFileInfo(p.outPath).size() > 0);
        EXPECT_EQ(dlg_->resultTextLabel()->text(), "Export successful");
        dlg_->openFolderButton()->click();
        EXPECT_EQ(prompts_.last(Kind::OpenLocalPath).text, dir);
        dlg_->prevStepButton()->click();
        spy_->clear();
    }
}

TEST_F(ReportDialogTest, RequestCarriesCopiesOfThePictureAndTheCoverTexts)
{
    ConfigManager::getInstance().setTemperUnitCache(1);
    exportReport("A1", 1);
    ConfigManager::getInstance().setTemperUnitCache(0);
    ASSERT_EQ(spy_->count(), 1);
    const ST_ReportParam p = lastRequest();
    const QString colon(QChar(0xFF1A));
    EXPECT_EQ(p.title, "ReportTitle" + colon + reporttest::kTitle);
    EXPECT_EQ(p.author, "Author" + colon + reporttest::kAuthor);
    EXPECT_TRUE(p.humidity && p.environmentTemper && p.reflexTemper);
    EXPECT_FALSE(p.textNote);
    EXPECT_TRUE(p.textNoteBuffer.isEmpty());  // the note is read only for its section
    ASSERT_TRUE(p.globalParam.has_value());
    EXPECT_FLOAT_EQ(p.globalParam->emissivity, 0.97f);
    EXPECT_EQ(p.globalParam->humidity, 45);
    ASSERT_TRUE(p.rules.has_value());
    ASSERT_EQ(p.rules->size(), 2);
    EXPECT_STREQ(p.rules->at(1).name, reporttest::kRuleName);
    EXPECT_EQ(p.temperUnit, 1);
    EXPECT_EQ(p.temperSymbol, QString(QChar(0x2109)));
    EXPECT_EQ(p.distanceText, GetDistanceUnitText());
    // The display-data boxes are never shown.
    for (QCheckBox* box : dlg_->findChildren<QCheckBox*>()) EXPECT_FALSE(box->isVisibleTo(dlg_.get()));
}

// Asked only when there is a report to replace: the folders alone, as an
// export cut short leaves them, are used without a question.
TEST_F(ReportDialogTest, AnExistingReportFolderAsksFirst)
{
    exportReport("A1", 0);
    ASSERT_EQ(spy_->count(), 1);
    const QString file = folder_ + "/A1.doc/A1.doc";
    dlg_->prevStepButton()->click();

    // Cancel: nothing changes.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();
    prompts_.answers.enqueue(false);
    dlg_->nextStepButton()->click();
    EXPECT_EQ(prompts_.last(Kind::Question).text, "The file already exist,Replace it");
    EXPECT_TRUE(onParamPage());
    EXPECT_EQ(spy_->count(), 1);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old report");
    kept.close();

    // OK: the new report replaces it, "Res" is reused.
    prompts_.answers.enqueue(true);
    dlg_->nextStepButton()->click();
    finishQueuedExport(*dlg_);
    EXPECT_EQ(prompts_.count(Kind::Question), 2);
    EXPECT_EQ(spy_->count(), 2);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("<html>"));
    written.close();

    // The folders without the report (a first export killed before the
    // report took its name): no question, the export goes ahead.
    dlg_->prevStepButton()->click();
    ASSERT_TRUE(QFile::remove(file) && QFile::remove(folder_ + "/A1.doc/Res/IR.bmp"));
    dlg_->nextStepButton()->click();
    finishQueuedExport(*dlg_);
    EXPECT_EQ(prompts_.count(Kind::Question), 2) << "no report to replace, nothing asked";
    EXPECT_EQ(spy_->count(), 3);
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(ReportDialogTest, FailuresBeforeTheRequestShowExportFailed)
{
    // The picture cannot be grabbed.
    window_.fail = true;
    exportReport("A1", 1);
    EXPECT_EQ(spy_->count(), 0);
    EXPECT_FALSE(onParamPage());
    EXPECT_EQ(dlg_->resultTextLabel()->text(), "Export failed");
    EXPECT_TRUE(dlg_->resultTextLabel()->isVisibleTo(dlg_.get()));
    EXPECT_TRUE(dlg_->prevStepButton()->isVisibleTo(dlg_.get()));
    EXPECT_FALSE(dlg_->progressLabel()->isVisibleTo(dlg_.get()));
    dlg_->prevStepButton()->click();
    window_.fail = false;

    // The resource folder cannot be made: a file stands where "Res" goes.
    ASSERT_TRUE(QDir().mkpath(folder_ + "/B1.pdf"));
    QFile blocker(folder_ + "/B1.pdf/Res");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts_.answers.enqueue(true);
    const int grabs = window_.grabs;
    exportReport("B1", 1);
    EXPECT_EQ(spy_->count(), 0);
    EXPECT_EQ(window_.grabs, grabs);
    EXPECT_EQ(dlg_->resultTextLabel()->text(), "Export failed");
    dlg_->prevStepButton()->click();

}

// A report that was to replace an earlier one and could not be written
// says the earlier one is kept, and it is.
TEST_F(ReportDialogTest, AFailedReplacementSaysTheEarlierReportIsKept)
{
    AtomicFileWriter::setStepProbe(&reporttest::fileFaultProbe);
    ASSERT_TRUE(QDir().mkpath(folder_ + "/A1.pdf/Res"));
    QFile earlier(folder_ + "/A1.pdf/A1.pdf");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write("the earlier report") > 0);
    earlier.close();
    prompts_.answers.enqueue(true);  // replace it
    reporttest::fileFault() = {"A1.pdf", true, false};
    prompts_.clear();
    exportReport("A1", 1);
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_TRUE(prompts_.last(Kind::Notice)
                    .text.endsWith("\nThe earlier report " + folder_ + "/A1.pdf/A1.pdf is kept as it was."))
        << prompts_.last(Kind::Notice).text.toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "the earlier report");
}

// Under "Export failed" the part that failed: the report's folders, the
// picture, the report file. The folders made for the export go again; those
// of an earlier report stay.
TEST_F(ReportDialogTest, TheFailedPartIsToldAndTheFoldersMadeForItGo)
{
    FolderCheck::setWriteProbe(&refuseOne);
    AtomicFileWriter::setStepProbe(&reporttest::fileFaultProbe);
    const struct {
        const char* what;
        bool earlierRes;  // an earlier report's "Res" folder, which takes no files
        bool grabFails;
        reporttest::FileFault fault;
        bool requested;
        const char* told;
        const char* where;  // the message's line, of the report's folder
    } cases[] = {
        {"the Res folder takes no files", true, false, {}, false, "Report folder cannot be written",
         "The report's folder %1 cannot be written."},
        {"nothing shown to grab", false, true, {}, false, "Picture could not be saved in the Res folder",
         "The report's picture could not be saved in %1/Res."},
        {"the picture cut short", false, false, {"IR.bmp", true, false}, true,
         "Picture could not be saved in the Res folder", "The report's picture could not be saved in %1/Res."},
        {"the report cut short", false, false, {"A1.pdf", true, false}, true, "Report file could not be written",
         "The report could not be written to %1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder_));
        if (c.earlierRes) {
            ASSERT_TRUE(QDir().mkpath(folder_ + "/A1.pdf/Res"));
            gRefused = QDir::cleanPath(folder_ + "/A1.pdf/Res");
            prompts_.answers.enqueue(true);
        }
        window_.fail = c.grabFails;
        reporttest::fileFault() = c.fault;
        spy_->clear();
        prompts_.clear();
        exportReport("A1", 1);
        EXPECT_EQ(spy_->count(), c.requested ? 1 : 0);
        // Told in a message too, which stays after the dialog is closed.
        ASSERT_EQ(prompts_.count(Kind::Notice), 1);
        EXPECT_TRUE(prompts_.last(Kind::Notice)
                        .text.startsWith("Export failed\n" + QString(c.where).arg(folder_ + "/A1.pdf") + " "))
            << prompts_.last(Kind::Notice).text.toStdString();
        EXPECT_EQ(dlg_->resultTextLabel()->text(), "Export failed");
        EXPECT_TRUE(dlg_->failureLabel()->isVisibleTo(dlg_.get()));
        EXPECT_EQ(dlg_->failureLabel()->text(), c.told);
        EXPECT_TRUE(dlg_->prevStepButton()->isVisibleTo(dlg_.get()));
        EXPECT_EQ(reporttest::entriesBelow(folder_),
                  c.earlierRes ? QStringList({"A1.pdf", "A1.pdf/Res"}) : QStringList());
        dlg_->prevStepButton()->click();
        gRefused.clear();
        window_.fail = false;
        reporttest::fileFault() = reporttest::FileFault();
    }
    // A success says nothing more.
    prompts_.answers.enqueue(true);
    prompts_.clear();
    exportReport("A1", 1);
    EXPECT_EQ(dlg_->resultTextLabel()->text(), "Export successful");
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_FALSE(dlg_->failureLabel()->isVisibleTo(dlg_.get()));
}

// Replacing a report: the earlier one and its picture stay as they were
// until the new one is whole, and when it fails, after it too.
TEST_F(ReportDialogTest, AnEarlierReportStaysWhenItsReplacementFails)
{
    const QString report = folder_ + "/A1.doc/A1.doc", picture = folder_ + "/A1.doc/Res/IR.bmp";
    exportReport("A1", 0);
    ASSERT_EQ(dlg_->resultTextLabel()->text(), "Export successful");
    dlg_->prevStepButton()->click();
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray earlierReport = bytes(report), earlierPicture = bytes(picture);
    ASSERT_FALSE(earlierReport.isEmpty());
    ASSERT_FALSE(earlierPicture.isEmpty());

    AtomicFileWriter::setStepProbe(&reporttest::fileFaultProbe);
    for (const char* name : {"A1.doc", "IR.bmp"}) {
        SCOPED_TRACE(name);
        reporttest::fileFault() = reporttest::FileFault{name, true, false};
        dlg_->titleEdit()->setText("another title");
        prompts_.answers.enqueue(true);
        dlg_->nextStepButton()->click();
        finishQueuedExport(*dlg_);
        EXPECT_EQ(dlg_->resultTextLabel()->text(), "Export failed");
        EXPECT_EQ(bytes(report), earlierReport);
        EXPECT_EQ(bytes(picture), earlierPicture);
        EXPECT_EQ(reporttest::entriesBelow(folder_), QStringList({"A1.doc", "A1.doc/A1.doc", "A1.doc/Res",
                                                                   "A1.doc/Res/IR.bmp"}));
        dlg_->prevStepButton()->click();
    }
}

// A report folder that takes no files, a path that is a file and a missing
// folder are told before anything is asked or made; the form stays for
// another folder.
TEST_F(ReportDialogTest, FolderThatCannotTakeTheReportIsToldFirst)
{
    FolderCheck::setWriteProbe(&refuseOne);
    const QString base = QString::fromStdString(dir_.path());
    QFile file(base + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString folder;
        bool refused;
        const char* text;
    } cases[] = {
        {folder_, true, "Report folder cannot be written"},
        {base + "/file", false, "Report path is not a folder"},
        {base + "/file/F", false, "Report path does not exist"},
    };
    // An earlier report of the same name: no overwrite question either.
    ASSERT_TRUE(QDir().mkpath(folder_ + "/A1.pdf"));
    QFile earlier(folder_ + "/A1.pdf/A1.pdf");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        gRefused = c.refused ? QDir::cleanPath(c.folder) : QString();
        prompts_.clear();
        fillForm(*dlg_, "A1", c.folder, 1);
        dlg_->nextStepButton()->click();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({c.text}));
        EXPECT_EQ(prompts_.count(Kind::Question), 0);
        EXPECT_TRUE(onParamPage());
        EXPECT_TRUE(dlg_->nextStepButton()->isVisibleTo(dlg_.get()));
        EXPECT_EQ(spy_->count(), 0);
        EXPECT_EQ(window_.grabs, 0);
    }
    EXPECT_EQ(QDir(folder_ + "/A1.pdf").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"A1.pdf"})
        << "nothing made beside the earlier report";
    EXPECT_FALSE(QFileInfo::exists(base + "/file/F"));

    // The same folder once it takes files again.
    gRefused.clear();
    prompts_.answers.enqueue(true);
    exportReport("A1", 1);
    EXPECT_EQ(spy_->count(), 1);
    EXPECT_EQ(dlg_->resultTextLabel()->text(), "Export successful");
}

TEST_F(ReportDialogTest, PrinterFailureIsReported)
{
    // A folder stands where the PDF goes: the printer cannot open it.
    ASSERT_TRUE(QDir().mkpath(folder_ + "/C1.pdf/C1.pdf/x"));
    prompts_.answers.enqueue(true);
    exportReport("C1", 1);
    EXPECT_EQ(spy_->count(), 1);
    EXPECT_EQ(dlg_->resultTextLabel()->text(), "Export failed");
}

TEST_F(ReportDialogTest, WorkerAnswerPicksThePicture)
{
    for (bool ok : {true, false}) {
        dlg_->setReportExportResultSlots(ok);
        EXPECT_EQ(dlg_->resultTextLabel()->text(), ok ? "Export successful" : "Export failed");
        const QPixmap shown = dlg_->resultPictureLabel()->pixmap(Qt::ReturnByValue);
        ASSERT_FALSE(shown.isNull());
        const QImage expected(ok ? ":/Resource/Skin/export_succeed.png" : ":/Resource/Skin/export_fail.png");
        EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32));
        EXPECT_TRUE(dlg_->prevStepButton()->isVisibleTo(dlg_.get()));
    }
    dlg_->prevStepButton()->click();
    EXPECT_TRUE(onParamPage());
    EXPECT_TRUE(dlg_->nextStepButton()->isVisibleTo(dlg_.get()));
    EXPECT_FALSE(dlg_->openFolderButton()->isVisibleTo(dlg_.get()));
}

TEST_F(ReportDialogTest, FolderPickerCountsBytesAndStoresTheFolder)
{
    const QString base = QString::fromStdString(dir_.path());
    const QString start = dlg_->pathSelector()->text();
    EXPECT_EQ(start, GetReportPath());
    const struct {
        QString path;
        bool accepted;
    } cases[] = {
        {"/" + QString(99, 'a'), true},
        {"/" + QString(100, 'a'), false},
        {"/" + QString::fromUtf8("测").repeated(33), true},   // 1 + 99 bytes
        {"/" + QString::fromUtf8("测").repeated(33) + "b", false},
        {base + "/Chosen", true},
    };
    QString shown = start;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        prompts_.clear();
        prompts_.picks.enqueue(c.path);
        dlg_->pathSelector()->sendSelBtnClickedSignals();
        EXPECT_EQ(prompts_.last(Kind::PickExistingDirectory).text, shown);
        if (c.accepted) shown = c.path;
        EXPECT_EQ(dlg_->pathSelector()->text(), shown);
        EXPECT_EQ(ConfigManager::getInstance().getValue(ConfigManager::kGroup, "ReportPath").toString(), shown);
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  c.accepted ? QStringList() : QStringList{"The file path is too long"});
    }
    // Cancelled: nothing changes.
    dlg_->pathSelector()->sendSelBtnClickedSignals();
    EXPECT_EQ(dlg_->pathSelector()->text(), shown);
    // The next dialog starts there.
    QReportExportDlg next(&window_);
    EXPECT_EQ(next.pathSelector()->text(), base + "/Chosen");
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, "ReportPath", QString());
}

// A folder Config.ini refuses to keep (a full disk) serves this report, and
// the next dialog starts where the file says; the user is told so until read.
struct ReportFolderNotStoredRow {
    const char* site;
};

std::ostream& operator<<(std::ostream& os, const ReportFolderNotStoredRow& r)
{
    return os << r.site;
}

class ReportFolderNotStored : public ReportDialogTest,
                              public ::testing::WithParamInterface<ReportFolderNotStoredRow> {};

TEST_P(ReportFolderNotStored, IsToldAndNotKept)
{
    const QString base = QString::fromStdString(dir_.path());
    const QString stored = dlg_->pathSelector()->text();
    IoFaults::watch(QFileInfo(ConfigManager::getInstance().filePath()).absolutePath());
    IoFaults::diskFullAfter(0);
    prompts_.picks.enqueue(base + "/Refused");
    dlg_->pathSelector()->sendSelBtnClickedSignals();
    IoFaults::stop();
    EXPECT_EQ(dlg_->pathSelector()->text(), base + "/Refused") << "this report goes there";
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Save failed\nThe report folder could not be stored in Config.ini. The disk is full. The next "
                          "report starts in " +
                          stored + " again."});
    QReportExportDlg next(&window_);
    EXPECT_EQ(next.pathSelector()->text(), stored);
}

INSTANTIATE_TEST_SUITE_P(StoreRows, ReportFolderNotStored,
                         ::testing::Values(ReportFolderNotStoredRow{"ReportPath__QReportExportDlg"}),
                         storerow::name<ReportFolderNotStoredRow>);

TEST_F(ReportDialogTest, ClosingDuringAnExportWaitsForIt)
{
    fillForm(*dlg_, "A1", folder_, 1);
    dlg_->nextStepButton()->click();
    ASSERT_EQ(spy_->count(), 1);
    dlg_->openFolderButton()->click();  // opens at once
    EXPECT_EQ(prompts_.last(Kind::OpenLocalPath).text, folder_ + "/A1.pdf");
    spy_.reset();
    dlg_.reset();
    EXPECT_GT(QFileInfo(folder_ + "/A1.pdf/A1.pdf").size(), 0);
}

TEST_F(ReportDialogTest, CloseButtonEndsTheDialog)
{
    dlg_->show();
    QPushButton* close = dlg_->findChild<QPushButton*>("CloseBtn");
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(dlg_->isVisible());
}

}  // namespace
