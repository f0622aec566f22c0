// The main window's module switch, the navigation bar (switching, the
// Advanced refusals, Ctrl+U with the password, the calibration entry on
// connect and disconnect) and the title bar (language switch, maximise,
// dragging).
#include <cerrno>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "StoreRow.h"
#include "simcam.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QNUCDlg.h"
#include "advanced/QOtherSettings.h"
#include "core/CameraRefusal.h"
#include "core/ConfigManager.h"
#include "core/WriteFailure.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/widgets/QCustomLineEdit.h"
#include "shell/MainWindow.h"
#include "shell/QCtrlModuleWidget.h"
#include "shell/QTitleWidget.h"
#include "core/widgets/QIconTextCtrlBtn.h"
#include "core/widgets/QTimerMessageboxWidget.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "picture/QHotImageCtrl.h"
#include "picture/QHotImageModule.h"
#include "settings/QSettingCtrl.h"
#include "settings/QSettingModule.h"
#include "settings/QUpdate.h"

namespace {

using Kind = FakeUiPrompts::Kind;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

bool openCamera()
{
    USBSDK_DeviceInfo list[64];
    std::memset(list, 0, sizeof list);
    return sdk().GetDevInfoList(list, 64) >= 1 && sdk().Open(&list[0]) && sdk().Connect();
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        ConfigManager::getInstance().setLanguage(0);
        window_ = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        window_.reset();
        sdk().Close();
        sdk().SetSleepMode(4);
    }
    QCtrlModuleWidget* nav() const { return window_->ctrlModule(); }
    void click(int module) { QTest::mouseClick(nav()->entry(module), Qt::LeftButton); }
    // Which page the main area shows: live, picture analysis, advanced.
    std::string shown() const
    {
        std::string s;
        if (!window_->videoPreview()->isHidden()) s += "live";
        if (!window_->hotImageModule()->isHidden()) s += "picture";
        if (!window_->advancedSetting()->isHidden()) s += "advanced";
        return s;
    }
    void unlockAdvanced()
    {
        prompts_.answers.enqueue(true);
        QTest::keyClick(window_.get(), Qt::Key_U, Qt::ControlModifier);
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<MainWindow> window_;
};

TEST(MainWindowSize, FollowsThePrimaryScreen)
{
    struct Row {
        QSize screen, window;
    };
    const Row rows[] = {{{1366, 768}, {1080, 720}},
                        {{1920, 1080}, {1080, 720}},
                        {{1024, 600}, {1024, 600}},
                        {{1024, 768}, {1024, 720}},
                        {{1080, 500}, {1080, 720}}};
    for (const Row& r : rows) EXPECT_EQ(MainWindow::windowSizeFor(r.screen), r.window) << r.screen.width();
}

// The bar on its own: an entry asks for its module by signal, the current
// one asks for nothing.
TEST(NavigationBar, EntriesAskForTheirModule)
{
    QCtrlModuleWidget bar;
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy asked(&bar, &QCtrlModuleWidget::sendModuleShowSignal);
    for (int m : {1, 4, 4, 0, 6}) QTest::mouseClick(bar.entry(m), Qt::LeftButton);
    QList<int> modules;
    for (const QList<QVariant>& call : asked) modules << call.at(0).toInt();
    EXPECT_EQ(modules, (QList<int>{1, 4, 0, 6}));
    EXPECT_EQ(bar.currentModule(), 6);
}

// Whether the camera records is the owner's answer; without one the advanced
// page is never refused for recording.
TEST(NavigationBar, TheRecordingQueryRefusesTheAdvancedPage)
{
    struct Row {
        bool query, recording, refused;
    };
    const Row rows[] = {{false, false, false}, {true, true, true}, {true, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.query << r.recording);
        FakeUiPrompts prompts;
        QCtrlModuleWidget bar;
        if (r.query) bar.setRecordingQuery([&r] { return r.recording; });
        QSignalSpy asked(&bar, &QCtrlModuleWidget::sendModuleShowSignal);
        bar.setAdvancedSettingsModuleShowSlots();
        const QString recording = QCoreApplication::translate("QCtrlModuleWidget", "Device is recording.");
        EXPECT_EQ(prompts.texts(Kind::Notice), r.refused ? QStringList{recording} : QStringList{});
        ASSERT_EQ(asked.count(), r.refused ? 0 : 1);
        if (!r.refused) {
            EXPECT_EQ(asked.at(0).at(0).toInt(), 5);
        }
    }
}

TEST_F(ShellTest, StartsOnTheLivePageWithTheFixedEntries)
{
    EXPECT_EQ(nav()->currentModule(), 0);
    EXPECT_EQ(shown(), "live");
    EXPECT_FALSE(nav()->entry(0)->isEnabled()) << "the selected entry";
    for (int m : {1, 2, 3, 4, 6}) {
        EXPECT_TRUE(nav()->entry(m)->isEnabled()) << m;
        EXPECT_FALSE(nav()->entry(m)->isHidden()) << m;
    }
    EXPECT_TRUE(nav()->entry(5)->isHidden());
    EXPECT_TRUE(nav()->entry(7)->isHidden());
    EXPECT_EQ(window_->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    EXPECT_EQ(nav()->width(), 74);
    EXPECT_EQ(window_->titleWidget()->height(), 34);
}

// Census of the numeric fields: each one the window holds names itself in
// its refusals (its caption, or the page's own wording of the range), in
// either language, so a message over a form says which field it refuses.
TEST_F(ShellTest, EveryNumericFieldNamesItselfInItsRefusals)
{
    auto path = [](const QObject* o) {
        QStringList parts;
        for (; o; o = o->parent())
            parts.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                    : o->objectName());
        return parts.join('/');
    };
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        if (language == 1) QTest::mouseClick(window_->titleWidget()->languageButton(), Qt::LeftButton);
        const QList<QCustomLineEdit*> fields = window_->findChildren<QCustomLineEdit*>();
        QStringList nameless;
        for (const QCustomLineEdit* field : fields)
            if (!field->refusalNamesField()) nameless << path(field);
        EXPECT_TRUE(nameless.isEmpty()) << nameless.join('\n').toStdString();
        EXPECT_GE(fields.size(), 40) << "the pages holding the fields are built with the window";
    }
}

