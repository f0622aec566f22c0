// The global thermal settings page: its rows and items, the unit and the
// save-rules flag written to Config.ini (and read back on the next start),
// the refresh interval passed on only while a camera is connected or when
// applied, its reset after a close, the full-screen switch, the texts after
// a language change, and a unit or flag Config.ini refuses told and put back.
#include <cerrno>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>
#include <ostream>

#include "FakeUiPrompts.h"
#include "SimCamera.h"
#include "StoreRow.h"
#include "simcam.h"
#include "core/ConfigManager.h"
#include "core/WriteFailure.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/SwitchButton.h"
#include "video/QGlobalThermalSetting.h"
#include "video/QTempRule.h"

namespace {

// Translates every text to "context|source".
class TaggingTranslator : public QTranslator {
public:
    // A QTranslator with nothing loaded reports itself empty, and installTranslator then returns
    // before announcing a language change; answering false lets installing this class trigger the
    // re-labelling the tests wait for.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // The disambiguation and plural arguments are ignored. For example, the unit label's
        // source "TemperUnit", looked up under the page's context, comes back as
        // "QGlobalThermalSetting|TemperUnit". This shows both the context the page translates
        // under and the source text it passes.
        return QString("%1|%2").arg(QString::fromLatin1(context), QString::fromUtf8(sourceText));
    }
};

// Every helper goes through the one ConfigManager instance, which is the same object the page
// reads at construction and writes through.
ConfigManager& config()
{
    return ConfigManager::getInstance();
}

// The value as Config.ini holds it on disk.
QString stored(const char* key)
{
    // A separate QSettings over the same path reads the file itself rather than asking the
    // manager. A value the manager took but could not write therefore does not show here. A
    // missing key reads as an empty string.
    QSettings file(config().filePath(), QSettings::IniFormat);
    return file.value(QString("%1/%2").arg(ConfigManager::kGroup, key)).toString();
}

// Writes through the manager, as the page does, so a refused file makes this fail in the same way.
void store(const char* key, const QVariant& value)
{
    config().setValue(ConfigManager::kGroup, key, value);
}

// Each test starts from a reset simulated camera, with the unit at 0 and save-rules at 1 in
// Config.ini. TearDown closes any connection a test opened.
class GlobalThermalSettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh simulated camera for each test, so a connection or refusal armed by an earlier
        // test does not leak in.
        SIMCAM_Reset();
        // The page reads both keys when it is built, so they must be stored before makePage.
        // RowsItemsAndStartingValues relies on index 0 and the switch being on.
        store("TemperUnit", 0);
        store("SaveRules", 1);
    }
    // Without this, the camera opened by one test would still be connected in the next. The
    // refresh-interval tests need no camera at their start.
    void TearDown() override { DeviceSdkWrapper::getInstance().Close(); }

    // A page as the program makes it at start, over the current Config.ini.
    std::unique_ptr<QGlobalThermalSetting> makePage()
    {
        auto page = std::make_unique<QGlobalThermalSetting>();
        // 254 is the side-panel column width that the layout tests check against; the height is
        // whatever the page asks for.
        page->resize(254, page->sizeHint().height());
        return page;
    }
    // Unit and save-rules off in the file, a page shown over it, and then a
    // folder in the file's place: every store refused. Returns the file's path.
    QString showPageOverARefusingFile(std::unique_ptr<QGlobalThermalSetting>* page)
    {
        // Both keys are set to 0, so the page starts on Centigrade with the switch off. Each test
        // then chooses the other value, which the refusal must put back.
        store("TemperUnit", 0);
        store("SaveRules", 0);
        *page = makePage();
        (*page)->show();
        // The path is read before the page is shown, because the file itself is replaced next.
        const QString path = config().filePath();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // Once a folder stands at the path, each write fails with EISDIR, which the notice text in
        // NotStored is built from.
        EXPECT_TRUE(QFile::remove(path));
        EXPECT_TRUE(QDir().mkdir(path));
        // The caller must rmdir this path before its next store, or the next case's store and
        // QFile::remove fail too.
        return path;
    }
};

