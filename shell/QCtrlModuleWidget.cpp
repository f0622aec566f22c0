/*
 * Builds the left navigation bar: one button per module number, stacked in kColumnOrder, each
 * wired to a slot that goes through switchTo. switchTo records the module in current_, emits
 * sendModuleShowSignal and disables the button of the module shown. The advanced (5) and
 * calibration (7) buttons start hidden. Calibration appears while a measuring camera is connected.
 * The advanced entry is shown after a password, opened with Ctrl+U. When either entry disappears
 * while its module is shown, the bar itself falls back to the live page.
 */
#include "QCtrlModuleWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "core/widgets/DialogParts.h"
#include "core/AppHelpers.h"
#include "core/CameraType.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QIconTextCtrlBtn.h"
#include "core/widgets/StyledWidgetPaint.h"
#include "core/dialogs/UiPrompts.h"

namespace {

constexpr int kLive = 0;
constexpr int kAdvanced = 5;
constexpr int kCalibration = 7;

struct Entry {
    const char* text;
    const char* icon;
};

// By module number. The same icon serves the normal and the selected state.
const Entry kEntries[QCtrlModuleWidget::kModules] = {
    {QT_TRANSLATE_NOOP("QCtrlModuleWidget", "VideoPreview"), "sysIcon_Preview_n.png"},
    {QT_TRANSLATE_NOOP("QCtrlModuleWidget", "Settings"), "sysIcon_Manage_n.png"},
    {QT_TRANSLATE_NOOP("QCtrlModuleWidget", "DeviceInfo"), "sysIcon_Analyse_n.png"},
    {QT_TRANSLATE_NOOP("QCtrlModuleWidget", "ImageInfo"), "sysIcon_ImageSettings_n.png"},
    {QT_TRANSLATE_NOOP("QCtrlModuleWidget", "Heat map analysis"), "sysIcon_analysis_n.png"},
    {QT_TRANSLATE_NOOP("QCtrlModuleWidget", "Advanced Settings"), "sysIcon_AdvancedSettings_n.png"},
    {QT_TRANSLATE_NOOP("QCtrlModuleWidget", "Image Correction"), "sysIcon_ImageCorrect_n.png"},
    {QT_TRANSLATE_NOOP("QCtrlModuleWidget", "Temp Calibration"), "sysIcon_TempCalibration_n.png"},
};

// Top to bottom.
constexpr int kColumnOrder[QCtrlModuleWidget::kModules] = {0, 1, 3, 6, 7, 2, 4, 5};

// The 36 x 36 icon centred in the entry's 48 x 48 icon label.
QString iconFragment(const char* file)
{
    // The margin is (48 - 36) / 2 = 6 pixels on each side.
    return QString("url(:/Resource/Skin/%1); margin:6px;").arg(file);
}

}  // namespace

QCtrlModuleWidget::QCtrlModuleWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName("QCtrlModuleWidget");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedWidth(74);

    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->setSpacing(0);
    auto* column = new QVBoxLayout();
    column->setObjectName("VBoxLayout_1");
    column->setContentsMargins(1, 0, 1, 0);
    column->setSpacing(0);
    for (int module : kColumnOrder) {
        auto* button = new QIconTextCtrlBtn(this);
        const QString icon = iconFragment(kEntries[module].icon);
        button->setIcon(icon, icon);
        // entries_ is indexed by module number, not by position, so every later lookup uses module
        // numbers.
        entries_[size_t(module)] = button;
        column->addWidget(button);
    }
    column->addStretch(1);
    auto* bottom = new QVBoxLayout();
    bottom->setObjectName("VBoxLayout_2");
    helpBtn_ = new QPushButton(this);
    helpBtn_->setObjectName("helpBtn");
    helpBtn_->hide();
    pixfraLabel_ = new QLabel(this);
    pixfraLabel_->setObjectName("pixfraLabel");
    pixfraLabel_->hide();
    bottom->addWidget(helpBtn_);
    bottom->addWidget(pixfraLabel_);
    column->addLayout(bottom);
    horizontalLayout->addLayout(column);

    auto* dividerBox = new QHBoxLayout();
    dividerBox->setObjectName("horizontalLayout_2");
    dividerBox->setContentsMargins(0, 0, 0, 0);
    auto* dividerColumn = new QVBoxLayout();
    dividerColumn->setObjectName("verticalLayout_3");
    dividerColumn->setContentsMargins(0, 0, 0, 0);
    divideLine_ = makeDividerLabel(this, ":/Resource/Skin/window_DividingVLines_850.png", true);
    divideLine_->setObjectName("divideLine");
    divideLine_->setAlignment(Qt::AlignLeft);
    dividerColumn->addWidget(divideLine_, 0, Qt::AlignCenter);
    dividerBox->addLayout(dividerColumn);
    horizontalLayout->addLayout(dividerBox);

    // Each button is wired by module number to its own slot.
    connect(entries_[0], &QPushButton::clicked, this, &QCtrlModuleWidget::setVideoPreviewModuleShowSlots);
    connect(entries_[1], &QPushButton::clicked, this, &QCtrlModuleWidget::setSettingsModuleShowSlots);
    connect(entries_[2], &QPushButton::clicked, this, &QCtrlModuleWidget::setDeviceInformationModuleShowSlots);
    connect(entries_[3], &QPushButton::clicked, this, &QCtrlModuleWidget::setImageInformationModuleShowSlots);
    connect(entries_[4], &QPushButton::clicked, this, &QCtrlModuleWidget::setHotImageAnalyseModuleShowSlots);
    connect(entries_[5], &QPushButton::clicked, this, &QCtrlModuleWidget::setAdvancedSettingsModuleShowSlots);
    connect(entries_[6], &QPushButton::clicked, this, &QCtrlModuleWidget::setImageCorrectModuleShowSlots);
    connect(entries_[7], &QPushButton::clicked, this, &QCtrlModuleWidget::setTempCaliModuleShowSlots);

    entries_[kAdvanced]->hide();
    entries_[kCalibration]->hide();
    // Starts with the live page's button disabled, as the shown module.
    updateModuleBtnState(kLive);
    retranslate();
    setObjectName("CtrlModule");
}

