// The live page: connecting and disconnecting the camera, the hot-plug
// removal check, the video stream switch and sleep.

#include "QVideoPreviewModuleWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

#include <utility>

#include "camsdk.h"
#include "core/CameraLoss.h"
#include "core/CameraRefusal.h"
#include "core/CameraType.h"
#include "video/DeviceInfoText.h"
#include "LivePageShared.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QVideoHistogram.h"
#include "video/QVideoPlay.h"
#include "video/QVideoSceneViewCtrl.h"
#include "video/QVideoTemperShow.h"
#include "video/QVideoWndWidget.h"
#include "VideoSurface.h"
#include "core/widgets/QDeviceInfoModule.h"
#include "core/widgets/CSlider.h"
#include "core/widgets/QCustomLineEdit.h"
#include "calibration/QImageCorrectModule.h"
#include "calibration/QTempCaliModule.h"
#include "settings/QImageInfoModule.h"
#include "settings/QSettingModule.h"

using livepage::sdk;
using livepage::prompts;

namespace {

constexpr int kAwakeMode = 4;
constexpr int kSleepMode = 5;
constexpr int kGuidanceDelayMs = 500;

}  // namespace

QString QVideoPreviewModuleWidget::connectFailedText()
{
    return tr("Device connect failed, please check:") + QStringLiteral("\r\n") + tr("Device connect fail prompt2") +
           QStringLiteral("\r\n") + tr("Device connect fail prompt3");
}

QString QVideoPreviewModuleWidget::connectCheckText()
{
    return tr("Please check:") + QStringLiteral("\r\n") + tr("Device connect fail prompt2") + QStringLiteral("\r\n") +
           tr("Device connect fail prompt3");
}

QString QVideoPreviewModuleWidget::removedCameraText()
{
    return CameraRefusal::lostText();
}

QString QVideoPreviewModuleWidget::streamProblemText(StreamWatch::State state, quint64 damaged)
{
    switch (state) {
        case StreamWatch::kNoFrames:
            return tr("No video: the camera sends no frames");
        case StreamWatch::kDamaged:
            return tr("No video: every frame from the camera arrives damaged (%1 dropped)").arg(damaged);
        case StreamWatch::kNoTemperatures:
            return tr("No temperatures: the camera sends no temperature data");
        case StreamWatch::kFlowing:
            break;
    }
    return QString();
}

// ---- Connection ---------------------------------------------------------------------

void QVideoPreviewModuleWidget::setConnectStatusChangedSlots()
{
    if (!sdk().Connect()) {
        imageInfoModule_->refreshImageParam();
        deviceInfoModule_->refreshDevInfo();
        settingModule_->updateFocusBtnVisible();
        imageCorrectModule_->refreshDeviceStatus();
        tempCaliModule_->refreshCurrentPage();
        return;
    }
    switch (module_) {
        case 3:
            imageInfoModule_->refreshImageParam();
            break;
        case 2:
            deviceInfoModule_->refreshDevInfo();
            break;
        case 1:
            settingModule_->updateFocusBtnVisible();
            break;
        case 6:
            imageCorrectModule_->refreshDeviceStatus();
            QTimer::singleShot(kGuidanceDelayMs, this, [this] { imageCorrectModule_->confirmGuidanceWarning(); });
            break;
        case 7:
            tempCaliModule_->refreshCurrentPage();
            break;
        case 5:
            emit sendAdvancedPageShowSignal();
            break;
        default:
            break;
    }
}

void QVideoPreviewModuleWidget::setConnectButtonState(bool bConnected)
{
    connectBtn_->setObjectName(bConnected ? "ConnectBtn" : "DisConnectBtn");
    connectBtn_->setToolTip(bConnected ? tr("Disconnect") : tr("Connect"));
    connectBtn_->style()->unpolish(connectBtn_);
    connectBtn_->style()->polish(connectBtn_);
}

void QVideoPreviewModuleWidget::setStandbyButtonState(bool bSleeping)
{
    standbyBtn_->setObjectName(bSleeping ? "StandByBtn" : "DisStandByBtn");
    standbyBtn_->setToolTip(bSleeping ? tr("Close") : tr("Sleep"));
    // The one place the sleep state changes on the page: the video says it.
    videoWnd_->setSleeping(bSleeping);
    standbyBtn_->style()->unpolish(standbyBtn_);
    standbyBtn_->style()->polish(standbyBtn_);
}

// ---- Connection ---------------------------------------------------------------------

void QVideoPreviewModuleWidget::setManualConnectSlots()
{
    if (!connected_) {
        loginDlg_->show();
        loginDlg_->raise();
        return;
    }
    if (!prompts().question(this, tr("Disconnect"), tr("Disconnect the device?"))) return;
    if (recording_) stopRecording();
    emit sendDevDisconnectSignal();
}