// The camera layer refusing to start: the window comes up all the same and
// tells it once it is up, in its language, with the code and the reason.
struct StartRow {
    std::string site;
    std::vector<int> codes;
};

class ShellStart : public ShellTest, public ::testing::WithParamInterface<StartRow> {
protected:
    void SetUp() override {}
};

TEST_P(ShellStart, ARefusedCameraLayerIsToldOnceTheWindowIsUp)
{
    for (int code : GetParam().codes) {
        SCOPED_TRACE(code);
        window_.reset();
        prompts_.clear();
        SIMCAM_Reset();
        ConfigManager::getInstance().setLanguage(0);
        ASSERT_EQ(SIMCAM_FailNext("Init", 1, code), 1);
        window_ = std::make_unique<MainWindow>();
        EXPECT_EQ(prompts_.count(Kind::Notice), 0) << "not before the window is up";
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, 5000));
        QTest::qWait(50);
        const QStringList notices = prompts_.texts(Kind::Notice);
        ASSERT_EQ(notices.size(), 1);
        const QString codeText = QString::fromUtf8("错误码") + ":" + QString::number(code);
        EXPECT_TRUE(notices[0].startsWith(QString::fromUtf8("设备接口无法启动,") + codeText))
            << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(CameraRefusal::reason(code))) << notices[0].toStdString();
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, window_.get());
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        // The window answers.
        click(4);
        EXPECT_EQ(shown(), "picture");
        click(0);
        EXPECT_EQ(shown(), "live");
    }
}

INSTANTIATE_TEST_SUITE_P(DoorRows, ShellStart, ::testing::Values(StartRow{"Init__MainWindow", {7, 8}}),
                         doorrow::name<StartRow>);

TEST_F(ShellTest, EntriesSwitchTheMainArea)
{
    struct Row {
        int module;
        const char* shown;
    };
    const Row rows[] = {{1, "live"}, {4, "picture"}, {3, "live"}, {6, "live"},
                        {2, "live"}, {4, "picture"}, {0, "live"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.module);
        click(r.module);
        EXPECT_EQ(nav()->currentModule(), r.module);
        EXPECT_EQ(window_->videoPreview()->mainWindowMode(), r.module) << "the live page hears every switch";
        EXPECT_EQ(shown(), r.shown);
        for (int m = 0; m < QCtrlModuleWidget::kModules; ++m) EXPECT_EQ(nav()->entry(m)->isEnabled(), m != r.module);
    }
}

