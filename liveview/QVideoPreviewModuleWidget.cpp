// The live page: construction of the form, its threads and workers, the
// wiring between them and the module pages, module switching, the events,
// and the placement of the rule overlay over the video.

#include "QVideoPreviewModuleWidget.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "camsdk.h"
#include "core/widgets/CSlider.h"
#include "DeviceChangeNotifier.h"
#include "DeviceChangeNotifierFactory.h"
#include "LivePageShared.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/CameraType.h"
#include "core/QDevCommExec.h"
#include "core/widgets/QDeviceInfoModule.h"
#include "core/widgets/QIconTextVBtn.h"
#include "calibration/QImageCorrectModule.h"
#include "settings/QImageInfoModule.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "settings/QSettingModule.h"
#include "core/AppHelpers.h"
#include "calibration/QTempCaliModule.h"
#include "calibration/TempCaliRelays.h"
#include "core/widgets/QTemperScaleWidget.h"
#include "video/QTempRule.h"
#include "core/widgets/QUnitLabel.h"
#include "video/QVideoHistogram.h"
#include "video/QVideoPlay.h"
#include "video/QVideoSceneViewCtrl.h"
#include "video/QVideoTemperShow.h"
#include "video/QVideoWndWidget.h"
#include "core/ThermalImageData.h"
#include "VideoSurface.h"

using livepage::sdk;
using livepage::prompts;
using livepage::paletteButtonStyle;
using livepage::skinIcon;

namespace {

// Builds the style sheet for a borderless step button whose picture changes with its state. For
// stem "Icon-increase" the hover rule gets "url(:/Resource/Skin/Icon-increase_Hover.png);", and
// the pressed and disabled rules get the "_Select" and "_Disable" files the same way.
QString stepButtonStyle(const QString& stem)
{
    // The trailing semicolon is part of the URL template, so each image declaration ends inside
    // the substituted text and every rule is closed with a bare "}".
    const QString url = QStringLiteral("url(:/Resource/Skin/%1_%2.png);");
    return QStringLiteral("QPushButton{border:none;background:transparent;image:") + url.arg(stem, "Normal") +
           QStringLiteral("}QPushButton:hover{image:") + url.arg(stem, "Hover") +
           QStringLiteral("}QPushButton:pressed{image:") + url.arg(stem, "Select") +
           QStringLiteral("}QPushButton:disabled{image:") + url.arg(stem, "Disable") + QStringLiteral("}");
}

// The form's 2-pixel separators (line1Label, linelLabel_1, lineLabel_2,
// lineLabel_3) share one style name.
QLabel* makeSeparator(QWidget* parent)
{
    // The parent owns the label, so a caller that drops the pointer after adding it to a layout
    // leaks nothing; one object name lets a single style-sheet rule draw every separator.
    auto* line = new QLabel(parent);
    line->setObjectName("Line1Label");
    line->setFixedHeight(2);
    return line;
}

}  // namespace

// ---- Construction --------------------------------------------------------------

QVideoPreviewModuleWidget::QVideoPreviewModuleWidget(QWidget* parent) : QWidget(parent)
{
    // The threads get their names here, before start() at the end of the constructor.
    frameThread_.setObjectName("LiveFrameThread");
    temperThread_.setObjectName("LiveTemperThread");
    commandThread_.setObjectName("LiveCommandThread");
    // Must come first: it creates the layouts and panels (videoLayout_, scaleLayout_,
    // functionLayout_, moduleWidget_, the two palette panels, toolWidget_) that every build step
    // below fills.
    setupForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // Created without a parent, since Qt refuses to move an object that has one to another thread;
    // its finished-signal deleteLater is what frees it when the destructor ends frameThread_.
    videoPlay_ = new QVideoPlay();
    videoPlay_->setFeedsFrameDump(true);
    videoPlay_->moveToThread(&frameThread_);
    connect(&frameThread_, &QThread::finished, videoPlay_, &QObject::deleteLater);

    // Sized and hidden until showSceneView or layoutSceneView gives it the picture's real
    // geometry.
    sceneView_ = new QVideoSceneViewCtrl(this);
    sceneView_->resize(500, 500);
    sceneView_->hide();
    temperShow_ = new QVideoTemperShow(this);
    temperShow_->hide();
    // Needs functionLayout_ from setupForm, and must run before initConnect, which connects to
    // every page it creates.
    createPages();

    // Inserted at index 0 with stretch 1, so the video takes all the spare room of its row.
    videoWnd_ = new QVideoWndWidget(this);
    videoWnd_->setVideoPlay(videoPlay_);
    videoLayout_->insertWidget(0, videoWnd_, 1);
    videoWnd_->setIdlePixmap(QPixmap(":/Resource/Skin/ConnectTip.png"));

    loadingDlg_ = new QLoadingMsgDlg(this);
    loadingDlg_->hide();
    // Same ownership as the frame worker: no parent, moved to its thread, freed by deleteLater
    // when temperThread_ finishes.
    tempRule_ = new QTempRule();
    tempRule_->moveToThread(&temperThread_);
    connect(&temperThread_, &QThread::finished, tempRule_, &QObject::deleteLater);
    // Fills scaleLayout_, which setupForm created; the column starts hidden.
    buildScaleColumn();

    // Each palette button is connected to its own slot as it is made, so initConnect does not wire
    // them.
    buildPalettePanels();
    devCommExec_ = new QDevCommExec();
    devCommExec_->moveToThread(&commandThread_);
    connect(&commandThread_, &QThread::finished, devCommExec_, &QObject::deleteLater);

    buildModuleBar();
    buildToolArea();

    // Both record timers and the stream-check timer are children of the page and are connected to
    // their slots in initConnect.
    recordTimer_ = new QTimer(this);
    // The overlay is a plain child widget here, so the page owns the dialog.
    histogram_ = new QVideoHistogram(this);
    histogram_->hide();
    loginDlg_ = new QLoginSetting(this);
    loginDlg_->hide();
    autoRecordTimer_ = new QTimer(this);
    streamCheckTimer_ = new QTimer(this);
    streamCheckTimer_->setObjectName(QStringLiteral("streamCheckTimer"));
    streamCheckTimer_->setInterval(kStreamCheckMs);

    // Starts in the disconnected look: side panel disabled, temperature results hidden, and with
    // streaming the rule tools and colour scale off as well.
    sidePanel_->setEnabled(false);
    emit sendShowTemperResultSignal(false);
    if (streamFlag_) {
        sceneView_->setRuleWidgetEnableSlot(false);
        scaleColumn_->hide();
    }
    // Besides disabling the controls this also sets the zoom to step 0.
    setToolbarEnabled(false);
    // Needs every button already built: it reads the connect and standby buttons' object names and
    // walks both palette button vectors.
    retranslate();

    // The threads start before initConnect; Qt's default connection type decides at each emission
    // whether to queue, so the order of these two steps does not change delivery.
    frameThread_.start(QThread::InheritPriority);
    temperThread_.start(QThread::InheritPriority);
    commandThread_.start(QThread::InheritPriority);

    // Comes after every widget and worker exists, because it dereferences all of them.
    initConnect();

    // USB removals, in place of the window's device notifications. Both
    // sources may report one unplug; the check is armed once.
    notifiers_ = DeviceChangeNotifierFactory::create(this);
    // Every notifier the factory returns reports removals to the same slot.
    for (DeviceChangeNotifier* notifier : notifiers_)
        connect(notifier, &DeviceChangeNotifier::deviceRemoved, this, &QVideoPreviewModuleWidget::setDeviceRemovedSlot);
}

