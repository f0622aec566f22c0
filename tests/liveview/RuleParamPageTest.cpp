// The rule property page of the side panel, driven through its controls over
// the simulated camera. A stand-in for the live page makes the connections
// the live page makes: the global request goes, with a copy of the live
// global block, to the device-command worker on a thread of its own, and the
// rule request, as the camera's rule set built from the live set, to the rule
// temperature worker on that thread. Messages are recorded by FakeUiPrompts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeUiPrompts.h"
#include "../picture/RuleParamTestSupport.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "core/ThermalImageData.h"
#include "core/widgets/QUnitLineEdit.h"
#include "core/widgets/SwitchButton.h"
#include "video/LiveRuleSet.h"
#include "video/QRuleParamSet.h"
#include "video/QTempRule.h"

namespace {

using namespace ruleparamtest;

using Page = QRuleParamSet;
using Kind = FakeUiPrompts::Kind;

// Shortcut to the live store that the page, the LivePageStandIn object and the tests all read and
// write.
ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

// The live page's side of the page's two requests: the camera's answers go
// back into the page, as the live page hands them on.
class LivePageStandIn : public QObject {
    Q_OBJECT
public:
    // Answers in the order they arrive; never cleared within a test, so waits compare against
    // cumulative counts.
    QVector<bool> globalResults;
    QVector<bool> ruleResults;
    // While null, answers are only recorded.
    QRuleParamSet* page = nullptr;

signals:
    // Carries the block by value across threads, so the type must be registered for queued
    // connections; bValid false means the store had no global block.
    void sendUpdateGlobalInfoSignal(bool bValid, USBSDK_GlobalTemperParam stGlobalParam);
    void sendSetThermalRulesSignal(USBSDK_Rules stRules);

public slots:
    void setUpdateGlobalInfoRequestSlot()
    {
        // Without a global block it still sends, with bValid false and a zeroed block, so the
        // worker can answer.
        const std::optional<USBSDK_GlobalTemperParam> block = store().getDevGlobalRuleConfig();
        emit sendUpdateGlobalInfoSignal(block.has_value(), block.value_or(USBSDK_GlobalTemperParam{}));
    }
    void setUpdateRuleInfoSlots()
    {
        const std::optional<PicRuleList> list = store().getDevRuleList();
        // Without a live rule list nothing is sent, so no answer comes back for this request.
        if (list) emit sendSetThermalRulesSignal(LiveRuleSet::fromLiveSet(*list));
    }
    void setUpdateGlobalInfoSlots(bool bRet)
    {
        globalResults.append(bRet);
        // Each answer goes to the page, whose success toast waits for the answers of a Set.
        if (page) page->takeCameraAnswer(bRet);
    }
    void setThermalRulesRetSlot(bool bRet)
    {
        ruleResults.append(bRet);
        if (page) page->takeCameraAnswer(bRet);
    }
};

// Key of the single rule the rule-mode tests add.
constexpr quint32 kRuleKey = 41;

USBSDK_GlobalTemperParam globalBlock()
{
    USBSDK_GlobalTemperParam b;
    // Zeroed first so every byte, padding included, is fixed for the memcmp that checks the stored
    // block is untouched.
    std::memset(&b, 0, sizeof b);
    b.emissivity = 0.95f;
    b.distance = 2.5f;
    b.reflectedTemp = 31.22f;
    b.ambientTemp = 21.52f;
    b.humidity = 45;
    // Alarm mode and threshold have no control on the page; the tests check Set carries them
    // through unchanged.
    b.alarmMode = 2;
    b.alarmThreshold = 55.5f;
    return b;
}

class RuleParamPageTest : public ::testing::Test {
protected:
    // Registers the queued signal types once, before any signal crosses to the worker thread.
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        SIMCAM_Reset();
        // A camera must be open before the live store is read or cleared.
        ASSERT_TRUE(simcamera::openFirst());
        // Removes rules left in the store from an earlier test.
        clearLiveRules();
        setUnits(Celsius, Metres);
        // Clears the call log so the upload counts of this test start at zero.
        SIMCAM_ClearCallLog();

        // Created without a parent, which moveToThread requires.
        worker_ = new QDevCommExec;
        temper_ = new QTempRule;
        worker_->moveToThread(&thread_);
        temper_->moveToThread(&thread_);
        // Deleted through deleteLater once the thread finishes; TearDown never deletes them
        // itself.
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        QObject::connect(&thread_, &QThread::finished, temper_, &QObject::deleteLater);
        // Started after both moves, so their slots run on thread_.
        thread_.start();