TEST_F(ShellTest, CtrlUAsksForThePasswordAndTogglesTheAdvancedEntry)
{
    QSignalSpy unlocked(nav(), &QCtrlModuleWidget::sendUSBUpdateShowSignals);
    // Refused password: nothing changes.
    QTest::keyClick(window_.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(prompts_.count(Kind::Password), 1);
    EXPECT_EQ(prompts_.last(Kind::Password).title, QString::fromUtf8("密码"));
    EXPECT_EQ(prompts_.last(Kind::Password).text, QString::fromUtf8("高级设置"));
    EXPECT_TRUE(nav()->entry(5)->isHidden());
    EXPECT_EQ(unlocked.count(), 0);
    // Ctrl+Shift+U is no shortcut.
    QTest::keyClick(window_.get(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts_.count(Kind::Password), 1);

    unlockAdvanced();
    EXPECT_FALSE(nav()->entry(5)->isHidden());
    ASSERT_EQ(unlocked.count(), 1);
    EXPECT_TRUE(unlocked.takeFirst().at(0).toBool());

    click(5);
    EXPECT_EQ(nav()->currentModule(), 5);
    EXPECT_EQ(shown(), "advanced");
    EXPECT_EQ(window_->advancedSetting()->currentPageId(), QAdvancedSetting::OtherSettingsPage);
    EXPECT_FALSE(window_->advancedSetting()->otherSettings()->isHidden());

    // Ctrl+U on the advanced page hides the entry and goes back to the live view.
    QTest::keyClick(nav(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(nav()->entry(5)->isHidden());
    EXPECT_EQ(nav()->currentModule(), 0);
    EXPECT_EQ(shown(), "live");
    ASSERT_EQ(unlocked.count(), 1);
    EXPECT_FALSE(unlocked.takeFirst().at(0).toBool());
    EXPECT_EQ(prompts_.count(Kind::Password), 2) << "hiding asks for nothing";
}

TEST_F(ShellTest, AdvancedRefusedWhileRecordingThenWhileSleeping)
{
    unlockAdvanced();
    ASSERT_TRUE(openCamera());
    ASSERT_TRUE(sdk().SetSleepMode(5));
    window_->videoPreview()->setRecording(true);
    click(5);
    const QString recording = QString::fromUtf8("设备录像中"), sleeping = QString::fromUtf8("设备休眠中");
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{recording}) << "recording is tested first";
    window_->videoPreview()->setRecording(false);
    click(5);
    EXPECT_EQ(prompts_.texts(Kind::Notice), (QStringList{recording, sleeping}));
    EXPECT_EQ(nav()->currentModule(), 0);
    EXPECT_EQ(shown(), "live");
    ASSERT_TRUE(sdk().SetSleepMode(4));
    click(5);
    EXPECT_EQ(nav()->currentModule(), 5);
    EXPECT_EQ(prompts_.count(Kind::Notice), 2);
}

TEST_F(ShellTest, CalibrationEntryFollowsTheConnection)
{
    QVideoPreviewModuleWidget* live = window_->videoPreview();
    emit live->sendConnectDeviceStatusSignals();
    EXPECT_TRUE(nav()->entry(7)->isHidden()) << "no camera";
    ASSERT_TRUE(openCamera());
    emit live->sendConnectDeviceStatusSignals();
    EXPECT_FALSE(nav()->entry(7)->isHidden());
    click(7);
    EXPECT_EQ(nav()->currentModule(), 7);

    sdk().Close();
    emit live->sendConnectDeviceStatusSignals();
    EXPECT_TRUE(nav()->entry(7)->isHidden());
    EXPECT_EQ(nav()->currentModule(), 0);
    EXPECT_EQ(live->mainWindowMode(), 0);
    EXPECT_FALSE(nav()->entry(0)->isEnabled()) << "live selected";

    // A camera without a device type never shows it.
    SIMCAM_DeviceProfile p;
    ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &p), 1);
    p.deviceType = 0;
    ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &p), 1);
    ASSERT_TRUE(openCamera());
    emit live->sendConnectDeviceStatusSignals();
    EXPECT_TRUE(nav()->entry(7)->isHidden());
}