// The order below matters: the temperature thread goes first because it is the one fed by the
// frame worker.
QVideoPreviewModuleWidget::~QVideoPreviewModuleWidget()
{
    // The module pages hand the rule tools and the video back as they hide.
    DisconnectDescendantsFrom(this);
    // Frames stop reaching the temperature worker before its thread ends: a
    // frame posted to a worker whose thread has finished would never be
    // delivered nor freed.
    QObject::disconnect(videoPlay_, nullptr, tempRule_, nullptr);
    // Each waits for its worker's current slot; the workers go with their
    // threads' finish.
    temperThread_.quit();
    // Returns once the temperature thread has left its event loop, which also runs the deleteLater
    // connected to its finished signal.
    temperThread_.wait();
    // The frame worker is stopped only after its frames can no longer reach a live temperature
    // worker.
    frameThread_.quit();
    frameThread_.wait();
    // The command worker is independent of the other two, so it is stopped last.
    commandThread_.quit();
    commandThread_.wait();
}

// Lays the page out in three columns; only the video column has stretch 1, so any change in width
// goes to the video while the module bar and the function column keep fixed widths.
void QVideoPreviewModuleWidget::setupForm()
{
    setObjectName("QVideoPreviewModuleWidget");
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Left: the video with its colour scale, the tool buttons below.
    auto* videoColumn = new QVBoxLayout();
    // No margins or spacing anywhere in the video column, so the video window and scale touch the
    // page's edges.
    videoColumn->setContentsMargins(0, 0, 0, 0);
    videoColumn->setSpacing(0);
    auto* videoRow = new QHBoxLayout();
    videoRow->setContentsMargins(0, 0, 0, 0);
    videoRow->setSpacing(0);
    // Left empty here; the constructor inserts the video window at index 0 once it exists.
    videoLayout_ = new QVBoxLayout();
    videoLayout_->setObjectName("videoLayout");
    videoLayout_->setContentsMargins(0, 0, 0, 0);
    videoLayout_->setSpacing(0);
    videoRow->addLayout(videoLayout_, 1);

    // The colour scale sits to the right of the video at a fixed width; buildScaleColumn hides it
    // and setThermalUiEnabled decides when it shows.
    scaleColumn_ = new QWidget(this);
    scaleColumn_->setObjectName("TemperScaleWidget");
    scaleColumn_->setFixedWidth(kScaleWidth);
    scaleLayout_ = new QVBoxLayout(scaleColumn_);
    scaleLayout_->setObjectName("verticalLayout_3");
    // Six pixels above and below keep the max and min labels off the column's ends.
    scaleLayout_->setContentsMargins(0, 6, 0, 6);
    scaleLayout_->setSpacing(4);
    videoRow->addWidget(scaleColumn_);
    videoColumn->addLayout(videoRow, 1);

    // Below the video row with no stretch, so it keeps the height its buttons need.
    toolWidget_ = new QWidget(this);
    toolWidget_->setObjectName("toolWidget");
    videoColumn->addWidget(toolWidget_);
    root->addLayout(videoColumn, 1);

    // Middle: the module bar with connection, palettes, switches and zoom.
    moduleWidget_ = new QWidget(this);
    moduleWidget_->setObjectName("ModuleWidget");
    moduleWidget_->setFixedWidth(kModuleBarWidth);
    // Both palette panels share one object name, so one style-sheet rule dresses them;
    // buildPalettePanels hides this older one and leaves the newer panel shown.
    videoCtrlWidget_ = new QWidget(moduleWidget_);
    videoCtrlWidget_->setObjectName("VideoCtrlWidget");
    videoCtrlWidget_->setFixedHeight(kPalettePanelHeight);
    newColorWidget_ = new QWidget(moduleWidget_);
    newColorWidget_->setObjectName("VideoCtrlWidget");
    newColorWidget_->setFixedHeight(kPalettePanelHeight);
    root->addWidget(moduleWidget_);

    // Right: the side panel and the module pages.
    functionWidget_ = new QWidget(this);
    functionWidget_->setObjectName("functionWidget");
    functionWidget_->setFixedWidth(kFunctionWidth);
    functionLayout_ = new QVBoxLayout(functionWidget_);
    functionLayout_->setContentsMargins(0, 0, 0, 0);
    functionLayout_->setSpacing(0);
    root->addWidget(functionWidget_);
}

// All six pages go into functionLayout_ in this order and only the side panel is left visible, the
// state showModulePage(sidePanel_) would also give.
void QVideoPreviewModuleWidget::createPages()
{
    sidePanel_ = new QPreviewModuleWidget(this);
    sidePanel_->show();
    settingModule_ = new QSettingModule(this);
    deviceInfoModule_ = new QDeviceInfoModule(this);
    imageInfoModule_ = new QImageInfoModule(this);
    imageCorrectModule_ = new QImageCorrectModule(this);
    tempCaliModule_ = new QTempCaliModule(this);
    for (QWidget* page : {static_cast<QWidget*>(sidePanel_), static_cast<QWidget*>(settingModule_),
                          static_cast<QWidget*>(deviceInfoModule_), static_cast<QWidget*>(imageInfoModule_),
                          static_cast<QWidget*>(imageCorrectModule_), static_cast<QWidget*>(tempCaliModule_)}) {
        // Every page but the side panel starts hidden.
        if (page != sidePanel_) page->hide();
        functionLayout_->addWidget(page);
    }
}

