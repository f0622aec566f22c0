// The campaign's invariants, each on a step crafted to break it and on one
// that keeps it: an invariant that passes a bad step checks nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QTemporaryDir>

#include "CampaignOracle.h"
#include "CampaignStreams.h"
#include "ControlWalker.h"
#include "CoverageTable.h"
#include "FileInspector.h"

namespace {

using Message = CampaignPrompts::Message;

CampaignStep refusedStep(const QVector<Message>& messages)
{
    CampaignStep s;
    s.number = 7;
    s.fault = "failnext SetImageFlipMode 13";
    s.faultReached = true;
    s.reachedWhere = "SetImageFlipMode";
    s.failedCodes = {13, 4};
    s.messages = messages;
    return s;
}

struct ToldCase {
    const char* name;
    QVector<Message> messages;
    const char* finding;          // the start of the finding; empty: none
    const char* fault = nullptr;  // another than the refused flip Set
};

TEST(CampaignOracle, AFaultThatReachedAnActionIsToldInExactlyOneMessageThatStays)
{
    const Message refusal{CampaignPrompts::Notice, "Set flip failed,Error Code:13 (the camera is not open)"};
    const Message success{CampaignPrompts::Toast, "Operate succeed", 0};
    const Message info{CampaignPrompts::Toast, "Saved", 3};
    // A read's reason said where its value stands unavailable; a table row
    // and an overlay block showing the same value say it twice.
    const Message inPlace{CampaignPrompts::InPlace, "The flip could not be read,Error Code:13 (the camera is asleep)"};
    const Message otherInPlace{CampaignPrompts::InPlace, "The palette could not be read,Error Code:13 (asleep)"};
    const char* const kRead = "failnext GetImageFlipMode 13";
    const ToldCase cases[] = {
        {"one notice", {refusal}, ""},
        {"one notice beside an information toast", {refusal, info}, ""},
        {"nothing", {}, "untold"},
        {"a success toast only", {success}, "told as success"},
        {"twice", {refusal, refusal}, "told 2 times"},
        {"beside news of what was done", {{CampaignPrompts::Notice, "Factory defaults restored"}, refusal}, ""},
        {"beside another call's failure with its own code",
         {{CampaignPrompts::Notice, "Connect failed,Error Code:4 (not found)"}, refusal},
         ""},
        {"twice, once without a code", {{CampaignPrompts::Notice, "Set flip failed"}, refusal}, "told 2 times"},
        {"a read in place", {inPlace}, "", kRead},
        {"a read in place at two places", {inPlace, inPlace}, "", kRead},
        {"a read in place and in a notice", {inPlace, refusal}, "told 2 times", kRead},
        // Reads one state of the camera refused together say one thing.
        {"two reads in place", {inPlace, otherInPlace}, "", kRead},
        // A refused command is told in a message: the reasons the reads
        // show in place beside it are theirs, and tell nothing of it.
        {"a command in place only", {inPlace}, "untold"},
        {"a command's notice beside reasons in place", {refusal, inPlace, otherInPlace}, ""},
        // So is a file not written.
        {"a file's notice beside reasons in place",
         {{CampaignPrompts::Notice, "Save failed / The language could not be saved: the disk is full."}, inPlace},
         "",
         "disk call #1 on Config.ini fails ENOSPC, standing until it is made"},
    };
    for (const ToldCase& c : cases) {
        CampaignStep step = refusedStep(c.messages);
        if (c.fault) step.fault = c.fault;
        const QStringList found = CampaignOracle::toldOnce(step);
        if (*c.finding == '\0') {
            EXPECT_TRUE(found.isEmpty()) << c.name << ": " << found.join("; ").toStdString();
        } else {
            ASSERT_EQ(found.size(), 1) << c.name;
            EXPECT_TRUE(found[0].startsWith(c.finding)) << c.name << ": " << found[0].toStdString();
        }
    }
    CampaignStep unreached = refusedStep({});
    unreached.faultReached = false;
    EXPECT_TRUE(CampaignOracle::toldOnce(unreached).isEmpty());
    // A fault on a save's lock file that the save came through.
    CampaignStep lock = refusedStep({});
    lock.fault = "disk close #4 in . fails ENOSPC";
    lock.reachedWhere = "/h/.Config.ini.~calidra-new.IqkmNC/Config.ini.lock";
    EXPECT_TRUE(CampaignOracle::toldOnce(lock).isEmpty());
    // Nor one on the settings' scratch copy, which the store reads back.
    lock.reachedWhere = "/h/.Config.ini.~calidra-new.fHIjkx/Config.ini";
    EXPECT_TRUE(CampaignOracle::toldOnce(lock).isEmpty());
    lock.reachedWhere = "/h/.Config.ini.~calidra-new.fHIjkx";
    EXPECT_EQ(CampaignOracle::toldOnce(lock).size(), 1) << "the door's own copy of the file";
    lock.reachedWhere = "/h/Config.ini";
    EXPECT_EQ(CampaignOracle::toldOnce(lock).size(), 1) << "the file itself is the user's";
    // A refusal injected without its own code is told with the injection's;
    // an earlier failure's notice with its own code in the same step is not
    // a second telling of it.
    CampaignStep uncoded = refusedStep({{CampaignPrompts::Notice, "Failed to connect the camera,Error code:4 (none)"},
                                        {CampaignPrompts::Notice, "The camera list could not be read,Error code:14 (x)"}});
    uncoded.fault = "failnext GetDevInfoList 0";
    uncoded.reachedWhere = "GetDevInfoList";
    uncoded.failedCodes = {4, 14};
    EXPECT_TRUE(CampaignOracle::toldOnce(uncoded).isEmpty());
}

TEST(CampaignOracle, AFailureCitingACodeNoCallFailedWithIsFound)
{
    CampaignStep s = refusedStep({{CampaignPrompts::Notice, "设置失败,错误码:7 (设备忙)"}});
    EXPECT_EQ(CampaignOracle::citedCode(s.messages[0].text), 7);
    EXPECT_EQ(CampaignOracle::noFailureWithoutFault(s).size(), 1);
    s.failedCodes << 7;
    EXPECT_TRUE(CampaignOracle::noFailureWithoutFault(s).isEmpty());
    // A reason said in place cites its code as a notice does.
    s.messages = {{CampaignPrompts::InPlace, "The flip could not be read,Error Code:9 (the camera is asleep)"}};
    EXPECT_EQ(CampaignOracle::noFailureWithoutFault(s).size(), 1);
    s.failedCodes << 9;
    EXPECT_TRUE(CampaignOracle::noFailureWithoutFault(s).isEmpty());
    EXPECT_EQ(CampaignOracle::citedCode("Recording Finished"), -1);
}

TEST(CampaignOracle, AWaitDialogOverACameraThatIsGoneIsFound)
{
    CampaignStep s;
    s.waitOpenMs = 30000;
    s.waitWithoutCameraMs = CampaignOracle::kWaitWithoutCameraMs - 1;
    EXPECT_TRUE(CampaignOracle::noWaitWithoutOperation(s).isEmpty());
    s.waitWithoutCameraMs = CampaignOracle::kWaitWithoutCameraMs + 1;
    EXPECT_EQ(CampaignOracle::noWaitWithoutOperation(s).size(), 1);
    s.waitWithoutCameraMs = 0;
    s.waitOpenMs = CampaignOracle::kWaitMs + 1;
    EXPECT_EQ(CampaignOracle::noWaitWithoutOperation(s).size(), 1);
}

TEST(CampaignOracle, BrokenLeftAndChangedFilesAreEachFound)
{
    CampaignStep s;
    EXPECT_TRUE(CampaignOracle::filesWhole(s).isEmpty());
    s.brokenFiles << "a.pdf is not a whole PDF";
    s.leftovers << ".a.doc.~calidra-pair";
    s.userFilesChanged << "Config.ini.backup is gone";
    EXPECT_EQ(CampaignOracle::filesWhole(s).size(), 3);
}

TEST(CampaignOracle, AFileFaultIsTheUsersUnlessItCanLoseNothingOfTheirs)
{
    const struct {
        const char* writer;
        bool nothingWritten;
        bool toTell;
    } cases[] = {
        {"Config.ini", false, true},
        {".Config.ini.~calidra-new.*/Config.ini", false, true},
        {"UserData/<serial>/Snapshot/#/.#_#_#.png.~calidra-new.*", false, true},
        {"Config.ini", true, false},  // a close with nothing written
        {".Config.ini.whole", false, false},
        {"..Config.ini.whole.~calidra-new.*", false, false},
        {".calidra-users/.#.new", false, false},
        {".calidra-users/#", false, false},
        {"UserData/.whole/IR.png", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CampaignOracle::fileFaultToTell(c.writer, c.nothingWritten), c.toTell) << c.writer;
}

TEST(CampaignOracle, ARecordingToldFinishedHoldsItsFramesAndItsEndCountsThem)
{
    RecordingEnd whole;
    whole.stoppedByClick = true;
    whole.spanMs = 4000;
    whole.fps = 25;
    whole.toldFinished = true;
    whole.framesInFiles = 98;
    whole.files = 1;
    EXPECT_TRUE(CampaignOracle::recordingAgrees(whole).isEmpty());

    RecordingEnd tail = whole;  // a 0.8 s stall before the stop
    tail.framesInFiles = 80;
    ASSERT_EQ(CampaignOracle::recordingAgrees(tail).size(), 1);
    EXPECT_TRUE(CampaignOracle::recordingAgrees(tail)[0].startsWith("recording told finished over missing frames"));
    tail.stoppedByClick = false;  // an unplug ended it: told otherwise
    EXPECT_TRUE(CampaignOracle::recordingAgrees(tail).isEmpty());

    RecordingEnd told;
    told.toldText = "录像已停止：相机已断开连接。\n已保留：0.6 秒视频，文件为 /x.mp4；帧数：14。";
    told.framesInFiles = 14;
    EXPECT_EQ(CampaignOracle::toldFrames(told.toldText), 14);
    EXPECT_TRUE(CampaignOracle::recordingAgrees(told).isEmpty());
    told.framesInFiles = 1;
    EXPECT_EQ(CampaignOracle::recordingAgrees(told).size(), 1);
    EXPECT_EQ(CampaignOracle::toldFrames("The video holds 0.5 s of the 4.1 s recorded; frames in it: 8."), 8);
}

TEST(CampaignOracle, AValueSentAgainRoundedIsFoundUnlessItWasTyped)
{
    const auto before = CampaignOracle::numbersOf("param={humidity=60 ambient=25.050 emissivity=0.975 distance=1.000}");
    ASSERT_EQ(before.value("emissivity"), 0.975);
    const auto after = CampaignOracle::numbersOf("param={humidity=60 ambient=25.050 emissivity=0.980 distance=2.000}");
    const QStringList found = CampaignOracle::noValueRounded("SetCommonTemperParam", before, after, "2");
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].contains("emissivity was 0.975, sent 0.980")) << found[0].toStdString();
    EXPECT_TRUE(CampaignOracle::noValueRounded("SetCommonTemperParam", before, after, "0.98").isEmpty());
    const auto ambient = CampaignOracle::numbersOf("param={ambient=25.000 emissivity=0.975}");
    EXPECT_EQ(CampaignOracle::noValueRounded("SetCommonTemperParam", before, ambient, "").size(), 1);
    // A value the user typed, and a change that is no rounding.
    const auto typed = CampaignOracle::numbersOf("param={emissivity=0.980}");
    EXPECT_TRUE(CampaignOracle::noValueRounded("SetCommonTemperParam", before, typed, "0.98").isEmpty());
    const auto moved = CampaignOracle::numbersOf("param={emissivity=0.950 distance=1.000}");
    EXPECT_TRUE(CampaignOracle::noValueRounded("SetCommonTemperParam", before, moved, "").isEmpty());
}

