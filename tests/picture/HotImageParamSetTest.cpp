// The parameter panel of the picture analysis window over a small fixture
// picture loaded into the store, with two rule records added to its picture
// rule set. What "Set" stores is read back from the store and, through the
// store's readers, from the radiometry library that it was handed to.
#include <gtest/gtest.h>

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "FakeUiPrompts.h"
#include "RadioPictureWriter.h"
#include "RuleParamTestSupport.h"
#include "ScratchDir.h"
#include "core/ConfigManager.h"
#include "core/ThermalImageData.h"
#include "core/widgets/QUnitLineEdit.h"
#include "core/widgets/SwitchButton.h"
#include "picture/QHotImageParamSet.h"

namespace {

using namespace ruleparamtest;
using Panel = QHotImageParamSet;

// Item key of the R1 record added by loadPicture; R1 holds emissivity 0.93, distance 2.0 and
// reflected temperature 26.0 as the cases read them.
constexpr quint32 kRuleKey = 41;   // "R1", selected by the tests
constexpr quint32 kOtherKey = 42;  // "R2"

// The singleton the panel reads and writes, so the tests see exactly what "Set" stored.
ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

// Each test starts from a freshly loaded picture and a shown panel filled from it; the spy counts
// the recompute requests sent by "Set".
class HotImageParamSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The units go in before the panel is built, so it first renders in C and metres.
        setUnits(Celsius, Metres);
        loadPicture();
        panel_ = std::make_unique<Panel>();
        // Attached before the first refresh; the tests expecting a count of 0 show that refreshing
        // emits nothing.
        spy_ = std::make_unique<QSignalSpy>(panel_.get(), &Panel::sendUpdateTemperSignals);
        panel_->show();
        panel_->refreshFromPicture();
    }

    void TearDown() override
    {
        // Torn down in reverse order: the spy goes before the panel it watches, and the store is
        // emptied after the panel.
        spy_.reset();
        panel_.reset();
        store().freePic();
        // ConfigManager is a singleton, so units changed by a case would otherwise reach the next
        // test.
        setUnits(Celsius, Metres);
    }

    // The temperature unit goes to the cache, the distance unit to "DistanceUnit" in the config
    // group.
    static void setUnits(int temper, int distance)
    {
        ConfigManager& config = ConfigManager::getInstance();
        config.setTemperUnitCache(temper);
        config.setValue(ConfigManager::kGroup, "DistanceUnit", distance);
    }

    // The picture's global block: emissivity 0.95, 2.5 m, environment
    // 21.52 C, humidity 45, alarm mode 2 at 55.5; the library reads the
    // reflected temperature as 25.0. Rules R1 (0.93) and R2 (0.91).
    void loadPicture()
    {
        // The store steps run in this order, each returning 0: file, header, thermal graph, pixel
        // temperatures, global block, rules; a failed ASSERT only leaves this helper, and the test
        // goes on.
        fixtures::RadioPictureWriter picture(32, 24);
        picture.setTemperatures(fixtures::rampTemperatures(32, 24, 10.0f, 40.0f));
        PicViewInfo& info = picture.picViewInfo();
        info.emissivity = 0.95f;
        info.distance = 2.5f;
        info.envTemp = 21.52f;
        info.humidity = 45;
        // globalParam7 and globalParam8 come back as the block's alarmMode and alarmThreshold, 2
        // and 55.5.
        info.globalParam7 = 2;
        info.globalParam8 = 55.5f;
        const std::string path = dir_.file("pic.png");
        ASSERT_TRUE(picture.writeTo(path));
        ASSERT_EQ(store().readPicFile(QString::fromStdString(path)), 0);
        ASSERT_EQ(store().getPicHeaderInfo(), 0);
        ASSERT_EQ(store().getThermalGraph(), 0);
        ASSERT_EQ(store().getPixelsTemperature(), 0);
        ASSERT_EQ(store().readPicGlobalRuleConfig(), 0);
        ASSERT_EQ(store().readPicRuleConfigInfo(), 0);
        // R1 has alarm mode 3 and threshold 60.5 and its fourth point at x 3000, which the cases
        // check were left alone.
        PicRuleRecord r1 = ruleRecord(kRuleKey, "R1", 0.93f);
        PicRuleRecord r2 = ruleRecord(kOtherKey, "R2", 0.91f);
        ASSERT_EQ(store().addPicRule(&r1), 0);
        ASSERT_EQ(store().addPicRule(&r2), 0);
    }

    // Dereferenced unchecked: only valid while a picture is loaded.
    static const USBSDK_GlobalTemperParam& global() { return *store().getPicGlobalRuleConfig(); }
    // Dereferenced unchecked, so the key has to be in the store.
    static const PicRuleConfig& rule(quint32 key) { return *store().findPicRuleById(key); }

    // What the library holds now: the store reads it again (the rules come
    // back without item keys, in order).
    static USBSDK_GlobalTemperParam libraryGlobal()
    {
        // EXPECT rather than ASSERT so a failed re-read still returns the block for the checks
        // after it.
        EXPECT_EQ(store().readPicGlobalRuleConfig(), 0);
        // The re-read overwrites the store's block, so what follows is what the library was
        // handed.
        return global();
    }
    static PicRuleConfig libraryRule(int index)
    {
        EXPECT_EQ(store().readPicRuleConfigInfo(), 0);
        // Indexed by position because the re-read rules carry no item keys; index 0 is R1, which
        // was added first.
        return store().getPicRuleList()->records[index].rule;
    }

    QUnitLineEdit* field(Panel::Row row) const { return panel_->field(row); }
    QString text(Panel::Row row) const { return field(row)->text(); }
    bool rowShown(Panel::Row row) const { return !panel_->rowLabel(row)->isHidden(); }
    // The unit symbol is a label inside the field.
    QString unitText(Panel::Row row) const { return field(row)->findChild<QLabel*>()->text(); }
    void clickSet() { QTest::mouseClick(panel_->setButton(), Qt::LeftButton); }
    void clickDefault() { QTest::mouseClick(panel_->restoreDefaultButton(), Qt::LeftButton); }

    fixtures::ScratchDir dir_;
    FakeUiPrompts prompts_;
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<QSignalSpy> spy_;
};