// Maximum label on top, scale in the middle with stretch 1 so it takes the column's height,
// minimum label at the bottom.
void QVideoPreviewModuleWidget::buildScaleColumn()
{
    maxLabel_ = new QUnitLabel(this);
    minLabel_ = new QUnitLabel(this);
    temperScale_ = new QTemperScaleWidget(this);
    maxLabel_->setFontPx(12);
    minLabel_->setFontPx(12);
    temperScale_->setFixedWidth(16);
    scaleLayout_->addWidget(maxLabel_, 0, Qt::AlignHCenter);
    scaleLayout_->addWidget(temperScale_, 1, Qt::AlignHCenter);
    scaleLayout_->addWidget(minLabel_, 0, Qt::AlignHCenter);
    scaleColumn_->hide();
}

// The build lambda fills one panel from a palette table: button n goes to row n / columns, column
// n % columns, so with 3 columns entry 4 lands at row 1, column 1.
void QVideoPreviewModuleWidget::buildPalettePanels()
{
    // A swatch of its palette on each button; the skin may draw over it.
    const auto build = [this](QWidget* panel, const auto& table, QVector<QPushButton*>& buttons, int columns,
                              QSize size) {
        auto* grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
        grid->setAlignment(Qt::AlignCenter);
        // The swatch is 6 pixels smaller each way than the button, so a 20 x 24 button shows a 14
        // x 18 strip inside its border.
        const QSize swatch = size - QSize(6, 6);
        int n = 0;
        for (const PaletteButton& entry : table) {
            auto* button = new QPushButton(panel);
            button->setObjectName(entry.objectName);
            button->setFixedSize(size);
            const uint8_t* bmp = nullptr;
            int length = 0;
            QImage strip;
            // The strip is used only when the lookup returns 0 and its bytes decode as a BMP;
            // otherwise the button keeps no icon and shows only its style.
            if (ThermalImageData::getInstance().getPaletteBmp(colorBarIndexOf(entry.palette), 0, 255, 0, 255, 0, &bmp,
                                                              &length) == 0 &&
                strip.loadFromData(bmp, length, "BMP")) {
                button->setIcon(QPixmap::fromImage(strip.scaled(swatch)));
                button->setIconSize(swatch);
            }
            // Every button starts unselected; the selected style is given to the current palette's
            // button elsewhere.
            button->setStyleSheet(paletteButtonStyle(false));
            button->setEnabled(true);
            // entry.slot is a member of this page, so each button calls its own palette slot on
            // the page.
            connect(button, &QPushButton::clicked, this, entry.slot);
            grid->addWidget(button, n / columns, n % columns);
            // Buttons are appended in table order, so button i belongs to table entry i;
            // retranslate depends on this when it sets tooltips.
            buttons.append(button);
            ++n;
        }
    };
    // The older palette set gets 3 columns of 20 x 24 buttons, the newer one 2 columns of 28 x 28;
    // only the newer panel stays visible.
    build(videoCtrlWidget_, oldPaletteButtons(), oldPaletteBtns_, 3, QSize(20, 24));
    build(newColorWidget_, newPaletteButtons(), newPaletteBtns_, 2, QSize(28, 28));
    videoCtrlWidget_->hide();
}

