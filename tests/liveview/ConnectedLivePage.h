// The live page for the refusal rows of its side panel and rules: made,
// shown and asked to connect the simulated camera as a user does, then
// waited for until its rules can be drawn (connected, overlay shown, thermal
// function open, the camera's common parameters read).
#pragma once

#include <QCoreApplication>
#include <QTest>

#include <memory>

#include "SimCamera.h"
#include "core/ThermalImageData.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "simcam.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QVideoSceneViewCtrl.h"

namespace livepagetest {

constexpr int kWaitMs = 30000;
// The worker waits 1000 ms after each of its 5 failed opens.
constexpr int kConnectWaitMs = 15000;
// The removal check runs 3000 ms after the notice.
constexpr int kRemovalWaitMs = 10000;

inline DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// A text of the live page in the language loaded.
inline QString tx(const char* source)
{
    return QCoreApplication::translate("QVideoPreviewModuleWidget", source);
}

// A new live page, shown, asked to connect the first simulated camera; true
// once it got that far.
inline bool showAndConnect(std::unique_ptr<QVideoPreviewModuleWidget>& page)
{
    page = std::make_unique<QVideoPreviewModuleWidget>();
    page->resize(1006, 686);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get())) return false;
    emit page->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
    return true;
}

// Connected, video drawn, thermal function open and the live global block
// read.
inline bool waitUntilMeasuring(const QVideoPreviewModuleWidget& page)
{
    return QTest::qWaitFor(
               [&] {
                   return page.isConnected() && !page.sceneView()->isHidden() && page.sidePanel()->isEnabled() &&
                          ThermalImageData::getInstance().getDevGlobalRuleConfig().has_value();
               },
               kWaitMs) &&
           QTest::qWaitFor([] { return USBSDK_GetThermalFunctionStatus() != 0; }, kWaitMs);
}

}  // namespace livepagetest
