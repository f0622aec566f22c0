// What the report tests share: a stand-in for the analysis window that gives
// a real picture when the dialog asks for it, a picture in the store whose
// texts need escaping, a dialog driven through its fields, the barrier that
// lets a queued export finish, a disk that fills up under one file, and the
// command-line readers of the written reports.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstring>
#include <string>

#include "RadioPictureWriter.h"
#include "ReportSamples.h"
#include "StoreTestSupport.h"
#include "core/AtomicFileWriter.h"
#include "core/ThermalImageData.h"
#include "core/widgets/QSelLineEdit.h"
#include "picture/PictureGrabber.h"
#include "picture/QReportExport.h"
#include "picture/QReportExportDlg.h"

namespace reporttest {

// The analysis window as the dialog sees it: grabbing gives the 384 x 288
// sample picture unless told to fail.
class FakeGrabberWindow : public QWidget, public PictureGrabber {
public:
    bool fail = false;
    int grabs = 0;

    QImage grabPicture() override
    {
        ++grabs;
        return fail ? QImage() : samplePicture();
    }
};

// Whether the file is the sample picture.
inline bool isSamplePicture(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB888) == samplePicture();
}

// The store's 32 x 24 ramp with its rules "P1" and "R1", the second renamed
// kRuleName, emissivity 0.97 and humidity 45, carrying the note given (UTF-8,
// at most 1023 bytes); loaded into the store as the analysis window loads it.
inline bool loadPicture(const std::string& path, const std::string& note = std::string())
{
    fixtures::RadioPictureWriter p = storetest::rampPicture();
    p.picViewInfo().emissivity = 0.97f;
    p.picViewInfo().humidity = 45;
    std::strcpy(p.picViewInfo().rules[1].name, kRuleName);
    std::strncpy(p.picViewInfo().text, note.c_str(), sizeof p.picViewInfo().text - 1);
    // Rules measured with parameters of their own, as a user leaves them.
    for (int i = 0; i < 2; ++i) {
        auto& r = p.picViewInfo().rules[i];
        r.emissivity = 0.95f;
        r.distance = 2.0f;
        r.reflectedTemp = 22.5f;
    }
    ThermalImageData& s = ThermalImageData::getInstance();
    s.freePic();
    if (!p.writeTo(path)) return false;
    // The steps of the window's load that fill what a report reads.
    return s.readPicFile(QString::fromStdString(path)) == 0 && s.getPicHeaderInfo() == 0 &&
           s.getThermalGraph() == 0 && s.getPixelsTemperature() == 0 && s.readPicGlobalRuleConfig() == 0 &&
           s.readPicRuleConfigInfo() == 0;
}

// Fills the first page: name, folder, format (0 doc, 1 pdf), title, author.
inline void fillForm(QReportExportDlg& dlg, const QString& name, const QString& folder, int format,
                     const QString& title = kTitle, const QString& author = kAuthor)
{
    dlg.nameEdit()->setText(name);
    dlg.pathSelector()->setText(folder);
    dlg.formatComboBox()->setCurrentIndex(format);
    dlg.titleEdit()->setText(title);
    dlg.authorEdit()->setText(author);
}

// Returns once the worker has handled everything queued to it so far and its
// answer has reached the dialog.
inline void finishQueuedExport(QReportExportDlg& dlg)
{
    QMetaObject::invokeMethod(dlg.worker(), [] {}, Qt::BlockingQueuedConnection);
    QApplication::processEvents();
}

// A disk that fills up under the file of one name (the report or "IR.bmp"):
// once written it is cut to its first half, as under a printer that did not
// notice; or its rename is refused. Installed with AtomicFileWriter's step
// probe; a default FileFault leaves every file alone.
struct FileFault {
    QString name;
    bool cut = false;
    bool refuseRename = false;
};

inline FileFault& fileFault()
{
    static FileFault fault;
    return fault;
}

inline bool fileFaultProbe(AtomicFileWriter::Step step, const QString& temporaryPath)
{
    const FileFault& f = fileFault();
    if (f.name.isEmpty() || !QFileInfo(temporaryPath).fileName().startsWith("." + f.name + ".")) return true;
    if (step == AtomicFileWriter::kRename) return !f.refuseRename;
    QFile file(temporaryPath);
    return !f.cut || file.resize(file.size() / 2);
}

// Every file and folder below `root`, relative to it, sorted.
inline QStringList entriesBelow(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next().mid(root.size() + 1);
    found.sort();
    return found;
}

// Runs a command-line tool; its standard output, or a failure of the test.
inline QString runTool(const QString& program, const QStringList& args, int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        process.kill();
        process.waitForFinished();
        return QString();
    }
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace reporttest