// A type query that fails answers 0, as a camera without temperatures
// does: asked again, the measuring camera keeps its calibration entry.
TEST_F(ShellTest, CalibrationEntryStaysThroughAFailedTypeQuery)
{
    QVideoPreviewModuleWidget* live = window_->videoPreview();
    ASSERT_TRUE(openCamera());
    ASSERT_EQ(SIMCAM_FailNext("GetDeviceType", 2, 0), 1);
    emit live->sendConnectDeviceStatusSignals();
    ASSERT_EQ(SIMCAM_FailNext("GetDeviceType", 0, 0), 1);
    EXPECT_FALSE(nav()->entry(7)->isHidden());
}

// Each showing of module 5 refreshes the advanced page's current page: the
// correction dialog asks the camera afresh every time.
TEST_F(ShellTest, ShowingTheAdvancedPageRefreshesItsCurrentPage)
{
    ASSERT_TRUE(openCamera());
    unlockAdvanced();
    QAdvancedSetting* advanced = window_->advancedSetting();
    QSignalSpy asked(advanced->nucDlg(), &QNUCDlg::sendGetNUCBasicParamsSignal);
    advanced->setNUCDlgShowSlots();
    ASSERT_EQ(asked.count(), 1);
    click(5);
    EXPECT_EQ(shown(), "advanced");
    EXPECT_EQ(asked.count(), 2);
    click(0);
    click(5);
    EXPECT_EQ(asked.count(), 3);
}

// The correction dialog's reset wait runs exactly while the live page has
// a camera: the main window passes the state on at every connection change.
TEST_F(ShellTest, TheCorrectionWaitFollowsTheConnection)
{
    QVideoPreviewModuleWidget* live = window_->videoPreview();
    QNUCDlg* dialog = window_->advancedSetting()->nucDlg();
    ASSERT_TRUE(openCamera());
    emit live->sendConnectDeviceStatusSignals();
    EXPECT_TRUE(dialog->isResetTimerRunning());
    sdk().Close();
    emit live->sendConnectDeviceStatusSignals();
    EXPECT_FALSE(dialog->isResetTimerRunning()) << "stopped although the dialog is hidden";
}

TEST_F(ShellTest, CameraDisconnectClosesTheAdvancedPage)
{
    unlockAdvanced();
    click(5);
    window_->closeAdvancedPage();
    EXPECT_TRUE(nav()->entry(5)->isHidden());
    EXPECT_EQ(nav()->currentModule(), 0);
    EXPECT_EQ(shown(), "live");
}

// The live page's asks reach the main window: a camera connected on the
// advanced page shows it again, a camera gone closes it.
TEST_F(ShellTest, TheLivePageShowsAndClosesTheAdvancedPage)
{
    unlockAdvanced();
    click(5);
    QAdvancedSetting* advanced = window_->advancedSetting();
    advanced->hide();
    emit window_->videoPreview()->sendAdvancedPageShowSignal();
    EXPECT_EQ(shown(), "advanced");
    EXPECT_EQ(window_->videoPreview()->mainWindowMode(), 5);
    emit window_->videoPreview()->sendAdvancedPageCloseSignal();
    EXPECT_TRUE(nav()->entry(5)->isHidden());
    EXPECT_EQ(nav()->currentModule(), 0);
    EXPECT_EQ(shown(), "live");
}

// The live page's answer reaches the analysis window, which opens the file
// (one that is no picture here: the window says so); an empty answer is
// ignored.
TEST_F(ShellTest, HeatMapExportIsRelayed)
{
    emit window_->videoPreview()->sendHeatMapExportRetSignal(QString());
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    emit window_->videoPreview()->sendHeatMapExportRetSignal("/tmp/no-such-heat-map.png");
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QCoreApplication::translate("QHotImageCtrl", "Import heat map failed") + "\n" +
                          QCoreApplication::translate("QHotImageCtrl", "The file does not exist.")});
    EXPECT_EQ(prompts_.last(Kind::Notice).parent, window_->hotImageModule()->hotImageCtrl());
}

