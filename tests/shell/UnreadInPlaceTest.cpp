// Reads the program repeats on its own that the camera refuses: the live
// refresh (rule temperatures, the hottest and coldest spot), the factory
// page's comparison of this computer's and the camera's temperatures, the
// data collection page's look at the camera's store. No box each second:
// the value stands "N/A" and says why where it stands (its tooltip), told
// once while the same failure lasts; the next answer takes the reason away.
// A camera that is gone adds nothing there: its loss notice says it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <optional>
#include <string>

#include "../video/SceneMouse.h"
#include "ConnectedMainWindow.h"
#include "FakeUiPrompts.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QDataCollectWidget.h"
#include "advanced/QOtherSettings.h"
#include "advanced/QTemperCompareWidget.h"
#include "core/CameraRefusal.h"
#include "core/ThermalImageData.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QUnitLabel.h"
#include "rulekit/RuleResultBlock.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QVideoSceneViewCtrl.h"
#include "video/QVideoTemperResult.h"
#include "video/QVideoTemperShow.h"
#include "video/QVideoTemperWidget.h"

namespace {

using Kind = FakeUiPrompts::Kind;

// Where a read's value is shown.
enum class Site {
    LiveRule,      // the rule's row in the side panel and its overlay block
    LiveSpot,      // the whole picture's row and block, the scale labels
    ClientRule,    // the comparison: the rule's row on this computer's side
    ClientWhole,   // its whole picture "G" on this computer's side
    DeviceWhole,   // "G" as the camera measures it
    CollectCount,  // the data collection page's sample count
};

struct UnreadRow {
    const char* name;
    const char* call;  // the read refused
    int code;          // what the camera answers
    Site site;
};

const UnreadRow kRows[] = {
    {"LiveRuleTemperatures", "USBSDK_GetThermalRules", USBSDK_ERR_SLEEPING, Site::LiveRule},
    {"LiveHottestAndColdestSpot", "USBSDK_GetThermalHotColdPoint", USBSDK_ERR_DEVICE_FAILED, Site::LiveSpot},
    {"CompareClientRule", "USBSDK_GetThermalRules", USBSDK_ERR_DEVICE_FAILED, Site::ClientRule},
    {"CompareClientWholePicture", "USBSDK_GetThermalHotColdPoint", USBSDK_ERR_SLEEPING, Site::ClientWhole},
    {"CompareDeviceWholePicture", "USBSDK_GetDeviceThermalRules", USBSDK_ERR_SLEEPING, Site::DeviceWhole},
    {"CollectedDataLook", "USBSDK_GetNewDataCollect", USBSDK_ERR_DEVICE_FAILED, Site::CollectCount},
};

// A place: a widget, or a row of a table.
struct Place {
    QWidget* where;
    int row;
};

// The row of a keyed table (key in column 0 under Qt::UserRole + 1).
int keyedRow(const QTableWidget* table, quint32 key)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        if (item && item->data(Qt::UserRole + 1).isValid() && item->data(Qt::UserRole + 1).toUInt() == key)
            return row;
    }
    return -1;
}

constexpr int kAvgColumn = 4;  // both tables: key, name, max, min, avg

class UnreadInPlace : public ConnectedMainWindow, public ::testing::WithParamInterface<UnreadRow> {
protected:
    void SetUp() override
    {
        ConnectedMainWindow::SetUp();
        if (HasFatalFailure()) return;
        const Site site = GetParam().site;
        if (site == Site::LiveRule || site == Site::ClientRule) {
            ASSERT_NO_FATAL_FAILURE(drawPoint());
        }
        if (site == Site::CollectCount) {
            advanced()->setDataCollectWidgetShowSlot();
            advanced()->show();
            ASSERT_TRUE(collect()->isVisible());
            ASSERT_TRUE(settled());
        }
        // The places exist: a first answered read fills them.
        ASSERT_NO_FATAL_FAILURE(drive());
        ASSERT_FALSE(places().isEmpty());
        prompts_.clear();
    }
    void TearDown() override
    {
        if (DeviceSdkWrapper::getInstance().Connect()) live()->sceneView()->clearRules();
        ConnectedMainWindow::TearDown();
    }

