/*
 * Builds the frameless, application-modal dialog for choosing a camera, either from the camera
 * layer's device table or, in serial mode, from the serial port names. Each time it is shown, and
 * on Refresh, it zeroes and refills the device table and, in serial mode, relists the ports. The
 * type radio buttons first ask the camera layer to switch type and only then swap which list is
 * shown. Connect emits a copy of the selected table entry, or in serial mode entry 0 with the
 * chosen port's number in its port field.
 */
#include "QLoginSetting.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include <cstring>

#include "DeviceInfoText.h"
#include "SerialPortNumber.h"
#include "core/AppHelpers.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/DialogKeys.h"
#include "core/widgets/DialogParts.h"

namespace {

const QColor kFillColor(0x5f, 0x61, 0x5a);
constexpr int kTitleHeight = 50;
constexpr int kRowHeight = 32;
constexpr int kListHeight = 128;

QStringList availablePortNames()
{
    QStringList names;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) names << port.portName();
    return names;
}

QLabel* formLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName("Label_FF_85_14");
    label->setFixedHeight(kRowHeight);
    return label;
}

QRadioButton* radioButton(QWidget* parent)
{
    auto* radio = new QRadioButton(parent);
    radio->setObjectName("RadioBtnStyle1");
    radio->setFixedHeight(kRowHeight);
    return radio;
}

QListWidget* listWidget(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName("DeviceListWidget");
    list->setFixedHeight(kListHeight);
    return list;
}

}  // namespace

QLoginSetting::QLoginSetting(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_serialPortSource(availablePortNames)
{
    setObjectName("QLoginSetting");
    // With a translucent background Qt fills nothing itself; paintEvent paints the whole rect in
    // kFillColor.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(480, 306);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    auto* titleWidget = new QWidget(this);
    titleWidget->setObjectName("titleWidget");
    titleWidget->setFixedHeight(kTitleHeight);
    QPushButton* closeBtn = nullptr;
    // makeTitleRow hands back the title label and the close button through the two out-pointers;
    // the button is connected further down.
    QHBoxLayout* titleRow = makeTitleRow(titleWidget, &m_titleLabel, &closeBtn);
    titleRow->setContentsMargins(20, 0, 16, 0);
    titleWidget->setLayout(titleRow);
    m_titleLabel->setObjectName("Label_FF_85_14");
    verticalLayout->addWidget(titleWidget);

    QLabel* divider = makeDividerLabel(this, ":/Resource/Skin/window_Dividinglines_480.png");
    divider->setFixedWidth(480);
    verticalLayout->addWidget(divider);

    auto* form = new QGridLayout();
    form->setObjectName("formLayout");
    form->setHorizontalSpacing(20);
    form->setVerticalSpacing(10);
    form->setContentsMargins(40, 10, 16, 10);
    m_typeLabel = formLabel(this);
    m_deviceLabel = formLabel(this);
    m_uvcRadio = radioButton(this);
    // UVC is checked at start to match m_connectType's initial kConnectUvc.
    m_uvcRadio->setChecked(true);
    m_serialRadio = radioButton(this);
    auto* typeRow = new QHBoxLayout();
    typeRow->setSpacing(20);
    typeRow->addWidget(m_uvcRadio);
    typeRow->addWidget(m_serialRadio);
    typeRow->addStretch(1);
    m_deviceList = listWidget(this);
    m_serialList = listWidget(this);
    // The serial list starts hidden because the dialog starts in UVC mode.
    m_serialList->hide();
    m_refreshBtn = new QPushButton(this);
    m_refreshBtn->setObjectName("SearchBtn");
    m_refreshBtn->setFixedSize(kRowHeight, kRowHeight);
    form->addWidget(m_typeLabel, 0, 0);
    form->addLayout(typeRow, 0, 1, 1, 2);
    form->addWidget(m_deviceLabel, 1, 0, Qt::AlignTop);
    // One cell: only the list of the current type is shown.
    form->addWidget(m_deviceList, 1, 1);
    form->addWidget(m_serialList, 1, 1);
    form->addWidget(m_refreshBtn, 1, 2, Qt::AlignTop);
    form->setColumnStretch(1, 1);
    verticalLayout->addLayout(form);

    m_connectBtn = new QPushButton(this);
    m_connectBtn->setObjectName("BtnStyle1");
    m_connectBtn->setFixedSize(80, kRowHeight);
    auto* buttonRow = new QHBoxLayout();
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_connectBtn);
    buttonRow->addStretch(1);
    verticalLayout->addStretch(1);
    verticalLayout->addLayout(buttonRow);
    verticalLayout->addStretch(1);

    connect(closeBtn, &QPushButton::clicked, this, &QLoginSetting::setWndCloseSlot);
    connect(m_connectBtn, &QPushButton::clicked, this, &QLoginSetting::setConnectDeviceSlot);
    connect(m_refreshBtn, &QPushButton::clicked, this, &QLoginSetting::setRefreshDeviceListSlot);
    connect(m_uvcRadio, &QRadioButton::clicked, this, &QLoginSetting::setCDCConnectTypeBtnSlot);
    connect(m_serialRadio, &QRadioButton::clicked, this, &QLoginSetting::setSerialConnectTypeBtnSlot);

    // Texts are set once here and again on every LanguageChange.
    retranslate();
    DialogKeys::install(this);
}