// The readers tell a whole file from a cut one of each kind.
TEST(FileInspector, TellsWholeFilesFromCutOnes)
{
    QTemporaryDir dir;
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    EXPECT_FALSE(FileInspector::whyBroken(put("r.doc", "<html><body>x</body></html>\n")).size());
    EXPECT_TRUE(FileInspector::whyBroken(put("c.doc", "<html><body>x</bo")).size());
    EXPECT_TRUE(FileInspector::whyBroken(put("c.pdf", "%PDF-1.4\n1 0 obj")).size());
    EXPECT_TRUE(FileInspector::whyBroken(put("c.xlsx", "PK\x03\x04xl/workbook.xml")).size());
    EXPECT_TRUE(FileInspector::whyBroken(put("c.png", "\x89PNG\r\n\x1a\n")).size());
    EXPECT_TRUE(FileInspector::whyBroken(put("c.mp4", QByteArray(100, 'x'))).size());
    EXPECT_FALSE(FileInspector::whyBroken(put("notes.txt", "anything")).size());

    FileInspector inspector(dir.path());
    inspector.placeUserFiles();
    EXPECT_TRUE(inspector.userFilesChanged().isEmpty());
    QFile::remove(dir.path() + "/Config.ini.backup");
    EXPECT_EQ(inspector.userFilesChanged().size(), 1);
    put(".x.png.~calidra-new.Ab12Cd", "");
    EXPECT_EQ(inspector.leftovers().size(), 1);
}