TEST_F(HotImageParamSetTest, FormBeforeTheFirstRefresh)
{
    // Built here because panel_ has already been refreshed from the picture.
    Panel fresh;
    EXPECT_EQ(fresh.objectName(), "QHotImageParamSet");
    EXPECT_EQ(fresh.size(), QSize(400, 586));
    auto* mainLayout = qobject_cast<QVBoxLayout*>(fresh.layout());
    ASSERT_NE(mainLayout, nullptr);
    EXPECT_EQ(mainLayout->objectName(), "mainLayout");
    EXPECT_EQ(mainLayout->spacing(), 24);
    for (const char* name : {"basicFLayout", "ruleFLayout"}) {
        SCOPED_TRACE(name);
        auto* form = fresh.findChild<QFormLayout*>(name);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->horizontalSpacing(), 15);
        EXPECT_EQ(form->verticalSpacing(), 12);
    }
    EXPECT_EQ(fresh.groupLabel()->text(), "BasicTemperParam");
    EXPECT_EQ(fresh.groupLabel()->objectName(), "Label_FF_85_14");
    EXPECT_EQ(fresh.titleLabel()->objectName(), "Label_FF_85_14");
    EXPECT_EQ(fresh.titleLabel()->text(), "Rule Property");

    struct Row {
        Panel::Row row;
        const char* caption;
        const char* labelName;
        QSize labelSize;  // empty: as the form lays it out
    };
    const Row rows[] = {
        {Panel::EnvironmentTemperRow, "EnvironmentTemper", "environmentTemperLabel", QSize(80, 40)},
        {Panel::HumidityRow, "Humidity", "humidityLabel", QSize(80, 40)},
        {Panel::EnableRow, "Enable", "enableLabel", QSize()},
        {Panel::EmissivityRow, "Emissivity", "emissivityLabel", QSize(80, 40)},
        {Panel::DistanceRow, "Distance", "distanceLabel", QSize()},
        {Panel::ReflexTemperRow, "ReflexTemper", "reflexTemperLabel", QSize(80, 40)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(fresh.rowLabel(r.row)->text(), r.caption);
        EXPECT_EQ(fresh.rowLabel(r.row)->objectName(), r.labelName);
        // An empty QSize skips the size check for the Enable and Distance labels.
        if (!r.labelSize.isEmpty()) {
            EXPECT_EQ(fresh.rowLabel(r.row)->size(), r.labelSize);
        }
        // The Enable row has a switch instead of a field.
        if (r.row == Panel::EnableRow) continue;
        EXPECT_EQ(fresh.field(r.row)->size(), QSize(100, 32));
        EXPECT_TRUE(fresh.field(r.row)->text().isEmpty());
    }
    EXPECT_EQ(fresh.ruleEnableSwitch()->size(), QSize(48, 24));
    EXPECT_EQ(fresh.restoreDefaultButton()->text(), "RestoreDefault");
    EXPECT_EQ(fresh.restoreDefaultButton()->objectName(), "IconTextHBtn");
    EXPECT_EQ(fresh.setButton()->text(), "Set");
    EXPECT_EQ(fresh.setButton()->objectName(), "BtnStyle1");
    EXPECT_EQ(fresh.setButton()->size(), QSize(100, 32));
    // Emissivity 0 would divide by zero in the temperature model.
    EXPECT_EQ(fresh.field(Panel::EmissivityRow)->toolTip(), "0.01-1.00");
    // The tooltips give the accepted ranges, shown in the unit in use.
    EXPECT_EQ(fresh.field(Panel::HumidityRow)->toolTip(), "0-100");
    EXPECT_EQ(fresh.field(Panel::DistanceRow)->toolTip(), "0.0-99.0");
    // With no rule selected the Enable and ReflexTemper rows stay hidden.
    EXPECT_TRUE(fresh.rowLabel(Panel::EnableRow)->isHidden());
    EXPECT_TRUE(fresh.ruleEnableSwitch()->isHidden());
    EXPECT_TRUE(fresh.rowLabel(Panel::ReflexTemperRow)->isHidden());
    EXPECT_TRUE(fresh.field(Panel::ReflexTemperRow)->isHidden());
}

