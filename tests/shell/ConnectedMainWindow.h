// The whole main window on the simulated camera, connected as a user does
// and waited for until it measures: for the tests of what crosses its
// pages (a loss of the camera, a log going off).
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "../liveview/ConnectedLivePage.h"
#include "FakeUiPrompts.h"
#include "SimCamera.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "shell/MainWindow.h"
#include "simcam.h"
#include "video/QLoginSetting.h"

class ConnectedMainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerQueuedTypes(); }
    void SetUp() override
    {
        SIMCAM_Reset();
        ConfigManager::getInstance().setLanguage(0);
        window_ = std::make_unique<MainWindow>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_NO_FATAL_FAILURE(connectCamera());
    }
    void TearDown() override
    {
        window_.reset();
        SIMCAM_ClearFaults();
        DeviceSdkWrapper::getInstance().Close();
    }

    QVideoPreviewModuleWidget* live() const { return window_->videoPreview(); }
    // Asks the live page to connect the first camera, as the connection
    // dialog does, and waits until it measures.
    void connectCamera()
    {
        emit live()->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
        ASSERT_TRUE(livepagetest::waitUntilMeasuring(*live()));
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<MainWindow> window_;
};
