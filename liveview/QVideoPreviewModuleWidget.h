// The live page: the camera's live thermal video with its toolbar, the colour
// scale and, in the right-hand column, the side panel and the pages of
// modules 1, 2, 3, 6 and 7. It owns the camera connection of the program and
// the three worker threads of the live view: the frame worker (QVideoPlay),
// the rule temperature worker (QTempRule) and its own device-command worker
// (QDevCommExec), and wires them, the rule overlay, the video window and the
// module pages together.
//
// Threads: the page lives on the GUI thread. The workers have no parent,
// live on their own threads and are driven only through queued signals,
// except the zoom step, the palette index and the frame-alive test, which
// are direct calls into the frame worker. The page stops the threads in its
// destructor (temperature, frame, command), waiting without a time limit;
// each worker is deleted on its thread as that thread finishes.
#pragma once

#include <QDateTime>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <QWidget>

#include <array>
#include <optional>

#include "core/ItemInfo.h"
#include "core/RecordingOutcome.h"
#include "core/LiveFrame.h"
#include "video/FrozenFrameReadings.h"
#include "core/SnapshotRequest.h"
#include "core/MetaTypes.h"
#include "rulekit/RuleTemperResult.h"
#include "video/StreamWatch.h"

class CSlider;
class DeviceChangeNotifier;
class QCheckBox;
class QCustomLineEdit;
class QDevCommExec;
class QDeviceInfoModule;
class QIconTextVBtn;
class QImageCorrectModule;
class QImageInfoModule;
class QLabel;
class QLoadingMsgDlg;
class QLoginSetting;
class QPreviewModuleWidget;
class QPushButton;
class QSettingModule;
class QTempCaliModule;
class QTempRule;
class QTemperScaleWidget;
class QTimer;
class QUnitLabel;
class QVBoxLayout;
class QVideoHistogram;
class QVideoPlay;
class QVideoSceneViewCtrl;
class QVideoTemperShow;
class QVideoWndWidget;

class QVideoPreviewModuleWidget : public QWidget {
    Q_OBJECT
public:
    // Width of the right-hand column and of the colour scale column.
    static constexpr int kFunctionWidth = 254;
    static constexpr int kScaleWidth = 48;
    static constexpr int kModuleBarWidth = 70;
    static constexpr int kPalettePanelHeight = 170;
    static constexpr int kMaxZoomStep = 16;
    // Time the frame worker gets to miss frames after a removal notice (ms).
    static constexpr int kRemovalCheckMs = 3000;
    static constexpr int kAutoRecordCheckMs = 60000;
    static constexpr int kRecordTickMs = 1000;
    // The record-time display counts up to one file's length (s).
    static constexpr int kRecordFileSeconds = 600;
    static constexpr int kToastMs = 1000;
    // How often the page looks whether the camera's frames still come (ms).
    static constexpr int kStreamCheckMs = 500;

    // The local time the recording schedule is checked against.
    using Clock = QDateTime (*)();
    // Tests set the time of day; null restores the real clock.
    void setClockForTests(Clock clock);
    // "mm:ss" of a count of seconds.
    static QString recordTimeText(int seconds);
    // What the user reads of a recording that did not end whole.
    static QString recordEndText(const RecordingOutcome& outcome);
    // For a camera that gives no serial number, the sentence that says in
    // which folder under root its captures of today are; empty otherwise.
    QString noSerialFolderText(const QString& root) const;
    // What a failed connect is told with: that the connection failed and
    // the whole connection help.
    static QString connectFailedText();
    // What a refused open adds to its code: what to check, the connection
    // help's lines.
    static QString connectCheckText();
    // What an unplugged camera is told with: that it was disconnected and
    // the first line of the connection help, without its list number.
    static QString removedCameraText();
    // Why the video is of no use in a stream state (damaged: the frames
    // dropped so far); empty while it flows. The video shows it, and the
    // capture buttons answer with it.
    static QString streamProblemText(StreamWatch::State state, quint64 damaged);

    // One palette of the camera: its colourisation number, its name (the
    // tooltip, translated), and the colour-bar picture drawn for it.
    struct Palette {
        int index;
        const char* name;
        int colorBarIndex;
    };
    // A palette button: its object name and the palette it asks for.
    struct PaletteButton {
        const char* objectName;
        int palette;
        void (QVideoPreviewModuleWidget::*slot)();
    };
    static const std::array<Palette, 20>& palettes();
    // The 18 buttons of the older panel and the 10 of the newer one.
    static const std::array<PaletteButton, 18>& oldPaletteButtons();
    static const std::array<PaletteButton, 10>& newPaletteButtons();
    // Colour-bar picture of a palette number; -1 for none.
    static int colorBarIndexOf(int palette);

