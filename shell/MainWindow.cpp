/*
 * Builds the frameless top-level window and ties its parts together. The constructor fixes the
 * size from the primary screen, installs the translations, creates the navigation bar, title bar
 * and three main-area pages, wires their signals and then starts the camera layer. setModuleShow
 * keeps exactly one of the live page, picture analysis and advanced page visible, whether the
 * navigation bar, the live page or a key asks for it. Language changes from the title bar or the
 * live page pass through changeTranslatorSlot. closeEvent keeps the window open while a firmware
 * update runs or while an edited picture is not yet settled.
 */
#include "MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include "core/CameraRefusal.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/TranslationMemory.h"
#include "core/dialogs/UiPrompts.h"
#include "QCtrlModuleWidget.h"
#include "QTitleWidget.h"
#include "advanced/QAdvancedSetting.h"
#include "advanced/QOtherSettings.h"
#include "advanced/QTemperCompareWidget.h"
#include "core/widgets/QTimerMessageboxWidget.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "picture/QHotImageCtrl.h"
#include "picture/QHotImageModule.h"
#include "settings/QSettingCtrl.h"
#include "settings/QSettingModule.h"
#include "settings/QUpdate.h"

namespace {

// The fixed window size on screens at least this wide, and also the assumed screen size when no
// primary screen exists.
constexpr int kWidth = 1080;
constexpr int kHeight = 720;

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName("MainWindow");
    resize(400, 300);
    setWindowTitle(tr("Calidra"));
    setWindowIcon(QIcon(QPixmap::fromImage(QImage(":/Resource/Skin/neutral.png"))));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // The fixed size set here replaces the 400 x 300 of resize() above.
    setDisplayChangeSlot();
    QTimerMessageboxWidget::setMainWindow(this);
    // initUI must run before initConnect, which connects the child pointers that initUI creates;
    // in the other order they would still be null.
    initUI();
    initConnect();
    // The camera layer is started only after every page is built and connected.
    if (!USBSDK_Init()) {
        // The camera layer could not start: told once the window is up, so
        // that the camera calls failing after it have their cause.
        DeviceSdkWrapper::getInstance().keepRefusal("Init");
        // A zero-delay timer runs from the event loop after the constructor has returned. Because
        // the lambda has this window as its context, it is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, this,
                           [this] { CameraRefusal::tell(this, tr("The camera layer could not be started"), "Init"); });
    }
}

QSize MainWindow::windowSizeFor(const QSize& screen)
{
    // Example: a 1920 x 1080 screen gives 1080 x 720.
    if (screen.width() >= kWidth) return QSize(kWidth, kHeight);
    // Narrower screens take their full width and at most 720 of their height: 1024 x 600 gives
    // 1024 x 600, and 1024 x 768 gives 1024 x 720.
    return QSize(screen.width(), std::min(kHeight, screen.height()));
}

void MainWindow::setDisplayChangeSlot()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a 1080 x 720 screen is assumed, which gives 1080 x 720. This runs
    // again whenever the primary screen's geometry changes.
    setFixedSize(windowSizeFor(screen ? screen->geometry().size() : QSize(kWidth, kHeight)));
}

void MainWindow::loadTranslation(int language)
{
    // Both translators are taken out before reloading. Qt searches the most recently installed
    // translator first, so the reinstall order below decides which catalogue wins.
    QApplication::removeTranslator(translator_);
    QApplication::removeTranslator(qtTranslator_);
    // Language 0 selects the Chinese catalogue; any other value selects English.
    translator_->load(language != 0 ? ":/Translation/Translation/vxt_en.qm" : ":/Translation/Translation/vxt_zh.qm");
    // Qt's texts are English at the source: only Chinese needs a catalogue.
    // Without the package the dialogs stay in English, as they were.
    const bool qtChinese = language == 0 && qtTranslator_->load(QStringLiteral("qtbase_zh_CN"),
                                                                QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    if (qtChinese) QApplication::installTranslator(qtTranslator_);
    // Installed last, so the program's own catalogue is searched before Qt's.
    QApplication::installTranslator(translator_);
}

void MainWindow::initUI()
{
    // Both translators are children of the window, so the window owns them.
    translator_ = new TranslationMemory(this);
    qtTranslator_ = new QTranslator(this);
    const int language = ConfigManager::getInstance().getLanguage();
    loadTranslation(language);
    // Set again because the tr() in the constructor ran before any catalogue was installed.
    setWindowTitle(tr("Calidra"));

    ctrlModule_ = new QCtrlModuleWidget(this);
    titleWidget_ = new QTitleWidget(this);
    // The title bar is shown the language that was just loaded.
    titleWidget_->showLanguage(language);
    videoPreview_ = new QVideoPreviewModuleWidget(this);
    // Only the live page starts visible, matching module 0, which the navigation bar marks as
    // current when it is built.
    videoPreview_->show();
    advancedSetting_ = new QAdvancedSetting(this);
    advancedSetting_->hide();
    hotImageModule_ = new QHotImageModule(this);
    hotImageModule_->hide();

    // Left to right: the navigation bar, then the three main-area pages, of which setModuleShow
    // keeps one visible.
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ctrlModule_);
    row->addWidget(videoPreview_);
    row->addWidget(hotImageModule_);
    row->addWidget(advancedSetting_);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(titleWidget_);
    column->addLayout(row);
}