// The same typed values with no rule and with R1 selected: the global block
// or only R1 gets them; environment and humidity are global in both. The
// alarm mode and threshold come back as they were.
TEST_F(HotImageParamSetTest, SetWritesTheGlobalBlockOrOnlyTheSelectedRule)
{
    // Emissivity, distance, reflected temperature.
    struct Target {
        float emissivity;
        float distance;
        float reflected;
    };
    // Emissivity 0.8, 4.5 m and 40.0 C, typed into both cases.
    const Target typed = {0.8f, 4.5f, 40.0f};
    // The global block's reflected 25.0 is the value the library reads, not one the picture
    // writes.
    const Target globalBefore = {0.95f, 2.5f, 25.0f};
    const Target r1Before = {0.93f, 2.0f, 26.0f};
    struct Case {
        quint32 selected;
        const char* title;
        const char* emissivityShown;
        const char* reflexShown;
        Target globalAfter;
        Target r1After;
    };
    // With nothing selected, the title ends in "-G" and only the global block gets the typed
    // values; with R1 selected, only R1 gets them and the block keeps its own.
    const Case cases[] = {
        {0, "Rule Property-G", "0.95", "25.0", typed, r1Before},
        {kRuleKey, "Rule Property-R1", "0.93", "26.0", globalBefore, typed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Freed and reloaded because the previous case stored its values.
        store().freePic();
        loadPicture();
        spy_->clear();
        panel_->setItemSelectSlots(c.selected);
        ASSERT_EQ(panel_->selectedItem(), c.selected);
        EXPECT_EQ(panel_->titleLabel()->text(), c.title);
        EXPECT_EQ(text(Panel::EnvironmentTemperRow), "21.52");
        EXPECT_EQ(text(Panel::HumidityRow), "45");
        EXPECT_EQ(text(Panel::EmissivityRow), c.emissivityShown);
        EXPECT_EQ(text(Panel::ReflexTemperRow), c.reflexShown);
        // The Reflex and Enable rows appear only while a rule is selected.
        EXPECT_EQ(rowShown(Panel::ReflexTemperRow), c.selected != 0);
        EXPECT_EQ(rowShown(Panel::EnableRow), c.selected != 0);

        type(field(Panel::EnvironmentTemperRow), "30.5");
        type(field(Panel::HumidityRow), "60");
        type(field(Panel::EmissivityRow), "0.8");
        type(field(Panel::DistanceRow), "4.5");
        type(field(Panel::ReflexTemperRow), "40.0");
        clickSet();
        // One "Set" sends exactly one recompute request.
        EXPECT_EQ(spy_->count(), 1);
        EXPECT_TRUE(prompts_.calls.isEmpty());

        const USBSDK_GlobalTemperParam block = global();
        const PicRuleConfig r1 = rule(kRuleKey);
        const PicRuleConfig r2 = rule(kOtherKey);
        EXPECT_FLOAT_EQ(block.ambientTemp, 30.5f);
        EXPECT_EQ(block.humidity, 60);
        // The panel has no alarm fields, so the alarm values come back as loaded.
        EXPECT_EQ(block.alarmMode, 2);
        EXPECT_FLOAT_EQ(block.alarmThreshold, 55.5f);
        EXPECT_EQ(r1.alarmMode, 3);
        EXPECT_FLOAT_EQ(r1.alarmThreshold, 60.5f);
        EXPECT_STREQ(r1.name, "R1");
        // R1's shape and name are not touched by "Set".
        EXPECT_EQ(r1.points[3].x, 3000);
        EXPECT_FLOAT_EQ(r2.emissivity, 0.91f);
        EXPECT_FLOAT_EQ(block.emissivity, c.globalAfter.emissivity);
        EXPECT_FLOAT_EQ(block.distance, c.globalAfter.distance);
        EXPECT_FLOAT_EQ(block.reflectedTemp, c.globalAfter.reflected);
        EXPECT_FLOAT_EQ(r1.emissivity, c.r1After.emissivity);
        EXPECT_FLOAT_EQ(r1.distance, c.r1After.distance);
        EXPECT_FLOAT_EQ(r1.reflectedTemp, c.r1After.reflected);

        // Both were handed to the library.
        const USBSDK_GlobalTemperParam library = libraryGlobal();
        EXPECT_FLOAT_EQ(library.ambientTemp, 30.5f);
        EXPECT_EQ(library.humidity, 60);
        EXPECT_FLOAT_EQ(library.emissivity, c.globalAfter.emissivity);
        EXPECT_FLOAT_EQ(library.distance, c.globalAfter.distance);
        EXPECT_EQ(library.alarmMode, 2);
        EXPECT_FLOAT_EQ(library.alarmThreshold, 55.5f);
        const PicRuleConfig libraryR1 = libraryRule(0);
        EXPECT_STREQ(libraryR1.name, "R1");
        EXPECT_FLOAT_EQ(libraryR1.emissivity, c.r1After.emissivity);
        EXPECT_FLOAT_EQ(libraryR1.distance, c.r1After.distance);
    }
}

// The analysis window's unit for temperatures, Config.ini's for distances,
// switched on the panel while it shows the picture.
TEST_F(HotImageParamSetTest, UnitsShowConvertedAndStoreDegreesCAndMetres)
{
    struct Case {
        int temper;
        int distance;
        const char* environment;  // shown after the refresh
        const char* distanceText;
        const char* symbol;
        const char* distanceUnit;
        const char* environmentTip;
        const char* reflexTip;
        const char* distanceTip;
        const char* defaultTemper;  // "RestoreDefault"
        float defaultDistanceM;     // "1" stored
    };
    // Worked numbers: 21.52 C is 70.736 F and 294.67 K; 2.5 m is 8.202 ft; the -20 to 50 C range
    // is -4 to 122 F, the -30 to 550 C range -22 to 1022 F, 99 m is 324.8 ft; the default 25 C is
    // 77 F and 298.15 K.
    const Case cases[] = {
        {Celsius, Metres, "21.52", "2.5", "\u2103", "Meter", "-20.0-50.0", "-30.0-550.0", "0.0-99.0", "25", 1.0f},
        {Fahrenheit, Metres, "70.736", "2.5", "\u2109", "Meter", "-4.0-122.0", "-22.0-1022.0", "0.0-99.0", "77", 1.0f},
        {Kelvin, Feet, "294.67", "8.202", "K", "Feet", "253.1-323.1", "243.1-823.2", "0.0-324.8", "298.15",
         float(1.0 / kFeetPerMetre)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        store().freePic();
        loadPicture();
        // Units changed after the panel is built; onUnitChanged renders the fields in them again.
        setUnits(c.temper, c.distance);
        panel_->onUnitChanged();
        EXPECT_EQ(text(Panel::EnvironmentTemperRow), c.environment);
        EXPECT_EQ(text(Panel::DistanceRow), c.distanceText);
        EXPECT_EQ(unitText(Panel::EnvironmentTemperRow), QString::fromUtf8(c.symbol));
        EXPECT_EQ(unitText(Panel::ReflexTemperRow), QString::fromUtf8(c.symbol));
        EXPECT_EQ(unitText(Panel::DistanceRow), c.distanceUnit);
        EXPECT_EQ(field(Panel::EnvironmentTemperRow)->toolTip(), c.environmentTip);
        EXPECT_EQ(field(Panel::ReflexTemperRow)->toolTip(), c.reflexTip);
        EXPECT_EQ(field(Panel::DistanceRow)->toolTip(), c.distanceTip);

        // "RestoreDefault" only fills the texts, in the units in use, as the unchanged store and
        // spy below show.
        clickDefault();
        EXPECT_EQ(text(Panel::EnvironmentTemperRow), c.defaultTemper);
        EXPECT_EQ(text(Panel::ReflexTemperRow), c.defaultTemper);
        EXPECT_EQ(text(Panel::HumidityRow), "0");
        EXPECT_EQ(text(Panel::DistanceRow), "1");
        EXPECT_EQ(text(Panel::EmissivityRow), "0.97");
        // Texts only until "Set".
        EXPECT_FLOAT_EQ(global().ambientTemp, 21.52f);
        EXPECT_EQ(spy_->count(), 0);

        clickSet();
        // NEAR because 77 F or 298.15 K converted back to C need not come to exactly 25.
        EXPECT_NEAR(global().ambientTemp, 25.0f, 1e-4);
        EXPECT_NEAR(global().reflectedTemp, 25.0f, 1e-4);
        EXPECT_EQ(global().humidity, 0);
        EXPECT_FLOAT_EQ(global().emissivity, 0.97f);
        // The default "1" in feet is stored as 1/kFeetPerMetre metres.
        EXPECT_NEAR(global().distance, c.defaultDistanceM, 1e-5);
        EXPECT_EQ(spy_->count(), 1);
        EXPECT_TRUE(prompts_.calls.isEmpty()) << prompts_.texts(FakeUiPrompts::Kind::Notice).join('|').toStdString()
                                              << prompts_.texts(FakeUiPrompts::Kind::Toast).join('|').toStdString();
        spy_->clear();
        // Back to C and metres before the next case loads.
        setUnits(Celsius, Metres);
    }
}

// What "Set" makes of each field's input, with no rule selected.
TEST_F(HotImageParamSetTest, SetHoldsInputInsideTheRanges)
{
    std::vector<InputCase> cases = sharedInputCases();
    // 99 is the top of the distance range and is accepted; 150 is refused with a message naming
    // 99.0.
    cases.push_back({Panel::DistanceRow, "99", "99", 99.0f});
    cases.push_back({Panel::DistanceRow, "150", "", 0, "The value must be at most 99.0."});
    for (const InputCase& c : cases) {
        SCOPED_TRACE(panel_->rowLabel(c.row)->text().toStdString() + " '" + c.typed + "'");
        // Refreshed so the field shows what is stored before typing, whatever the last case left
        // in it.
        panel_->refreshFromPicture();
        // Read before typing, to show that a refused value leaves the store as it was.
        const float before = storedValue(c.row, global(), rule(kRuleKey), false);
        prompts_.clear();
        spy_->clear();
        // The text in use before typing, which a refusal has to bring back.
        const QString inUse = text(c.row);
        type(field(c.row), c.typed);
        clickSet();
        const QString refusal = QString::fromUtf8(c.refusal);
        if (refusal.isEmpty()) {
            EXPECT_EQ(text(c.row), c.textAfterSet);
            EXPECT_FLOAT_EQ(storedValue(c.row, global(), rule(kRuleKey), false), c.stored);
            // The value reaches the temperature model too.
            if (c.row == Panel::EmissivityRow) {
                EXPECT_FLOAT_EQ(libraryGlobal().emissivity, c.stored);
            }
            EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);
        } else {
            // Refused with the range: nothing stored, nothing recomputed.
            EXPECT_FLOAT_EQ(storedValue(c.row, global(), rule(kRuleKey), false), before);
            EXPECT_EQ(spy_->count(), 0);
            // The support helper checks the restored text and the notice against the case.
            expectRefusedKeepsTheValueInUse(c, inUse, text(c.row), prompts_.texts(FakeUiPrompts::Kind::Notice));
        }
    }
}

// A refused field on a selected rule, or on the global block, shows the
// value the picture is measured with again, selected for retyping, and the
// notice says it stays; fields typed before it keep their text and nothing
// is stored. Every field of the panel is mended alike.
TEST_F(HotImageParamSetTest, RefusedSetShowsTheValueInUseAgain)
{
    const struct {
        quint32 selected;
        Panel::Row row;
        const char* typed;
        const char* inUse;
        const char* stays;
    } cases[] = {
        {kRuleKey, Panel::EmissivityRow, "", "0.93", "Emissivity stays 0.93."},
        {kRuleKey, Panel::EmissivityRow, "0", "0.93", "Emissivity stays 0.93."},
        {0, Panel::EmissivityRow, "", "0.95", "Emissivity stays 0.95."},
        {kRuleKey, Panel::DistanceRow, "", "2.0", "Distance stays 2.0 Meter."},
        {0, Panel::DistanceRow, "150", "2.5", "Distance stays 2.5 Meter."},
        {kRuleKey, Panel::ReflexTemperRow, "", "26.0", "ReflexTemper stays 26.0\u2103."},
        {kRuleKey, Panel::EnvironmentTemperRow, "", "21.52", "EnvironmentTemper stays 21.52\u2103."},
        {0, Panel::HumidityRow, "", "45", "Humidity stays 45 %."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(panel_->rowLabel(c.row)->text().toStdString() + " '" + c.typed + "' on " +
                     std::to_string(c.selected));
        prompts_.clear();
        spy_->clear();
        // Nothing is reloaded between cases: each refused "Set" stores nothing and the second
        // "Set" stores the values as loaded, so the store is the same for the next case.
        panel_->setItemSelectSlots(c.selected);
        // A valid value typed before the refused one is not stored either.
        const Panel::Row other = c.row == Panel::HumidityRow ? Panel::EnvironmentTemperRow : Panel::HumidityRow;
        type(field(other), other == Panel::HumidityRow ? "61" : "30.5");
        type(field(c.row), c.typed);
        clickSet();
        EXPECT_EQ(text(c.row), c.inUse);
        // The whole value is selected, so the next keystrokes replace it.
        EXPECT_EQ(field(c.row)->selectedText(), c.inUse);
        EXPECT_EQ(text(other), other == Panel::HumidityRow ? "61" : "30.5");
        EXPECT_FLOAT_EQ(rule(kRuleKey).emissivity, 0.93f);
        EXPECT_FLOAT_EQ(global().emissivity, 0.95f);
        EXPECT_EQ(global().humidity, 45);
        EXPECT_EQ(spy_->count(), 0);
        ASSERT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 1);
        const QString notice = prompts_.last(FakeUiPrompts::Kind::Notice).text;
        // The notice reads "<row label>: ..." and ends "<label> stays <value><unit>.".
        EXPECT_TRUE(notice.startsWith(panel_->rowLabel(c.row)->text() + ": ")) << notice.toStdString();
        EXPECT_TRUE(notice.endsWith(QString::fromUtf8(c.stays))) << notice.toStdString();
        // The field is usable as shown: "Set" now stores it unchanged.
        type(field(other), other == Panel::HumidityRow ? "45" : "21.52");
        clickSet();
        EXPECT_EQ(spy_->count(), 1);
        // Still one notice: the second "Set" raised none.
        EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 1);
    }
}