    explicit QVideoPreviewModuleWidget(QWidget* parent = nullptr);
    ~QVideoPreviewModuleWidget() override;

    // The module the main window switched to (0..7), told before the window
    // shows or hides its own widgets. Shows the page's own module page for
    // 0, 1, 2, 3, 6 and 7, none for 4 and 5; other numbers are only stored.
    void setMainWindowMode(int module);
    int mainWindowMode() const { return module_; }
    // True while a recording runs. The recording buttons set it; the shell
    // tests set it directly.
    bool isRecording() const { return recording_; }
    void setRecording(bool recording) { recording_ = recording; }

    // State and parts, for the main window and the tests.
    bool isConnected() const { return connected_; }
    bool streamFlag() const { return streamFlag_; }
    // The device label the rule overlay shows at its bottom right.
    QString deviceCaption() const { return deviceCaption_; }
    int colorBarIndex() const { return colorBarIndex_; }
    int paletteIndex() const { return paletteIndex_; }
    QPoint zoomOffset() const { return zoomOffset_; }
    bool isRemovalCheckPending() const { return removalCheckPending_; }
    const QThread* frameThread() const { return &frameThread_; }
    const QThread* temperThread() const { return &temperThread_; }
    const QThread* commandThread() const { return &commandThread_; }
    QVideoPlay* videoPlay() const { return videoPlay_; }
    const FrozenFrameReadings& frozenReadings() const { return frozenReadings_; }
    QTempRule* tempRule() const { return tempRule_; }
    QDevCommExec* devCommExec() const { return devCommExec_; }
    QPreviewModuleWidget* sidePanel() const { return sidePanel_; }
    QSettingModule* settingModule() const { return settingModule_; }
    QDeviceInfoModule* deviceInfoModule() const { return deviceInfoModule_; }
    QImageInfoModule* imageInfoModule() const { return imageInfoModule_; }
    QImageCorrectModule* imageCorrectModule() const { return imageCorrectModule_; }
    QTempCaliModule* tempCaliModule() const { return tempCaliModule_; }
    QVideoSceneViewCtrl* sceneView() const { return sceneView_; }
    QVideoWndWidget* videoWnd() const { return videoWnd_; }
    QVideoTemperShow* temperShow() const { return temperShow_; }
    QLoadingMsgDlg* loadingDlg() const { return loadingDlg_; }
    QLoginSetting* loginDialog() const { return loginDlg_; }
    QVideoHistogram* histogram() const { return histogram_; }
    QWidget* functionWidget() const { return functionWidget_; }
    QWidget* scaleColumn() const { return scaleColumn_; }
    QTemperScaleWidget* temperScale() const { return temperScale_; }
    QUnitLabel* maxTemperLabel() const { return maxLabel_; }
    QUnitLabel* minTemperLabel() const { return minLabel_; }
    QWidget* oldPalettePanel() const { return videoCtrlWidget_; }
    QWidget* newPalettePanel() const { return newColorWidget_; }
    QWidget* moduleBar() const { return moduleWidget_; }
    QPushButton* connectButton() const { return connectBtn_; }
    QPushButton* standbyButton() const { return standbyBtn_; }
    QPushButton* plusButton() const { return plusBtn_; }
    QPushButton* minusButton() const { return minusBtn_; }
    CSlider* zoomSlider() const { return zoomSlider_; }
    QCustomLineEdit* zoomField() const { return zoomEdit_; }
    QCheckBox* freezeCheckBox() const { return freezeCheckBox_; }
    QCheckBox* hotpointCheckBox() const { return hotpointCheckBox_; }
    QCheckBox* coldpointCheckBox() const { return coldpointCheckBox_; }
    QIconTextVBtn* ffcButton() const { return ffcBtn_; }
    QIconTextVBtn* snapshotButton() const { return snapshotBtn_; }
    QIconTextVBtn* recordButton() const { return recordBtn_; }
    QTimer* recordTimer() const { return recordTimer_; }
    QTimer* autoRecordTimer() const { return autoRecordTimer_; }
    QTimer* streamCheckTimer() const { return streamCheckTimer_; }
    // The stream state the page shows, as of its last check.
    StreamWatch::State shownStreamState() const { return streamState_; }
    const QList<DeviceChangeNotifier*>& deviceNotifiers() const { return notifiers_; }

signals:
    void sendVideoPlaySignals(void* pParam, bool bVideo);
    void sendVideoStopPlaySignals();
    void sendSnapshotSignals(SnapshotRequest request);
    void sendStartRecordSignals();
    void sendStopRecordSignals();
    // The camera went away under the recording: it ends, told as such.
    void sendRecordCameraLostSignal();
    void sendConnectDeviceStatusSignals();
    void sendLanguageChangedSignal(int nLangType);
    void sendFalseColorIndexSignals(int nIndex);
    void sendUSBUpdateShowSignals(bool bShow);
    void sendShowTemperResultSignal(bool bShow);
    void sendDevConnectSignal(USBSDK_DeviceInfo stDevInfo);
    void sendDevDisconnectSignal();
    void sendOpenThermalFuncSignal();
    void sendSetColorrizationSignal(int nColor);
    void sendGetCurrentColorSignal();
    void sendSleepModeSignal(int nMode);
    void sendShutterCorrectSignal();
    void sendGetIsothermStatusSignal();
    void SendTimerStatusSignals(bool bOpen);
    void sendHeatMapExportSignal(SnapshotRequest request);
    void sendHeatMapExportRetSignal(QString strHeapMapDir);
    void sendSetThermalRulesSignal(USBSDK_Rules stRules);
    // The frame worker is to tell the frame the picture freezes on (true),
    // or no more (false).
    void sendFrozenFrameWatchSignal(bool bWatch);
    // Requests that take the live rule store with them, copied when made.
    void sendUpdateGlobalInfoSignal(bool bValid, USBSDK_GlobalTemperParam stGlobalParam);
    void sendSaveSecCalibrationRectSignal(QVector<PicRuleConfig> liveRules);
    void sendFullCalibrationCalibrateRectSignal(QVector<PicRuleConfig> liveRules);
    // The advanced page is to be shown again (a camera connected while it
    // was the module), or closed with its entry (the camera went away).
    // Whole frames come again (true), or none has for a while or every one
    // is damaged (false): the values computed from them are of the past.
    void sendStreamFlowingSignal(bool flowing);
    // The temperatures of a refresh were read from the camera layer; its
    // radiometry engine logged them, if its log is on.
    void sendTemperReadSignal();
    void sendAdvancedPageShowSignal();
    void sendAdvancedPageCloseSignal();

public slots:
    // ---- Connection, hot-plug and sleep ----
    void setManualConnectSlots();
    void setConnectDeviceSlot(USBSDK_DeviceInfo info);
    void setDevConnectRetSlot(bool bRet);
    // A step of the connection refused (the worker's call name): the wake
    // after the open is told at once, the open and the close of an open
    // never confirmed with the connection's result.
    void setConnectStepRefusedSlot(QString call);
    void setDevDisconnectRetSlot(bool bRet);
    void getOpenThermalFuncRet(bool bRet);
    void setVideoPlayOutputSlots(int nStatus);
    // Some USB device went away: arms the removal check.
    void setDeviceRemovedSlot();
    void setJudgeDevConnStatusTimer();
    void setStatusChangeSlots();
    void setChangeVideoStreamSlot(bool bVideo);
    void setStandBySlots();
    void setSleepModeRetSlot(bool bRet);
    void setConnectStatusChangedSlots();
    // Every kStreamCheckMs while connected with video: the video says when
    // the camera's frames stop or all arrive damaged, and the values go
    // "N/A"; both come back by themselves with whole frames.
    void setStreamCheckSlot();

