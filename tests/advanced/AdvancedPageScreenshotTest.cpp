// The advanced page in the main window over a streaming simulated camera,
// saved as PNG files for a look (CI runs this under Xvfb), in English and in
// Chinese: the factory page read from the camera, a protocol exchange, and a
// page of collected samples; every text whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <cstring>

#include "CorrectionTestSupport.h"
#include "LiveRuleFixtures.h"
#include "ModuleWindow.h"
#include "advanced/QAdvancedSetting.h"
#include "shell/QCtrlModuleWidget.h"
#include "advanced/QDataCollectWidget.h"
#include "advanced/QDebugWidget.h"
#include "core/widgets/QIconTextCtrlBtn.h"
#include "advanced/QOtherSettings.h"
#include "advanced/QTemperCompareWidget.h"
#include "core/ThermalImageData.h"
#include "core/DeviceCommandRecords.h"
#include "core/PicRuleRecord.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "shell/StartUp.h"
#include "camsdk.h"

using namespace correctiontest;

namespace {

using A = QAdvancedSetting;

TEST(AdvancedPageScreenshot, EachVisiblePageInBothLanguages)
{
    // Loads the style sheet, so the screenshots show the styled page.
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    // English (1) first, then Chinese (0), each in a fresh window.
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        ModuleWindow m(language);
        ASSERT_TRUE(m.connect());
        // The queued true answers the password prompt that toggleAdvancedEntry asks, so the
        // Advanced Settings entry appears.
        m.prompts.answers.enqueue(true);
        m.window.ctrlModule()->toggleAdvancedEntry();
        // Entry 5 opens the advanced page, as the next assertion checks.
        QTest::mouseClick(m.window.ctrlModule()->entry(5), Qt::LeftButton);
        A* advanced = m.window.advancedSetting();
        ASSERT_TRUE(advanced->isVisible());

        QOtherSettings* factory = advanced->otherSettings();
        // The part number arrives from the camera, so the shot waits until the factory page has
        // been filled.
        ASSERT_TRUE(waitFor([&] { return !factory->partNumberEdit()->text().isEmpty(); }));
        m.shot("advanced_factory");
        expectTextsFit(advanced, visibleTexts(advanced));

        // Three rules on the live view, measured on both sides; the page
        // scrolled down to the comparison.
        ThermalImageData& store = ThermalImageData::getInstance();
        // Each rule goes to the store, then the same set goes to the live view and to the device,
        // so both sides measure them.
        for (PicRuleRecord r : liverules::pointLineRectangle(11))
            ASSERT_EQ(store.addDevRule(&r), 0);
        const USBSDK_Rules rules = DeviceCommandRecords::deviceThermalRules(*store.getDevRuleList());
        ASSERT_EQ(USBSDK_SetThermalRules(rules), 1);
        ASSERT_EQ(USBSDK_SetDeviceThermalRules(rules), 1);
        QTemperCompareWidget* compare = factory->temperCompareWidget();
        ASSERT_TRUE(waitFor([&] { return compare->deviceTable()->rowCount() == 4; }));
        QCoreApplication::processEvents();
        QScrollBar* scroll = factory->scrollArea()->verticalScrollBar();
        // Scrolled to the bottom so the comparison is in the shot.
        scroll->setValue(scroll->maximum());
        m.shot("advanced_compare");
        expectTextsFit(advanced, visibleTexts(advanced));
        // The store is shared by both languages' passes; removing keys 11 to 13 lets the next pass
        // add them again.
        for (quint32 key : {11u, 12u, 13u}) store.delDevRule(key);

        advanced->pageButton(A::ProDebugPage)->click();
        QDebugWidget* debug = advanced->debugWidget();
        debug->commandIdEdit()->setText("1");
        debug->commandDataEdit()->setText("0A 0F 20 7F");
        // Sends one command to the simulated camera; the table fills once the exchange is done.
        debug->sendButton()->click();
        ASSERT_TRUE(waitFor([&] { return debug->commandTable()->rowCount() == 2; }));
        m.shot("advanced_prodebug");
        expectTextsFit(advanced, visibleTexts(advanced));

        // Clears the camera's collection first, so only the samples added here are read.
        ASSERT_EQ(USBSDK_SetClearDataCollect(), 1);
        ASSERT_EQ(SIMCAM_AddDataCollectSamples(0, 26), 1);
        advanced->pageButton(A::DataCollectPage)->click();
        QDataCollectWidget* collect = advanced->dataCollectWidget();
        collect->getButton()->click();
        ASSERT_TRUE(waitFor([&] { return collect->dataTable()->rowCount() == 25; }));
        const QImage image = m.shot("advanced_datacollect");
        // More than four distinct colours in the table's area shows its rows were drawn, not left
        // blank.
        EXPECT_GT(distinctColours(image, areaIn(collect->dataTable(), &m.window)), 4) << "drawn";
        expectTextsFit(advanced, visibleTexts(advanced));
    }
}

}  // namespace