TEST_F(HotImageParamSetTest, EnableSwitchAloneChangesNothingUntilSet)
{
    panel_->setItemSelectSlots(kRuleKey);
    // R1 is loaded with its local enable off.
    EXPECT_FALSE(panel_->ruleEnableSwitch()->isChecked());
    QTest::mouseClick(panel_->ruleEnableSwitch(), Qt::LeftButton);
    EXPECT_TRUE(panel_->ruleEnableSwitch()->isChecked());
    // The switch click alone stores nothing and asks for no recompute.
    EXPECT_EQ(int(rule(kRuleKey).bLocalEnable), 0);
    EXPECT_EQ(spy_->count(), 0);

    clickSet();
    EXPECT_EQ(int(rule(kRuleKey).bLocalEnable), 1);
    // Only the selected rule gets the switch's state.
    EXPECT_EQ(int(rule(kOtherKey).bLocalEnable), 0);
    panel_->setItemSelectSlots(kOtherKey);
    // Selecting a rule shows that rule's stored flag on the switch.
    EXPECT_FALSE(panel_->ruleEnableSwitch()->isChecked());
    panel_->setItemSelectSlots(kRuleKey);
    EXPECT_TRUE(panel_->ruleEnableSwitch()->isChecked());
}

// Deleting any rule, the selected one or another, deselects and shows the
// global block.
TEST_F(HotImageParamSetTest, DeletingAnyRuleShowsTheGlobalBlock)
{
    // The other rule is deleted first, then the selected one; each pass reloads so both rules are
    // present.
    for (quint32 deleted : {kOtherKey, kRuleKey}) {
        SCOPED_TRACE(deleted);
        store().freePic();
        loadPicture();
        panel_->setItemSelectSlots(kRuleKey);
        ASSERT_EQ(panel_->titleLabel()->text(), "Rule Property-R1");
        ASSERT_EQ(text(Panel::EmissivityRow), "0.93");
        // The store deletes first; the slot only tells the panel.
        ASSERT_EQ(store().delPicRule(deleted), 0);
        panel_->setItemDeleteSlots();
        EXPECT_EQ(panel_->selectedItem(), 0u);
        EXPECT_EQ(panel_->titleLabel()->text(), "Rule Property-G");
        EXPECT_EQ(text(Panel::EmissivityRow), "0.95");
        EXPECT_EQ(text(Panel::DistanceRow), "2.5");
        EXPECT_FALSE(rowShown(Panel::EnableRow));
        EXPECT_TRUE(panel_->ruleEnableSwitch()->isHidden());
        EXPECT_FALSE(rowShown(Panel::ReflexTemperRow));
    }
}