    // ---- Relays and the main window ----
    void setUSBUpdateShowSlots(bool bShow);
    void setUpdateFalseColCurIndexSlots(int nIndex);
    void setHeatMapExportSlot();
    void setHeatMapExportRetSlot(QString strHeapMapDir);
    void setFullScreenThermEnableSlot(bool bEnable);
    void setShowHistogramSlot();
    void setYUVUpdateShowSlots();
    void setMainWndMoveSlots();
    void updateSceneViewSizeAndPosSlot(bool bFullScreen);

    // ---- Live rules and temperatures ----
    void setRuleClearBtnSlots();
    void setRuleDrawCompleteSlots(bool bOk);
    void setAddItemSlots(quint32 key);
    void setItemChangeSlots(const ItemInfo& info);
    // A rule was deleted on the overlay: the camera's set follows.
    void setRuleDeletedSlot(quint32 key);
    void setUpdateRuleInfoSlots();
    // The rule property page changed the selected rule's own parameters:
    // the camera gets the set, and the page hears whether it took it.
    void setRuleParamsChangedSlot();
    // The camera's answer to each rule set sent, in order.
    void setThermalRulesRetSlot(bool bRet);
    void setUpdateTemperSlots();
    // The frame the picture froze on: its rules and spots are measured once,
    // from it, and shown until the picture moves again.
    void setFrozenFrameSlot(const FramePtr& frame);
    void setUpdateRulesParamsSlot();
    void setUpdateGlobalInfoSlots(bool bRet);
    void setRuleWidgetEnableSlot(bool bEnable);
    void setFullCalibrationGenerateRectSlot(int nLowTemp, int nHighTemp);
    // The camera's answer to the second calibration's boxes: the live rules
    // give way to them only once the camera took them.
    void setSecondCalibrationRectRetSlot(bool bRet, const USBSDK_Rules& stRules);
    // The side panel's and the calibration page's requests, sent to the
    // worker with a copy of the live rule store.
    void setUpdateGlobalInfoRequestSlot();
    void setSaveSecCalibrationRectRequestSlot();
    void setFullCalibrationCalibrateRectRequestSlot();

