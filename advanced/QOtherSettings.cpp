/*
 * Builds a settings page as a scrolling grid of labelled rows for factory mode, device part,
 * thermal log, histogram, part number, CVBS spots, NUC backup and automatic recording, followed by
 * a frame-export widget and a temperature-comparison widget. Some actions call the SDK wrapper
 * directly and report at once. Others emit a request signal and finish in the matching RetSlot,
 * which closes the loading dialog and shows a toast or a refusal. Showing the page with a camera
 * connected requests device information and spot states, clears the comparison tables and starts a
 * one-second timer that refreshes them and polls the thermal log for write errors; hiding the page
 * stops the timer. A NUC backup is begun in backup_ before the request and is committed or
 * discarded when the answer comes.
 */
#include "QOtherSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

#include "QFrameExportWidget.h"
#include "QTemperCompareWidget.h"
#include "Utf8LengthValidator.h"
#include "camsdk.h"
#include "core/AppPaths.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FolderCheck.h"
#include "core/WriteFailure.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QSelLineEdit.h"

namespace {

using S = QOtherSettings;

// The row labels, in the order of the page's Label list: object name and
// source text.
struct LabelText {
    const char* name;
    const char* source;
};
// Indexed by the Label enum in both initUI and retranslateText, so its order must match the enum.
// Only the NUC backup label takes its name as object name; all the others take the shared row
// style name.
const LabelText kLabels[] = {
    {"FactoryLabel", QT_TRANSLATE_NOOP("QOtherSettings", "Factory")},
    {"DevPartLabel", QT_TRANSLATE_NOOP("QOtherSettings", "DevicePart")},
    {"thermalLogLabel", QT_TRANSLATE_NOOP("QOtherSettings", "Thermal log")},
    {"histogramLabel", QT_TRANSLATE_NOOP("QOtherSettings", "Y-Histogram")},
    {"partNumberLabel", QT_TRANSLATE_NOOP("QOtherSettings", "partNumber")},
    {"cvbsSpotsLabel", QT_TRANSLATE_NOOP("QOtherSettings", "CVBS Spots")},
    {"nucBackupLabel", QT_TRANSLATE_NOOP("QOtherSettings", "NUC Backup")},
    {"autoRecordLabel", QT_TRANSLATE_NOOP("QOtherSettings", "Auto record")},
};

// The style sheet's look of the row labels; the NUC backup label keeps the
// plain one.
const char kRowLabelStyle[] = "Label_FF_85_14";
// Used as the object name of every button made by makeButton, so the style sheet can select them.
const char kButtonStyle[] = "IconTextHBtn";
const char kScrollStyle[] =
    "QScrollArea {    background-color: transparent;    border: none;}"
    "QScrollArea > QWidget > QWidget {    background-color: transparent;}";

// Gives the hour combos their items 0 to 23 and sets the range hourOf accepts.
constexpr int kHours = 24;
// The toast kind codes passed to UiPrompts, and each toast's duration in milliseconds.
constexpr int kToastSuccess = 0;
constexpr int kToastFailure = 1;
constexpr int kToastMs = 1000;
// The comparison tables' refresh while the page shows.
constexpr int kTemperPeriodMs = 1000;

// Layout sizes in pixels: the grid margin and spacing, the spacing inside a row, and the fixed
// control sizes.
constexpr int kMargin = 16;
constexpr int kRowSpacing = 12;
constexpr int kLineSpacing = 8;
constexpr int kControlHeight = 32;
constexpr int kButtonWidth = 100;
constexpr int kEditWidth = 150;
constexpr int kHourWidth = 50;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

void toast(const QString& text, bool success)
{
    // Maps the success flag onto the toast kind; every toast lasts kToastMs.
    UiPrompts::instance().toast(text, success ? kToastSuccess : kToastFailure, kToastMs);
}

QPushButton* makeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(kButtonStyle));
    button->setFixedSize(kButtonWidth, kControlHeight);
    return button;
}

QLineEdit* makeEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFixedSize(kEditWidth, kControlHeight);
    return edit;
}

QComboBox* makeHourCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ComboBox"));
    // The style sheet's item height takes effect with a list view only.
    combo->setView(new QListView(combo));
    // At least 50 px: the style's arrow leaves a narrower box too little room
    // for two digits.
    combo->setFixedHeight(kControlHeight);
    combo->setMinimumWidth(kHourWidth);
    // Item texts are the plain numbers 0 to 23, which hourOf parses back.
    for (int h = 0; h < kHours; ++h) combo->addItem(QString::number(h));
    return combo;
}