TEST_F(GlobalThermalSettingTest, RowsItemsAndStartingValues)
{
    const auto page = makePage();
    page->show();
    EXPECT_EQ(page->objectName(), "QGlobalThermalSetting");
    EXPECT_TRUE(page->windowFlags() & Qt::FramelessWindowHint);

    // Listed in the order they should appear on screen. The texts are the untranslated sources,
    // since no translator is installed here.
    const char* const labels[][2] = {{"temperUnitLabel", "TemperUnit"},
                                     {"refreshTimeLabel", "RefreshTime"},
                                     {"fullScreenThermEnableLabel", "Full Screen Thermal Show"},
                                     {"SaveRulesLabel", "SaveHeatMapRules"}};
    // Starting at -1 lets a first label at y = 0 pass the ordering check.
    int top = -1;
    for (const auto& l : labels) {
        auto* label = page->findChild<QLabel*>(l[0]);
        ASSERT_NE(label, nullptr) << l[0];
        EXPECT_EQ(label->text(), l[1]);
        EXPECT_EQ(label->height(), 32) << l[0];
        EXPECT_GE(label->width(), 100) << l[0];
        EXPECT_GT(label->y(), top) << "rows run top to bottom";
        top = label->y();
    }

    QComboBox* unit = page->temperUnitComboBox();
    EXPECT_EQ(unit->objectName(), "temperUnitComboBox");
    ASSERT_EQ(unit->count(), 3);
    const char* const unitTexts[] = {"Centigrade", "Fahrenheit", "Kelvin"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(unit->itemText(i), unitTexts[i]);
        // The item data equals the index, and this is the number written to TemperUnit. For
        // example, "Kelvin" is stored as 2.
        EXPECT_EQ(unit->itemData(i), QVariant(i)) << "item data is the TemperUnit value";
    }
    QComboBox* refresh = page->refreshTimeComboBox();
    EXPECT_EQ(refresh->objectName(), "refreshTimeComboBox");
    ASSERT_EQ(refresh->count(), 2);
    EXPECT_EQ(refresh->itemText(0), "1000ms");
    EXPECT_EQ(refresh->itemText(1), "500ms");
    EXPECT_EQ(refresh->itemData(1), QVariant(1));
    for (QComboBox* combo : {unit, refresh}) {
        EXPECT_NE(qobject_cast<QListView*>(combo->view()), nullptr);
        EXPECT_EQ(combo->height(), 32);
    }
    EXPECT_EQ(page->fullScreenThermSwitch()->size(), QSize(48, 24));
    EXPECT_EQ(page->saveRulesSwitch()->size(), QSize(48, 24));

    EXPECT_EQ(unit->currentIndex(), 0);
    EXPECT_EQ(refresh->currentIndex(), 0);
    EXPECT_FALSE(page->fullScreenThermSwitch()->isChecked());
    EXPECT_TRUE(page->saveRulesSwitch()->isChecked());
    // Checks the hint rather than the current width, because the page was resized to 254 and would
    // pass trivially.
    EXPECT_LE(page->minimumSizeHint().width(), 254) << "fits the side panel's column";
}

TEST_F(GlobalThermalSettingTest, StartsOnTheStoredUnitWithoutRewritingIt)
{
    const struct {
        QVariant stored;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}, {-1, 0}, {"x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // Stored before each new page, because the page reads TemperUnit only when it is
        // constructed.
        store("TemperUnit", c.stored);
        const auto page = makePage();
        EXPECT_EQ(page->temperUnitComboBox()->currentIndex(), c.index);
        // For the 7 case, the file still holds "7" after the page chose index 0, so opening the
        // page does not normalise the key.
        EXPECT_EQ(stored("TemperUnit"), c.stored.toString()) << "the key is left as it was";
    }
}

TEST_F(GlobalThermalSettingTest, ChoosingAUnitWritesItAtOnceWithOrWithoutACamera)
{
    const auto page = makePage();
    QComboBox* unit = page->temperUnitComboBox();
    const struct {
        bool camera;
        int index;
    } steps[] = {{false, 1}, {false, 2}, {false, 0}, {true, 2}, {true, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.index);
        // Connect() is tried first; the simulated camera is opened only when it returns false. The
        // fourth step opens it and the fifth finds it already connected.
        if (s.camera && !DeviceSdkWrapper::getInstance().Connect()) {
            ASSERT_TRUE(simcamera::openFirst());
        }
        unit->setCurrentIndex(s.index);
        // Checked straight after each choice, e.g. index 2 gives "2", so the write happens at once
        // and not when the page closes.
        EXPECT_EQ(stored("TemperUnit"), QString::number(s.index));
    }
    // The next start shows the unit last chosen.
    EXPECT_EQ(makePage()->temperUnitComboBox()->currentText(), "Fahrenheit");
}