    // ---- Recording, snapshots, FFC ----
    void setVideoRecordBtnSlots();
    void setDealRecordResultSlots(int nCode);
    void resetRecordTimeSlot();
    // A recording ended: "Recording Finished" when it is whole, otherwise a
    // message to read that says why it stopped, what was kept and the
    // frames that are not in it. One that ended on its own (a file that
    // could not be written) stops the display too.
    void setRecordEndedSlot(const RecordingOutcome& outcome);
    // The recording went on in a new file for the camera's new frame size:
    // the user reads why the time starts again.
    void setRecordSizeChangedSlot(int nWidth, int nHeight, const QString& strFile);
    void setUpdateRecordTimeSlot();
    void setCheckAutoRecordTimeSlot();
    void setScreenshotBtnSlots();
    void setDealSnapshotResultSlots(int nCode);
    void setFFCBtnSlots();
    void setShutterCorrectRetSlot(bool bRet);

    // ---- Palettes, freeze, zoom, spots ----
    void setWhiteHotBtnSlots();
    void setBlackHotBtnSlots();
    void setFusionBtnSlots();
    void setRainbowBtnSlots();
    void setGoldenfallBtnSlots();
    void setFifthdayBtnSlots();
    void setIronRedBtnSlots();
    void setAmberBtnSlots();
    void setJadeBtnSlots();
    void setSunsetBtnSlots();
    void setIcefireBtnSlots();
    void setOilPaintBtnSlots();
    void setPomegranateBtnSlots();
    void setEmeraldBtnSlots();
    void setSpringBtnSlots();
    void setSummerBtnSlots();
    void setAutumnBtnSlots();
    void setWinterBtnSlots();
    void setNewWhiteHotBtnSlot();
    void setNewBlackHotBtnSlot();
    void setNewRainbowBtnSlot();
    void setNewGoldenfallBtnSlot();
    void setNewIronRedBtnSlot();
    void setNewAmberBtnSlot();
    void setNewIcefireBtnSlot();
    void setNewOilPaintBtnSlot();
    void setNewThermalDetectionBtnSlot();
    void setNewAuroraBtnSlot();
    void setColorrizationRetSlot(bool bRet, int nColor);
    // The answer to the image page's restore of its palette: followed as
    // any palette's, told by the image page with its restore.
    void setRestoreColorRetSlot(bool bRet, int nColor);
    void getCurrentColorRet(bool bRet, int nColor);
    void setColorizationChangeSlot(bool bIsothermOn, int nColor);
    // The answer to a factory reset: the factory palette once the camera
    // took the reset (saved or not); a refused reset leaves the palette.
    void setRestoreUpdateFalseColSlots(bool bRet, bool bUnsaved);
    void SetYDataSlot(uint unLow, uint unHigh);
    void getIsothermStatusRetSlot(bool bRet, USBSDK_IsothermParams stParams);
    void setFreezeCheckSlots();
    void setHotPointCheckSlots();
    void setScalePlusSlots();
    void setScaleMinusSlots();
    void setScaleValueSlots();
    void setScaleTextSlots();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Construction.
    void setupForm();
    void buildModuleBar();
    void buildPalettePanels();
    void buildToolArea();
    void buildScaleColumn();
    void createPages();
    void initConnect();
    void connectModulePages();
    void retranslate();

