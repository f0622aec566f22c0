// The protocol debug page after an echo and a refused command, and the
// video player window showing the simulated camera, in English and Chinese,
// saved as PNG files for a look (CI runs this under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "VideoSurface.h"
#include "camsdk.h"
#include "advanced/QDebugWidget.h"
#include "advanced/QShowVideo.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "shell/StartUp.h"
#include "video/QVideoWndWidget.h"

using namespace correctiontest;

namespace {

// Done once for each language: two commands are sent through the page and the worker thread, the
// page is checked and grabbed, then the video player is opened on the simulated camera, checked
// and grabbed.
TEST(ProDebugScreenshot, AnExchangeAndThePlayerInBothLanguages)
{
    ASSERT_TRUE(prepareApplication(*qApp));
    FakeUiPrompts prompts;
    registerQueuedTypes();
    SIMCAM_Reset();
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    ASSERT_TRUE(simcamera::openFirst());
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    // 1 loads the English catalogue and 0 the Chinese one; the same value picks the "en" or "zh"
    // suffix of the PNG names.
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(language == 1 ? ":/Translation/Translation/vxt_en.qm"
                                                 : ":/Translation/Translation/vxt_zh.qm"));
        // Installed for this pass only and removed at its end, so the Chinese pass never sees the
        // English catalogue.
        QApplication::installTranslator(&catalogue);
        {
            // The worker and the page live in this inner block, so both are gone before the
            // catalogue is removed and the next pass starts.
            WorkerThread worker;
            QDebugWidget page;
            // The page's command goes to the worker's slot and the worker's answer comes back to
            // the page's slot, making a round trip between the two threads.
            QObject::connect(&page, &QDebugWidget::sendProDebugCommandSignal, worker.worker(),
                             &QDevCommExec::setSendProDebugCommandSlot);
            QObject::connect(worker.worker(), &QDevCommExec::sendProDebugCommandRetSignal, &page,
                             &QDebugWidget::setSendProDebugCommandRetSlot);
            page.resize(682, 551);
            page.show();
            // Command 1 with five data groups, then command "10" (read as hex, 0x10) with two.
            for (auto exchange : {std::make_pair("1", "1 a 0F 20 7f"), std::make_pair("10", "00 25")}) {
                const int rows = page.commandTable()->rowCount();
                page.commandIdEdit()->setText(exchange.first);
                page.commandDataEdit()->setText(exchange.second);
                page.sendButton()->click();
                // An exchange counts as done once the table has grown by two rows since the click.
                ASSERT_TRUE(driveUntil([&] { return page.commandTable()->rowCount() == rows + 2; }));
            }
            // Row 1 shows the first command's data in uppercase two-digit groups: "1 a 0F 20 7f"
            // becomes "01 0A 0F 20 7F".
            EXPECT_EQ(page.commandTable()->item(1, QDebugWidget::DataColumn)->text(), "01 0A 0F 20 7F");
            expectTextsFit(&page, visibleTexts(&page));
            EXPECT_TRUE(
                page.grab().toImage().save(QString("%1/prodebug_%2.png").arg(folder, language == 1 ? "en" : "zh")));

            page.videoPlayButton()->click();
            QShowVideo* player = page.videoPlayer();
            VideoSurface* surface = player->videoWindow()->getVideoWnd();
            // The player is grabbed only after more than three frames have been shown, so the
            // picture holds video.
            ASSERT_TRUE(driveUntil([&] { return surface->framesShown() > 3; }, 40, 200));
            expectTextsFit(player, visibleTexts(player));
            EXPECT_TRUE(player->grab().toImage().save(
                QString("%1/prodebug_player_%2.png").arg(folder, language == 1 ? "en" : "zh")));
            player->close();
            // Waits until the simulated camera has no sinks left after the player closes, before
            // the page and the worker are destroyed.
            waitFor([] { return simValue("sinks") == 0; });
        }
        QApplication::removeTranslator(&catalogue);
    }
    // Closes the camera opened before the loop and resets the simulation for later tests.
    DeviceSdkWrapper::getInstance().Close();
    SIMCAM_Reset();
}

}  // namespace