TEST_F(GlobalThermalSettingTest, SaveRulesSwitchWritesTheFlagAndTheNextStartFollows)
{
    const struct {
        int stored;
        bool on;
    } starts[] = {{0, false}, {1, true}, {5, false} /* out of range: the default, off */};
    for (const auto& s : starts) {
        store("SaveRules", s.stored);
        // Each makePage() here is a temporary destroyed at the end of the statement, so every
        // start reads the file afresh.
        EXPECT_EQ(makePage()->saveRulesSwitch()->isChecked(), s.on) << s.stored;
    }

    store("SaveRules", 1);
    auto page = makePage();
    page->show();
    // Spies on the full-screen signal only, to prove that the save-rules switch never fires it.
    QSignalSpy fullScreen(page.get(), &QGlobalThermalSetting::sendFullScreenThermEnableSwitchSignal);
    // The page starts with the switch on (SaveRules 1), so this first click turns it off and
    // writes "0".
    QTest::mouseClick(page->saveRulesSwitch(), Qt::LeftButton);
    EXPECT_EQ(stored("SaveRules"), "0");
    // A second page built while the first still exists reads the new "0", so the write already
    // reached the file.
    EXPECT_FALSE(makePage()->saveRulesSwitch()->isChecked()) << "the next start begins off";
    QTest::mouseClick(page->saveRulesSwitch(), Qt::LeftButton);
    EXPECT_EQ(stored("SaveRules"), "1");
    EXPECT_EQ(fullScreen.count(), 0);
}

TEST_F(GlobalThermalSettingTest, FullScreenSwitchSendsItsStateAndWritesNothing)
{
    auto page = makePage();
    page->show();
    QSignalSpy fullScreen(page.get(), &QGlobalThermalSetting::sendFullScreenThermEnableSwitchSignal);
    QSignalSpy refresh(page.get(), &QGlobalThermalSetting::sendSetThermRefreshTimeSignal);
    // Two clicks starting from off, so the spy should hold true and then false, in that order.
    QTest::mouseClick(page->fullScreenThermSwitch(), Qt::LeftButton);
    QTest::mouseClick(page->fullScreenThermSwitch(), Qt::LeftButton);
    ASSERT_EQ(fullScreen.count(), 2);
    EXPECT_EQ(fullScreen.at(0).at(0), QVariant(true));
    EXPECT_EQ(fullScreen.at(1).at(0), QVariant(false));
    // No refresh signal is sent, and both keys are still SetUp's "1" and "0": the full-screen
    // state is only signalled, never stored.
    EXPECT_EQ(refresh.count(), 0);
    EXPECT_EQ(stored("SaveRules"), "1");
    EXPECT_EQ(stored("TemperUnit"), "0");
}

TEST_F(GlobalThermalSettingTest, RefreshIntervalIsSentOnlyWhileACameraIsConnected)
{
    const auto page = makePage();
    QComboBox* refresh = page->refreshTimeComboBox();
    QSignalSpy sent(page.get(), &QGlobalThermalSetting::sendSetThermRefreshTimeSignal);
    // The refresh worker as the live page places it behind the panel.
    QTempRule rule;
    QObject::connect(page.get(), &QGlobalThermalSetting::sendSetThermRefreshTimeSignal, &rule,
                     &QTempRule::setThermRefreshTimeSlot);

    // TearDown closed the camera from the previous test, so this runs with none connected.
    refresh->setCurrentIndex(1);
    EXPECT_EQ(sent.count(), 0) << "no camera: the choice stays on the combo box";
    EXPECT_EQ(refresh->currentText(), "500ms");

    ASSERT_TRUE(simcamera::openFirst());
    // QComboBox emits no change when the index already matches. Connecting therefore does not push
    // the 500 ms chosen offline; applyRefreshTime exists for that.
    refresh->setCurrentIndex(1);
    EXPECT_EQ(sent.count(), 0) << "re-selecting the current entry is no change";
    const struct {
        int index;
        int periodMs;
    } steps[] = {{0, 1000}, {1, 500}, {0, 1000}};
    for (const auto& s : steps) {
        refresh->setCurrentIndex(s.index);
        ASSERT_EQ(sent.count(), 1) << s.index;
        // takeFirst empties the spy, so the next step again expects exactly one signal.
        EXPECT_EQ(sent.takeFirst().at(0), QVariant(s.index));
        EXPECT_EQ(rule.refreshPeriod(), s.periodMs);
    }
}

