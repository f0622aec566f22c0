// The settings module and its panel over the simulated camera: the three
// fold-out sections one open at a time, the lens section following the
// camera, every page request reaching the module under the same signature,
// every worker answer reaching the page that shows it, and the notices
// passing through.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QIconTextRBtn.h"
#include "settings/QFocusWidget.h"
#include "settings/QSettingCtrl.h"
#include "settings/QSettingModule.h"
#include "settings/QSettingsDlg.h"
#include "settings/QUpdate.h"
#include "settings/SettingRelays.h"

using namespace imagepages;

namespace {

using Kind = FakeUiPrompts::Kind;
using C = QSettingCtrl;

// Each test gets a fresh module over a reset simulated camera; nothing shows the module, so page
// states are read through isHidden.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset comes before the module is built, so the module never sees the previous test's
        // camera state.
        SIMCAM_Reset();
        module_ = std::make_unique<QSettingModule>();
        module_->resize(254, 895);
        // The panel belongs to the module and is not deleted here.
        panel_ = module_->panel();
    }
    void TearDown() override
    {
        // The module goes first, then the facade is closed so no camera stays open into the next
        // test.
        module_.reset();
        DeviceSdkWrapper::getInstance().Close();
    }

    // Which pages are open: settings, update, focus.
    QVector<bool> openPages() const
    {
        // isHidden gives each page's own hide flag; isVisible would be false for all three, since
        // the module itself is never shown.
        return {!panel_->settingsPage()->isHidden(), !panel_->updatePage()->isHidden(),
                !panel_->focusPage()->isHidden()};
    }
    bool focusHeaderShown() const { return !panel_->sections().header(C::FocusSection)->isHidden(); }
    // Clicks a header as a user would, opening or closing its section.
    void click(C::Section s) { panel_->sections().header(s)->click(); }

    // Catches the panel's notices and toasts instead of showing them; tests read them by kind.
    FakeUiPrompts prompts_;
    std::unique_ptr<QSettingModule> module_;
    QSettingCtrl* panel_ = nullptr;
};

TEST_F(SettingsPanelTest, NewPanelOpensTheSettingsPageOnly)
{
    EXPECT_EQ(panel_->objectName(), "HotImageCtrl");
    EXPECT_EQ(openPages(), (QVector<bool>{true, false, false}));
    EXPECT_FALSE(focusHeaderShown());
    EXPECT_EQ(panel_->currentPageId(), C::SettingsPageId);
    // The settings page is open though every header starts closed.
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(panel_->sections().isOpen(s)) << "all headers start closed";
    const QStringList texts = {panel_->sections().header(0)->textLabel()->text(), panel_->sections().header(1)->textLabel()->text(),
                               panel_->sections().header(2)->textLabel()->text()};
    // No translator is installed, so the source texts show.
    EXPECT_EQ(texts, (QStringList{"Settings", "VersionUpdate", "Focus"}));
    EXPECT_FALSE(module_->isUpdating());
}

TEST_F(SettingsPanelTest, SectionsOpenOneAtATimeAndClosingKeepsTheCurrentId)
{
    struct Step {
        C::Section clicked;
        QVector<bool> open;
        int pageId;
    };
    // The current id follows the last section opened: closing the lens section keeps FocusPageId
    // until another section opens.
    const Step steps[] = {
        // The settings page is open but its header shows the closed arrows:
        // the first click closes it.
        {C::SettingsSection, {false, false, false}, C::SettingsPageId},
        {C::UpdateSection, {false, true, false}, C::UpdatePageId},
        {C::FocusSection, {false, false, true}, C::FocusPageId},
        {C::FocusSection, {false, false, false}, C::FocusPageId},
        {C::SettingsSection, {true, false, false}, C::SettingsPageId},
        {C::UpdateSection, {false, true, false}, C::UpdatePageId},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.clicked));
        click(s.clicked);
        EXPECT_EQ(openPages(), s.open);
        EXPECT_EQ(panel_->currentPageId(), s.pageId);
        // After each of these clicks the headers match the open pages.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(panel_->sections().isOpen(i), s.open[i]) << i;
    }
}