QLabel* makeSeparator(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("Line1Label"));
    // A 1-pixel-high label styled by its object name serves as a horizontal rule.
    line->setFixedHeight(1);
    return line;
}

// An hour combo's choice; -1 when its text is no hour.
int hourOf(const QComboBox* combo)
{
    bool ok = false;
    // The hour is parsed from the text, not taken from the index. For example, "7" gives 7, while
    // a non-number or a value outside 0 to 23 gives -1.
    const int hour = combo->currentText().toInt(&ok, 10);
    return ok && hour >= 0 && hour < kHours ? hour : -1;
}

}  // namespace

QOtherSettings::QOtherSettings(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QOtherSettings"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // initUI must run before initConnect, because the connections need the widgets it creates.
    initUI();
    initConnect();
}

QOtherSettings::~QOtherSettings()
{
    // The camera's thermal log is turned off on destruction only while the box shows it on; the
    // result is not checked.
    if (thermalLogCheck_->isChecked()) sdk().SetThermalLog(0);
}

// Returns a kDevicePartSize-byte block holding the UTF-8 text, padded with zeros, and its byte
// length in *nLen; for example, "AB" fills the first 2 bytes and sets *nLen to 2. Empty text, or
// text longer than the block in either characters or bytes, gives an empty array with *nLen 0,
// which setDevicePartSlot takes as nothing to send.
QByteArray QOtherSettings::devicePartBlock(const QString& text, int* nLen)
{
    *nLen = 0;
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty() || text.size() > kDevicePartSize || utf8.size() > kDevicePartSize) return QByteArray();
    QByteArray block(kDevicePartSize, '\0');
    std::memcpy(block.data(), utf8.constData(), size_t(utf8.size()));
    *nLen = utf8.size();
    return block;
}

QString QOtherSettings::nucBackupFilePath(const QString& folder, const QDateTime& when)
{
    // The name carries the date, the time and the milliseconds, so two saves in the same second
    // still get different files.
    return folder + QLatin1Char('/') + QStringLiteral("NUCBackup") + QLatin1Char('_') +
           when.toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) + QStringLiteral(".bin");
}