void MainWindow::initConnect()
{
    connect(ctrlModule_, &QCtrlModuleWidget::sendModuleShowSignal, this, &MainWindow::setModuleShow);
    ctrlModule_->setRecordingQuery([this] { return getVideoPreviewFlag(); });
    // The live page opens the advanced page by calling setModuleShow directly, without going
    // through the navigation bar.
    connect(videoPreview_, &QVideoPreviewModuleWidget::sendAdvancedPageShowSignal, this, [this] { setModuleShow(5); });
    connect(videoPreview_, &QVideoPreviewModuleWidget::sendAdvancedPageCloseSignal, this,
            &MainWindow::closeAdvancedPage);
    connect(titleWidget_, &QTitleWidget::sendMainWndMoveSignals, videoPreview_,
            &QVideoPreviewModuleWidget::setMainWndMoveSlots);
    connect(ctrlModule_, &QCtrlModuleWidget::sendUSBUpdateShowSignals, videoPreview_,
            &QVideoPreviewModuleWidget::setUSBUpdateShowSlots);
    connect(hotImageModule_, &QHotImageModule::sendHeatMapExportSignal, videoPreview_,
            &QVideoPreviewModuleWidget::setHeatMapExportSlot);
    connect(videoPreview_, &QVideoPreviewModuleWidget::sendHeatMapExportRetSignal, hotImageModule_,
            &QHotImageModule::setHeatMapExportRetSlot);
    connect(videoPreview_, &QVideoPreviewModuleWidget::sendLanguageChangedSignal, this,
            &MainWindow::changeTranslatorSlot);
    connect(titleWidget_, &QTitleWidget::sendLanguageChangedSignal, this, &MainWindow::changeTranslatorSlot);
    // The advanced page's inner widgets are reached through its accessors, so the advanced page
    // must already exist here.
    connect(videoPreview_, &QVideoPreviewModuleWidget::sendStreamFlowingSignal,
            advancedSetting_->otherSettings()->temperCompareWidget(), &QTemperCompareWidget::setFramesFlowing);
    connect(videoPreview_, &QVideoPreviewModuleWidget::sendTemperReadSignal, advancedSetting_->otherSettings(),
            &QOtherSettings::checkThermalLogSlot);
    connect(advancedSetting_, &QAdvancedSetting::sendShowHistogramSignal, videoPreview_,
            &QVideoPreviewModuleWidget::setShowHistogramSlot);
    // Only the primary screen present at construction is connected.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, &MainWindow::setDisplayChangeSlot);
    connect(advancedSetting_, &QAdvancedSetting::sendProDebugSetColorSignal, videoPreview_,
            &QVideoPreviewModuleWidget::setColorrizationRetSlot);
    connect(advancedSetting_, &QAdvancedSetting::sendProDebugRebootSignal, videoPreview_,
            &QVideoPreviewModuleWidget::setStatusChangeSlots);
    // Both slots hang on the same signal; Qt calls them in connection order, so the navigation bar
    // updates before the NUC timer.
    connect(videoPreview_, &QVideoPreviewModuleWidget::sendConnectDeviceStatusSignals, ctrlModule_,
            &QCtrlModuleWidget::setConnectStatusChangedSlots);
    connect(videoPreview_, &QVideoPreviewModuleWidget::sendConnectDeviceStatusSignals, this,
            &MainWindow::setNUCTimeSlots);
}

void MainWindow::setNUCTimeSlots()
{
    // The advanced page's NUC timer runs only while the camera wrapper reports a connection.
    if (advancedSetting_) advancedSetting_->setNUCTimerRunning(DeviceSdkWrapper::getInstance().Connect());
}

void MainWindow::setModuleShow(int module)
{
    // The live page is told the mode even when it is about to be hidden.
    videoPreview_->setMainWindowMode(module);
    if (module == 5) {
        videoPreview_->hide();
        hotImageModule_->hide();
        advancedSetting_->show();
        // The advanced page reloads its current section every time it is shown.
        advancedSetting_->refreshCurModule();
    } else if (module == 4) {
        advancedSetting_->hide();
        videoPreview_->hide();
        hotImageModule_->show();
    } else {
        advancedSetting_->hide();
        hotImageModule_->hide();
        videoPreview_->show();
    }
}

bool MainWindow::getVideoPreviewFlag() const
{
    // Reads as not recording while the live page does not exist.
    return videoPreview_ && videoPreview_->isRecording();
}

void MainWindow::closeAdvancedPage()
{
    if (ctrlModule_) ctrlModule_->hideAdvancedEntry();
}

void MainWindow::changeTranslatorSlot(int nLangType)
{
    // The catalogues are swapped first, so the LanguageChange events flushed below find the new
    // texts.
    loadTranslation(nLangType);
    titleWidget_->showLanguage(nLangType);
    // Qt posts the language change to the windows; deliver it now, so every
    // widget shows the new language when the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The title uses tr() and so needs the new catalogue loaded first.
    setWindowTitle(tr("Calidra"));
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must equal Control alone, so Ctrl+Shift+U passes to the base class. The
    // navigation bar handles the same keys when it has focus.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_U) {
        ctrlModule_->toggleAdvancedEntry();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A flash cut short can leave the camera without a working program; the
    // update ends on its own, with its outcome told.
    if (videoPreview_->settingModule()->isUpdating()) {
        // The update check comes first, so no save question is asked during a flash.
        UiPrompts::instance().notice(this, tr("A firmware update is running. Close the program when it has "
                                              "finished: stopping it now could leave the camera unusable."));
        event->ignore();
        return;
    }
    QHotImageCtrl* analysis = hotImageModule_->hotImageCtrl();
    // The question is asked over the picture it is about.
    if (analysis->hasUnsavedChanges()) ctrlModule_->setHotImageAnalyseModuleShowSlots();
    // A false result, for example the question was cancelled, keeps the window open.
    if (!analysis->settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