        page_ = std::make_unique<Page>();
        // The block is set before the first show, and the fields load it when the page is shown.
        page_->setGlobalTemperParam(globalBlock());
        QObject::connect(page_.get(), &Page::sendUpdateGlobalInfoSignales, &live_,
                         &LivePageStandIn::setUpdateGlobalInfoRequestSlot);
        QObject::connect(page_.get(), &Page::sendUpdateRuleInfoSignals, &live_,
                         &LivePageStandIn::setUpdateRuleInfoSlots);
        // LivePageStandIn lives on the main thread and the workers on thread_, so requests and
        // answers are queued; answers reach live_ only while the main thread processes events, as
        // qWaitFor does.
        QObject::connect(&live_, &LivePageStandIn::sendUpdateGlobalInfoSignal, worker_,
                         &QDevCommExec::setUpdateGlobalInfoSlots);
        QObject::connect(&live_, &LivePageStandIn::sendSetThermalRulesSignal, temper_, &QTempRule::setThermalRulesSlot);
        QObject::connect(worker_, &QDevCommExec::sendUpdateGlobalInfoRetSignal, &live_,
                         &LivePageStandIn::setUpdateGlobalInfoSlots);
        QObject::connect(temper_, &QTempRule::sendSetThermalRulesRetSignal, &live_,
                         &LivePageStandIn::setThermalRulesRetSlot);
        // Set only after every connection, so answers reach the page from here on.
        live_.page = page_.get();
        // Spies count the page's requests, one per request a Set makes.
        ruleSpy_ = std::make_unique<QSignalSpy>(page_.get(), &Page::sendUpdateRuleInfoSignals);
        globalSpy_ = std::make_unique<QSignalSpy>(page_.get(), &Page::sendUpdateGlobalInfoSignales);
    }

    void TearDown() override
    {
        // The spies go before the page whose signals they watch.
        ruleSpy_.reset();
        globalSpy_.reset();
        // The page goes before the thread stops, so no new request can be queued.
        page_.reset();
        thread_.quit();
        // Once wait returns the thread has finished, which deletes worker_ and temper_.
        thread_.wait();
        // Rules are cleared only when Connect() reports a camera, since a test may close it.
        if (DeviceSdkWrapper::getInstance().Connect()) clearLiveRules();
        USBSDK_Close();
        SIMCAM_Reset();
    }

    static void setUnits(int temper, int distance)
    {
        ConfigManager& config = ConfigManager::getInstance();
        // The page reads these units when shown, so tests change them and then hide and show the
        // page.
        config.setValue(ConfigManager::kGroup, "TemperUnit", temper);
        config.setValue(ConfigManager::kGroup, "DistanceUnit", distance);
    }

    static void clearLiveRules()
    {
        const std::optional<PicRuleList> list = store().getDevRuleList();
        if (!list) return;
        // Deletes each key of the snapshot, last record first.
        for (int i = list->size() - 1; i >= 0; --i) store().delDevRule(list->records[i].key);
    }

    static void addRule(quint32 key, const char* name)
    {
        PicRuleRecord r = ruleRecord(key, name);
        // The store must return 0 for the rule to be added; otherwise the test stops here.
        ASSERT_EQ(store().addDevRule(&r), 0);
    }

    // Null for EnableRow, whose control is the switch.
    QUnitLineEdit* field(Page::Row row) const { return page_->field(row); }
    QString text(Page::Row row) const { return field(row)->text(); }
    // A row counts as shown while its label is not hidden.
    bool rowShown(Page::Row row) const { return !page_->rowLabel(row)->isHidden(); }

    void clickSet() { QTest::mouseClick(page_->setButton(), Qt::LeftButton); }

    // Waits for the worker's answers to the global requests made so far.
    bool waitForGlobalResults(int n)
    {
        // qWaitFor processes events while it waits, which delivers the queued answers; it returns
        // false after its default timeout of five seconds.
        return QTest::qWaitFor([&] { return live_.globalResults.size() >= n; });
    }
    static bool waitForRuleUploads(int n)
    {
        // Counts upload calls made on thread_; it does not wait for the answer to get back.
        return QTest::qWaitFor([n] { return SIMCAM_CountCalls("USBSDK_SetThermalRules") >= n; });
    }
    static USBSDK_GlobalTemperParam cameraParams()
    {
        USBSDK_GlobalTemperParam out;
        std::memset(&out, 0, sizeof out);
        // Nonzero means the read from the camera worked.
        EXPECT_NE(USBSDK_GetCommonTemperParam(&out), 0);
        return out;
    }