// The language button: Chinese -> English -> Chinese, each writing Language
// and retranslating the visible texts at once.
TEST_F(ShellTest, LanguageSwitchRewritesTheKeyAndRetranslates)
{
    QTitleWidget* title = window_->titleWidget();
    const QLabel* live = nav()->entry(0)->textLabel();
    EXPECT_EQ(live->text(), QString::fromUtf8("视频预览"));
    EXPECT_EQ(title->languageButton()->objectName(), "checkLangChBtn");
    EXPECT_EQ(title->maxButton()->toolTip(), QString::fromUtf8("最大化"));

    QSignalSpy changed(title, &QTitleWidget::sendLanguageChangedSignal);
    QTest::mouseClick(title->languageButton(), Qt::LeftButton);
    EXPECT_EQ(ConfigManager::getInstance().getLanguage(), 1);
    EXPECT_EQ(title->languageButton()->objectName(), "checkLangEnBtn");
    EXPECT_EQ(live->text(), "Live");
    EXPECT_EQ(nav()->entry(4)->textLabel()->text(), "Heatmap");
    EXPECT_EQ(title->maxButton()->toolTip(), "Maximize");

    QTest::mouseClick(title->languageButton(), Qt::LeftButton);
    EXPECT_EQ(ConfigManager::getInstance().getLanguage(), 0);
    EXPECT_EQ(title->languageButton()->objectName(), "checkLangChBtn");
    EXPECT_EQ(live->text(), QString::fromUtf8("视频预览"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 0);

    // Any other stored value reads as Chinese: the button switches to English.
    ConfigManager::getInstance().setLanguage(2);
    QTest::mouseClick(title->languageButton(), Qt::LeftButton);
    EXPECT_EQ(ConfigManager::getInstance().getValue(ConfigManager::kGroup, "Language").toInt(), 1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(live->text(), "Live");
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

// Two programs on one data folder: the other one stores its language
// between this window's presses. Each press still switches this window from
// the language it shows, and stores that; the other's keys are kept.
TEST_F(ShellTest, EachLanguagePressSwitchesTheWindowWhateverTheFileHolds)
{
    QTitleWidget* title = window_->titleWidget();
    const QLabel* live = nav()->entry(0)->textLabel();
    const QString path = ConfigManager::getInstance().filePath();
    const auto fileText = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // What the other program stored before each press (its key grows, so
    // that every write of it changes the file's size).
    const int others[] = {1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0};
    int shown = 0;
    for (int press = 0; press < 16; ++press) {
        SCOPED_TRACE(press);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[GeneralConfig]\nLanguage=" + QByteArray::number(others[press]) +
                       "\nTemperUnit=2\nSecondProgram=" + QByteArray(press + 1, 'x') + "\n");
        }
        QTest::mouseClick(title->languageButton(), Qt::LeftButton);
        shown = 1 - shown;
        EXPECT_EQ(title->language(), shown);
        EXPECT_EQ(title->languageButton()->objectName(), shown == 1 ? "checkLangEnBtn" : "checkLangChBtn");
        EXPECT_EQ(live->text(), shown == 1 ? QString("Live") : QString::fromUtf8("视频预览"));
        const QString text = fileText();
        EXPECT_TRUE(text.contains(QString("Language=%1\n").arg(shown))) << text.toStdString();
        EXPECT_TRUE(text.contains("TemperUnit=2\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("SecondProgram=" + QString(press + 1, 'x'))) << text.toStdString();
    }
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, "TemperUnit", QVariant());
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, "SecondProgram", QVariant());
}

// Language=7 (or any value out of range) starts in Chinese with a working
// language button, as a missing key does.
TEST_F(ShellTest, AnUnknownStoredLanguageStartsInChinese)
{
    for (const char* stored : {"7", "-1", "english"}) {
        SCOPED_TRACE(stored);
        window_.reset();
        ConfigManager::getInstance().setValue(ConfigManager::kGroup, "Language", stored);
        window_ = std::make_unique<MainWindow>();
        QTitleWidget* title = window_->titleWidget();
        EXPECT_EQ(nav()->entry(0)->textLabel()->text(), QString::fromUtf8("视频预览"));
        EXPECT_EQ(title->languageButton()->objectName(), "checkLangChBtn");
        QTest::mouseClick(title->languageButton(), Qt::LeftButton);
        EXPECT_EQ(nav()->entry(0)->textLabel()->text(), "Live");
        EXPECT_EQ(title->languageButton()->objectName(), "checkLangEnBtn");
        EXPECT_EQ(ConfigManager::getInstance().getValue(ConfigManager::kGroup, "Language").toInt(), 1);
    }
}

// A switch Config.ini does not take is told as the settings pages tell it,
// in a message that stays, in the new language; the window runs in that
// language all the same.
struct LanguageNotStoredRow {
    const char* site;
};

std::ostream& operator<<(std::ostream& os, const LanguageNotStoredRow& r)
{
    return os << r.site;
}

class LanguageNotStored : public ShellTest, public ::testing::WithParamInterface<LanguageNotStoredRow> {};

TEST_P(LanguageNotStored, IsToldUntilReadAndTheWindowSaysSo)
{
    const QString path = ConfigManager::getInstance().filePath();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
    QTitleWidget* title = window_->titleWidget();
    QTest::mouseClick(title->languageButton(), Qt::LeftButton);
    EXPECT_EQ(nav()->entry(0)->textLabel()->text(), "Live");
    EXPECT_EQ(title->languageButton()->objectName(), "checkLangEnBtn");
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    ASSERT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Save failed\nThe language could not be stored in Config.ini. " + WriteFailure::cause(EISDIR) +
                          " The next start uses the earlier one."});
    EXPECT_EQ(prompts_.last(Kind::Notice).parent, window_.get());

    QTest::mouseClick(title->languageButton(), Qt::LeftButton);
    ASSERT_EQ(prompts_.count(Kind::Notice), 2);
    EXPECT_TRUE(prompts_.last(Kind::Notice).text.startsWith(QString::fromUtf8("保存失败\n")))
        << prompts_.last(Kind::Notice).text.toStdString();
    ASSERT_TRUE(QDir().rmdir(path));
    EXPECT_TRUE(ConfigManager::getInstance().setLanguage(0));
}