// A snapshot is a whole PNG with its temperatures behind it, ending in the
// PNG's length and the file mark; one cut back to its PNG, or cut inside
// its temperatures, is no snapshot.
TEST(FileInspector, TellsAWholeSnapshotFromOneWithoutItsTemperatures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Snapshot"));
    QImage image(4, 4, QImage::Format_RGB888);
    image.fill(Qt::gray);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&buffer, "png"));
    QByteArray trailer(6, '\0');
    qToLittleEndian<quint32>(quint32(png.size()), reinterpret_cast<uchar*>(trailer.data()));
    qToLittleEndian<quint16>(quint16(0xBC26), reinterpret_cast<uchar*>(trailer.data()) + 4);
    const QByteArray whole = png + QByteArray(64, 't') + trailer;
    const struct {
        const char* name;
        QByteArray bytes;
        bool broken;
    } cases[] = {
        {"Snapshot/whole.png", whole, false},
        {"Snapshot/bare.png", png, true},
        {"Snapshot/cut.png", whole.left(whole.size() - 3), true},
        {"Snapshot/inside.png", png + QByteArray(40, 't'), true},
        {"plain.png", png, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(dir.path() + "/" + c.name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(!FileInspector::whyBroken(f.fileName()).isEmpty(), c.broken) << FileInspector::whyBroken(f.fileName()).toStdString();
    }
}

TEST(CoverageTable, WrittenPathsFoldIntoOneWriterEach)
{
    const QString root = "/h";
    EXPECT_EQ(CoverageTable::writerKey(root, "/h/UserData/SIM00000001/Snapshot/20261214/IR_20261214_101010.png"),
              "UserData/<serial>/Snapshot/#/IR_#_#.png");
    EXPECT_EQ(CoverageTable::writerKey(root, "/h/ExportReport/A1.pdf/.A1.pdf.~calidra-new.Xa91Qz"),
              "ExportReport/A#.pdf/.A#.pdf.~calidra-new.*");
    EXPECT_EQ(CoverageTable::writerKey(root, "/h/Config.ini.MPtHXy"), "Config.ini.<qt copy>");
    EXPECT_EQ(CoverageTable::writerKey(root, "/h/.Config.ini.~calidra-new.CscnbT/check.ini"),
              ".Config.ini.~calidra-new.*/check.ini");
    // As the system names a file let go while open: a fault struck there is
    // counted on the writer that was seen opening it.
    EXPECT_EQ(CoverageTable::writerKey(root, "/h/UserData/#1835012 (deleted)"), "UserData/(nameless)");
    EXPECT_EQ(CoverageTable::writerKey(root, "/h/logs/thermal.log (deleted)"), "logs/thermal.log");
}

// The way to a control out of view: the controls that showed it, and those
// that showed them, each one use further.
TEST(CoverageTable, TheWayToACallLeadsThroughTheControlsThatShowedItsControl)
{
    CoverageTable t;
    t.sawCall("GetBrightness", "Main/Image/Brightness");
    t.sawWriter("Snapshot/#.png", "/h/Snapshot", "Main/Live/Snap");
    t.showed("Main/Nav#2", {"Main/Image/Brightness", "Main/Image/Contrast"});
    t.showed("Main/Title/Menu", {"Main/Nav#2"});
    t.showed("Main/Image/Contrast", {"Dialog/Ok"});
    const QMap<QString, int> ways = t.waysTo("GetBrightness", QString(), 4);
    EXPECT_EQ(ways.value("Main/Image/Brightness", -1), 0);
    EXPECT_EQ(ways.value("Main/Nav#2", -1), 1);
    EXPECT_EQ(ways.value("Main/Title/Menu", -1), 2);
    EXPECT_FALSE(ways.contains("Main/Image/Contrast"));
    EXPECT_EQ(t.waysTo("GetBrightness", QString(), 1).size(), 2);
    EXPECT_EQ(t.waysTo(QString(), "Snapshot/#.png", 4).keys(), QStringList{"Main/Live/Snap"});
}

// A control is named by its object path, and siblings that share a name
// (two radio buttons styled alike) are told apart, so each is counted and
// tried as itself.
TEST(ControlWalker, EachControlHasANameOfItsOwn)
{
    QDialog dialog;
    dialog.setObjectName("Login");
    auto* usb = new QRadioButton("USB", &dialog);
    auto* serial = new QRadioButton("Serial", &dialog);
    usb->setObjectName("RadioBtnStyle1");
    serial->setObjectName("RadioBtnStyle1");
    auto* plain = new QPushButton("OK", &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(usb);
    layout->addWidget(serial);
    layout->addWidget(plain);
    dialog.show();
    QStringList names;
    for (const ControlWalker::Control& c : ControlWalker::controlsOf(&dialog)) names << c.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{"Login/QPushButton#0", "Login/RadioBtnStyle1", "Login/RadioBtnStyle1#1"}));
}