    QAdvancedSetting* advanced() const { return window_->advancedSetting(); }
    QTemperCompareWidget* compare() const { return advanced()->otherSettings()->temperCompareWidget(); }
    QDataCollectWidget* collect() const { return advanced()->dataCollectWidget(); }
    bool settled() const
    {
        return QTest::qWaitFor([&] { return !collect()->isRequestInFlight(); }, livepagetest::kWaitMs);
    }

    // A point rule over the hot disc, taken by the camera.
    void drawPoint()
    {
        QVideoSceneViewCtrl* scene = live()->sceneView();
        scene->setPointBtnSlots();
        const SceneMouse mouse(scene);
        mouse.click(mouse.at(0.75, 0.5));
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
                USBSDK_Rules rules{};
                return list && list->size() == 1 && SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &rules) &&
                       rules.count == 1;
            },
            livepagetest::kWaitMs));
    }
    static quint32 ruleKey()
    {
        const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
        return list && list->size() > 0 ? list->records[0].key : 0;
    }

    // What the row's page does again and again on its own, done once.
    void drive()
    {
        switch (GetParam().site) {
            case Site::LiveRule:
            case Site::LiveSpot:
                live()->setUpdateTemperSlots();
                break;
            case Site::ClientRule:
            case Site::ClientWhole:
            case Site::DeviceWhole:
                compare()->setUpdateTemperSlot();
                break;
            case Site::CollectCount:
                // The look of the page shown.
                collect()->hide();
                collect()->show();
                ASSERT_TRUE(settled());
                break;
        }
    }

    QList<Place> places() const
    {
        QList<Place> out;
        const auto tableRow = [&](QTableWidget* table, quint32 key) {
            const int row = keyedRow(table, key);
            if (row >= 0) out << Place{table, row};
        };
        const auto block = [&](quint32 key) {
            if (QWidget* b = live()->temperShow()->temperWidget(key)) out << Place{b, -1};
        };
        switch (GetParam().site) {
            case Site::LiveRule:
                tableRow(live()->sidePanel()->resultTable()->table(), ruleKey());
                block(ruleKey());
                break;
            case Site::LiveSpot:
                tableRow(live()->sidePanel()->resultTable()->table(), 0);
                block(0);
                out << Place{live()->maxTemperLabel(), -1} << Place{live()->minTemperLabel(), -1};
                break;
            case Site::ClientRule:
                tableRow(compare()->clientTable(), ruleKey());
                break;
            case Site::ClientWhole:
                tableRow(compare()->clientTable(), 0);
                break;
            case Site::DeviceWhole:
                tableRow(compare()->deviceTable(), 0);
                break;
            case Site::CollectCount:
                out << Place{collect()->countLabel(), -1};
                break;
        }
        return out;
    }

    // The value a place shows (the average of a row or block).
    static QString value(const Place& p)
    {
        if (auto* table = qobject_cast<QTableWidget*>(p.where))
            return table->item(p.row, kAvgColumn) ? table->item(p.row, kAvgColumn)->text() : QString();
        if (auto* block = qobject_cast<RuleResultBlock*>(p.where)) return block->valueText(RuleResultBlock::AvgValue);
        if (auto* label = qobject_cast<QUnitLabel*>(p.where)) return label->valueLabel()->text();
        return qobject_cast<QLabel*>(p.where)->text();
    }
    // What the user reads over the value: the tooltip of each of the row's
    // cells, or of the widget; "<differs>" when the cells disagree.
    static QString toolTip(const Place& p)
    {
        auto* table = qobject_cast<QTableWidget*>(p.where);
        if (!table) return p.where->toolTip();
        std::optional<QString> shown;
        for (int c = 1; c < table->columnCount(); ++c) {
            const QString t = table->item(p.row, c) ? table->item(p.row, c)->toolTip() : QString();
            if (shown && *shown != t) return QStringLiteral("<differs>");
            shown = t;
        }
        return shown.value_or(QString());
    }

    // What the read could not read, as the page names it.
    QString what() const
    {
        const auto tx = [](const char* context, const char* source) {
            return QCoreApplication::translate(context, source);
        };
        const char* const live = "QVideoPreviewModuleWidget";
        const char* const factory = "QOtherSettings";
        switch (GetParam().site) {
            case Site::LiveRule:
                return tx(live, "The temperatures of %1").arg(this->live()->sceneView()->getItemTitle(ruleKey()));
            case Site::LiveSpot:
                return tx(live, "The hottest and coldest spot");
            case Site::ClientRule:
                return tx(factory, "The temperatures of %1")
                    .arg(compare()->clientTable()->item(keyedRow(compare()->clientTable(), ruleKey()), 1)->text());
            case Site::ClientWhole:
                return tx(factory, "The hottest and coldest spot");
            case Site::DeviceWhole:
                return tx(factory, "The camera's own temperatures of %1").arg("G");
            case Site::CollectCount:
                return tx("QDataCollectWidget", "The collected data");
        }
        return QString();
    }

    // Every page's catalogue keeps "N/A" as it is.
    static QString na() { return QStringLiteral("N/A"); }

    // Each place shows the value unavailable, or (unavailable false) a value.
    void expectValues(bool unavailable) const
    {
        for (const Place& p : places()) {
            SCOPED_TRACE(p.where->metaObject()->className());
            const QString v = value(p);
            if (unavailable)
                EXPECT_TRUE(v.contains(na())) << v.toStdString();
            else
                EXPECT_FALSE(v.contains(na()) || v.isEmpty()) << v.toStdString();
        }
    }
    void expectToolTips(const QString& text) const
    {
        for (const Place& p : places()) {
            SCOPED_TRACE(p.where->metaObject()->className());
            EXPECT_EQ(toolTip(p), text);
            EXPECT_EQ(UiPrompts::unreadInPlaceText(p.where, p.row), text);
        }
    }
};