TEST_F(GlobalThermalSettingTest, ApplyRefreshTimeSendsAChoiceMadeWithoutACamera)
{
    const auto page = makePage();
    QSignalSpy sent(page.get(), &QGlobalThermalSetting::sendSetThermRefreshTimeSignal);
    QTempRule rule;
    QObject::connect(page.get(), &QGlobalThermalSetting::sendSetThermRefreshTimeSignal, &rule,
                     &QTempRule::setThermRefreshTimeSlot);

    page->refreshTimeComboBox()->setCurrentIndex(1);
    ASSERT_EQ(sent.count(), 0);
    // The camera connects and its thermal function opens at 1000 ms.
    ASSERT_TRUE(simcamera::openFirst());
    rule.setTimerStatusSlot(true);
    // At this point the combo box shows 500 ms while the worker runs at 1000 ms. This mismatch is
    // what applyRefreshTime resolves.
    ASSERT_EQ(rule.refreshPeriod(), 1000);

    // Sends the current index whether or not it changed, which is what setCurrentIndex alone
    // cannot do.
    page->applyRefreshTime();
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.takeFirst().at(0), QVariant(1));
    EXPECT_EQ(rule.refreshPeriod(), 500) << "the interval shown is the one that runs";

    // With the camera connected, changing to 0 already sends 0. clear() drops that signal, so the
    // count that follows is applyRefreshTime's alone.
    page->refreshTimeComboBox()->setCurrentIndex(0);
    sent.clear();
    page->applyRefreshTime();
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.takeFirst().at(0), QVariant(0));
    EXPECT_EQ(rule.refreshPeriod(), 1000);
}

TEST_F(GlobalThermalSettingTest, ResetAfterCloseShowsTheFirstEntryAndSendsNothing)
{
    const auto page = makePage();
    QSignalSpy sent(page.get(), &QGlobalThermalSetting::sendSetThermRefreshTimeSignal);
    ASSERT_TRUE(simcamera::openFirst());
    // The camera is open, so this change is sent once. That sent signal is the baseline the reset
    // must not add to.
    page->refreshTimeComboBox()->setCurrentIndex(1);
    ASSERT_EQ(sent.count(), 1);

    // The camera is closed before the reset, so the change from 1 back to 0 falls under the
    // no-camera rule and sends nothing.
    ASSERT_TRUE(DeviceSdkWrapper::getInstance().Close());
    page->resetRefreshTime();
    EXPECT_EQ(page->refreshTimeComboBox()->currentIndex(), 0);
    EXPECT_EQ(page->refreshTimeComboBox()->currentText(), "1000ms");
    EXPECT_EQ(sent.count(), 1) << "nothing is sent without a camera";
}

TEST_F(GlobalThermalSettingTest, LanguageChangeRelabelsRowsAndUnitsButNotIntervals)
{
    // Kelvin is stored so the test can check that retranslation keeps a non-first selection.
    store("TemperUnit", 2);
    const auto page = makePage();
    QSignalSpy sent(page.get(), &QGlobalThermalSetting::sendSetThermRefreshTimeSignal);
    TaggingTranslator translator;
    // Installing announces the language change by posting events to the widgets. sendPostedEvents
    // with a null receiver delivers them to every object now, without running an event loop.
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    const char* const labels[][2] = {{"temperUnitLabel", "TemperUnit"},
                                     {"refreshTimeLabel", "RefreshTime"},
                                     {"fullScreenThermEnableLabel", "Full Screen Thermal Show"},
                                     {"SaveRulesLabel", "SaveHeatMapRules"}};
    for (const auto& l : labels)
        EXPECT_EQ(page->findChild<QLabel*>(l[0])->text(), QString("QGlobalThermalSetting|") + l[1]);
    QComboBox* unit = page->temperUnitComboBox();
    EXPECT_EQ(unit->itemText(0), "QGlobalThermalSetting|Centigrade");
    EXPECT_EQ(unit->itemText(1), "QGlobalThermalSetting|Fahrenheit");
    EXPECT_EQ(unit->itemText(2), "QGlobalThermalSetting|Kelvin");
    EXPECT_EQ(unit->currentIndex(), 2) << "the choice stays";
    // The interval texts come back untagged, so they are never passed through translation.
    EXPECT_EQ(page->refreshTimeComboBox()->itemText(0), "1000ms");
    EXPECT_EQ(page->refreshTimeComboBox()->itemText(1), "500ms");

    QCoreApplication::removeTranslator(&translator);
    // Removing the translator posts another language change, and the texts go back to their
    // sources.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(unit->itemText(2), "Kelvin");
    EXPECT_EQ(stored("TemperUnit"), "2") << "re-labelling writes nothing";
    // Retranslating rebuilds the combo texts without emitting a refresh request.
    EXPECT_EQ(sent.count(), 0);
}