    // Shared helpers.
    void setToolbarEnabled(bool bEnable);
    void setThermalUiEnabled(bool bEnable);
    // Freezes or unfreezes the video; frozen, the rules cannot be edited.
    void applyFreeze(bool frozen);
    void layoutSceneView(QSize frame);
    void showSceneView();
    void setConnectButtonState(bool bConnected);
    void setStandbyButtonState(bool bSleeping);
    void showModulePage(QWidget* page);
    // Stops the recording and its display; cameraLost: the camera went
    // away, which the recording's end tells.
    void stopRecording(bool cameraLost = false);
    void setRecordButtonSkin(bool bRecording);
    // The camera is there and awake; otherwise the user is told (the
    // guard of the capture, FFC and palette buttons).
    bool canCapture();
    // Asks the frame worker to record when frames are coming.
    void startRecordingIfLive();
    // The live state a snapshot records, copied now.
    SnapshotRequest snapshotRequest() const;
    void requestPalette(int index);
    void updatePaletteSelection(int index);
    // The page and the image page follow the camera's answer to a palette:
    // the new one when it took it, the one it keeps when it refused.
    void followPaletteAnswer(bool bRet, int nColor);
    void setPaletteButtonsEnabled(bool bEnable);
    void showColorBar();
    // The digital zoom step to the frame worker, the rule overlay and the
    // spot marks.
    void applyZoomStep(int step);
    void updateCommonTemperParam();
    // Sends the live set to the camera and keeps it until the answer comes.
    void uploadRules(bool fromRuleParams);
    // The overlay and the live set back to the set the camera took last.
    void restoreTakenRules();
    // After a refused set of common parameters: the panel and the live
    // block back to what the camera holds, read again, or to the last
    // values it took when it cannot be read; the unread text, or empty.
    QString restoreCameraGlobal();
    void updateHotColdSpot();
    // The whole frame's row, the scale labels and the spot marks.
    void showSpot(const USBSDK_HotColdPoint& spot);
    // The frozen frame's readings, in the unit now configured; false when
    // none were measured.
    bool showFrozenReadings();
    void drawHotColdSpot(const USBSDK_HotColdPoint& spot);
    // A spot in rule space to the overlay's pixels, through the drawn (4x)
    // picture and the digital zoom.
    QPoint spotToView(int x, int y) const;
    // One rule's result to the side panel and the overlay; why, for a
    // result not available, is the camera's reason said in place there.
    void showRuleResult(const RuleTemperResult& result, bool ok, const QString& why = QString());
    // A live rule's values (Celsius) as its result.
    void showRuleReading(const PicRuleRecord& record, float avg, float max, float min, bool ok,
                         const QString& why = QString());
    void closeWaitDialog();
    // The page back to "not connected": controls, timers, video, rules'
    // values (the rules themselves stay).
    void resetToDisconnected();
    bool isRenderedMode() const;
    // The camera's stream as the frame worker sees it; flowing for a camera
    // without video, whose values do not come from frames.
    StreamWatch::State streamState() const;
    // A whole frame came lately; otherwise the user is told why the video
    // cannot be captured.
    bool hasVideoToCapture();
    // Whether a snapshot can be taken now: the snapshot button's guard,
    // which the heat-map capture of the analysis page goes through too.
    // Otherwise the user is told why.
    bool canTakeSnapshot();
    // The values of the spot panel, the scale labels and the rules as not
    // available.
    void showTemperUnavailable();
    // why: as for showRuleResult(), also said at the scale labels.
    void showSpotUnavailable(const QString& why = QString());
    // Every live rule's result: read from the camera, or (read false) shown
    // as not available.
    void showRuleResults(bool read);
    void showStreamNotice();

    // Module pages and views, children of the page.
    QPreviewModuleWidget* sidePanel_ = nullptr;
    QSettingModule* settingModule_ = nullptr;
    QDeviceInfoModule* deviceInfoModule_ = nullptr;
    QImageInfoModule* imageInfoModule_ = nullptr;
    QImageCorrectModule* imageCorrectModule_ = nullptr;
    QTempCaliModule* tempCaliModule_ = nullptr;
    // The procedures that ended when the camera went, for the removal notice.
    QStringList endedWithCamera_;
    QVideoSceneViewCtrl* sceneView_ = nullptr;
    QVideoWndWidget* videoWnd_ = nullptr;
    QLoadingMsgDlg* loadingDlg_ = nullptr;
    QIconTextVBtn* ffcBtn_ = nullptr;
    QIconTextVBtn* snapshotBtn_ = nullptr;
    QIconTextVBtn* recordBtn_ = nullptr;