QLoginSetting::~QLoginSetting() = default;

void QLoginSetting::setSerialPortSource(std::function<QStringList()> source)
{
    // Calling an empty std::function throws, so an empty source falls back to the machine's ports.
    m_serialPortSource = source ? std::move(source) : std::function<QStringList()>(availablePortNames);
}

void QLoginSetting::setWndCloseSlot()
{
    close();
}

void QLoginSetting::setConnectDeviceSlot()
{
    USBSDK_DeviceInfo info{};
    // In serial mode the selected port name is turned into a number; no selection or an
    // unrecognised name is reported as no device found.
    if (m_connectType == kConnectSerial) {
        const QListWidgetItem* item = m_serialList->currentItem();
        const int port = item ? SerialPortNumber::fromPortName(item->text()) : SerialPortNumber::kNotFound;
        if (port == SerialPortNumber::kNotFound) {
            ShowMessageBox(this, tr("Device not found."), true);
            return;
        }
        // The camera layer opens a serial device by its port; the rest of
        // the first entry (all zero without a camera) goes along unchanged.
        info = m_devices[0];
        // Only the copy gets the port number; m_devices stays as the camera layer listed it.
        info.port = static_cast<uint8_t>(port);
    } else {
        const int row = m_deviceList->currentRow();
        // Only reachable with no camera listed, when the button is disabled.
        if (row < 0 || row >= m_deviceList->count()) return;
        info = m_devices[static_cast<size_t>(row)];
    }
    emit sendConncetDeviceSignal(info);
}

void QLoginSetting::setRefreshDeviceListSlot()
{
    refreshDeviceList();
    // Cameras are relisted in both modes; in serial mode the port list follows, and because it
    // runs last it decides whether Connect is enabled.
    if (m_connectType == kConnectSerial) refreshSerialPortList();
}

void QLoginSetting::setCDCConnectTypeBtnSlot()
{
    // The camera layer is asked first; if it refuses, the shown list and the radio buttons stay as
    // they were.
    if (!switchConnectType(kConnectUvc)) return;
    m_serialList->hide();
    m_deviceList->show();
    refreshDeviceList();
}

void QLoginSetting::setSerialConnectTypeBtnSlot()
{
    if (!switchConnectType(kConnectSerial)) return;
    m_deviceList->hide();
    m_serialList->show();
    refreshDeviceList();
    refreshSerialPortList();
}

bool QLoginSetting::switchConnectType(int type)
{
    if (DeviceSdkWrapper::getInstance().SetDeviceConnectType(type, 0)) {
        // m_connectType changes only once the camera layer has taken the new type.
        m_connectType = type;
        return true;
    }
    // The camera layer lists and opens as before: the dialog stays on the
    // type it had, its list with it.
    (m_connectType == kConnectSerial ? m_serialRadio : m_uvcRadio)->setChecked(true);
    CameraRefusal::tell(this, tr("Failed to switch the connection type"), "SetDeviceConnectType");
    return false;
}

void QLoginSetting::refreshDeviceList()
{
    // Zeroing first leaves every entry past the listed count empty, and that is what the serial
    // path copies from entry 0 when no camera is listed.
    std::memset(m_devices.data(), 0, sizeof m_devices);
    m_deviceList->clear();
    int count = DeviceSdkWrapper::getInstance().GetDevInfoList(m_devices.data(), kDeviceCapacity);
    // A listing the camera layer refused is no list of none: told here,
    // in the dialog the user looks at for the cameras.
    if (count < 0) CameraRefusal::tellUnread(this, tr("The camera list"), "GetDevInfoList");
    // A refused listing (negative) becomes 0 and disables Connect; a count above kDeviceCapacity
    // is cut to it, so 70 lists 64 entries.
    count = qBound(0, count, kDeviceCapacity);
    for (int i = 0; i < count; ++i) m_deviceList->addItem(DeviceInfoText::listText(m_devices[static_cast<size_t>(i)]));
    // The first camera is preselected so Connect works without a click.
    if (count > 0) m_deviceList->setCurrentRow(0);
    m_connectBtn->setEnabled(count > 0);
}

void QLoginSetting::refreshSerialPortList()
{
    m_serialList->clear();
    // Names from the source are listed as returned; an empty result disables Connect.
    m_serialList->addItems(m_serialPortSource());
    const bool any = m_serialList->count() > 0;
    if (any) m_serialList->setCurrentRow(0);
    // In serial mode the ports, not the cameras, decide.
    m_connectBtn->setEnabled(any);
}

void QLoginSetting::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kFillColor);
}

void QLoginSetting::showEvent(QShowEvent* event)
{
    // Every show lists cameras and ports afresh, so reopening the dialog picks up devices plugged
    // in meanwhile.
    setRefreshDeviceListSlot();
    QDialog::showEvent(event);
}

void QLoginSetting::changeEvent(QEvent* event)
{
    // Retranslating before the base handler runs keeps every text in the new language.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void QLoginSetting::retranslate()
{
    m_titleLabel->setText(tr("Connect device"));
    m_typeLabel->setText(tr("Connection type"));
    m_deviceLabel->setText(tr("Device"));
    m_uvcRadio->setText(tr("UVC"));
    m_serialRadio->setText(tr("Serial port"));
    m_connectBtn->setText(tr("Connect"));
}