// The English texts the page shows.
class EnglishTranslator : public QTranslator {
public:
    // This is not empty, for the same reason as TaggingTranslator: installing it must announce the
    // change.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // The two unit entries become the degree Celsius and degree Fahrenheit signs, and the
        // labels become longer English phrases. Both sets of texts then meet the width check.
        static const QHash<QString, QString> english = {{"TemperUnit", "Unit"},
                                                        {"RefreshTime", "Refresh Interval"},
                                                        {"Full Screen Thermal Show", "Full-Screen Temp"},
                                                        {"SaveHeatMapRules", "Save Rules To HeatMap"},
                                                        {"Centigrade", QString::fromUtf8("\u2103")},
                                                        {"Fahrenheit", QString::fromUtf8("\u2109")},
                                                        {"Kelvin", "K"}};
        // An empty result for other contexts, or for a source missing from the hash, makes Qt fall
        // back to the source text.
        if (QLatin1String(context) != QLatin1String("QGlobalThermalSetting")) return QString();
        return english.value(QString::fromUtf8(sourceText));
    }
};

TEST_F(GlobalThermalSettingTest, FitsTheSidePanelColumnUnderTheStyleSheet)
{
    QFile sheet(":/Resource/Skin/vxt.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    // The program's own style sheet is applied to the whole application, because padding and fonts
    // from it decide whether the labels fit.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    EnglishTranslator english;
    // The first pass uses the source texts and the second pass uses English. Each page is built
    // after the language is set, so it starts with that pass's texts.
    for (bool translated : {false, true}) {
        SCOPED_TRACE(translated ? "English" : "source texts");
        if (translated) QCoreApplication::installTranslator(&english);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const auto page = makePage();
        page->show();
        EXPECT_LE(page->minimumSizeHint().width(), 254);
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // A label narrower than its size hint cuts its text. The label's text is printed to
            // name the failing row.
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString() << " is cut";
            EXPECT_EQ(label->height(), 32);
        }
        // Only direct children are checked, because nested widgets are placed relative to their
        // own parent and not to the page.
        for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    // The translator and the style sheet are application-wide, so both are undone for the tests
    // that run after this one in the same process.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    qApp->setStyleSheet(QString());
}

// A value Config.ini cannot take (a folder in its place): a message that
// stays names the row and what it shows again, which is what the file holds
// and so what the next start shows.
struct NotStoredRow {
    const char* site;
    const char* key;
    std::function<void(QGlobalThermalSetting&)> choose;  // the user's choice
    // Renders the control's state as text, so the unit row and the switch row compare the same way
    // with shownAfter.
    std::function<QString(QGlobalThermalSetting&)> shown;
    const char* shownAfter;
    // %1 is filled with WriteFailure::cause(EISDIR) before comparing.
    const char* notice;
};

// gtest prints a parameter through operator<< when one exists, so a failing case is named by its
// site instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const NotStoredRow& r)
{
    return os << r.site;
}

// The choose action picks the value the file does not hold, Fahrenheit or on. shownAfter is the 0
// that showPageOverARefusingFile stored, Centigrade or off.
const NotStoredRow kNotStoredRows[] = {
    {"TemperUnit__QGlobalThermalSetting", "TemperUnit",
     [](QGlobalThermalSetting& p) { p.temperUnitComboBox()->setCurrentIndex(1); },
     [](QGlobalThermalSetting& p) { return p.temperUnitComboBox()->currentText(); }, "Centigrade",
     "Save failed\nThe temperature unit could not be stored in Config.ini. %1 It stays Centigrade, which the next "
     "start uses too."},
    {"SaveRules__QGlobalThermalSetting", "SaveRules",
     [](QGlobalThermalSetting& p) { QTest::mouseClick(p.saveRulesSwitch(), Qt::LeftButton); },
     [](QGlobalThermalSetting& p) { return QString(p.saveRulesSwitch()->isChecked() ? "on" : "off"); }, "off",
     "Save failed\nSaving the rules into heat maps could not be stored in Config.ini. %1 It stays off, which the "
     "next start uses too."},
};

// Reuses the fixture's SetUp, its TearDown and the refusing-file helper for each row.
class NotStored : public GlobalThermalSettingTest, public ::testing::WithParamInterface<NotStoredRow> {};

TEST_P(NotStored, IsToldAndTheControlShowsWhatTheFileHolds)
{
    const NotStoredRow& r = GetParam();
    // Created before the page so that its notice is recorded instead of shown.
    FakeUiPrompts prompts;
    std::unique_ptr<QGlobalThermalSetting> page;
    const QString path = showPageOverARefusingFile(&page);
    r.choose(*page);
    EXPECT_EQ(r.shown(*page), r.shownAfter) << "the window does not claim the value is kept";
    // A folder in place of the file: the cause is the system's.
    ASSERT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice),
              QStringList{QString(r.notice).arg(WriteFailure::cause(EISDIR))});
    // The notice is parented to the page, so it appears over the settings window and not
    // elsewhere.
    EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).parent, page.get());
    EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Toast), 0);
    // The manager reports the file's 0 and not the refused choice.
    EXPECT_EQ(config().getInt(r.key), 0) << "the program goes on with what the file holds";
    // The folder must go before the next store can recreate the file.
    ASSERT_TRUE(QDir().rmdir(path));

    // The file writable again: a later write of another key does not carry
    // the refused value, and the next start shows what this page showed.
    store("DistanceUnit", 0);
    EXPECT_EQ(stored(r.key), "0");
    // A page built now reads the file, so it must show the same Centigrade or off as the page
    // after the refusal.
    EXPECT_EQ(r.shown(*makePage()), r.shownAfter);
}