// A selected rule that is gone: the fields stay; "Set" stores only the
// environment and humidity. Without a picture the fields stay too and "Set"
// stores nothing, yet the window is told to recompute.
TEST_F(HotImageParamSetTest, RefreshStopsWhenTheRuleOrThePictureIsGone)
{
    panel_->setItemSelectSlots(kRuleKey);
    ASSERT_EQ(store().delPicRule(kRuleKey), 0);
    type(field(Panel::EmissivityRow), "0.5");
    // The refresh stops at the missing rule: the title and the typed 0.5 stay.
    panel_->refreshFromPicture();
    EXPECT_EQ(panel_->titleLabel()->text(), "Rule Property-R1");
    EXPECT_EQ(text(Panel::EmissivityRow), "0.5");
    EXPECT_TRUE(rowShown(Panel::ReflexTemperRow));
    type(field(Panel::HumidityRow), "70");
    clickSet();
    // Only humidity is stored; the typed 0.5 reaches neither the global block nor R2.
    EXPECT_EQ(global().humidity, 70);
    EXPECT_FLOAT_EQ(global().emissivity, 0.95f);
    EXPECT_FLOAT_EQ(rule(kOtherKey).emissivity, 0.91f);
    EXPECT_EQ(spy_->count(), 1);

    store().freePic();
    // With no picture, selecting 0 leaves the title and the fields as they were.
    panel_->setItemSelectSlots(0);
    EXPECT_EQ(panel_->titleLabel()->text(), "Rule Property-R1");
    EXPECT_EQ(text(Panel::HumidityRow), "70");
    EXPECT_TRUE(prompts_.calls.isEmpty());
    // Without a picture there is nothing "Set" could store: it says so.
    clickSet();
    // The spy was not cleared since the last "Set", so a count still at 1 means this "Set" sent no
    // request.
    EXPECT_EQ(spy_->count(), 1);
    EXPECT_EQ(prompts_.texts(FakeUiPrompts::Kind::Notice), QStringList{"Open a picture first."});
}