INSTANTIATE_TEST_SUITE_P(StoreRows, LanguageNotStored,
                         ::testing::Values(LanguageNotStoredRow{"Language__QTitleWidget"}),
                         storerow::name<LanguageNotStoredRow>);

// A toast on the screen at the switch is told again in the new language,
// its arguments kept; texts the program did not translate stay as they are.
TEST_F(ShellTest, AToastOnTheScreenFollowsTheLanguageSwitch)
{
    window_->show();
    const auto zh = [](const char* context, const char* text) { return QCoreApplication::translate(context, text); };
    const QString folder = QString::fromUtf8("/data/热像 1");
    QTimerMessageboxWidget* toast = QTimerMessageboxWidget::getInstance();
    toast->showMessage(zh("QSettingsDlg", "Save failed") + "\n" +
                           zh("QSettingsDlg", "Snapshots still go to %1").arg(folder) + "\nfree text",
                       1, 60000);
    ASSERT_EQ(toast->text(), QString::fromUtf8("保存失败\n抓图仍保存到 ") + folder + "\nfree text");
    QTest::mouseClick(window_->titleWidget()->languageButton(), Qt::LeftButton);
    EXPECT_EQ(toast->text(), "Save failed\nSnapshots still go to " + folder + "\nfree text");
    QTest::mouseClick(window_->titleWidget()->languageButton(), Qt::LeftButton);
    EXPECT_EQ(toast->text(), QString::fromUtf8("保存失败\n抓图仍保存到 ") + folder + "\nfree text");
    toast->hide();
}

// Qt's own captions (file dialogs, standard buttons) follow the language
// with the program's texts, from Debian's qttranslations5-l10n.
TEST_F(ShellTest, QtsOwnCaptionsFollowTheLanguage)
{
    const QString catalogue =
        QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFile::exists(catalogue)) GTEST_SKIP() << catalogue.toStdString() << " is absent (qttranslations5-l10n)";
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    EXPECT_EQ(lookIn(), QString::fromUtf8("查找范围：")) << lookIn().toStdString();
    EXPECT_EQ(cancel(), QString::fromUtf8("取消")) << cancel().toStdString();
    // The program's own texts still win over Qt's.
    EXPECT_EQ(nav()->entry(0)->textLabel()->text(), QString::fromUtf8("视频预览"));

    QTitleWidget* title = window_->titleWidget();
    QTest::mouseClick(title->languageButton(), Qt::LeftButton);
    ASSERT_EQ(ConfigManager::getInstance().getLanguage(), 1);
    EXPECT_EQ(lookIn(), "Look in:");
    EXPECT_EQ(cancel(), "Cancel");

    QTest::mouseClick(title->languageButton(), Qt::LeftButton);
    ASSERT_EQ(ConfigManager::getInstance().getLanguage(), 0);
    EXPECT_EQ(lookIn(), QString::fromUtf8("查找范围："));
    EXPECT_EQ(cancel(), QString::fromUtf8("取消"));

    // Gone with the window.
    window_.reset();
    EXPECT_EQ(lookIn(), "Look in:");
}