void QCtrlModuleWidget::setRecordingQuery(std::function<bool()> query)
{
    recordingQuery_ = std::move(query);
}

void QCtrlModuleWidget::switchTo(int module)
{
    // Asking again for the module already shown emits nothing.
    if (module == current_) return;
    current_ = module;
    emit sendModuleShowSignal(module);
    updateModuleBtnState(module);
}

void QCtrlModuleWidget::updateModuleBtnState(int module)
{
    // Only the button of the given module is disabled; a number outside 0 to 7 enables all of
    // them.
    for (int m = 0; m < kModules; ++m) entries_[size_t(m)]->setEnabled(m != module);
}

void QCtrlModuleWidget::setVideoPreviewModuleShowSlots()
{
    switchTo(0);
}

void QCtrlModuleWidget::setSettingsModuleShowSlots()
{
    switchTo(1);
}

void QCtrlModuleWidget::setDeviceInformationModuleShowSlots()
{
    switchTo(2);
}

void QCtrlModuleWidget::setImageInformationModuleShowSlots()
{
    switchTo(3);
}

void QCtrlModuleWidget::setHotImageAnalyseModuleShowSlots()
{
    switchTo(4);
}

void QCtrlModuleWidget::setAdvancedSettingsModuleShowSlots()
{
    // Without a recording query set, this check is skipped. Recording is checked before sleep, so
    // a recording camera reports recording.
    if (recordingQuery_ && recordingQuery_()) {
        ShowMessageBox(this, tr("Device is recording."), true);
        return;
    }
    if (DeviceSdkWrapper::getInstance().isSleeping()) {
        ShowMessageBox(this, tr("Device is sleeping"), true);
        return;
    }
    switchTo(kAdvanced);
}

void QCtrlModuleWidget::setImageCorrectModuleShowSlots()
{
    switchTo(6);
}

void QCtrlModuleWidget::setTempCaliModuleShowSlots()
{
    switchTo(kCalibration);
}

void QCtrlModuleWidget::setConnectStatusChangedSlots()
{
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    const bool connected = sdk.Connect();
    // The type kept for the camera: a failed type query hides nothing.
    entries_[kCalibration]->setVisible(connected && CameraType::measures());
    // Losing the connection while calibration is shown moves the bar and the window back to the
    // live page.
    if (!connected && current_ == kCalibration) {
        current_ = kLive;
        emit sendModuleShowSignal(kLive);
        updateModuleBtnState(kLive);
    }
}

void QCtrlModuleWidget::toggleAdvancedEntry()
{
    // isHidden reflects only an explicit hide, so the toggle works even while the bar itself is
    // not shown.
    if (!entries_[kAdvanced]->isHidden()) {
        hideAdvancedEntry();
        return;
    }
    // A refused password changes nothing.
    if (!UiPrompts::instance().password(this, tr("Password"), tr("AdvancedPage"))) return;
    entries_[kAdvanced]->show();
    // This signal reaches the live page through the main window's connections.
    emit sendUSBUpdateShowSignals(true);
}

void QCtrlModuleWidget::hideAdvancedEntry()
{
    // Returns early when already hidden, so no second hidden signal is sent.
    if (entries_[kAdvanced]->isHidden()) return;
    entries_[kAdvanced]->hide();
    if (current_ == kAdvanced) {
        current_ = kLive;
        emit sendModuleShowSignal(kLive);
        updateModuleBtnState(kLive);
    }
    emit sendUSBUpdateShowSignals(false);
}

void QCtrlModuleWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_U) {
        toggleAdvancedEntry();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QCtrlModuleWidget::paintEvent(QPaintEvent*)
{
    paintStyledWidget(this);
}

void QCtrlModuleWidget::retranslate()
{
    // tr() looks up the stored source text under this class's context, the same context
    // QT_TRANSLATE_NOOP marked.
    for (int m = 0; m < kModules; ++m) entries_[size_t(m)]->setText(tr(kEntries[m].text));
}

void QCtrlModuleWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}