// One seed, one run: the streams repeat, and a new stream does not move
// the others.
TEST(CampaignStreams, ASeedNamesItsDrawsAndTheStreamsStandApart)
{
    CampaignStreams a(42), b(42), c(43);
    for (int i = 0; i < 20; ++i) {
        const int x = a.below(CampaignStreams::Actions, 1000);
        EXPECT_EQ(x, b.below(CampaignStreams::Actions, 1000));
        a.below(CampaignStreams::Faults, 10);  // drawn on one only
    }
    EXPECT_EQ(a.below(CampaignStreams::Actions, 1 << 30), b.below(CampaignStreams::Actions, 1 << 30));
    EXPECT_NE(a.below(CampaignStreams::Texts, 1 << 30), c.below(CampaignStreams::Texts, 1 << 30));
}

// A palette shown that the camera does not hold is found; one not known
// on either side (a read that failed and was told) is not compared.
TEST(CampaignOracle, AControlShowsWhatTheCameraHolds)
{
    CampaignStep s;
    s.mirrors.insert("the palette", {3, 3});
    EXPECT_TRUE(CampaignOracle::check(s).isEmpty());
    s.mirrors.insert("the colour bar", {-1, 4});
    EXPECT_TRUE(CampaignOracle::check(s).isEmpty());
    s.mirrors.insert("the palette", {0, 3});
    const QStringList found = CampaignOracle::check(s);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0], "control differs from what is held: the palette shows 0, 3 is held");
}