TEST_F(SettingsPanelTest, OpeningARefreshesItsPage)
{
    // A camera is open so the refresh reads have one to go to.
    ASSERT_TRUE(simcamera::openFirst());
    QSignalSpy flipRead(module_.get(), &QSettingModule::sendGetImageFlipModeSignal);
    QSignalSpy focusRead(module_.get(), &QSettingModule::sendGetFocusModeSignal);
    // Opening the lens section sends one focus mode read.
    click(C::FocusSection);
    EXPECT_EQ(focusRead.count(), 1);
    click(C::UpdateSection);
    EXPECT_EQ(flipRead.count() + focusRead.count(), 1) << "the update page has no refresh";
    click(C::SettingsSection);
    // Reopening settings sends one flip read.
    EXPECT_EQ(flipRead.count(), 1);
    click(C::SettingsSection);
    EXPECT_EQ(flipRead.count(), 1) << "closing refreshes nothing";
}

TEST_F(SettingsPanelTest, TheLensSectionFollowsTheCamera)
{
    QSignalSpy focusRead(module_.get(), &QSettingModule::sendGetFocusModeSignal);
    // A cooled camera offers the lens section.
    setProfile([](SIMCAM_DeviceProfile& p) { p.refrigerated = 1; });
    ASSERT_TRUE(simcamera::openFirst());
    // Re-checks the camera; the lens header follows its answer.
    module_->updateFocusBtnVisible();
    EXPECT_TRUE(focusHeaderShown());
    click(C::FocusSection);
    ASSERT_EQ(openPages(), (QVector<bool>{false, false, true}));
    ASSERT_EQ(focusRead.count(), 1);

    // The camera gone while the lens page is current: back to the settings
    // page, refreshed (its controls off without a camera), lens hidden.
    DeviceSdkWrapper::getInstance().Close();
    module_->updateFocusBtnVisible();
    EXPECT_EQ(openPages(), (QVector<bool>{true, false, false}));
    EXPECT_EQ(panel_->currentPageId(), C::SettingsPageId);
    EXPECT_FALSE(focusHeaderShown());
    EXPECT_FALSE(panel_->settingsPage()->imageFlipCombo()->isEnabled());
    // The fallback refreshes the settings page, so no new focus read goes out.
    EXPECT_EQ(focusRead.count(), 1);
}

TEST_F(SettingsPanelTest, AnOpenLensPageStaysForAnUncooledCamera)
{
    setProfile([](SIMCAM_DeviceProfile& p) { p.refrigerated = 1; });
    ASSERT_TRUE(simcamera::openFirst());
    module_->updateFocusBtnVisible();
    click(C::FocusSection);
    DeviceSdkWrapper::getInstance().Close();
    setProfile([](SIMCAM_DeviceProfile& p) { p.refrigerated = 0; });
    ASSERT_TRUE(simcamera::openFirst());
    // The spy starts after reopening, so the one read it counts comes from the re-check.
    QSignalSpy focusRead(module_.get(), &QSettingModule::sendGetFocusModeSignal);
    module_->updateFocusBtnVisible();
    EXPECT_FALSE(focusHeaderShown());
    // The lens page stays open and current though its header is hidden.
    EXPECT_EQ(openPages(), (QVector<bool>{false, false, true}));
    EXPECT_EQ(focusRead.count(), 1) << "the current page is refreshed";
}

// The requests of a page, by signal name.
QStringList requestNames(bool focusPage)
{
    // CALIDRA_NAME appends each request name the page's list holds, as a string.
    QStringList names;
#define CALIDRA_NAME(name) names << QStringLiteral(#name);
    if (focusPage) {
        CALIDRA_FOCUS_PAGE_REQUESTS(CALIDRA_NAME)
    } else {
        CALIDRA_SETTINGS_PAGE_REQUESTS(CALIDRA_NAME)
    }
#undef CALIDRA_NAME
    return names;
}

// Looks only at methods the object's own class declares, from methodOffset on, so QObject's
// signals are skipped; the first signal with that name wins, overloads are not told apart, and an
// invalid QMetaMethod comes back when none matches.
QMetaMethod signalNamed(const QObject* object, const QString& name)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal && QString::fromLatin1(m.name()) == name) return m;
    }
    return {};
}