    // Records every message the page shows; tests clear it before each case.
    FakeUiPrompts prompts_;
    QThread thread_;
    QDevCommExec* worker_ = nullptr;  // deleted on thread_'s finished
    QTempRule* temper_ = nullptr;     // deleted on thread_'s finished
    LivePageStandIn live_;
    std::unique_ptr<Page> page_;
    std::unique_ptr<QSignalSpy> ruleSpy_;
    std::unique_ptr<QSignalSpy> globalSpy_;
};

TEST_F(RuleParamPageTest, FormFitsThePanelColumn)
{
    const Page& page = *page_;
    EXPECT_EQ(page.objectName(), "QRuleParamSet");
    EXPECT_EQ(page.groupLabel()->text(), "BasicTemperParam");
    EXPECT_EQ(page.groupLabel()->objectName(), "Label_FF_85_14");
    const char* captions[Page::RowCount] = {"EnvironmentTemper", "Humidity", "Enable",
                                            "Emissivity",        "Distance", "ReflexTemper"};
    for (int r = 0; r < Page::RowCount; ++r) {
        SCOPED_TRACE(captions[r]);
        EXPECT_EQ(page.rowLabel(Page::Row(r))->text(), captions[r]);
        EXPECT_EQ(page.rowLabel(Page::Row(r))->objectName(), "Label_FF_85_14");
        EXPECT_EQ(page.rowLabel(Page::Row(r))->size(), QSize(110, 26));
        // The enable row has the switch instead of a field.
        if (r != Page::EnableRow) {
            EXPECT_EQ(page.field(Page::Row(r))->size(), QSize(100, 26));
        }
    }
    EXPECT_EQ(page.field(Page::EnableRow), nullptr);
    EXPECT_EQ(page.ruleEnableSwitch()->size(), QSize(48, 24));
    EXPECT_EQ(page.restoreDefaultButton()->text(), "RestoreDefault");
    EXPECT_EQ(page.restoreDefaultButton()->objectName(), "IconTextHBtn");
    EXPECT_EQ(page.setButton()->text(), "Set");
    EXPECT_EQ(page.setButton()->objectName(), "BtnStyle1");
    EXPECT_EQ(page.setButton()->size(), QSize(100, 32));
    // Before the first show the title has no mode suffix.
    EXPECT_EQ(page.titleLabel()->text(), "Rule Property");
    // Emissivity 0 would divide by zero further on: the least is 0.01.
    EXPECT_EQ(text(Page::EmissivityRow), "0.00");
    EXPECT_EQ(field(Page::EmissivityRow)->toolTip(), "0.01-1.00");
    // Global mode until a rule is selected: four rows.
    EXPECT_FALSE(rowShown(Page::EnableRow));
    EXPECT_TRUE(page.ruleEnableSwitch()->isHidden());
    EXPECT_FALSE(rowShown(Page::ReflexTemperRow));
    EXPECT_TRUE(field(Page::ReflexTemperRow)->isHidden());
    // Both the minimum and the preferred width must fit the 254 px column.
    EXPECT_LE(page.minimumSizeHint().width(), 254);
    EXPECT_LE(page.sizeHint().width(), 254);
}

