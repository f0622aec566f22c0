// The bad-pixel editor over live simulated video with the camera's pixel
// and column markers, one of each selected, and its context menu, in
// English and Chinese, saved as PNG files for a look (CI runs this under
// Xvfb).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "ScreenshotTexts.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "advanced/QBadPixelChoose.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "shell/StartUp.h"
#include "calibration/ImageCorrectRelays.h"
#include "video/BadPixelColItem.h"
#include "video/BadPixelItem.h"

using namespace correctiontest;

namespace {

TEST(BadPixelChooseScreenshot, TheEditorOverLiveVideoInBothLanguages)
{
    // The application is prepared and the simulator set to 640x512 frames on its manual clock, and
    // the camera is opened before either language is shown.
    ASSERT_TRUE(prepareApplication(*qApp));
    FakeUiPrompts prompts;
    registerQueuedTypes();
    SIMCAM_Reset();
    ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
    ASSERT_EQ(SIMCAM_SetFrameSize(0, 640, 512), 1);
    ASSERT_TRUE(simcamera::openFirst());
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    // English is shown first, then Chinese; the worker and the editor live in the inner scope, so
    // both are destroyed before the catalogue is removed.
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(english ? ":/Translation/Translation/vxt_en.qm"
                                           : ":/Translation/Translation/vxt_zh.qm"));
        QApplication::installTranslator(&catalogue);
        {
            WorkerThread worker;
            QBadPixelChoose editor;
            QDevCommExec* w = worker.worker();
// These macros connect each of the editor's requests to the worker's slot and each answer back to
// the editor, as the advanced page wires them; qOverload picks the signal overload with the listed
// parameters.
#define TO_WORKER(name, slot, params) \
    QObject::connect(&editor, qOverload<CALIDRA_PARAMS params>(&QBadPixelChoose::name), w, &QDevCommExec::slot);
#define FROM_WORKER(name, slot, params) QObject::connect(w, &QDevCommExec::name, &editor, &QBadPixelChoose::slot);
            CALIDRA_DPC_REQUESTS(TO_WORKER)
            CALIDRA_DPC_ANSWERS(FROM_WORKER)
#undef FROM_WORKER
#undef TO_WORKER
            editor.resize(960, 600);
            editor.show();
            // Waits are counted before the refresh; two more WaitStatus prompts mean the editor's
            // wait was shown and then closed.
            const int waits = prompts.count(FakeUiPrompts::Kind::WaitStatus);
            editor.refreshData();
            // Loaded (the wait shown and closed) and the picture live.
            ASSERT_TRUE(driveUntil([&] {
                return prompts.count(FakeUiPrompts::Kind::WaitStatus) >= waits + 2 && editor.framesShown() > 3;
            }, 40, 200));
            // The menu position is set directly and the slots are called without a mouse, adding
            // column 120 and then pixel 200,150, since the position is truncated.
            editor.setMenuScenePos({120.4, 300.8});
            editor.AddBPColActSlots();
            editor.setMenuScenePos({200.2, 150.6});
            editor.AddBPActSlots();
            // Row 2 of each table is the second entry below the title row, hence badPixelItem(1).
            editor.onBadPixelCellClicked(2, 1);
            editor.onBadPixelColCellClicked(2, 1);
            ASSERT_TRUE(editor.badPixelItem(1)->isSelected());
            const quint64 shown = editor.framesShown();
            ASSERT_TRUE(driveUntil([&] { return editor.framesShown() > shown + 2; }, 40, 200));
            QApplication::processEvents();
            expectTextsFit(&editor, visibleTexts(&editor));
            const QString suffix = english ? "en" : "zh";
            EXPECT_TRUE(editor.grab().toImage().save(QString("%1/badpixelchoose_%2.png").arg(folder, suffix)));

            QMenu* menu = editor.contextMenu();
            menu->popup(editor.mapToGlobal(QPoint(200, 200)));
            QApplication::processEvents();
            EXPECT_TRUE(menu->grab().toImage().save(QString("%1/badpixelchoose_menu_%2.png").arg(folder, suffix)));
            menu->hide();
            editor.hide();
            // Once hidden, the editor gives its sink back; waiting for zero sinks stops the
            // preview before the editor is destroyed and the next language starts.
            waitFor([] { return simValue("sinks") == 0; });
        }
        QApplication::removeTranslator(&catalogue);
    }
    DeviceSdkWrapper::getInstance().Close();
    SIMCAM_Reset();
}

}  // namespace