TEST_F(SettingsPanelTest, EveryPageRequestLeavesTheModuleUnderItsSignature)
{
    for (bool focusPage : {false, true}) {
        QObject* page = focusPage ? static_cast<QObject*>(panel_->focusPage()) : panel_->settingsPage();
        for (const QString& name : requestNames(focusPage)) {
            SCOPED_TRACE(name.toStdString());
            const QMetaMethod sent = signalNamed(page, name);
            ASSERT_TRUE(sent.isValid()) << "the page sends it";
            const QMetaMethod relayed = signalNamed(module_.get(), name);
            ASSERT_TRUE(relayed.isValid()) << "the module offers it";
            // Same signature on both, so the module can relay the page's signal without converting
            // its arguments.
            ASSERT_EQ(sent.methodSignature(), relayed.methodSignature());
            // "2" is the prefix Qt's SIGNAL macro puts before a signal signature, which
            // QSignalSpy's string form expects.
            QSignalSpy spy(module_.get(), QByteArray("2" + relayed.methodSignature()).constData());
            bool invoked = false;
            // The arguments are 7 and 8 by position; a signal with more than two parameters leaves
            // invoked false.
            switch (sent.parameterCount()) {
            case 0: invoked = sent.invoke(page, Qt::DirectConnection); break;
            case 1: invoked = sent.invoke(page, Qt::DirectConnection, Q_ARG(int, 7)); break;
            case 2: invoked = sent.invoke(page, Qt::DirectConnection, Q_ARG(int, 7), Q_ARG(int, 8)); break;
            }
            ASSERT_TRUE(invoked);
            // Emitted directly, so the module's relay has fired by now, once.
            ASSERT_EQ(spy.count(), 1);
            const QList<QVariant> args = spy.takeFirst();
            // The relay keeps the arguments in order: the i-th is 7 + i.
            for (int i = 0; i < args.size(); ++i) EXPECT_EQ(args.at(i).toInt(), 7 + i);
        }
    }
}

// The facade keeps code as the latest failure of call, as after a refused
// call.
void keepRefusal(const char* call, int code)
{
    int colour = 0;
    ASSERT_EQ(SIMCAM_FailNext("GetColor", 1, code), 1);
    ASSERT_EQ(USBSDK_GetColor(&colour), 0);
    DeviceSdkWrapper::getInstance().keepRefusal(call);
}