// The global block shown in the units of Config.ini, fields and ranges.
TEST_F(RuleParamPageTest, ShowingThePageLoadsTheGlobalBlockInTheConfiguredUnits)
{
    struct Case {
        int temper;
        int distance;
        const char* environment;
        const char* reflex;
        const char* distanceText;
        const char* symbol;
        const char* distanceUnit;
        const char* environmentTip;
        const char* reflexTip;
        const char* distanceTip;
    };
    // F = C * 1.8 + 32: 21.52 gives 70.736 and 31.22 gives 88.196; K = C + 273.15 gives 294.67 and
    // 304.37; 2.5 m is about 8.202 ft. The ranges convert the same way: -20 to 50 C is -4 to 122
    // F, 0 to 50 m is 0 to 164.0 ft.
    const Case cases[] = {
        // The values in use exactly, not rounded to the field's one decimal.
        {Celsius, Metres, "21.52", "31.22", "2.5", "\u2103", "Meter", "-20.0-50.0", "-30.0-550.0", "0.0-50.0"},
        {Fahrenheit, Metres, "70.736", "88.196", "2.5", "\u2109", "Meter", "-4.0-122.0", "-22.0-1022.0", "0.0-50.0"},
        {Kelvin, Feet, "294.67", "304.37", "8.202", "K", "Feet", "253.1-323.1", "243.1-823.2", "0.0-164.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        setUnits(c.temper, c.distance);
        page_->hide();
        // Hiding and showing reloads the fields in the units just configured.
        page_->show();
        // The "-G" suffix marks global mode.
        EXPECT_EQ(page_->titleLabel()->text(), "Rule Property-G");
        EXPECT_EQ(text(Page::EnvironmentTemperRow), c.environment);
        EXPECT_EQ(text(Page::HumidityRow), "45");
        EXPECT_EQ(text(Page::EmissivityRow), "0.95");
        EXPECT_EQ(text(Page::DistanceRow), c.distanceText);
        // Hidden in global mode, yet loaded: "Set" writes it back.
        EXPECT_EQ(text(Page::ReflexTemperRow), c.reflex);
        EXPECT_FALSE(rowShown(Page::ReflexTemperRow));
        // The unit symbol is a label inside the field.
        EXPECT_EQ(field(Page::EnvironmentTemperRow)->findChild<QLabel*>()->text(), QString::fromUtf8(c.symbol));
        EXPECT_EQ(field(Page::DistanceRow)->findChild<QLabel*>()->text(), c.distanceUnit);
        EXPECT_EQ(field(Page::EnvironmentTemperRow)->toolTip(), c.environmentTip);
        EXPECT_EQ(field(Page::ReflexTemperRow)->toolTip(), c.reflexTip);
        EXPECT_EQ(field(Page::DistanceRow)->toolTip(), c.distanceTip);
    }
}

// "Set" without a rule: every field into the global block, converted back to
// degrees C and metres, and the block reaches the camera.
TEST_F(RuleParamPageTest, SetWithoutRuleWritesTheGlobalBlockAndTheCameraGetsIt)
{
    struct Case {
        int temper;
        int distance;
        const char* environment;
        const char* distanceText;
        float ambientC;
        float distanceM;
        float reflectedC;  // from the hidden field's text "31.22" / "88.196"
    };
    // 86.9 F gives (86.9 - 32) / 1.8 = 30.5 C; the hidden reflex field's 88.196 F goes back to
    // 31.22 C.
    const Case cases[] = {
        {Celsius, Metres, "30.5", "3.5", 30.5f, 3.5f, 31.22f},
        {Fahrenheit, Feet, "86.9", "10.0", 30.5f, float(10.0 / kFeetPerMetre), float((88.196 - 32.0) / 1.8)},
    };
    // Cumulative, since live_.globalResults keeps the answers of earlier cases.
    int requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        setUnits(c.temper, c.distance);
        // Each case starts again from the same block.
        page_->setGlobalTemperParam(globalBlock());
        page_->hide();
        page_->show();
        prompts_.clear();
        ruleSpy_->clear();
        globalSpy_->clear();
        type(field(Page::EnvironmentTemperRow), c.environment);
        type(field(Page::HumidityRow), "60");
        type(field(Page::EmissivityRow), "0.9");
        type(field(Page::DistanceRow), c.distanceText);
        clickSet();

        // The store is written during Set itself, before any answer comes back.
        const USBSDK_GlobalTemperParam block = *store().getDevGlobalRuleConfig();
        EXPECT_NEAR(block.ambientTemp, c.ambientC, 1e-4);
        EXPECT_EQ(block.humidity, 60);
        EXPECT_FLOAT_EQ(block.emissivity, 0.9f);
        EXPECT_NEAR(block.distance, c.distanceM, 1e-4);
        EXPECT_NEAR(block.reflectedTemp, c.reflectedC, 1e-4);
        // No control for these: carried through.
        EXPECT_EQ(block.alarmMode, 2);
        EXPECT_FLOAT_EQ(block.alarmThreshold, 55.5f);
        // Set without a rule makes exactly one global request and no rule request.
        EXPECT_EQ(globalSpy_->count(), 1);
        EXPECT_EQ(ruleSpy_->count(), 0);
        EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "success only once the camera took it";

        // Waits for this case's answer, the n-th of the test.
        ASSERT_TRUE(waitForGlobalResults(++requests));
        EXPECT_TRUE(live_.globalResults.last());
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
        // Toast type 0, shown for 1000 ms.
        EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
        EXPECT_EQ(prompts_.last(Kind::Toast).msec, 1000);
        // The camera's own read-back must match what was stored.
        const USBSDK_GlobalTemperParam camera = cameraParams();
        EXPECT_NEAR(camera.ambientTemp, c.ambientC, 1e-4);
        EXPECT_EQ(camera.humidity, 60);
        EXPECT_FLOAT_EQ(camera.emissivity, 0.9f);
        EXPECT_NEAR(camera.distance, c.distanceM, 1e-4);
        EXPECT_NEAR(camera.reflectedTemp, c.reflectedC, 1e-4);
    }
}

