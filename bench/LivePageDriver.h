// The live page on the simulated camera, driven as a user would for the
// programs that load it by hand (live_soak, record_load): shown at its size
// in the main window, connected, rules drawn on its overlay, a recording
// started and stopped. Each step waits for its effect and returns false with
// a line in error() when it does not come. Needs a QApplication; the prompt
// stand-in is installed before the page, so no modal dialog ever opens.
#pragma once

#include <QString>
#include <QTest>

#include <memory>
#include <optional>

#include "FakeUiPrompts.h"
#include "SceneMouse.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/DeviceSdkWrapper.h"
#include "core/ThermalImageData.h"
#include "core/widgets/QIconTextVBtn.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QVideoPlay.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "video/QVideoSceneViewCtrl.h"

class LivePageDriver {
public:
    using Page = QVideoPreviewModuleWidget;
    static constexpr int kWaitMs = 10000;

    LivePageDriver() : page_(std::make_unique<Page>())
    {
        // The page's size inside the 1080 x 720 main window.
        page_->resize(1006, 686);
        page_->show();
    }
    // The page first, then the camera session it leaves open.
    ~LivePageDriver()
    {
        page_.reset();
        DeviceSdkWrapper::getInstance().Close();
    }
    LivePageDriver(const LivePageDriver&) = delete;
    LivePageDriver& operator=(const LivePageDriver&) = delete;

    Page& page() { return *page_; }
    const Page& page() const { return *page_; }
    FakeUiPrompts& prompts() { return prompts_; }

    bool shown() { return QTest::qWaitForWindowExposed(page_.get()) || fail("the page was not shown"); }

    // Connected, video drawn, overlay and side panel up, thermal function
    // open, live global block read.
    bool connectCamera()
    {
        const USBSDK_DeviceInfo info = simcamera::firstDevice();
        if (info.sdkDeviceId == 0) return fail("no camera listed");
        emit page_->loginDialog()->sendConncetDeviceSignal(info);
        const bool ready = QTest::qWaitFor(
            [&] {
                return page_->isConnected() && page_->videoPlay()->isVideoAlive() &&
                       !page_->sceneView()->isHidden() && page_->sidePanel()->isEnabled() &&
                       ThermalImageData::getInstance().getDevGlobalRuleConfig().has_value() &&
                       USBSDK_GetThermalFunctionStatus() != 0;
            },
            kWaitMs);
        return ready || fail("the page did not connect");
    }

    // `count` rules (at most kMaxLiveRules) in place of those drawn before,
    // the six kinds in turn, one per cell of a 4 x 3 grid over the overlay so
    // that no drawing starts on an earlier rule; done once the camera has
    // them.
    bool drawRules(int count)
    {
        QVideoSceneViewCtrl* scene = page_->sceneView();
        scene->clearRules();
        const SceneMouse mouse(scene);
        for (int i = 0; i < count; ++i) {
            const double u0 = (i % 4) * 0.25 + 0.04, u1 = u0 + 0.17;
            const double v0 = (i / 4) * (1.0 / 3) + 0.06, v1 = v0 + 0.21;
            const double uc = (u0 + u1) / 2, vc = (v0 + v1) / 2;
            switch (i % 6) {
            case 0:
                scene->setPointBtnSlots();
                mouse.click(mouse.at(uc, vc));
                break;
            case 1:
                scene->setLineBtnSlots();
                mouse.drag(mouse.at(u0, vc), mouse.at(u1, vc));
                break;
            case 2:
                scene->setRectBtnSlots();
                mouse.drag(mouse.at(u0, v0), mouse.at(u1, v1));
                break;
            case 3:
                scene->setEllipseBtnSlots();
                mouse.drag(mouse.at(u0, v0), mouse.at(u1, v1));
                break;
            case 4:
                scene->setCircularBtnSlots();
                mouse.drag(mouse.at(uc - 0.06, vc - 0.06), mouse.at(uc + 0.06, vc + 0.06));
                break;
            default:
                scene->setPolygonBtnSlots();
                mouse.click(mouse.at(u0, v0));
                mouse.click(mouse.at(u1, v0));
                mouse.click(mouse.at(u1, v1));
                mouse.click(mouse.at(u0, v1), Qt::RightButton);
                break;
            }
        }
        const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
        const int drawn = list ? list->size() : 0;
        if (drawn != count) return fail(QString("%1 of %2 rules drawn").arg(drawn).arg(count));
        const bool sent = QTest::qWaitFor(
            [count] {
                USBSDK_Rules received{};
                return SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &received) && int(received.count) == count;
            },
            kWaitMs);
        return sent || fail(QString("the camera did not get the %1 rules").arg(count));
    }

    bool startRecording()
    {
        page_->recordButton()->click();
        return QTest::qWaitFor([&] { return page_->isRecording(); }, kWaitMs) || fail("the recording did not start");
    }
    bool stopRecording()
    {
        page_->recordButton()->click();
        return !page_->isRecording() || fail("the recording did not stop");
    }

    // Keeps why a step failed, for the program's own steps too; always false.
    bool fail(const QString& why)
    {
        error_ = why;
        return false;
    }
    const QString& error() const { return error_; }

private:
    FakeUiPrompts prompts_;  // before the page, out after it
    std::unique_ptr<Page> page_;
    QString error_;
};