// Fills the module bar from top to bottom in the order the widgets are added.
void QVideoPreviewModuleWidget::buildModuleBar()
{
    auto* bar = new QVBoxLayout(moduleWidget_);
    bar->setContentsMargins(0, 10, 0, 10);
    bar->setSpacing(8);

    connectBtn_ = new QPushButton(moduleWidget_);
    connectBtn_->setFixedSize(28, 28);
    standbyBtn_ = new QPushButton(moduleWidget_);
    standbyBtn_->setFixedSize(28, 28);
    // retranslate later picks the tooltips of these two buttons from their object names, so their
    // states are set before it runs.
    setConnectButtonState(false);
    setStandbyButtonState(false);
    bar->addWidget(connectBtn_, 0, Qt::AlignHCenter);
    bar->addWidget(standbyBtn_, 0, Qt::AlignHCenter);
    bar->addWidget(makeSeparator(moduleWidget_));

    // The model labels are made and placed but stay hidden.
    usbModelLabel_ = new QLabel(QStringLiteral("USBModel"), moduleWidget_);
    usbModelLabel_->setAlignment(Qt::AlignCenter);
    usbModelLabel_->hide();
    usbModeNumLabel_ = new QLabel(moduleWidget_);
    usbModeNumLabel_->hide();
    bar->addWidget(usbModelLabel_);
    bar->addWidget(usbModeNumLabel_);

    // The overlay carries the rule tools; these stay hidden.
    const char* const ruleButtons[] = {"PointBtn", "LineBtn", "RectBtn", "EllipseBtn", "PolygonBtn", "RuleClearBtn"};
    for (const char* name : ruleButtons) {
        auto* button = new QPushButton(moduleWidget_);
        button->setObjectName(name);
        button->setEnabled(true);
        button->hide();
        bar->addWidget(button, 0, Qt::AlignHCenter);
    }
    QLabel* ruleLine = makeSeparator(moduleWidget_);
    ruleLine->hide();
    bar->addWidget(ruleLine);

    // The two palette panels sit between the rule separator and the switch separator.
    bar->addWidget(videoCtrlWidget_);
    bar->addWidget(newColorWidget_);
    bar->addWidget(makeSeparator(moduleWidget_));

    // Freeze, hot spot and cold spot are placed in that order; hot and cold spot both report to
    // the same slot in initConnect.
    freezeCheckBox_ = new QCheckBox(moduleWidget_);
    freezeCheckBox_->setObjectName("freezeCheckBox");
    freezeCheckBox_->setCheckable(true);
    hotpointCheckBox_ = new QCheckBox(moduleWidget_);
    hotpointCheckBox_->setObjectName("hotpointCheckBox");
    hotpointCheckBox_->setChecked(false);
    coldpointCheckBox_ = new QCheckBox(moduleWidget_);
    coldpointCheckBox_->setObjectName("coldpointCheckBox");
    coldpointCheckBox_->setChecked(false);
    for (QCheckBox* box : {freezeCheckBox_, hotpointCheckBox_, coldpointCheckBox_}) {
        box->setContentsMargins(2, 0, 0, 0);
        bar->addWidget(box);
    }
    bar->addWidget(makeSeparator(moduleWidget_));

    plusBtn_ = new QPushButton(moduleWidget_);
    plusBtn_->setObjectName("plusBtn");
    plusBtn_->setFixedSize(20, 20);
    plusBtn_->setStyleSheet(stepButtonStyle(QStringLiteral("Icon-increase")));
    minusBtn_ = new QPushButton(moduleWidget_);
    minusBtn_->setObjectName("minusBtn");
    minusBtn_->setFixedSize(20, 20);
    minusBtn_->setStyleSheet(stepButtonStyle(QStringLiteral("Icon-decrease")));

    // The slider is made as a child of the page; adding it to the bar's layout reparents it into
    // moduleWidget_.
    zoomSlider_ = new CSlider(this);
    zoomSlider_->setRange(0, kMaxZoomStep);
    // A page step of 1 makes a click beside the handle move the zoom one step.
    zoomSlider_->setPageStep(1);
    zoomSlider_->setOrientation(Qt::Vertical);
    zoomSlider_->setObjectName("SliderStyle1");
    // A click on the groove is read along the slider's own axis.
    zoomSlider_->setHorizontal(false);

    // Same range as the slider, starting from the slider's value, which is still 0 here.
    zoomEdit_ = new QCustomLineEdit(this);
    zoomEdit_->setIntRange(kMaxZoomStep);
    zoomEdit_->setText(QString::number(zoomSlider_->value()));
    zoomEdit_->setAlignment(Qt::AlignCenter);
    zoomEdit_->setFixedSize(48, 24);
    zoomEdit_->setStyleSheet(
        "QLineEdit{color:white;background-color: #292929;border-radius:4px;border:1px solid #5F615A;}");

    // Plus above the slider, minus below it and the edit last; the slider's stretch 1 gives it all
    // the bar's spare height.
    bar->addWidget(plusBtn_, 0, Qt::AlignHCenter);
    bar->addWidget(zoomSlider_, 1, Qt::AlignHCenter);
    bar->addWidget(minusBtn_, 0, Qt::AlignHCenter);
    bar->addWidget(zoomEdit_, 0, Qt::AlignHCenter);
}

// The stretch is added first and the three buttons are inserted at indexes 0 to 2 ahead of it,
// giving FFC, snapshot, record and then the stretch, so the buttons sit at the left.
void QVideoPreviewModuleWidget::buildToolArea()
{
    auto* tools = new QHBoxLayout(toolWidget_);
    tools->setObjectName("toolLayout");
    tools->setContentsMargins(12, 4, 12, 4);
    tools->setSpacing(8);
    tools->addStretch(1);
    ffcBtn_ = new QIconTextVBtn(toolWidget_);
    ffcBtn_->setIcon(skinIcon("TEMPIcon_FFC_normal.png"), skinIcon("TEMPIcon_FFC_Select.png"));
    // Only FFC has a fixed label; retranslate sets the snapshot and record texts.
    ffcBtn_->setText(QStringLiteral("FFC"));
    snapshotBtn_ = new QIconTextVBtn(toolWidget_);
    snapshotBtn_->setIcon(skinIcon("TEMPIcon_Manual_normal.png"), skinIcon("TEMPIcon_Manual_Select.png"));
    recordBtn_ = new QIconTextVBtn(toolWidget_);
    recordBtn_->setIcon(skinIcon("TEMPIcon_Video_normal.png"), skinIcon("TEMPIcon_Video_Select.png"));
    tools->insertWidget(0, ffcBtn_);
    tools->insertWidget(1, snapshotBtn_);
    tools->insertWidget(2, recordBtn_);
}

// ---- Connection table ------------------------------------------------------------