// "Set" with a rule: the rule's own parameters into its live record and to
// the camera's rule set; environment temperature and humidity into the
// global block, sent as well whenever one of them changed.
TEST_F(RuleParamPageTest, SetWithRuleWritesTheRecordAndSendsAChangedEnvironment)
{
    struct Case {
        const char* name;
        const char* environment;
        const char* humidity;
        float ambientC;
        int humidityStored;
        int globalRequests;
    };
    // A global request goes out only when environment or humidity differs from what was shown.
    const Case cases[] = {
        {"environment changed", "28.0", "45", 28.0f, 45, 1},
        {"humidity changed", "21.5", "70", 21.5f, 70, 1},
        {"neither changed", "21.5", "45", 21.5f, 45, 0},
    };
    addRule(kRuleKey, "R1");
    page_->show();
    int uploads = 0;
    int globalResults = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block as shown, so that "neither" really changes nothing.
        USBSDK_GlobalTemperParam shown = globalBlock();
        // Shown as "21.5", so typing "21.5" and "45" leaves both unchanged.
        shown.ambientTemp = 21.5f;
        page_->setGlobalTemperParam(shown);
        page_->setSelectedItem(kRuleKey);
        ASSERT_EQ(page_->titleLabel()->text(), "Rule Property-R1");
        ASSERT_TRUE(rowShown(Page::EnableRow));
        ASSERT_TRUE(rowShown(Page::ReflexTemperRow));
        // Off first, so the click below turns it on.
        page_->ruleEnableSwitch()->setChecked(false);
        prompts_.clear();
        ruleSpy_->clear();
        globalSpy_->clear();

        QTest::mouseClick(page_->ruleEnableSwitch(), Qt::LeftButton);
        type(field(Page::EnvironmentTemperRow), c.environment);
        type(field(Page::HumidityRow), c.humidity);
        type(field(Page::EmissivityRow), "0.8");
        type(field(Page::DistanceRow), "4.5");
        type(field(Page::ReflexTemperRow), "40.0");
        clickSet();

        // The record is updated during Set, before the upload is answered.
        const PicRuleConfig rule = *store().findDevRuleById(kRuleKey);
        EXPECT_EQ(int(rule.bLocalEnable), 1);
        EXPECT_FLOAT_EQ(rule.emissivity, 0.8f);
        EXPECT_FLOAT_EQ(rule.distance, 4.5f);
        EXPECT_FLOAT_EQ(rule.reflectedTemp, 40.0f);
        // Alarm values, name and points are not edited here and are expected unchanged.
        EXPECT_EQ(rule.alarmMode, 3);
        EXPECT_FLOAT_EQ(rule.alarmThreshold, 60.5f);
        EXPECT_STREQ(rule.name, "R1");
        EXPECT_EQ(rule.points[3].x, 3000);
        const USBSDK_GlobalTemperParam block = *store().getDevGlobalRuleConfig();
        EXPECT_FLOAT_EQ(block.ambientTemp, c.ambientC);
        EXPECT_EQ(block.humidity, c.humidityStored);
        // The rule's parameters stay out of the global block.
        EXPECT_FLOAT_EQ(block.emissivity, 0.95f);
        EXPECT_FLOAT_EQ(block.distance, 2.5f);
        EXPECT_FLOAT_EQ(block.reflectedTemp, 31.22f);
        EXPECT_EQ(ruleSpy_->count(), 1);
        EXPECT_EQ(globalSpy_->count(), c.globalRequests);
        EXPECT_EQ(prompts_.count(Kind::Toast), 0) << "success only once the camera took it";

        // Waits for this case's upload, counted across cases.
        ASSERT_TRUE(waitForRuleUploads(++uploads));
        // One toast once every request of the Set was answered.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return live_.ruleResults.size() == uploads &&
                   live_.globalResults.size() == globalResults + c.globalRequests;
        }));
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
        USBSDK_Rules sent;
        ASSERT_NE(SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &sent), 0);
        ASSERT_EQ(sent.count, 1u);
        // The flag set by the switch reaches the camera together with the three rule parameters.
        EXPECT_EQ(sent.rule[0].localParamFlag, 1u);
        EXPECT_FLOAT_EQ(sent.rule[0].localEmissivity, 0.8f);
        EXPECT_FLOAT_EQ(sent.rule[0].localDistance, 4.5f);
        EXPECT_FLOAT_EQ(sent.rule[0].localReflected, 40.0f);
        // A camera read-back is possible only when this case sent a global request.
        if (c.globalRequests) {
            ASSERT_TRUE(waitForGlobalResults(++globalResults));
            EXPECT_TRUE(live_.globalResults.last());
            EXPECT_FLOAT_EQ(cameraParams().ambientTemp, c.ambientC);
            EXPECT_EQ(cameraParams().humidity, c.humidityStored);
        }
    }
}