void QVideoPreviewModuleWidget::setConnectDeviceSlot(USBSDK_DeviceInfo info)
{
    prompts().waitStatus(loadingDlg_, true);
    loginDlg_->hide();
    streamFlag_ = info.streamFlag != 0;
    // Drawn by the overlay at its bottom right once rule drawing lands.
    deviceCaption_ = DeviceInfoText::captionText(info);
    emit sendDevConnectSignal(info);
}

void QVideoPreviewModuleWidget::setDevConnectRetSlot(bool bRet)
{
    const QString refused = std::exchange(connectRefusal_, QString());
    if (bRet) {
        connected_ = true;
        // A camera just opened measures no rules.
        takenRules_.clear();
        CameraRefusal::forgetLoss();
        if (streamFlag_ && isRenderedMode()) emit sendVideoPlaySignals(videoWnd_->getVideoWnd(), true);
        setConnectButtonState(true);
        setToolbarEnabled(true);
        // Rules belong to a camera that measures. A failed type query reads
        // as an observation camera too, so only a camera that keeps saying
        // so loses them (CameraType asks again and knows the cameras seen
        // measuring).
        if (CameraType::observation()) setRuleClearBtnSlots();
        autoRecordTimer_->start(kAutoRecordCheckMs);
        if (streamFlag_) streamCheckTimer_->start();
        emit sendConnectDeviceStatusSignals();
        emit sendOpenThermalFuncSignal();
    } else if (refused == QLatin1String("Open")) {
        CameraRefusal::tell(this, tr("Failed to connect the camera"), "Open", connectCheckText());
        loginDlg_->show();
    } else if (refused == QLatin1String("Close")) {
        // Opened, never confirmed, and the close after it refused: the
        // camera may still be held open.
        CameraRefusal::report(
            this, QStringList{connectFailedText(), CameraRefusal::describe(tr("Failed to close the camera"),
                                                                           CameraRefusal::codeOf("Close"))});
        loginDlg_->show();
    } else {
        prompts().notice(this, connectFailedText());
        loginDlg_->show();
    }
    closeWaitDialog();
}

void QVideoPreviewModuleWidget::setConnectStepRefusedSlot(QString call)
{
    if (call == QLatin1String("SetSleepMode")) {
        // The connection goes on: the camera may be asleep, which its
        // sleeping picture shows and the next commands' refusals say.
        CameraRefusal::tell(this, tr("Failed to wake the camera after connecting"), "SetSleepMode");
        return;
    }
    // Reads the connection goes on without: captures then go to a folder
    // without the serial number, which their own message says again.
    if (call == QLatin1String("GetSerialNumber")) {
        CameraRefusal::tellUnread(this, tr("The camera's serial number"), "GetSerialNumber");
        return;
    }
    if (call == QLatin1String("GetSoftwareVersion")) {
        CameraRefusal::tellUnread(this, tr("The camera's software version"), "GetSoftwareVersion");
        return;
    }
    connectRefusal_ = call;
}

void QVideoPreviewModuleWidget::setDevDisconnectRetSlot(bool bRet)
{
    if (!bRet) {
        // Refused: a camera still there stays connected, as the page shows;
        // one already gone takes the page along.
        if (!sdk().Connect()) resetToDisconnected();
        CameraRefusal::tell(this, tr("Failed to disconnect the camera"), "Close");
        return;
    }
    resetToDisconnected();
}