void QVideoPreviewModuleWidget::initConnect()
{
    using P = QVideoPreviewModuleWidget;
    // Short names for the three workers; each lives on its own thread, so the connections to them
    // are queued and their slots run there.
    QVideoPlay* play = videoPlay_;
    QTempRule* temper = tempRule_;
    QDevCommExec* worker = devCommExec_;

    // The page's own controls (the palette buttons are wired as they are made).
    connect(connectBtn_, &QPushButton::clicked, this, &P::setManualConnectSlots);
    connect(standbyBtn_, &QPushButton::clicked, this, &P::setStandBySlots);
    connect(minusBtn_, &QPushButton::clicked, this, &P::setScaleMinusSlots);
    connect(plusBtn_, &QPushButton::clicked, this, &P::setScalePlusSlots);
    connect(zoomSlider_, &QSlider::valueChanged, this, &P::setScaleValueSlots);
    // The zoom step is taken when its edit is committed; "1" on the way to
    // "12" is no step to zoom to.
    connect(zoomEdit_, &QCustomLineEdit::sendCommitSignal, this, &P::setScaleTextSlots);
    connect(freezeCheckBox_, &QCheckBox::clicked, this, &P::setFreezeCheckSlots);
    connect(hotpointCheckBox_, &QCheckBox::clicked, this, &P::setHotPointCheckSlots);
    // Both spot boxes go to one slot, which therefore handles a click on either.
    connect(coldpointCheckBox_, &QCheckBox::clicked, this, &P::setHotPointCheckSlots);
    connect(ffcBtn_, &QPushButton::clicked, this, &P::setFFCBtnSlots);
    connect(snapshotBtn_, &QPushButton::clicked, this, &P::setScreenshotBtnSlots);
    connect(recordBtn_, &QPushButton::clicked, this, &P::setVideoRecordBtnSlots);
    connect(recordTimer_, &QTimer::timeout, this, &P::setUpdateRecordTimeSlot);
    connect(autoRecordTimer_, &QTimer::timeout, this, &P::setCheckAutoRecordTimeSlot);
    connect(streamCheckTimer_, &QTimer::timeout, this, &P::setStreamCheckSlot);
    // Sender and receiver are the page itself, so this runs directly on the GUI thread.
    connect(this, &P::sendConnectDeviceStatusSignals, this, &P::setConnectStatusChangedSlots);

    // Frame worker.
    connect(this, &P::sendVideoPlaySignals, play, &QVideoPlay::setVideoPlaySlots);
    connect(this, &P::sendVideoStopPlaySignals, play, &QVideoPlay::setVideoStopPlaySlot);
    connect(this, &P::sendSnapshotSignals, play, &QVideoPlay::setDealSnapshotSlots);
    connect(this, &P::sendStartRecordSignals, play, &QVideoPlay::setStartRecordSlots);
    connect(this, &P::sendStopRecordSignals, play, &QVideoPlay::setStopRecordSlots);
    connect(this, &P::sendRecordCameraLostSignal, play, &QVideoPlay::setCameraLostRecordSlot);
    connect(this, &P::sendHeatMapExportSignal, play, &QVideoPlay::setHeatMapExportSlot);
    connect(play, &QVideoPlay::sendVideoPlayOutputSignals, this, &P::setVideoPlayOutputSlots);
    connect(play, &QVideoPlay::sendSnapshotResultSignals, this, &P::setDealSnapshotResultSlots);
    connect(play, &QVideoPlay::sendRecordResultSignals, this, &P::setDealRecordResultSlots);
    connect(play, &QVideoPlay::sendResetRecordTimeSignal, this, &P::resetRecordTimeSlot);
    connect(play, &QVideoPlay::sendRecordEndedSignal, this, &P::setRecordEndedSlot);
    connect(play, &QVideoPlay::sendRecordSizeChangedSignal, this, &P::setRecordSizeChangedSlot);
    connect(play, &QVideoPlay::sendHeatMapExportRetSignal, this, &P::setHeatMapExportRetSlot);
    connect(this, &P::sendFrozenFrameWatchSignal, play, &QVideoPlay::setFrozenFrameWatchSlot);
    connect(play, &QVideoPlay::sendFrozenFrameSignal, this, &P::setFrozenFrameSlot);
    // One YUV frame fans out to the temperature worker on its own thread and to the histogram on
    // the GUI thread.
    connect(play, &QVideoPlay::sendYUVSignals, temper, &QTempRule::getYuvData);
    connect(play, &QVideoPlay::sendYUVSignals, histogram_, &QVideoHistogram::getYUVDataSlot);
    connect(play, &QVideoPlay::sendVideoPlayFpsSignals, sceneView_, &QVideoSceneViewCtrl::setVideoPlayFpsSlots);
    // Rendered RGB frames go straight to the video window on the GUI thread.
    connect(play, &QVideoPlay::sendRGBSignal, videoWnd_, &QVideoWndWidget::setShowImageSlot);

    // Temperature worker.
    connect(this, &P::sendOpenThermalFuncSignal, temper, &QTempRule::OpenThermalFunctionSlot);
    connect(this, &P::SendTimerStatusSignals, temper, &QTempRule::setTimerStatusSlot);
    connect(this, &P::sendSetThermalRulesSignal, temper, &QTempRule::setThermalRulesSlot);
    connect(temper, &QTempRule::sendUpdateTemperSignals, this, &P::setUpdateTemperSlots);
    connect(temper, &QTempRule::SendYDataSignals, this, &P::SetYDataSlot);
    connect(temper, &QTempRule::sendOpenThermalFuncRetSignal, this, &P::getOpenThermalFuncRet);
    connect(temper, &QTempRule::sendSetThermalRulesRetSignal, this, &P::setThermalRulesRetSlot);
    // The side panel sets the temperature refresh time on the worker without going through the
    // page.
    connect(sidePanel_, &QPreviewModuleWidget::sendSetThermRefreshTimeSignal, temper,
            &QTempRule::setThermRefreshTimeSlot);

    // Device-command worker.
    connect(this, &P::sendDevConnectSignal, worker, &QDevCommExec::setDevConnectSlot);
    connect(this, &P::sendDevDisconnectSignal, worker, &QDevCommExec::setDevDisconnectSlot);
    connect(this, &P::sendSetColorrizationSignal, worker, &QDevCommExec::setColorrizationSlot);
    connect(this, &P::sendGetCurrentColorSignal, worker, &QDevCommExec::getCurrentColorSlot);
    connect(this, &P::sendSleepModeSignal, worker, &QDevCommExec::setSleepModeSlot);
    connect(this, &P::sendShutterCorrectSignal, worker, &QDevCommExec::setFFCSlot);
    connect(this, &P::sendGetIsothermStatusSignal, worker, &QDevCommExec::getIsothermStatusSlot);
    connect(this, &P::sendUpdateGlobalInfoSignal, worker, &QDevCommExec::setUpdateGlobalInfoSlots);
    connect(this, &P::sendSaveSecCalibrationRectSignal, worker, &QDevCommExec::setSaveSecCalibrationRectSlot);
    connect(this, &P::sendFullCalibrationCalibrateRectSignal, worker,
            &QDevCommExec::setFullCalibrationCalibrateRectSlot);
    connect(worker, &QDevCommExec::sendDevConnectRetSignal, this, &P::setDevConnectRetSlot);
    connect(worker, &QDevCommExec::sendConnectStepRefusedSignal, this, &P::setConnectStepRefusedSlot);
    connect(worker, &QDevCommExec::sendDevDisconnectRetSignal, this, &P::setDevDisconnectRetSlot);
    connect(worker, &QDevCommExec::sendSetColorrizationRetSignal, this, &P::setColorrizationRetSlot);
    connect(worker, &QDevCommExec::sendCurrentColorSignal, this, &P::getCurrentColorRet);
    connect(worker, &QDevCommExec::sendSleepModeRetSignal, this, &P::setSleepModeRetSlot);
    connect(worker, &QDevCommExec::sendFFCRetSignal, this, &P::setShutterCorrectRetSlot);
    connect(worker, &QDevCommExec::sendGetIsothermStatusRetSignal, this, &P::getIsothermStatusRetSlot);
    // The worker's global-info answer goes to setUpdateGlobalInfoSlots, while the side panel's
    // request goes to setUpdateGlobalInfoRequestSlot further down.
    connect(worker, &QDevCommExec::sendUpdateGlobalInfoRetSignal, this, &P::setUpdateGlobalInfoSlots);

    // Rule overlay and video window.
    connect(sceneView_, &QVideoSceneViewCtrl::sendAddItemSignals, this, &P::setAddItemSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendItemChangeSignals, this, &P::setItemChangeSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendItemReleasedSignals, this, &P::setUpdateRuleInfoSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendItemDeleteSignals, this, &P::setRuleDeletedSlot);
    // A deleted rule is reported to three receivers; direct connections are called in the order
    // they were made: page, side panel, then temperature overlay.
    connect(sceneView_, &QVideoSceneViewCtrl::sendItemDeleteSignals, sidePanel_,
            &QPreviewModuleWidget::setItemDeleteSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendItemDeleteSignals, temperShow_,
            &QVideoTemperShow::setItemDeleteSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendItemSelectSignals, sidePanel_,
            &QPreviewModuleWidget::setItemSelectSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendMouseTransparentSignals, temperShow_,
            &QVideoTemperShow::setMouseTransparentSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendRuleDrawCompleteSignals, this, &P::setRuleDrawCompleteSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendVideoSceneViewShowSignal, this, &P::setMainWndMoveSlots);
    connect(sceneView_, &QVideoSceneViewCtrl::sendVideoFullSrceenSignal, videoWnd_,
            &QVideoWndWidget::setVideoFullScreenSlot);
    // The video window asks for the overlay to be placed again when its size changes, including
    // going full screen.
    connect(videoWnd_, &QVideoWndWidget::sendUpdateSceneViewSizeSignal, this, &P::updateSceneViewSizeAndPosSlot);

    // Side panel.
    connect(sidePanel_, &QPreviewModuleWidget::sendUpdateRuleInfoSignals, this, &P::setRuleParamsChangedSlot);
    connect(sidePanel_, &QPreviewModuleWidget::sendUpdateRulesParamsSignal, this, &P::setUpdateRulesParamsSlot);
    connect(sidePanel_, &QPreviewModuleWidget::sendUpdateGlobalInfoSignales, this, &P::setUpdateGlobalInfoRequestSlot);
    connect(sidePanel_, &QPreviewModuleWidget::sendColorizationChangeSignal, this, &P::setColorizationChangeSlot);
    connect(sidePanel_, &QPreviewModuleWidget::sendFullScreenThermEnableSwitchSignal, this,
            &P::setFullScreenThermEnableSlot);
    connect(sidePanel_, &QPreviewModuleWidget::sendSelectedItemSignal, sceneView_,
            &QVideoSceneViewCtrl::setSelectedItemSlot);
    connect(this, &P::sendShowTemperResultSignal, sidePanel_, &QPreviewModuleWidget::setAllDlgShowSlot);
    // The side panel makes its own connections to the command worker.
    QPreviewModuleWidget::connectWorker(sidePanel_, worker);

    // Wires the module pages that setMainWindowMode switches between.
    connectModulePages();

    // Connection dialog.
    connect(loginDlg_, &QLoginSetting::sendConncetDeviceSignal, this, &P::setConnectDeviceSlot);
}

