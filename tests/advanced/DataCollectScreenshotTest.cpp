// The data collection page filled from the simulated camera (26 samples,
// the first page shown), saved as PNG files in English and in Chinese for a
// look: every text whole and inside the page, the table drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "core/widgets/QCustomLineEdit.h"
#include <QTranslator>

#include <memory>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "ScreenshotPixels.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "simcam.h"
#include "advanced/QDataCollectWidget.h"
#include "core/MetaTypes.h"
#include "shell/StartUp.h"

using namespace correctiontest;

namespace {

using W = QDataCollectWidget;

// Each pass resets the simulated camera, loads one catalogue and builds a fresh page, so the
// English and Chinese images show the same 26 samples.
TEST(DataCollectScreenshot, FilledPageInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    const QString folder(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // 1 selects the English catalogue and the file suffix en; 0 selects the Chinese one and zh.
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        SIMCAM_Reset();
        SIMCAM_SetClockMode(1);
        ASSERT_TRUE(simcamera::openFirst());
        // The store is cleared before the 26 samples are added, so the count label can read
        // exactly 26.
        ASSERT_EQ(USBSDK_SetClearDataCollect(), 1);
        ASSERT_EQ(SIMCAM_AddDataCollectSamples(0, 26), 1);

        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(language ? ":/Translation/Translation/vxt_en.qm"
                                            : ":/Translation/Translation/vxt_zh.qm"));
        // Installed before the page is built so its texts come from this catalogue; it is removed
        // only after the inner scope has destroyed the page.
        QApplication::installTranslator(&catalogue);
        {
            FakeUiPrompts prompts;
            WorkerThread thread;
            W page;
            QObject::connect(&page, &W::sendGetCollectDataSignal, thread.worker(),
                             &QDevCommExec::getNewDataCollectSlot);
            QObject::connect(thread.worker(), &QDevCommExec::sendGetNewDataCollectRetSignal, &page,
                             &W::setCollectDataRet);
            page.resize(960, 560);
            page.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            page.getButton()->click();
            // The 26 samples fill 25 rows because only the first page of the table is shown, while
            // the count label still says 26.
            ASSERT_TRUE(waitFor([&] { return page.dataTable()->rowCount() == 25; }));
            // Lets pending paint events run before the grab.
            QTest::qWait(100);
            const QImage image = page.grab().toImage();
            EXPECT_TRUE(image.save(folder + QString("/data_collect_%1.png").arg(language ? "en" : "zh")));
            expectTextsFit(&page, visibleTexts(&page));
            // The field says it is the time between samples; the count says
            // what an export writes.
            EXPECT_EQ(page.timeLabel()->text(), language ? QString("Interval") : QString::fromUtf8("采样间隔"));
            EXPECT_EQ(page.countLabel()->text(), language ? QString("Samples: 26") : QString::fromUtf8("样本数：26"));
            EXPECT_FALSE(page.timeLineEdit()->toolTip().isEmpty());
            // More than four colours inside the table's area shows that the table was painted
            // rather than left blank.
            EXPECT_GT(distinctColours(image, areaIn(page.dataTable(), &page)), 4) << "drawn";
        }
        QApplication::removeTranslator(&catalogue);
        // Closes the device so the next pass opens it anew after the reset.
        DeviceSdkWrapper::getInstance().Close();
    }
}

}  // namespace
