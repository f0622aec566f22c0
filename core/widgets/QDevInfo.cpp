/*
 * Builds the device panel: five caption-over-value label pairs taken from kFields, and a wait
 * dialog. refresh sends the request through sendGetDeviceInfoSignal and shows the wait dialog
 * while a camera connects; otherwise it clears the values. getDeviceInfoRetSlot hides the dialog,
 * fills the values and reports the reads that failed. The type row holds no device text:
 * retranslate writes it from measuring_, and writes the captions from kFields, on construction, on
 * each answer and on every language change.
 */
#include "QDevInfo.h"

#include <QEvent>
#include <QLabel>
#include <QVariant>
#include <QVBoxLayout>

#include "core/AppHelpers.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"

namespace {

struct Row {
    const char* caption;
    const char* captionName;
    const char* valueName;
};

// Captions are translated at use through tr in the QDevInfo context; the order matches values_ and
// the row indices used below.
const Row kFields[] = {
    {QT_TRANSLATE_NOOP("QDevInfo", "Device Name"), "DevNameLabel", "DevNameParaLabel"},
    {QT_TRANSLATE_NOOP("QDevInfo", "Device Type"), "DeviceTypeLabel", "DeviceTypeParaLabel"},
    {QT_TRANSLATE_NOOP("QDevInfo", "DeviceResolution"), "DevResLabel", "DevResParaLabel"},
    {QT_TRANSLATE_NOOP("QDevInfo", "DeviceSN"), "DevSnLabel", "DevSnParaLabel"},
    {QT_TRANSLATE_NOOP("QDevInfo", "SoftwareVersionInfo"), "SwVerLabel", "SwVerParaLabel"},
};

// The type row's value text is made from nDeviceType in retranslate rather than read as text.
constexpr int kTypeRow = 1;

}  // namespace

QDevInfo::QDevInfo(QWidget* parent) : QWidget(parent)
{
    setObjectName("QDevInfo");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The panel sits in the 254 px column: each caption over its value, so
    // that long names and captions ("Software Version") keep the width.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(30, 30, 10, 10);
    outer->setSpacing(14);
    for (int r = 0; r < kRows; ++r) {
        captions_[r] = new QLabel(this);
        captions_[r]->setObjectName(kFields[r].captionName);
        captions_[r]->setProperty("caption", QVariant(true));
        values_[r] = new QLabel(this);
        values_[r]->setObjectName(kFields[r].valueName);
        values_[r]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        values_[r]->setWordWrap(true);
        auto* pair = new QVBoxLayout;
        pair->setSpacing(4);
        pair->addWidget(captions_[r]);
        pair->addWidget(values_[r]);
        outer->addLayout(pair);
    }
    outer->addStretch(1);
    // The style sheet styles every label of the panel by one name.
    for (int r = 0; r < kRows; ++r) {
        captions_[r]->setObjectName("Label_FF_85_14");
        values_[r]->setObjectName("Label_FF_85_14");
    }
    // The wait dialog is a hidden child, turned on and off through UiPrompts::waitStatus around a
    // request.
    wait_ = new QLoadingMsgDlg(this);
    wait_->hide();
    retranslate();
    setObjectName("DevInfo");
}

QLabel* QDevInfo::valueLabel(int row) const
{
    // Rows outside 0..4 give null instead of reading past the arrays.
    return row >= 0 && row < kRows ? values_[row] : nullptr;
}

void QDevInfo::refresh()
{
    // With a connection, the old values stay until the answer replaces them.
    if (DeviceSdkWrapper::getInstance().Connect()) {
        UiPrompts::instance().waitStatus(wait_, true);
        emit sendGetDeviceInfoSignal();
        return;
    }
    for (QLabel* value : values_) value->clear();
    // With typeShown_ false, retranslate leaves the type row empty as well.
    typeShown_ = false;
}

void QDevInfo::getDeviceInfoRetSlot(DeviceInformation stDeviceInfo)
{
    UiPrompts::instance().waitStatus(wait_, false);
    // The whole answer is refused only when it is invalid and lists no failed read; an invalid
    // answer that lists failed reads still fills what it has.
    if (!stDeviceInfo.bValid && stDeviceInfo.unread.isEmpty()) {
        ShowMessageBox(this, tr("Failed to get device information"), true);
        return;
    }
    values_[0]->setText(stDeviceInfo.qstrDeviceName);
    // Any nonzero type shows as temperature measurement, and zero as observation.
    measuring_ = stDeviceInfo.nDeviceType != 0;
    typeShown_ = true;
    values_[2]->setText(stDeviceInfo.qstrResolution);
    values_[3]->setText(stDeviceInfo.qstrSerialNumber);
    values_[4]->setText(stDeviceInfo.qstrSoftwareVersion);
    // Now that typeShown_ is set, this writes the type text.
    retranslate();
    // What the camera did not answer is empty, and told in one message; a
    // camera that is gone once.
    static const struct {
        const char* call;
        int row;
    } kReads[] = {{"GetDeviceName", 0}, {"GetDevResolution", 2}, {"GetSerialNumber", 3}, {"GetSoftwareVersion", 4}};
    QStringList told;
    for (const auto& read : kReads) {
        if (!stDeviceInfo.unread.contains(QLatin1String(read.call))) continue;
        const int code = CameraRefusal::codeOf(read.call);
        // A disconnect replaces the lines collected so far with its own single line and ends the
        // loop: a failed name read followed by a serial read lost to a disconnect is reported as
        // the disconnect alone.
        if (CameraRefusal::isDisconnect(code)) {
            told = QStringList{CameraRefusal::unread(tr(kFields[read.row].caption), code)};
            break;
        }
        told << CameraRefusal::unread(tr(kFields[read.row].caption), code);
    }
    if (!told.isEmpty()) CameraRefusal::report(this, told);
}

void QDevInfo::retranslate()
{
    for (int r = 0; r < kRows; ++r) captions_[r]->setText(tr(kFields[r].caption));
    if (typeShown_) values_[kTypeRow]->setText(measuring_ ? tr("Temperature measurement") : tr("Observation"));
}

void QDevInfo::changeEvent(QEvent* event)
{
    // Captions and the type text follow the new language; the value texts come from the camera and
    // stay as they are.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}