// The numbers in the comments below are the module numbers setMainWindowMode uses for the same
// pages.
void QVideoPreviewModuleWidget::connectModulePages()
{
    using P = QVideoPreviewModuleWidget;
    QDevCommExec* w = devCommExec_;
    using W = QDevCommExec;

    // Settings module (1): notices to the page, requests to the worker and
    // the worker's answers back under the module's signals.
    QSettingModule* s = settingModule_;
    using S = QSettingModule;
    connect(s, &S::sendTitleStatusChangeSignals, this, &P::setStatusChangeSlots);
    connect(s, &S::ReconnectDeviceSignals, this, &P::setStatusChangeSlots);
    connect(w, &W::sendRestoreDeviceRetSignal, this, &P::setRestoreUpdateFalseColSlots);
    connect(s, &S::sendFlipChangedStateSignal, sceneView_, &QVideoSceneViewCtrl::setFlipChangedStateSlot);
    connect(s, &S::sendDataModelSignals, this, &P::setYUVUpdateShowSlots);
    // Signal to signal: the page passes the settings page's language change on under its own
    // signal.
    connect(s, &S::sendLanguageChangedSignal, this, &P::sendLanguageChangedSignal);
    connect(this, &P::sendUSBUpdateShowSignals, s, &S::setUSBUpdateShowSlots);
    QSettingModule::connectWorker(s, w);

    // Device information (2) and image information (3).
    connect(deviceInfoModule_, &QDeviceInfoModule::sendGetDeviceInfoSignal, w, &W::setGetDeviceInfoSlot);
    // The worker's answer goes on as the device page's own signal rather than to a slot.
    connect(w, &W::sendGetDeviceInfoRetSignal, deviceInfoModule_, &QDeviceInfoModule::sendGetDeviceInfoRetSignal);
    connect(imageInfoModule_, &QImageInfoModule::sendFalseColorIndexSignals, this, &P::setUpdateFalseColCurIndexSlots);
    // A restore's palette is answered to the image page, which tells it
    // with the rest of its restore.
    connect(imageInfoModule_, &QImageInfoModule::sendRestorePaletteSignal, w, &W::setRestoreColorSlot);
    connect(w, &W::sendRestoreColorRetSignal, this, &P::setRestoreColorRetSlot);
    // Told after the restore connections exist, since the page now carries the palette answer of a
    // restore.
    imageInfoModule_->setPaletteAnswered(true);

    // Image correction (6), and the bad pixels between the video window and
    // its bad-pixel page. The worker's bad-pixel lists also reach the window.
    QImageCorrectModule* c = imageCorrectModule_;
    // The correction page connects itself to the worker and to the video window.
    QImageCorrectModule::connectWorker(c, w);
    QImageCorrectModule::connectVideoWindow(c, videoWnd_);
    connect(w, &W::sendGetAllBadColsRetSignal, videoWnd_, &QVideoWndWidget::getAllBadColsRetSlot);
    connect(w, &W::sendGetAllBadPixelsRetSignal, videoWnd_, &QVideoWndWidget::getAllBadPixelsRetSlot);
    connect(c, &QImageCorrectModule::sendChangeVideoStreamSignal, this, &P::setChangeVideoStreamSlot);

    // Temperature calibration (7): full calibration, second calibration and
    // gain mode, a few requests to the page itself.
    QTempCaliModule* t = tempCaliModule_;
    using T = QTempCaliModule;
    QTempCaliModule::connectWorker(t, w);
// Both helper macros turn one list entry into one connect from the calibration page to a page
// slot; the first ignores its pageSignal and params arguments. They are undefined right after use
// so the names go no further.
#define CALIDRA_FULL_TO_PAGE(pageSignal, moduleSignal, slot, params) connect(t, &T::moduleSignal, this, &P::slot);
#define CALIDRA_TO_PAGE(name, slot, params) connect(t, &T::name, this, &P::slot);
    CALIDRA_FULLCAL_PAGE_REQUESTS(CALIDRA_FULL_TO_PAGE)
    CALIDRA_SECCAL_PAGE_REQUESTS(CALIDRA_TO_PAGE)
#undef CALIDRA_TO_PAGE
#undef CALIDRA_FULL_TO_PAGE
    connect(t, &T::sendSetRuleWidgetEnableSignal, this, &P::setRuleWidgetEnableSlot);
    // The worker's answer to a calibration rectangle goes to the page rather than to the
    // calibration module.
    connect(w, &W::sendSetCalibrationRectRetSignal, this, &P::setSecondCalibrationRectRetSlot);
    connect(t, &T::sendShowCalibrationBoxesSignal, sceneView_, &QVideoSceneViewCtrl::setCalibrationBoxesShownSlot);
    connect(t, &T::sendDropCalibrationBoxesSignal, sceneView_, &QVideoSceneViewCtrl::dropCalibrationBoxesSlot);
}