void QOtherSettings::initUI()
{
    auto* outer = new QVBoxLayout(this);
    // No margins on the outer layout, so the scroll area fills the page.
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a resizable widget the content follows the scroll area's width; the horizontal bar is
    // always off, so rows never scroll sideways.
    scroll_->setWidgetResizable(true);
    scroll_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll_->setStyleSheet(QString::fromLatin1(kScrollStyle));
    outer->addWidget(scroll_);

    // Created without a parent; scroll_->setWidget at the end of initUI takes it.
    moduleWidget_ = new QWidget;
    moduleWidget_->setObjectName(QStringLiteral("moduleWidget"));
    auto* grid = new QGridLayout(moduleWidget_);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setHorizontalSpacing(kRowSpacing);
    grid->setVerticalSpacing(kRowSpacing);

    // All labels are created first, so that addRow can place them by their enum value.
    for (int l = 0; l < LabelCount; ++l) {
        QLabel* label = new QLabel(moduleWidget_);
        label->setObjectName(l == NucBackupLabel ? QString::fromLatin1(kLabels[l].name)
                                                 : QString::fromLatin1(kRowLabelStyle));
        labels_[size_t(l)] = label;
    }
    int row = 0;
    // A row: its label, then its controls left-aligned.
    auto addRow = [&](Label label, std::initializer_list<QWidget*> controls) {
        auto* line = new QHBoxLayout;
        line->setSpacing(kLineSpacing);
        for (QWidget* w : controls) line->addWidget(w);
        line->addStretch(1);
        grid->addWidget(labels_[size_t(label)], row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addLayout(line, row, 1);
        ++row;
    };
    // A separator spans both columns and takes a row of its own.
    auto addSeparator = [&](QLabel*& separator) {
        separator = makeSeparator(moduleWidget_);
        grid->addWidget(separator, row++, 0, 1, 2);
    };

    factoryBtn_ = makeButton(moduleWidget_);
    addRow(FactoryLabel, {factoryBtn_});

    devPartEdit_ = makeEdit(moduleWidget_);
    devPartEdit_->setObjectName(QStringLiteral("DevPartLineEdit"));
    // The field takes no more than the camera's field holds: a longer text
    // would be typed in and then never sent.
    devPartEdit_->setValidator(new Utf8LengthValidator(kDevicePartSize, devPartEdit_));
    setDevPartBtn_ = makeButton(moduleWidget_);
    addRow(DevPartLabel, {devPartEdit_, setDevPartBtn_});

    thermalLogCheck_ = new QCheckBox(moduleWidget_);
    thermalLogCheck_->setObjectName(QStringLiteral("thermalLogCheckBox"));
    addRow(ThermalLogLabel, {thermalLogCheck_});

    histogramBtn_ = makeButton(moduleWidget_);
    addRow(HistogramLabel, {histogramBtn_});

    partNumberEdit_ = makeEdit(moduleWidget_);
    partNumberEdit_->setObjectName(QStringLiteral("partNumberLineEdit"));
    // Read-only: filled from the device information when the page is shown.
    partNumberEdit_->setEnabled(false);
    addRow(PartNumberLabel, {partNumberEdit_});

    hotSpotCheck_ = new QCheckBox(moduleWidget_);
    hotSpotCheck_->setObjectName(QStringLiteral("cvbsHotspotCheckBox"));
    coldSpotCheck_ = new QCheckBox(moduleWidget_);
    coldSpotCheck_->setObjectName(QStringLiteral("cvbsColdspotCheckBox"));
    addRow(CvbsSpotsLabel, {hotSpotCheck_, coldSpotCheck_});

    addSeparator(separators_[0]);

    nucBackupPathEdit_ = new QSelLineEdit(moduleWidget_);
    nucBackupPathEdit_->setFixedHeight(kControlHeight);
    nucBackupPathEdit_->setMinimumWidth(kEditWidth);
    nucBackupBtn_ = makeButton(moduleWidget_);
    addRow(NucBackupLabel, {nucBackupPathEdit_, nucBackupBtn_});

    addSeparator(separators_[1]);

    startTimeCombo_ = makeHourCombo(moduleWidget_);
    toLabel_ = new QLabel(moduleWidget_);
    toLabel_->setObjectName(QStringLiteral("toLabel"));
    toLabel_->setAlignment(Qt::AlignCenter);
    finishTimeCombo_ = makeHourCombo(moduleWidget_);
    autoRecordSetBtn_ = makeButton(moduleWidget_);
    autoRecordStopBtn_ = makeButton(moduleWidget_);
    addRow(AutoRecordLabel, {startTimeCombo_, toLabel_, finishTimeCombo_, autoRecordSetBtn_, autoRecordStopBtn_});

    addSeparator(separators_[2]);

    frameExport_ = new QFrameExportWidget(moduleWidget_);
    grid->addWidget(frameExport_, row++, 0, 1, 2);

    addSeparator(separators_[3]);

    temperCompare_ = new QTemperCompareWidget(moduleWidget_);
    grid->addWidget(temperCompare_, row++, 0, 1, 2);
    // Parented to the page; started only by showEvent with a camera connected, and stopped by
    // hideEvent.
    temperTimer_ = new QTimer(this);
    temperTimer_->setObjectName(QStringLiteral("temperUpdateTimer"));

    // Column 1 takes the spare width, column 0 is at least as wide as the export widget's label
    // column, and the stretch after the last row keeps the content at the top.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, QFrameExportWidget::kLabelColumnWidth);
    grid->setRowStretch(row, 1);
    scroll_->setWidget(moduleWidget_);

    wait_ = new QLoadingMsgDlg(this);
    // All visible texts are set here and again on each language change.
    retranslateText();
}

void QOtherSettings::initConnect()
{
    connect(factoryBtn_, &QPushButton::clicked, this, &S::setFactoryModeSlot);
    connect(temperTimer_, &QTimer::timeout, temperCompare_, &QTemperCompareWidget::setUpdateTemperSlot);
    // After the reads, which write the log's lines.
    connect(temperTimer_, &QTimer::timeout, this, &S::checkThermalLogSlot);
    // The comparison widget's requests are forwarded unchanged; their answers come back through
    // setDeviceRulesRetSlot and setDeviceParamsRetSlot.
    connect(temperCompare_, &QTemperCompareWidget::sendSetDeviceRulesSignal, this, &S::sendSetDeviceRulesSignal);
    connect(temperCompare_, &QTemperCompareWidget::sendSetDeviceParamsSignal, this, &S::sendSetDeviceParamsSignal);
    connect(setDevPartBtn_, &QPushButton::clicked, this, &S::setDevicePartSlot);
    // Bound to clicked, so the setChecked calls that put a box back send nothing to the camera;
    // the spot boxes below work the same way.
    connect(thermalLogCheck_, &QCheckBox::clicked, this, &S::setThermalLogEnableSlot);
    connect(histogramBtn_, &QPushButton::clicked, this, &S::setHistogramShowSlot);
    connect(autoRecordSetBtn_, &QPushButton::clicked, this, &S::setAutoRecordBtnSlot);
    connect(autoRecordStopBtn_, &QPushButton::clicked, this, &S::stopAutoRecordBtnSlot);
    connect(hotSpotCheck_, &QCheckBox::clicked, this, &S::setHotPointCheckSlot);
    connect(coldSpotCheck_, &QCheckBox::clicked, this, &S::setColdPointCheckSlot);
    connect(nucBackupPathEdit_, &QSelLineEdit::sendSelBtnClickedSignals, this, &S::browseNUCBackupPathBtnSlot);
    connect(nucBackupBtn_, &QPushButton::clicked, this, &S::setNUCBackupBtnSlot);
}

void QOtherSettings::retranslateText()
{
    // Label texts come from kLabels in enum order; tr finds them through the QT_TRANSLATE_NOOP
    // entries.
    for (int l = 0; l < LabelCount; ++l) labels_[size_t(l)]->setText(tr(kLabels[l].source));
    factoryBtn_->setText(tr("Switch"));
    setDevPartBtn_->setText(tr("Set"));
    thermalLogCheck_->setText(tr("Open"));
    histogramBtn_->setText(tr("Show"));
    hotSpotCheck_->setText(tr("Hot spot"));
    coldSpotCheck_->setText(tr("Cold spot"));
    nucBackupBtn_->setText(tr("Save"));
    toLabel_->setText(tr("To"));
    autoRecordSetBtn_->setText(tr("Set"));
    autoRecordStopBtn_->setText(tr("Stop"));
}

void QOtherSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateText();
    QWidget::changeEvent(event);
}

void QOtherSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a camera nothing is requested and the timer stays off. The loading dialog opened
    // here is closed in getDeviceInformationRetSlot.
    if (!sdk().Connect()) return;
    emit sendGetDeviceInformationSignal();
    emit sendGetCVBSSpotsSignal();
    temperCompare_->clearTables();
    temperTimer_->start(kTemperPeriodMs);
    UiPrompts::instance().waitStatus(wait_, true);
}

void QOtherSettings::hideEvent(QHideEvent* event)
{
    temperTimer_->stop();
    QWidget::hideEvent(event);
}

void QOtherSettings::setDeviceRulesRetSlot(bool bRet)
{
    temperCompare_->setDeviceRulesRetSlot(bRet);
}

void QOtherSettings::setDeviceParamsRetSlot(bool bRet)
{
    temperCompare_->setDeviceParamsRetSlot(bRet);
}

// ---- Answers -----------------------------------------------------------------

void QOtherSettings::endRequest(bool bRet)
{
    // Closes the loading dialog and toasts only a success; each caller reports its own failure.
    UiPrompts::instance().waitStatus(wait_, false);
    if (bRet) toast(tr("Operate succeed"), true);
}

void QOtherSettings::setPartNumberRetSlot(bool bRet)
{
    endRequest(bRet);
    // The sent text is taken and cleared first, so it survives only in the refusal message.
    const QString sent = sentPart_;
    sentPart_.clear();
    if (bRet) return;
    // The field shows what the camera holds (nothing when it is gone); the
    // refused text stays in the message, to be typed again.
    if (sdk().Connect())
        emit sendGetPartNumberSignal();
    else
        devPartEdit_->clear();
    CameraRefusal::tell(this, tr("Failed to set the device part \"%1\"").arg(sent), "SetDevicePart");
}

