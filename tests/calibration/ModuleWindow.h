// The main window over the simulated camera with every correction
// capability, in one language, for the screenshots of the live page's
// correction and calibration modules.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "SimCamera.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "shell/MainWindow.h"
#include "video/QPreviewModuleWidget.h"
#include "liveview/QVideoPreviewModuleWidget.h"

namespace correctiontest {

struct ModuleWindow {
    // language: 1 English, 0 Chinese.
    explicit ModuleWindow(int language) : language(chooseCamera(language))
    {
        QDir().mkpath(folder);
        window.show();
        page = window.videoPreview();
    }
    ~ModuleWindow() { DeviceSdkWrapper::getInstance().Close(); }

    // The camera and the language, before the window reads them.
    static int chooseCamera(int language)
    {
        SIMCAM_Reset();
        setFullProfile();
        ConfigManager::getInstance().setLanguage(language);
        return language;
    }

    // Shown, connected and streaming.
    bool connect()
    {
        if (!QTest::qWaitForWindowExposed(&window)) return false;
        page->setConnectDeviceSlot(simcamera::firstDevice());
        return QTest::qWaitFor([&] { return page->isConnected() && page->sidePanel()->isEnabled(); }, 30000);
    }

    // The window as a PNG of the screenshot folder; name gets the
    // language's suffix.
    QImage shot(const QString& name)
    {
        QTest::qWait(100);
        const QImage image = window.grab().toImage();
        EXPECT_TRUE(image.save(QString("%1/%2_%3.png").arg(folder, name, language == 1 ? "en" : "zh")));
        return image;
    }

    const int language;
    FakeUiPrompts prompts;
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    MainWindow window;
    QVideoPreviewModuleWidget* page = nullptr;
};

}  // namespace correctiontest