// ---- Module switching -------------------------------------------------------------

void QVideoPreviewModuleWidget::showModulePage(QWidget* page)
{
    // Makes the given page the only visible one; with nullptr all six are hidden.
    for (QWidget* p : {static_cast<QWidget*>(sidePanel_), static_cast<QWidget*>(settingModule_),
                       static_cast<QWidget*>(deviceInfoModule_), static_cast<QWidget*>(imageInfoModule_),
                       static_cast<QWidget*>(imageCorrectModule_), static_cast<QWidget*>(tempCaliModule_)}) {
        p->setVisible(p == page);
    }
}

// module_ is stored before anything else because showEvent reads it to keep the overlay off in
// modules 4 and 5. Each listed case shows its page and then has that page refresh; a value outside
// 0 to 7 is stored but changes nothing shown.
void QVideoPreviewModuleWidget::setMainWindowMode(int module)
{
    module_ = module;
    switch (module) {
        case 0:
            showModulePage(sidePanel_);
            break;
        case 1:
            showModulePage(settingModule_);
            settingModule_->updateFocusBtnVisible();
            break;
        case 2:
            showModulePage(deviceInfoModule_);
            deviceInfoModule_->refreshDevInfo();
            break;
        case 3:
            showModulePage(imageInfoModule_);
            imageInfoModule_->refreshImageParam();
            break;
        case 4:
        case 5:
            // The main window shows a widget of its own.
            showModulePage(nullptr);
            break;
        case 6:
            showModulePage(imageCorrectModule_);
            imageCorrectModule_->confirmGuidanceWarning();
            break;
        case 7:
            showModulePage(tempCaliModule_);
            tempCaliModule_->refreshCurrentPage();
            break;
        default:
            break;
    }
}

// ---- Shared helpers --------------------------------------------------------------

bool QVideoPreviewModuleWidget::isRenderedMode() const
{
    // Display mode 0 is the one for which showEvent starts playback and showSceneView, and
    // setThermalUiEnabled shows the scale.
    return videoWnd_->getDisplayMode() == 0;
}

void QVideoPreviewModuleWidget::closeWaitDialog()
{
    // Hides the loading dialog through the shared prompts helper.
    prompts().waitStatus(loadingDlg_, false);
}

// Whether enabling or disabling, the zoom goes back to step 0 in both the slider and its edit, and
// minus is left disabled.
void QVideoPreviewModuleWidget::setToolbarEnabled(bool bEnable)
{
    for (QWidget* control :
         {static_cast<QWidget*>(freezeCheckBox_), static_cast<QWidget*>(hotpointCheckBox_),
          static_cast<QWidget*>(coldpointCheckBox_), static_cast<QWidget*>(plusBtn_), static_cast<QWidget*>(minusBtn_),
          static_cast<QWidget*>(zoomSlider_), static_cast<QWidget*>(zoomEdit_)}) {
        control->setEnabled(bEnable);
    }
    // QSlider emits valueChanged only when the value actually changes, so setScaleValueSlots runs
    // here only if the zoom was above 0.
    zoomSlider_->setValue(0);
    zoomEdit_->setText(QStringLiteral("0"));
    // At step 0 there is nothing to zoom out of.
    minusBtn_->setEnabled(false);
}

// The side panel and the result signal follow bEnable always; the rule tools and the colour scale
// only when streaming.
void QVideoPreviewModuleWidget::setThermalUiEnabled(bool bEnable)
{
    sidePanel_->setEnabled(bEnable);
    emit sendShowTemperResultSignal(bEnable);
    if (!streamFlag_) return;
    sceneView_->setRuleWidgetEnableSlot(bEnable);
    // The scale shows only when enabled and in rendered mode; disabling always hides it.
    scaleColumn_->setVisible(bEnable && isRenderedMode());
}