void QOtherSettings::setNUCBackupRetSlot(bool bRet)
{
    UiPrompts::instance().waitStatus(wait_, false);
    if (!bRet) {
        // The camera tells only that a file write failed: the disk tells why.
        const QString path = backup_.finalPath();
        // The cause and the path are read before discard, which would otherwise lose them. A cause
        // of 0 means the disk gives no reason, so the camera's refusal is told instead.
        const int cause = backup_.refusalCause();
        backup_.discard();
        if (cause != 0)
            UiPrompts::instance().notice(this, tr("The NUC backup could not be saved as %1: %2 Nothing was saved.")
                                                   .arg(path, WriteFailure::cause(cause)));
        else
            CameraRefusal::tell(this, tr("NUC backup failed"), "GetNUCBackup");
        return;
    }
    const QString path = backup_.finalPath();
    // The answer counts as saved only when the commit succeeds; a failed commit is shown with its
    // cause, and no success is toasted.
    if (!backup_.commit()) {
        UiPrompts::instance().notice(this, tr("The NUC backup could not be saved as %1: %2 Nothing was saved.")
                                               .arg(path, WriteFailure::cause(backup_.error())));
        return;
    }
    toast(tr("Operate succeed"), true);
}

void QOtherSettings::setCVBSSpotsRetSlot(bool bRet)
{
    if (bRet) {
        toast(tr("Operate succeed"), true);
        return;
    }
    // A refused switch: the boxes show what the camera holds, not the click.
    if (sdk().Connect()) emit sendGetCVBSSpotsSignal();
    CameraRefusal::tell(this, tr("Failed to switch the CVBS spots"), "SetHotAndColdPointSwitch");
}

void QOtherSettings::getPartNumberRetSlot(bool bRet, QByteArray baPartNumber)
{
    if (bRet) {
        // The camera's bytes are read as UTF-8, the same encoding devicePartBlock sends.
        devPartEdit_->setText(QString::fromUtf8(baPartNumber));
        return;
    }
    devPartEdit_->clear();
    CameraRefusal::tellUnread(this, tr("The device part"), "GetPartNumber");
}

void QOtherSettings::getDeviceInformationRetSlot(bool bRet, DeviceInformation stDeviceInfo)
{
    // Closes the loading dialog opened by showEvent, whatever the answer.
    UiPrompts::instance().waitStatus(wait_, false);
    if (!bRet) {
        UiPrompts::instance().notice(this, tr("Failed to get DeviceInformation"));
        return;
    }
    devPartEdit_->setText(stDeviceInfo.qstrPartNumber);
    partNumberEdit_->setText(stDeviceInfo.qstrMaterialsPartNumber);
}

void QOtherSettings::getCVBSSpotsRetSlot(bool bRet, int nType, int nSwitch)
{
    // Any type other than kHotSpot goes to the cold box, and a failed read shows the box
    // unchecked.
    QCheckBox* box = nType == kHotSpot ? hotSpotCheck_ : coldSpotCheck_;
    box->setChecked(bRet && nSwitch != 0);
}

// ---- Switches ----------------------------------------------------------------

void QOtherSettings::setFactoryModeSlot()
{
    // Nothing to show on success; a refusal is told.
    if (!sdk().SetFactoryMode(kFactoryMode))
        CameraRefusal::tell(this, tr("Failed to switch to factory mode"), "SetFactoryMode");
}

void QOtherSettings::setDevicePartSlot()
{
    int nLen = 0;
    const QByteArray block = devicePartBlock(devPartEdit_->text(), &nLen);
    // An empty or too long text gives nLen 0, and nothing is sent or told.
    if (nLen == 0) return;
    // Kept for the refusal message in setPartNumberRetSlot.
    sentPart_ = devPartEdit_->text();
    emit sendSetPartNumberSignal(block, nLen);
    UiPrompts::instance().waitStatus(wait_, true);
}

void QOtherSettings::setThermalLogEnableSlot(bool bEnable)
{
    // A refused switch leaves the camera as it was: so does the box.
    if (sdk().SetThermalLog(bEnable ? 1 : 0)) {
        toast(tr("Operate succeed"), true);
        return;
    }
    {
        // The box is put back with its signals blocked, so it does not act as a new request.
        const QSignalBlocker quiet(thermalLogCheck_);
        thermalLogCheck_->setChecked(!bEnable);
    }
    // The log is a file written on the user's behalf: the camera layer tells
    // only that it could not be written, the disk tells why.
    const QString folder = AppPaths::get().logDir();
    // The folder's cause is looked up only when the last SetThermalLog error is USBSDK_ERR_IO.
    // Only a refused open with such a cause gets the folder message; every other refusal gets the
    // generic one.
    const int cause = CameraRefusal::codeOf("SetThermalLog") == USBSDK_ERR_IO ? FolderCheck::writeCause(folder) : 0;
    if (bEnable && cause != 0) {
        UiPrompts::instance().notice(this, tr("The thermal log could not be written in %1: %2 The log stays off.")
                                               .arg(QDir::toNativeSeparators(folder), WriteFailure::cause(cause)));
        return;
    }
    CameraRefusal::tell(this, bEnable ? tr("Failed to open the thermal log") : tr("Failed to close the thermal log"),
                        "SetThermalLog");
}