TEST_F(SettingsPanelTest, EveryAnswerReachesThePageThatShowsIt)
{
    // Each call an answer below reports on gets the busy code kept under its name, so each refusal
    // notice carries it.
    for (const char* call : {"Reboot", "FactoryDefault", "SetOutputMode", "SetDeviceSuperResMode",
                             "SetThermalRawDataType", "SetCrossCursorParams", "GetOutputMode", "GetDeviceSuperResMode",
                             "GetThermalRawDataType", "GetRefrigerationFocusMode"})
        keepRefusal(call, USBSDK_ERR_BUSY);
    // The tail every refusal notice in these rows ends with.
    const QString busy = ",Error Code:7 (the camera is busy with another procedure)";
    QSettingModule* m = module_.get();
    // The flip state the module relays, read by the flip rows.
    QSignalSpy flipShown(m, &QSettingModule::sendFlipChangedStateSignal);
    auto lastNotice = [&] { return prompts_.last(Kind::Notice).text; };
    // answer labels the trace, send emits the worker's answer, seen reads what the page shows
    // afterwards, expected is what it must show.
    struct Row {
        const char* answer;
        std::function<void()> send;
        std::function<QString()> seen;
        QString expected;
    };
    const Row rows[] = {
        {"read flip", [&] { emit m->sendGetImageFlipModeRetSignal(true, 2); },
         [&] { return QString::number(flipShown.isEmpty() ? -1 : flipShown.last().at(0).toInt()); }, "2"},
        {"read cross cursor", [&] { emit m->sendGetCrossCursorRetSignal(true, 1, 2); },
         [&] { return panel_->settingsPage()->crossCursorCombo()->currentText(); }, "Red"},
        {"set cross cursor", [&] { emit m->sendSetCrossCursorRetSignal(false); }, lastNotice,
         "Failed to set the cross cursor" + busy},
        {"reboot", [&] { emit m->sendRebootDeviceRetSignal(false); }, lastNotice, "Failed to reboot device" + busy},
        {"restore", [&] { emit m->sendRestoreDeviceRetSignal(false, false); }, lastNotice,
         "Failed to restore device" + busy},
        {"output switch", [&] { emit m->sendOutputModeSwitchRetSignal(false); }, lastNotice,
         "Output Mode Switch Failed" + busy},
        {"read output", [&] { emit m->sendGetOutputModeRetSignal(false, 0); }, lastNotice,
         "The output mode could not be read" + busy},
        {"super resolution", [&] { emit m->sendSetSuperResolutionModeRetSignal(false); }, lastNotice,
         "Failed to switch super resolution mode." + busy},
        {"read super resolution", [&] { emit m->sendGetSuperResolutionModeRetSignal(false, 0); }, lastNotice,
         "The super resolution mode could not be read" + busy},
        {"raw type", [&] { emit m->sendSetThermalRawTypeRetSignal(false); }, lastNotice,
         "Failed to switch the temperature matrix type" + busy},
        {"read raw type", [&] { emit m->sendGetThermalRawTypeRetSignal(false, 0); }, lastNotice,
         "The temperature matrix type could not be read" + busy},
        {"set flip",
         [&] {
             // The combo is moved to 3 before the answer, and the success answer makes the module
             // relay that choice.
             panel_->settingsPage()->imageFlipCombo()->setCurrentIndex(3);
             emit m->sendSetImageFlipModeRetSignal(true);
         },
         [&] { return QString::number(flipShown.last().at(0).toInt()); }, "3"},
        {"read focus mode", [&] { emit m->sendGetFocusModeRetSignal(false, 0); }, lastNotice,
         "The focus mode could not be read" + busy},
        // An answer that no request waits for says what it can.
        {"lens command",
         [&] {
             // Cleared so the notice read back is this answer's.
             prompts_.clear();
             // No refusal is kept for this command's call, so the notice says no code came.
             emit m->sendSetFocusFuncRetSignal(false);
         },
         lastNotice, "Operate failed (no error code from the camera)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer);
        r.send();
        EXPECT_EQ(r.seen(), r.expected);
    }
    // Refusals are messages that stay, not toasts.
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

TEST_F(SettingsPanelTest, NoticesPassThroughTheModule)
{
    QSignalSpy title(module_.get(), &QSettingModule::sendTitleStatusChangeSignals);
    QSignalSpy reconnect(module_.get(), &QSettingModule::ReconnectDeviceSignals);
    QSignalSpy restore(module_.get(), &QSettingModule::RestoreDeviceSignals);
    // Each notice a page emits must come out of the module exactly once.
    emit panel_->updatePage()->sendTitleStatusChangeSignals();
    emit panel_->settingsPage()->ReconnectDeviceSignals();
    emit panel_->settingsPage()->RestoreDeviceSignals();
    EXPECT_EQ(title.count(), 1);
    EXPECT_EQ(reconnect.count(), 1);
    EXPECT_EQ(restore.count(), 1);
}

TEST_F(SettingsPanelTest, TheAdvancedEntryShowsTheOutputAndUsbRows)
{
    QWidget* output = panel_->settingsPage()->outputRow();
    QWidget* usbButton = panel_->updatePage()->updateButton(QUpdate::USBRow);
    QWidget* combinedButton = panel_->updatePage()->updateButton(QUpdate::CombinedRow);
    ASSERT_TRUE(output && usbButton && combinedButton);
    // Shown and then hidden, so hiding after showing is checked too.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        module_->setUSBUpdateShowSlots(shown);
        EXPECT_EQ(!output->isHidden(), shown);
        EXPECT_EQ(!usbButton->isHidden(), shown);
        EXPECT_EQ(!combinedButton->isHidden(), shown);
    }
}

TEST_F(SettingsPanelTest, TheModuleTellsARunningUpdate)
{
    // The module reports the update page's flag as it stands.
    panel_->updatePage()->setUpdating(true);
    EXPECT_TRUE(module_->isUpdating());
    panel_->updatePage()->setUpdating(false);
    EXPECT_FALSE(module_->isUpdating());
}

TEST_F(SettingsPanelTest, LanguageChangeRetranslatesTheHeaders)
{
    // The installed translator tags each text as "context|source", showing which texts are
    // retranslated.
    TaggingTranslator tagging;
    QCoreApplication::installTranslator(&tagging);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the change at once, so the headers are retranslated on return.
    QCoreApplication::sendEvent(panel_, &change);
    const QStringList texts = {panel_->sections().header(0)->textLabel()->text(), panel_->sections().header(1)->textLabel()->text(),
                               panel_->sections().header(2)->textLabel()->text()};
    const QString title = panel_->windowTitle();
    // Removed once the texts and title are captured.
    QCoreApplication::removeTranslator(&tagging);
    EXPECT_EQ(texts, (QStringList{"QSettingCtrl|Settings", "QSettingCtrl|VersionUpdate", "QSettingCtrl|Focus"}));
    // The window title is retranslated too; its source text is the class name.
    EXPECT_EQ(title, "QSettingCtrl|QSettingCtrl");
}

}  // namespace