TEST_F(RuleParamPageTest, EnableSwitchAloneChangesNothingUntilSet)
{
    addRule(kRuleKey, "R1");
    page_->show();
    page_->setSelectedItem(kRuleKey);
    // The rule starts with its enable flag off.
    EXPECT_FALSE(page_->ruleEnableSwitch()->isChecked());
    QTest::mouseClick(page_->ruleEnableSwitch(), Qt::LeftButton);
    EXPECT_TRUE(page_->ruleEnableSwitch()->isChecked());
    // Clicking only moves the switch; the record and the camera are untouched.
    EXPECT_EQ(int(store().findDevRuleById(kRuleKey)->bLocalEnable), 0);
    EXPECT_EQ(ruleSpy_->count() + globalSpy_->count(), 0);

    // Reselecting shows the record's flag again; switching back on and "Set"
    // stores it.
    page_->setSelectedItem(kRuleKey);
    // Reselecting reloads the flag from the record, discarding the unsaved click.
    EXPECT_FALSE(page_->ruleEnableSwitch()->isChecked());
    QTest::mouseClick(page_->ruleEnableSwitch(), Qt::LeftButton);
    clickSet();
    EXPECT_EQ(int(store().findDevRuleById(kRuleKey)->bLocalEnable), 1);
    page_->setSelectedItem(kRuleKey);
    EXPECT_TRUE(page_->ruleEnableSwitch()->isChecked());
}

// What "Set" makes of each field's input, in degrees C with a selected rule.
TEST_F(RuleParamPageTest, SetHoldsInputInsideTheRanges)
{
    std::vector<InputCase> cases = sharedInputCases();
    // 80 exceeds the 50 m maximum and is refused with this notice; 50 itself is accepted.
    cases.push_back({Page::DistanceRow, "80", "", 0, "The value must be at most 50.0."});
    cases.push_back({Page::DistanceRow, "50", "50", 50.0f});
    addRule(kRuleKey, "R1");
    page_->show();
    for (const InputCase& c : cases) {
        SCOPED_TRACE(std::string(page_->rowLabel(c.row)->text().toStdString()) + " '" + c.typed + "'");
        page_->setSelectedItem(kRuleKey);
        // The stored value before typing, to check that a refusal leaves it alone.
        const float before =
            storedValue(c.row, *store().getDevGlobalRuleConfig(), *store().findDevRuleById(kRuleKey), true);
        prompts_.clear();
        // Text in use before typing; a refusal must keep it.
        const QString inUse = text(c.row);
        type(field(c.row), c.typed);
        page_->setButton()->click();
        const USBSDK_GlobalTemperParam block = *store().getDevGlobalRuleConfig();
        const PicRuleConfig rule = *store().findDevRuleById(kRuleKey);
        const QString refusal = QString::fromUtf8(c.refusal);
        // An empty refusal text means the input is accepted.
        if (refusal.isEmpty()) {
            EXPECT_EQ(text(c.row), c.textAfterSet);
            EXPECT_FLOAT_EQ(storedValue(c.row, block, rule, true), c.stored);
            EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);
        } else {
            EXPECT_FLOAT_EQ(storedValue(c.row, block, rule, true), before);
            expectRefusedKeepsTheValueInUse(c, inUse, text(c.row), prompts_.texts(FakeUiPrompts::Kind::Notice));
        }
    }
}

// The camera accepts what the page lets through: the least emissivity too.
TEST_F(RuleParamPageTest, LeastEmissivityIsAcceptedByTheCamera)
{
    page_->show();
    // 0.01 is the bottom of the field's 0.01-1.00 range.
    type(field(Page::EmissivityRow), "0.01");
    clickSet();
    EXPECT_FLOAT_EQ(store().getDevGlobalRuleConfig()->emissivity, 0.01f);
    ASSERT_TRUE(waitForGlobalResults(1));
    EXPECT_TRUE(live_.globalResults.last());
    EXPECT_FLOAT_EQ(cameraParams().emissivity, 0.01f);
    EXPECT_TRUE(prompts_.texts(Kind::Notice).isEmpty());
}