// Closing the window while the camera flashes is refused with the reason;
// once the update ended the window closes.
TEST_F(ShellTest, TheWindowStaysOpenWhileAFirmwareUpdateRuns)
{
    QUpdate* update = window_->videoPreview()->settingModule()->panel()->updatePage();
    window_->show();
    update->setUpdating(true);
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{QCoreApplication::translate("MainWindow",
                                                      "A firmware update is running. Close the program when it has "
                                                      "finished: stopping it now could leave the camera unusable.")});
    update->setUpdating(false);
    EXPECT_TRUE(window_->close());
}

// While the camera flashes its wait dialog covers the window: the title
// bar's close button and the window manager's close still say why the
// window stays.
TEST_F(ShellTest, ClosingTheWindowUnderTheUpdatesWaitDialogTellsWhy)
{
    QUpdate* update = window_->videoPreview()->settingModule()->panel()->updatePage();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QPushButton* close = nullptr;
    for (QPushButton* b : window_->findChildren<QPushButton*>("CloseBtn"))
        if (b->window() == window_.get() && b->isVisible()) close = b;
    ASSERT_NE(close, nullptr);
    update->setUpdating(true);
    update->waitDialog()->setShowStatus(true);

    // As the window system delivers them, to the window.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      close->mapTo(window_.get(), close->rect().center()));
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window_.get(), &event);

    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(update->waitDialog()->isVisible());
    const QString why = QCoreApplication::translate(
        "QUpdate", "A firmware update is running. Close the program when it has finished: stopping it now could leave "
                   "the camera unusable.");
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList({why, why}));

    update->waitDialog()->setShowStatus(false);
    update->setUpdating(false);
    EXPECT_TRUE(window_->close());
}

TEST_F(ShellTest, StartsInTheStoredLanguage)
{
    window_.reset();
    ConfigManager::getInstance().setLanguage(1);
    window_ = std::make_unique<MainWindow>();
    EXPECT_EQ(nav()->entry(0)->textLabel()->text(), "Live");
    EXPECT_EQ(window_->titleWidget()->languageButton()->objectName(), "checkLangEnBtn");
    window_.reset();
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, "Language", QVariant());
    window_ = std::make_unique<MainWindow>();
    EXPECT_EQ(nav()->entry(0)->textLabel()->text(), QString::fromUtf8("视频预览")) << "no key: Chinese";
}

TEST_F(ShellTest, MaximiseTooltipFollowsTheStateAndTheLanguage)
{
    window_->show();
    QTitleWidget* title = window_->titleWidget();
    title->setWndMaxSlots();
    EXPECT_TRUE(window_->isMaximized());
    EXPECT_TRUE(title->maxButton()->property("max").toBool());
    EXPECT_EQ(title->maxButton()->toolTip(), QString::fromUtf8("还原"));
    QTest::mouseClick(title->languageButton(), Qt::LeftButton);
    EXPECT_EQ(title->maxButton()->toolTip(), "Restore");
    title->setWndMaxSlots();
    EXPECT_FALSE(window_->isMaximized());
    EXPECT_FALSE(title->maxButton()->property("max").toBool());
    EXPECT_EQ(title->maxButton()->toolTip(), "Maximize");
}

TEST_F(ShellTest, DraggingMovesTheWindowUnlessMaximised)
{
    window_->move(100, 100);
    window_->show();
    QTitleWidget* title = window_->titleWidget();
    QSignalSpy moved(title, &QTitleWidget::sendMainWndMoveSignals);
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    QMouseEvent move(QEvent::MouseMove, QPoint(350, 30), title->mapToGlobal(QPoint(350, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &move);
    EXPECT_EQ(window_->pos(), QPoint(150, 120));
    EXPECT_EQ(moved.count(), 1);
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, QPoint(350, 30));

    title->setWndMaxSlots();
    const QPoint before = window_->pos();
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    QMouseEvent again(QEvent::MouseMove, QPoint(400, 60), title->mapToGlobal(QPoint(400, 60)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &again);
    EXPECT_EQ(window_->pos(), before);
    EXPECT_EQ(moved.count(), 1);
}

}  // namespace