// A temperature shown in any unit is compared in °C; one off the scene by
// more than the camera's accuracy is found.
TEST(CampaignOracle, ATemperatureShownIsTheScenes)
{
    const struct {
        const char* value;
        const char* unit;
        bool shown;
        double celsius;
    } labels[] = {{"65.0", "℃", true, 65.0}, {"149.0", "℉", true, 65.0}, {"338.2", "K", true, 65.05},
                  {"N/A", "", false, 0}, {"65.0", "", false, 0}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.value);
        double celsius = 0;
        EXPECT_EQ(CampaignOracle::shownCelsius(QString::fromUtf8(l.value), QString::fromUtf8(l.unit), &celsius), l.shown);
        if (l.shown) {
            EXPECT_NEAR(celsius, l.celsius, 1e-6);
        }
    }
    CampaignStep s;
    s.temperatures.insert("the hottest (scale)", {65.05, 65.0});
    EXPECT_TRUE(CampaignOracle::check(s).isEmpty());
    s.temperatures.insert("the coldest (scale)", {5.4, 5.0});
    const QStringList found = CampaignOracle::check(s);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0], QString::fromUtf8("temperature differs from the scene: the coldest (scale) shows 5.40 °C, the "
                                          "scene holds 5.00 °C"));
}

}  // namespace