// Each row becomes its own test case, named through storerow::name.
INSTANTIATE_TEST_SUITE_P(StoreRows, NotStored, ::testing::ValuesIn(kNotStoredRows), storerow::name<NotStoredRow>);

// Input that reaches a row in one go, before the program is back in its
// event loop (keys pressed on the combo box before the message is up, a
// switch clicked again at once), chooses the refused value again each time
// the row went back: one message for it. A try after the event loop turned
// is told again, as the disk may have changed meanwhile.
TEST_F(GlobalThermalSettingTest, ARefusedValueChosenAgainInOneGoIsToldOnce)
{
    struct Case {
        const char* name;
        std::function<void(QGlobalThermalSetting&)> chooseThrice;
        std::function<void(QGlobalThermalSetting&)> chooseOnce;
    };
    const Case cases[] = {
        {"unit by keys",
         [](QGlobalThermalSetting& p) {
             // Three Down presses from Centigrade, sent without returning to the event loop. Each
             // press chooses Fahrenheit, which is refused and put back, so the next press chooses
             // it again.
             for (int i = 0; i < 3; ++i) QTest::keyClick(p.temperUnitComboBox(), Qt::Key_Down);
         },
         [](QGlobalThermalSetting& p) { QTest::keyClick(p.temperUnitComboBox(), Qt::Key_Down); }},
        {"save rules by clicks",
         [](QGlobalThermalSetting& p) {
             // Each click turns the switch on, the refusal turns it back off, and the next click
             // repeats the same choice.
             for (int i = 0; i < 3; ++i) QTest::mouseClick(p.saveRulesSwitch(), Qt::LeftButton);
         },
         [](QGlobalThermalSetting& p) { QTest::mouseClick(p.saveRulesSwitch(), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUiPrompts prompts;
        std::unique_ptr<QGlobalThermalSetting> page;
        const QString path = showPageOverARefusingFile(&page);
        c.chooseThrice(*page);
        // Three refused tries in one go produce one notice.
        EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1);
        // Both checks hold in both cases: whichever row was tried, each control is back at the
        // file's 0.
        EXPECT_EQ(page->temperUnitComboBox()->currentIndex(), 0);
        EXPECT_FALSE(page->saveRulesSwitch()->isChecked());
        // Letting the event loop turn makes the next try a fresh one, which must be told again.
        QCoreApplication::processEvents();
        c.chooseOnce(*page);
        EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 2) << "a later try is news";
        QCoreApplication::processEvents();
        // Removed so the next case's showPageOverARefusingFile can store into, and then delete, a
        // real file.
        ASSERT_TRUE(QDir().rmdir(path));
    }
}

}  // namespace