    QVideoPlay* videoPlay_ = nullptr;  // lives on frameThread_
    QThread frameThread_;
    bool recording_ = false;

    QVideoTemperShow* temperShow_ = nullptr;
    bool connected_ = false;
    // The connection step the camera refused, until the connection's result.
    QString connectRefusal_;
    // The spots of the last successful read, shown while frozen.
    USBSDK_HotColdPoint lastSpot_ = {};
    bool hasLastSpot_ = false;
    // The live rules whose values were shown last: a camera that went away
    // no longer gives its rule set, and their values must go with the
    // whole picture's.
    std::optional<PicRuleList> shownRules_;
    // The frozen frame's own values, measured when the picture froze.
    FrozenFrameReadings frozenReadings_;
    bool ruleUploadPending_ = false;
    // The rule sets sent to the camera and not answered yet, oldest first,
    // and whether the rule property page's Set sent each; the set the camera
    // took last (it holds none after a connect). A refused set is put back
    // to it, on the overlay too, while nothing newer is on its way.
    struct RuleUpload {
        PicRuleList list;
        bool fromRuleParams = false;
    };
    QVector<RuleUpload> ruleUploads_;
    PicRuleList takenRules_ = {};
    bool restoringRules_ = false;
    // The common parameters sent and not answered yet, oldest first, and
    // the ones the camera holds as last read or taken.
    QVector<std::optional<USBSDK_GlobalTemperParam>> globalUploads_;
    std::optional<USBSDK_GlobalTemperParam> takenGlobal_;

    QTemperScaleWidget* temperScale_ = nullptr;
    QUnitLabel* maxLabel_ = nullptr;
    QUnitLabel* minLabel_ = nullptr;
    int colorBarIndex_ = -1;
    int shownColorBarIndex_ = -2;  // the index the scale's picture was drawn for; -2 none yet
    int paletteIndex_ = -1;
    uint yLow_ = 0;
    uint yHigh_ = 0;

    QTempRule* tempRule_ = nullptr;  // lives on temperThread_
    QThread temperThread_;
    QPoint zoomOffset_;
    int module_ = 0;
    QCustomLineEdit* zoomEdit_ = nullptr;

    QDevCommExec* devCommExec_ = nullptr;  // lives on commandThread_
    QThread commandThread_;
    bool fullScreenTherm_ = false;

    QTimer* recordTimer_ = nullptr;
    int recordSeconds_ = 0;
    Clock clock_ = &QDateTime::currentDateTime;
    QVideoHistogram* histogram_ = nullptr;
    QTimer* autoRecordTimer_ = nullptr;
    QTimer* streamCheckTimer_ = nullptr;
    StreamWatch::State streamState_ = StreamWatch::kFlowing;
    quint64 shownDamaged_ = 0;
    QLoginSetting* loginDlg_ = nullptr;
    bool streamFlag_ = true;

    QString deviceCaption_;
    bool removalCheckPending_ = false;
    QList<DeviceChangeNotifier*> notifiers_;  // children

    // The form.
    QWidget* functionWidget_ = nullptr;
    QVBoxLayout* functionLayout_ = nullptr;
    QVBoxLayout* videoLayout_ = nullptr;
    QWidget* scaleColumn_ = nullptr;  // "TemperScaleWidget"
    QVBoxLayout* scaleLayout_ = nullptr;
    QWidget* videoCtrlWidget_ = nullptr;  // the 18-button panel, hidden
    QWidget* newColorWidget_ = nullptr;   // the 10-button panel
    QWidget* moduleWidget_ = nullptr;
    QWidget* toolWidget_ = nullptr;
    QPushButton* connectBtn_ = nullptr;
    QPushButton* standbyBtn_ = nullptr;
    QLabel* usbModelLabel_ = nullptr;
    QLabel* usbModeNumLabel_ = nullptr;
    QPushButton* plusBtn_ = nullptr;
    QPushButton* minusBtn_ = nullptr;
    CSlider* zoomSlider_ = nullptr;
    QCheckBox* freezeCheckBox_ = nullptr;
    QCheckBox* hotpointCheckBox_ = nullptr;
    QCheckBox* coldpointCheckBox_ = nullptr;
    QVector<QPushButton*> oldPaletteBtns_;  // in oldPaletteButtons() order
    QVector<QPushButton*> newPaletteBtns_;  // in newPaletteButtons() order
};