// "RestoreDefault" writes texts only; "Set" afterwards stores them and
// leaving the page discards them.
TEST_F(RuleParamPageTest, RestoreDefaultWritesTextsOnly)
{
    struct Case {
        int temper;
        const char* temperText;
    };
    // 25 C is 77 F and 298.15 K.
    const Case cases[] = {{Celsius, "25"}, {Fahrenheit, "77"}, {Kelvin, "298.15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperText);
        setUnits(c.temper, Metres);
        page_->setGlobalTemperParam(globalBlock());
        page_->hide();
        page_->show();
        prompts_.clear();
        globalSpy_->clear();
        QTest::mouseClick(page_->restoreDefaultButton(), Qt::LeftButton);
        EXPECT_EQ(text(Page::EnvironmentTemperRow), c.temperText);
        EXPECT_EQ(text(Page::HumidityRow), "0");
        EXPECT_EQ(text(Page::DistanceRow), "1");
        EXPECT_EQ(text(Page::EmissivityRow), "0.97");
        EXPECT_EQ(text(Page::ReflexTemperRow), c.temperText);
        // RestoreDefault toasts success though it stores nothing.
        EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
        EXPECT_EQ(prompts_.last(Kind::Toast).type, 0);
        const USBSDK_GlobalTemperParam before = globalBlock();
        const USBSDK_GlobalTemperParam after = *store().getDevGlobalRuleConfig();
        // The stored block is unchanged byte for byte and no request was made.
        EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
        EXPECT_EQ(globalSpy_->count(), 0);

        clickSet();
        const USBSDK_GlobalTemperParam block = *store().getDevGlobalRuleConfig();
        // The default texts, whatever their unit, are stored as 25 C.
        EXPECT_NEAR(block.ambientTemp, 25.0f, 1e-4);
        EXPECT_NEAR(block.reflectedTemp, 25.0f, 1e-4);
        EXPECT_EQ(block.humidity, 0);
        EXPECT_FLOAT_EQ(block.distance, 1.0f);
        EXPECT_FLOAT_EQ(block.emissivity, 0.97f);
        EXPECT_EQ(globalSpy_->count(), 1);
    }

    page_->setGlobalTemperParam(globalBlock());
    setUnits(Celsius, Metres);
    QTest::mouseClick(page_->restoreDefaultButton(), Qt::LeftButton);
    // Hiding and showing reloads the block, discarding the default texts.
    page_->hide();
    page_->show();
    EXPECT_EQ(text(Page::EnvironmentTemperRow), "21.52");
    EXPECT_EQ(text(Page::HumidityRow), "45");
    EXPECT_EQ(text(Page::EmissivityRow), "0.95");
}

TEST_F(RuleParamPageTest, WithoutCameraNothingIsReadOrWritten)
{
    page_->show();
    ASSERT_EQ(text(Page::HumidityRow), "45");
    // Closes the camera without the page being told.
    USBSDK_Close();
    type(field(Page::HumidityRow), "70");
    // Refresh without a camera leaves the typed text and shows no message.
    page_->refreshRuleParam();
    EXPECT_EQ(text(Page::HumidityRow), "70");
    EXPECT_TRUE(prompts_.calls.isEmpty());
    clickSet();
    EXPECT_EQ(ruleSpy_->count() + globalSpy_->count(), 0);
    // Set without a camera makes no request and shows one notice.
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    // Reopened only so the store can be read: humidity stayed 45.
    ASSERT_TRUE(simcamera::openFirst());
    EXPECT_EQ(store().getDevGlobalRuleConfig()->humidity, 45);
}

// A selected rule that was deleted: refresh keeps the texts; "Set" writes
// the environment into the global block and sends it, but no rule update and
// no toast.
TEST_F(RuleParamPageTest, DeletedRuleKeepsTheFieldsAndOnlyTheEnvironmentIsSet)
{
    addRule(kRuleKey, "R1");
    page_->show();
    page_->setSelectedItem(kRuleKey);
    // 0.93 is the emissivity of the rule as added.
    ASSERT_EQ(text(Page::EmissivityRow), "0.93");
    // Deleted from the store while it is still selected.
    ASSERT_EQ(store().delDevRule(kRuleKey), 0);

    type(field(Page::EmissivityRow), "0.5");
    // Refresh keeps the rule's title, rule mode and the typed text.
    page_->refreshRuleParam();
    EXPECT_EQ(page_->titleLabel()->text(), "Rule Property-R1");
    EXPECT_EQ(text(Page::EmissivityRow), "0.5");
    EXPECT_TRUE(rowShown(Page::ReflexTemperRow));

    type(field(Page::EnvironmentTemperRow), "33.0");
    clickSet();
    EXPECT_FLOAT_EQ(store().getDevGlobalRuleConfig()->ambientTemp, 33.0f);
    // The rule's emissivity of 0.5 does not move into the global block.
    EXPECT_FLOAT_EQ(store().getDevGlobalRuleConfig()->emissivity, 0.95f);
    EXPECT_EQ(ruleSpy_->count(), 0);
    EXPECT_EQ(globalSpy_->count(), 1);
    // Checked before the answer arrives; no rule update is sent.
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    ASSERT_TRUE(waitForGlobalResults(1));
    EXPECT_FLOAT_EQ(cameraParams().ambientTemp, 33.0f);

    // Back to the global block.
    page_->setSelectedItem(0);
    EXPECT_EQ(page_->titleLabel()->text(), "Rule Property-G");
    EXPECT_FALSE(rowShown(Page::ReflexTemperRow));
    EXPECT_FALSE(rowShown(Page::EnableRow));
}

// The fields show the values in use exactly: Set after Set sends them back
// unchanged, never rounded to the decimals a field usually shows.
TEST_F(RuleParamPageTest, RepeatedRefreshAndSetKeepAlarmAndTheValuesInUse)
{
    USBSDK_GlobalTemperParam block = globalBlock();
    // More decimals than the fields usually show: 2.46 and 0.957.
    block.distance = 2.46f;
    block.emissivity = 0.957f;
    page_->setGlobalTemperParam(block);
    page_->show();
    for (int i = 0; i < 3; ++i) {
        // Three rounds of refresh and Set, each making one global request.
        page_->refreshRuleParam();
        clickSet();
    }
    const USBSDK_GlobalTemperParam stored = *store().getDevGlobalRuleConfig();
    EXPECT_FLOAT_EQ(stored.distance, 2.46f);
    EXPECT_FLOAT_EQ(stored.emissivity, 0.957f);
    EXPECT_FLOAT_EQ(stored.ambientTemp, 21.52f);
    EXPECT_FLOAT_EQ(stored.reflectedTemp, 31.22f);
    EXPECT_EQ(stored.alarmMode, 2);
    EXPECT_FLOAT_EQ(stored.alarmThreshold, 55.5f);
    EXPECT_EQ(globalSpy_->count(), 3);
}

// Under the program's style sheet, in rule mode (six rows), every control
// lies inside the panel's 254 px column.
TEST_F(RuleParamPageTest, UnderTheStyleSheetEveryControlFitsTheColumn)
{
    // The program's style sheet from the resources; the test stops if it is missing.
    QFile sheet(":/Resource/Skin/vxt.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    addRule(kRuleKey, "R12");
    page_->setFixedWidth(254);
    page_->show();
    page_->setSelectedItem(kRuleKey);
    // Size and events are settled so the geometry checked below is final.
    page_->adjustSize();
    QCoreApplication::processEvents();
    // Direct children only; hidden ones are skipped.
    for (QWidget* w : page_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isHidden()) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_GE(w->geometry().left(), 0);
        // 253 is the last pixel of the 254 px column.
        EXPECT_LE(w->geometry().right(), 253);
        EXPECT_LE(w->geometry().bottom(), page_->height() - 1);
    }
    EXPECT_EQ(page_->titleLabel()->text(), "Rule Property-R12");
    // Cleared so later tests run without the sheet.
    qApp->setStyleSheet(QString());
}

// A language change translates the title and keeps the rule it names.
TEST_F(RuleParamPageTest, LanguageChangeKeepsTheShownRuleInTheTitle)
{
    page_->show();
    ASSERT_EQ(page_->titleLabel()->text(), "Rule Property-G");
    // Sent directly, so the page retranslates before the checks below.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page_.get(), &change);
    EXPECT_EQ(page_->titleLabel()->text(), "Rule Property-G");
    EXPECT_EQ(page_->setButton()->text(), "Set");
    EXPECT_EQ(field(Page::DistanceRow)->findChild<QLabel*>()->text(), "Meter");
    // A refresh after the change still names the global block.
    page_->refreshRuleParam();
    EXPECT_EQ(page_->titleLabel()->text(), "Rule Property-G");
}

}  // namespace

#include "RuleParamPageTest.moc"