TEST_P(UnreadInPlace, SaysWhyWhereTheValueStandsOnceWhileItLastsAndNoMoreOnceItAnswers)
{
    const UnreadRow& r = GetParam();
    const int placeCount = places().size();
    ASSERT_EQ(SIMCAM_FailNext(r.call, 2, r.code), 1);
    drive();
    const QString why = CameraRefusal::unread(what(), r.code);
    ASSERT_TRUE(why.contains(QString::number(r.code)) && why.contains(what())) << why.toStdString();
    expectValues(true);
    expectToolTips(why);
    EXPECT_EQ(prompts_.texts(Kind::UnreadInPlace), QStringList(QVector<QString>(placeCount, why).toList()));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0) << "no box for a read repeated each second";

    // The same failure at the next tick: nothing told again.
    drive();
    expectToolTips(why);
    EXPECT_EQ(prompts_.count(Kind::UnreadInPlace), placeCount);

    // Answered: the value is back and the reason gone.
    drive();
    expectValues(false);
    expectToolTips(QString());
    EXPECT_EQ(prompts_.count(Kind::UnreadInPlaceCleared), placeCount);
    EXPECT_EQ(prompts_.count(Kind::UnreadInPlace), placeCount);
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// The read finds the camera gone (its loss is told by the loss notice):
// the value stands unavailable and nothing new is said in place; a reason
// an earlier refusal left goes, it is no longer why.
TEST_P(UnreadInPlace, ACameraGoneSaysNothingNewInPlace)
{
    const UnreadRow& r = GetParam();
    ASSERT_EQ(SIMCAM_FailNext(r.call, 1, r.code), 1);
    drive();
    expectToolTips(CameraRefusal::unread(what(), r.code));
    prompts_.clear();

    ASSERT_EQ(SIMCAM_FailNext(r.call, 1, USBSDK_ERR_DISCONNECTED), 1);
    drive();
    if (r.site != Site::CollectCount) expectValues(true);
    expectToolTips(QString());
    EXPECT_EQ(prompts_.count(Kind::UnreadInPlace), 0) << prompts_.texts(Kind::UnreadInPlace).join("|").toStdString();
    EXPECT_EQ(prompts_.count(Kind::Notice), 0) << "the session is still open: no loss was noticed yet";
}

INSTANTIATE_TEST_SUITE_P(Sites, UnreadInPlace, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<UnreadRow>& i) { return std::string(i.param.name); });

}  // namespace