// Fits the frame's aspect ratio inside the video label and centres the overlay on it. With a 800 x
// 600 label and a 640 x 512 frame, height = 512 x 800 / 640 = 640 > 600, so height becomes 600,
// width = 640 x 600 / 512 = 750 and the picture starts 25 pixels right of the label.
void QVideoPreviewModuleWidget::layoutSceneView(QSize frame)
{
    const VideoSurface* label = videoWnd_->getVideoWnd();
    // The label sits inside the video window's own layout, so its corner is mapped through global
    // coordinates into this page's, where the overlay, a child of the page, is placed.
    const QPoint origin = mapFromGlobal(label->mapToGlobal(QPoint(0, 0)));
    const int labelWidth = label->width(), labelHeight = label->height();
    // Without a valid frame size yet the label's size is used, and the picture then fills the
    // label.
    if (frame.width() <= 0 || frame.height() <= 0) frame = label->size();
    // With nothing to fit, the overlay keeps its previous geometry.
    if (frame.width() <= 0 || frame.height() <= 0 || labelWidth <= 0 || labelHeight <= 0) return;
    int width = labelWidth;
    // Integer division rounds down, so the picture can be a pixel narrower or shorter than the
    // exact ratio.
    int height = frame.height() * labelWidth / frame.width();
    if (height > labelHeight) {
        height = labelHeight;
        width = frame.width() * labelHeight / frame.height();
    }
    // Any leftover width or height is split evenly on both sides.
    const QRect picture(origin.x() + (labelWidth - width) / 2, origin.y() + (labelHeight - height) / 2, width, height);
    sceneView_->setGeometry(picture);
    sceneView_->raise();
    // The overlay ends above the rule toolbar, which lies at the picture's
    // bottom left, so that its last block can be scrolled into sight.
    constexpr int kOverlayTop = 30, kOverlayGap = 6;
    temperShow_->move(picture.x() + 10, picture.y() + kOverlayTop);
    // If the rule toolbar's top lies 200 pixels down, the temperature overlay is 200 - 30 - 6 =
    // 164 high; it never goes below 0.
    temperShow_->setFixedHeight(std::max(0, sceneView_->ruleToolbarTop() - kOverlayTop - kOverlayGap));
}

void QVideoPreviewModuleWidget::showSceneView()
{
    // Shown first: the move and resize handlers skip a hidden overlay, so it must be visible for
    // them to keep placing it.
    sceneView_->show();
    layoutSceneView(videoPlay_->getFrameSize());
}

void QVideoPreviewModuleWidget::setFullScreenThermEnableSlot(bool bEnable)
{
    // Read by updateSceneViewSizeAndPosSlot to decide whether the temperature overlay follows full
    // screen.
    fullScreenTherm_ = bEnable;
}

void QVideoPreviewModuleWidget::setYUVUpdateShowSlots()
{
    // Acts only in output mode 0; in any other mode the spots and rules are kept.
    if (USBSDK_GetDeviceImageOutputMode() != 0) return;
    // Without raw data there is nothing to measure: no spots, no rules.
    hotpointCheckBox_->setChecked(false);
    coldpointCheckBox_->setChecked(false);
    sceneView_->setHotColdVisible(false, false);
    sceneView_->clearRules();
    sceneView_->emitItemSelected(0);
}

void QVideoPreviewModuleWidget::setMainWndMoveSlots()
{
    // A hidden overlay is left alone; showSceneView places it when it is shown again.
    if (!sceneView_->isHidden()) layoutSceneView(videoPlay_->getFrameSize());
}

void QVideoPreviewModuleWidget::updateSceneViewSizeAndPosSlot(bool bFullScreen)
{
    if (!sceneView_->isHidden()) layoutSceneView(videoPlay_->getFrameSize());
    // The temperature overlay follows full screen only when that option is on and the camera
    // measures; otherwise its visibility is untouched.
    const bool overlay = fullScreenTherm_ && CameraType::measures();
    if (overlay) temperShow_->setVisible(bFullScreen);
    if (bFullScreen) {
        sceneView_->raise();
        // Raised after the scene view so the temperature overlay ends up on top of it.
        if (overlay) temperShow_->raise();
    }
}

// ---- Events ----------------------------------------------------------------------------

void QVideoPreviewModuleWidget::showEvent(QShowEvent* event)
{
    // Playback restarts into the video window only when connected, streaming and in rendered mode.
    if (connected_ && streamFlag_ && isRenderedMode()) emit sendVideoPlaySignals(videoWnd_->getVideoWnd(), true);
    // The overlay is skipped in modules 4 and 5, while sleeping and outside rendered mode.
    if (module_ != 4 && module_ != 5 && connected_ && !sdk().isSleeping() && isRenderedMode()) showSceneView();
    QWidget::showEvent(event);
}

void QVideoPreviewModuleWidget::hideEvent(QHideEvent* event)
{
    // Hidden explicitly, not just with the page, so isHidden() stays true afterwards, the resize
    // and move handlers skip it, and showEvent decides again whether to show it.
    sceneView_->hide();
    QWidget::hideEvent(event);
}

void QVideoPreviewModuleWidget::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first so the layouts have their new sizes before the overlay is
    // placed.
    QWidget::resizeEvent(event);
    if (!sceneView_->isHidden()) layoutSceneView(videoPlay_->getFrameSize());
}

void QVideoPreviewModuleWidget::changeEvent(QEvent* event)
{
    // Texts are reset on every language change before the base handler runs.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void QVideoPreviewModuleWidget::retranslate()
{
    // The tooltip follows the button's current object name: "ConnectBtn" offers Disconnect, any
    // other name offers Connect.
    connectBtn_->setToolTip(connectBtn_->objectName() == QLatin1String("ConnectBtn") ? tr("Disconnect")
                                                                                     : tr("Connect"));
    standbyBtn_->setToolTip(standbyBtn_->objectName() == QLatin1String("StandByBtn") ? tr("Close") : tr("Sleep"));
    freezeCheckBox_->setText(tr("Freeze"));
    hotpointCheckBox_->setText(tr("Hot spot"));
    coldpointCheckBox_->setText(tr("Cold spot"));
    snapshotBtn_->setText(tr("Snapshot"));
    recordBtn_->setText(tr("Record"));
    zoomEdit_->setValueName(tr("Zoom step"));
    // The stream notice text is translated along with the rest.
    showStreamNotice();
    // Looks a palette's name up in palettes() by its number and translates it.
    const auto name = [](int palette) { return tr(palettes()[size_t(palette)].name); };
    // Button i is matched to table entry i, the order buildPalettePanels appended them in.
    for (int i = 0; i < oldPaletteBtns_.size(); ++i)
        oldPaletteBtns_[i]->setToolTip(name(oldPaletteButtons()[size_t(i)].palette));
    for (int i = 0; i < newPaletteBtns_.size(); ++i)
        newPaletteBtns_[i]->setToolTip(name(newPaletteButtons()[size_t(i)].palette));
}