void QVideoPreviewModuleWidget::resetToDisconnected()
{
    connected_ = false;
    // The procedures still waiting on the camera end now: their answers
    // will not come.
    endedWithCamera_ = CameraLoss::instance().announce();
    videoWnd_->setViewUpdatesEnabled(true);
    // Back to the connect picture; the frame worker clears again once it has
    // stopped, after any picture it still had on its way.
    videoWnd_->getVideoWnd()->clearFrame();
    videoWnd_->setDisplayMode(true);

    sceneView_->hide();
    sceneView_->clearFpsText();

    setThermalUiEnabled(false);
    setToolbarEnabled(false);

    if (freezeCheckBox_->isChecked()) {
        freezeCheckBox_->setChecked(false);
        applyFreeze(false);
    }

    sidePanel_->resetRefreshTime();
    zoomEdit_->setText(QStringLiteral("0"));
    hotpointCheckBox_->setChecked(false);
    coldpointCheckBox_->setChecked(false);
    sceneView_->setHotColdVisible(false, false);
    usbModeNumLabel_->clear();

    if (sdk().isSleeping()) setStandbyButtonState(false);
    setConnectButtonState(false);

    if (histogram_->isVisible()) histogram_->close();

    emit sendVideoStopPlaySignals();
    QPointer<VideoSurface> surface = videoWnd_->getVideoWnd();
    QMetaObject::invokeMethod(
        videoPlay_,
        [surface] {
            if (surface) surface->postClear();
        },
        Qt::QueuedConnection);
    temperShow_->hide();

    emit sendConnectDeviceStatusSignals();
    emit SendTimerStatusSignals(false);

    sdk().setFrameDumpEnable(false, DeviceSdkWrapper::kDumpYuv);
    sdk().setFrameDumpEnable(false, DeviceSdkWrapper::kDumpRaw);
    sdk().stopFrameDump(DeviceSdkWrapper::kDumpYuv);
    sdk().stopFrameDump(DeviceSdkWrapper::kDumpRaw);

    autoRecordTimer_->stop();
    streamCheckTimer_->stop();
    shownRules_.reset();
    const bool wasFlowing = streamState_ == StreamWatch::kFlowing;
    streamState_ = StreamWatch::kFlowing;
    shownDamaged_ = 0;
    showStreamNotice();
    if (!wasFlowing) emit sendStreamFlowingSignal(true);
    emit sendAdvancedPageCloseSignal();
}

void QVideoPreviewModuleWidget::getOpenThermalFuncRet(bool bRet)
{
    if (!sdk().Connect()) return;
    if (!bRet) CameraRefusal::tell(this, tr("Failed to start the temperature measurement"), "OpenThermalFunction");
    // The type kept since the connection: a type query that fails now
    // must not switch the temperature controls off.
    const bool measures = CameraType::measures();
    // The answer can come after the user put the camera to sleep: its
    // controls stay off until it wakes.
    setThermalUiEnabled(measures && !sdk().isSleeping());
    if (!sceneView_->isHidden()) layoutSceneView(videoPlay_->getFrameSize());
    if (measures) {
        updateCommonTemperParam();
        sidePanel_->refreshRuleParam();
        setUpdateRuleInfoSlots();
        setUpdateTemperSlots();
    }
    emit SendTimerStatusSignals(true);
    // A refresh interval chosen while no camera was there applies now.
    sidePanel_->applyRefreshTime();
}

void QVideoPreviewModuleWidget::setVideoPlayOutputSlots(int nStatus)
{
    switch (nStatus) {
        case 0:
            // A frame of a new size: the zoom crop is cut from it now.
            applyZoomStep(zoomSlider_->value());
            if (module_ != 4 && module_ != 5 && isRenderedMode()) showSceneView();
            // The frame worker draws into the label now.
            videoWnd_->setViewUpdatesEnabled(false);
            break;
        case 1: {
            // The page closes the camera after this: a refusal that says it
            // is gone already tells what to do.
            const bool gone = CameraRefusal::isDisconnect(CameraRefusal::codeOf("StartRealPlay"));
            CameraRefusal::tell(this, tr("Failed to start the video"), "StartRealPlay",
                        gone ? QString() : tr("The camera is disconnected now: connect it again."));
            emit sendDevDisconnectSignal();
            break;
        }
        case 2:
            prompts().notice(this, tr("Device Thermal Fail, Please reconnect."));
            break;
        case 3:
            // The camera still sends the video: the page goes on showing it.
            CameraRefusal::tell(this, tr("Failed to stop the video"), "StopRealPlay");
            break;
        default:
            break;
    }
}

// ---- Stream ----------------------------------------------------------------------------

StreamWatch::State QVideoPreviewModuleWidget::streamState() const
{
    if (!connected_ || !streamFlag_) return StreamWatch::kFlowing;
    return videoPlay_->streamState();
}

void QVideoPreviewModuleWidget::setStreamCheckSlot()
{
    const StreamWatch::State state = streamState();
    const quint64 damaged = state == StreamWatch::kDamaged ? videoPlay_->damagedFrames() : 0;
    if (state == streamState_ && damaged == shownDamaged_) return;
    const bool wasFlowing = streamState_ == StreamWatch::kFlowing;
    streamState_ = state;
    shownDamaged_ = damaged;
    showStreamNotice();
    // The last values stay on show no longer than the frames they came from;
    // the next refresh brings them back once whole frames come.
    if (wasFlowing && state != StreamWatch::kFlowing && !sdk().isFrozen()) showTemperUnavailable();
    const bool flowing = state == StreamWatch::kFlowing;
    if (flowing != wasFlowing) emit sendStreamFlowingSignal(flowing);
}

void QVideoPreviewModuleWidget::showStreamNotice()
{
    videoWnd_->setStreamNotice(streamProblemText(streamState_, shownDamaged_));
}