void QOtherSettings::checkThermalLogSlot()
{
    // Polled on each timer tick, but only while the box is checked.
    if (!thermalLogCheck_->isChecked()) return;
    int error = 0;
    // A failed query or an error of 0 leaves everything as it is. A nonzero error unchecks the box
    // without a signal and tells the cause together with the log folder.
    if (!sdk().GetThermalLogError(&error) || error == 0) return;
    {
        const QSignalBlocker quiet(thermalLogCheck_);
        thermalLogCheck_->setChecked(false);
    }
    const QString folder = AppPaths::get().logDir();
    UiPrompts::instance().notice(this, tr("The thermal log could not be written in %1: %2 The log is now off.")
                                           .arg(QDir::toNativeSeparators(folder), WriteFailure::cause(error)));
}

void QOtherSettings::setHistogramShowSlot()
{
    emit sendShowHistogramSignal();
}

void QOtherSettings::setHotPointCheckSlot(bool bCheck)
{
    // The hot spot type with 1 for on and 0 for off; the answer goes to setCVBSSpotsRetSlot.
    emit sendSetCVBSSpotsSignal(kHotSpot, bCheck ? 1 : 0);
}

void QOtherSettings::setColdPointCheckSlot(bool bCheck)
{
    emit sendSetCVBSSpotsSignal(kColdSpot, bCheck ? 1 : 0);
}

// ---- NUC backup --------------------------------------------------------------

void QOtherSettings::browseNUCBackupPathBtnSlot()
{
    // Starts at the folder the field holds, else where the program keeps
    // the user's files.
    const QString shown = nucBackupPathEdit_->text();
    const QString folder = UiPrompts::instance().pickExistingDirectory(
        this, tr("Choose Folder"), shown.isEmpty() ? AppPaths::get().userDataDir() : shown);
    // A cancelled dialog returns an empty folder, and the field keeps its text.
    if (!folder.isEmpty()) nucBackupPathEdit_->setText(folder);
}

void QOtherSettings::setNUCBackupBtnSlot()
{
    // Checked in order: camera, then path, then a backup still pending. Only then is a file begun.
    if (!sdk().Connect()) {
        UiPrompts::instance().notice(this, CameraRefusal::noCamera());
        return;
    }
    const QString folder = nucBackupPathEdit_->text();
    if (folder.isEmpty()) {
        UiPrompts::instance().notice(this, tr("Please input save path."));
        return;
    }
    if (backup_.isPending()) return;  // its answer is still to come
    const QString path = nucBackupFilePath(folder, QDateTime::currentDateTime());
    // backup_ must be begun before the request; if it cannot be begun, the cause is shown and
    // nothing is sent.
    if (!backup_.begin(path)) {
        UiPrompts::instance().notice(this, tr("The NUC backup could not be saved as %1: %2 Nothing was saved.")
                                               .arg(path, WriteFailure::cause(backup_.error())));
        return;
    }
    // The camera is given the temporary path, and setNUCBackupRetSlot later commits or discards
    // the backup.
    emit sendNUCBackupSignal(backup_.temporaryPath());
    UiPrompts::instance().waitStatus(wait_, true);
}

// ---- Automatic recording -----------------------------------------------------

void QOtherSettings::setAutoRecordBtnSlot()
{
    const int start = hourOf(startTimeCombo_);
    const int end = hourOf(finishTimeCombo_);
    // An unreadable hour or equal start and end hours is refused; a start later than the end is
    // not refused here.
    if (start < 0 || end < 0 || start == end) {
        toast(tr("Operate failed"), false);
        return;
    }
    // The wrapper's result is not checked, so success is toasted whenever the hours pass the test.
    sdk().setAutoRecordTime(1, start, end);
    toast(tr("Operate succeed"), true);
}

void QOtherSettings::stopAutoRecordBtnSlot()
{
    // Flag 0 with zero hours stops the automatic recording; again, success is toasted without a
    // check.
    sdk().setAutoRecordTime(0, 0, 0);
    toast(tr("Operate succeed"), true);
}
