// The temperature comparison filled from the simulated camera, a whole-frame
// row and a point, a line and a rectangle in both tables, saved as PNG files
// for a look (CI runs this under Xvfb), in English and in Chinese, every
// text whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include <cstring>
#include <optional>

#include "FakeUiPrompts.h"
#include "LiveRuleFixtures.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "simcam.h"
#include "advanced/QTemperCompareWidget.h"
#include "core/ConfigManager.h"
#include "core/DeviceCommandRecords.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "shell/StartUp.h"
#include "core/ThermalImageData.h"

namespace {

using T = QTemperCompareWidget;

constexpr int kW = 160, kH = 120;

// Does nothing with a frame. It is handed to USBSDK_StartRealPlay only so that frames flow while
// the widget reads its values from the store and the camera.
void ignoreFrame(const unsigned char*, int, const unsigned char*, int, int, int, void*) {}

TEST(TemperCompareScreenshot, BothTablesFilledInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    registerQueuedTypes();
    ThermalImageData& store = ThermalImageData::getInstance();
    // TemperUnit 0 is written once, before both passes, so the English and the Chinese shots print
    // the same unit.
    ConfigManager::getInstance().setValue(ConfigManager::kGroup, "TemperUnit", 0);
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // Each language redoes the whole setup from a reset simulator and ends by deleting its rules
    // and closing the camera, so the second pass does not lean on the first.
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, kW, kH), 1);
        ASSERT_TRUE(simcamera::openFirst());
        ASSERT_EQ(USBSDK_StartRealPlay(&ignoreFrame, &store), 1);
        ASSERT_EQ(USBSDK_OpenThermalFunction(), 1);
        // One stepped frame gives the client side values to show before the widget first reads.
        ASSERT_EQ(SIMCAM_StepFrames(1), 1);
        // Leftover rules are deleted from the last index down, so a deletion never moves a record
        // the loop has yet to reach.
        if (const std::optional<PicRuleList> old = store.getDevRuleList())
            for (int i = old->size() - 1; i >= 0; --i) store.delDevRule(old->records[i].key);
        for (PicRuleRecord r : liverules::pointLineRectangle(11))
            ASSERT_EQ(store.addDevRule(&r), 0);
        // One record built from the store's list goes to both the client and the device
        // measurement, so both tables list the same rules.
        const USBSDK_Rules rules = DeviceCommandRecords::deviceThermalRules(*store.getDevRuleList());
        ASSERT_EQ(USBSDK_SetThermalRules(rules), 1);
        ASSERT_EQ(USBSDK_SetDeviceThermalRules(rules), 1);

        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(english ? ":/Translation/Translation/vxt_en.qm"
                                           : ":/Translation/Translation/vxt_zh.qm"));
        // Installed before the widget is built and removed only after the inner scope has
        // destroyed it, so every text the widget sets comes from this catalogue.
        QApplication::installTranslator(&catalogue);
        {
            FakeUiPrompts prompts;
            // The lower part of the factory page in the advanced page's area.
            QWidget host;
            host.setObjectName(QStringLiteral("functionWidget"));
            // With this attribute a plain QWidget paints its style sheet background, so the shot
            // shows the page area behind the widget.
            host.setAttribute(Qt::WA_StyledBackground);
            host.resize(682, 300);
            T widget(&host);
            widget.setGeometry(16, 16, 650, 268);
            widget.setUpdateTemperSlot();
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            // Four rows: the whole-frame row and one for each of the three rules added above.
            EXPECT_EQ(widget.clientTable()->rowCount(), 4);
            EXPECT_EQ(widget.deviceTable()->rowCount(), 4);
            QTest::qWait(50);
            const QImage image = host.grab().toImage();
            EXPECT_TRUE(image.save(folder + QStringLiteral("/temper_compare_%1.png").arg(english ? "en" : "zh")));
            expectTextsFit(&widget, visibleTexts(&widget));
        }
        QApplication::removeTranslator(&catalogue);
        // The three keys added from 11 on are deleted here, leaving the store as the pass found
        // it.
        for (int key = 11; key <= 13; ++key) store.delDevRule(quint32(key));
        DeviceSdkWrapper::getInstance().Close();
    }
}

}  // namespace