TEST_F(HotImageParamSetTest, ClearEmptiesTheFieldsAndDeselects)
{
    panel_->setItemSelectSlots(kRuleKey);
    store().freePic();
    // Cleared after the picture is freed; the fields empty and the selection drops to 0.
    panel_->clearParams();
    EXPECT_EQ(panel_->selectedItem(), 0u);
    for (Panel::Row row : {Panel::EnvironmentTemperRow, Panel::HumidityRow, Panel::EmissivityRow, Panel::DistanceRow,
                           Panel::ReflexTemperRow}) {
        EXPECT_TRUE(text(row).isEmpty()) << int(row);
    }
    // Until the next refresh.
    EXPECT_EQ(panel_->titleLabel()->text(), "Rule Property-R1");
    EXPECT_TRUE(rowShown(Panel::ReflexTemperRow));
    // Reload and refresh bring back the global view, ending in "-G".
    loadPicture();
    panel_->refreshFromPicture();
    EXPECT_EQ(panel_->titleLabel()->text(), "Rule Property-G");
    EXPECT_EQ(text(Panel::HumidityRow), "45");
}

// A language change translates the title and keeps the rule it names.
TEST_F(HotImageParamSetTest, LanguageChangeKeepsTheShownRuleInTheTitle)
{
    ASSERT_EQ(panel_->titleLabel()->text(), "Rule Property-G");
    // Sent straight to the panel with no translator installed, so the texts stay in the source
    // language and only the kept rule suffix is tested.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(panel_.get(), &change);
    EXPECT_EQ(panel_->titleLabel()->text(), "Rule Property-G");
    EXPECT_EQ(unitText(Panel::DistanceRow), "Meter");
    panel_->setItemSelectSlots(kRuleKey);
    ASSERT_EQ(panel_->titleLabel()->text(), "Rule Property-R1");
    // The same event with R1 selected keeps "-R1" in the title.
    QCoreApplication::sendEvent(panel_.get(), &change);
    EXPECT_EQ(panel_->titleLabel()->text(), "Rule Property-R1");
}

}  // namespace