// ---- Hot-plug --------------------------------------------------------------------------

void QVideoPreviewModuleWidget::setDeviceRemovedSlot()
{
    // The camera layer may already report the loss, so the page's own state
    // decides; a firmware update owns the device while it reboots.
    if (!connected_ || removalCheckPending_ || settingModule_->isUpdating()) return;
    removalCheckPending_ = true;
    QTimer::singleShot(kRemovalCheckMs, this, &QVideoPreviewModuleWidget::setJudgeDevConnStatusTimer);
}

void QVideoPreviewModuleWidget::setJudgeDevConnStatusTimer()
{
    removalCheckPending_ = false;
    if (!videoPlay_ || !connected_) return;
    // Without video the camera itself has to say it is gone.
    const bool removed = streamFlag_ ? !videoPlay_->isVideoAlive() : !sdk().Connect();
    if (!removed) return;  // another device went away
    if (recording_) stopRecording(true);
    // The camera is gone: the page goes back to "not connected" whether or
    // not the camera layer lets go of it, and a refused close is told with
    // the removal, in one notice.
    const bool closed = sdk().Close();
    resetToDisconnected();
    closeWaitDialog();
    // The removal names the procedures that ended with the camera.
    QStringList removal{removedCameraText()};
    const QStringList ended = std::exchange(endedWithCamera_, QStringList());
    if (!ended.isEmpty()) removal << tr("Stopped with it: %1.").arg(ended.join(tr(", ")));
    if (!closed) {
        CameraRefusal::report(this, removal << CameraRefusal::describe(tr("Failed to close the camera"),
                                                                       CameraRefusal::codeOf("Close")));
    } else if (!CameraRefusal::lossTold()) {
        // Unless a refusal, of this page or another, already said the camera
        // is gone: that was this loss.
        prompts().notice(this, removal.join('\n'));
    }
    CameraRefusal::setLossTold();
    videoWnd_->update();
}

void QVideoPreviewModuleWidget::setStatusChangeSlots()
{
    if (recording_) stopRecording(true);
    // The camera restarts: it is connected again from the dialog, so the
    // page is reset even when the close is refused, and that is told.
    const bool closed = sdk().Close();
    resetToDisconnected();
    if (!closed) CameraRefusal::tell(this, tr("Failed to close the camera"), "Close");
}

void QVideoPreviewModuleWidget::setChangeVideoStreamSlot(bool bVideo)
{
    const bool sleeping = sdk().isSleeping();
    if (CameraType::measures() && streamFlag_) scaleColumn_->setVisible(bVideo && !sleeping);
    videoWnd_->setDisplayMode(bVideo);
    if (bVideo && !sleeping && connected_) {
        showSceneView();
    } else {
        sceneView_->hide();
    }
    // Play restarts in the new mode only where there is play.
    if (streamFlag_ && connected_) emit sendVideoPlaySignals(videoWnd_->getVideoWnd(), bVideo);
}

// ---- Sleep ---------------------------------------------------------------------------

void QVideoPreviewModuleWidget::setStandBySlots()
{
    if (!sdk().Connect()) {
        prompts().notice(this, CameraRefusal::noCamera());
        return;
    }
    if (sdk().isFrozen()) {
        prompts().notice(this, tr("Video is freezing."));
        return;
    }
    if (recording_) {
        prompts().notice(this, tr("Device is recording."));
        return;
    }
    emit sendSleepModeSignal(sdk().isSleeping() ? kAwakeMode : kSleepMode);
}

void QVideoPreviewModuleWidget::setSleepModeRetSlot(bool bRet)
{
    const bool measures = CameraType::measures();
    if (!bRet) {
        // The sleep state moves only when the camera takes the request: an
        // awake camera refused to sleep, a sleeping one to wake. The page
        // stays as the camera is.
        CameraRefusal::tell(this, sdk().isSleeping() ? tr("Failed to leave sleep mode") : tr("Failed to enter sleep mode"),
                    "SetSleepMode");
        return;
    }
    if (!sdk().isSleeping()) {
        if (measures) setThermalUiEnabled(true);
        setToolbarEnabled(true);
        if (isRenderedMode()) showSceneView();
        setStandbyButtonState(false);
    } else {
        if (measures) setThermalUiEnabled(false);
        setToolbarEnabled(false);
        sceneView_->hide();
        setStandbyButtonState(true);
    }
    if (module_ == 3) {
        imageInfoModule_->refreshImageParam();
    } else if (module_ == 7) {
        tempCaliModule_->refreshCurrentPage();
    }
}

void QVideoPreviewModuleWidget::setUSBUpdateShowSlots(bool bShow)
{
    emit sendUSBUpdateShowSignals(bShow);
}
