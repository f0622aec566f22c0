/*
 * Builds the expert-debugging page and runs its send-and-list cycle. setSendCommandSlots checks
 * the camera link, parses the hexadecimal ID and data through ProDebugExchange, opens the wait
 * dialog, emits the command and lists it as an "Out" row. setSendProDebugCommandRetSlot closes the
 * dialog, lists the reply as an "In" row, then tells a failed status or passes a restart or
 * palette on. The Out row takes rowCounter_ as it stands, and only the reply slot advances it, so
 * a command and its reply share one number; clearing the list sets it back to 1.
 */
#include "QDebugWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ProDebugExchange.h"
#include "QShowVideo.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"

namespace {

// The list's header texts, in column order.
const char* const kHeaders[QDebugWidget::ColumnCount] = {
    QT_TRANSLATE_NOOP("QDebugWidget", "No"),          QT_TRANSLATE_NOOP("QDebugWidget", "Duration(s)"),
    QT_TRANSLATE_NOOP("QDebugWidget", "Direction"),   QT_TRANSLATE_NOOP("QDebugWidget", "Command ID"),
    QT_TRANSLATE_NOOP("QDebugWidget", "Data length"), QT_TRANSLATE_NOOP("QDebugWidget", "Command data"),
};

}  // namespace

QDebugWidget::QDebugWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QDebugWidget"));
    resize(542, 485);
    initUI();
    initConnect();
    retranslateText();
}

QDebugWidget::~QDebugWidget() = default;

void QDebugWidget::initUI()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    // Protocol row, hidden: the choice stays at the own protocol.
    auto* protocolRow = new QHBoxLayout;
    protocolLabel_ = new QLabel(this);
    protocolComboBox_ = new QComboBox(this);
    protocolComboBox_->setFixedHeight(32);
    // The items carry 0 and 1 as data, which setProtocolCurIndexChangedSlots reads; their texts
    // stay empty until retranslateText fills them.
    protocolComboBox_->addItem(QString(), 0);
    protocolComboBox_->addItem(QString(), 1);
    protocolRow->addWidget(protocolLabel_);
    protocolRow->addWidget(protocolComboBox_, 1);
    layout->addLayout(protocolRow);
    protocolLabel_->hide();
    protocolComboBox_->hide();

    // One validator, parented to the page, serves both edits: a full match is one or more groups
    // of one or two hexadecimal digits, each followed by whitespace, such as "1A 2F ".
    const auto* hexGroups =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([A-Fa-f0-9]{1,2}\\s)+$")), this);

    commandIdWidget_ = new QWidget(this);
    commandIdWidget_->setObjectName(QStringLiteral("commandIdWidget"));
    auto* idRow = new QHBoxLayout(commandIdWidget_);
    idRow->setContentsMargins(0, 0, 0, 0);
    commandIdLabel_ = new QLabel(commandIdWidget_);
    commandIdEdit_ = new QLineEdit(commandIdWidget_);
    commandIdEdit_->setObjectName(QStringLiteral("commandIdEdit"));
    // Forty pixels wide, room for the two hexadecimal digits of a one-byte ID.
    commandIdEdit_->setFixedSize(40, 32);
    commandIdEdit_->setValidator(hexGroups);
    idRow->addWidget(commandIdLabel_);
    idRow->addWidget(commandIdEdit_);
    idRow->addStretch(1);
    layout->addWidget(commandIdWidget_);

    // Data type row, hidden: the data is always hexadecimal.
    auto* typeRow = new QHBoxLayout;
    dataTypeLabel_ = new QLabel(this);
    hexadecimalRadioBtn_ = new QRadioButton(this);
    decimalRadioBtn_ = new QRadioButton(this);
    hexadecimalRadioBtn_->setObjectName(QStringLiteral("RadioBtnStyle1"));
    decimalRadioBtn_->setObjectName(QStringLiteral("RadioBtnStyle1"));
    typeRow->addWidget(dataTypeLabel_);
    typeRow->addWidget(hexadecimalRadioBtn_);
    typeRow->addWidget(decimalRadioBtn_);
    typeRow->addStretch(1);
    layout->addLayout(typeRow);
    dataTypeLabel_->hide();
    hexadecimalRadioBtn_->hide();
    decimalRadioBtn_->hide();

    commandDataLabel_ = new QLabel(this);
    layout->addWidget(commandDataLabel_);
    commandDataEdit_ = new QLineEdit(this);
    commandDataEdit_->setObjectName(QStringLiteral("commandDataEdit"));
    commandDataEdit_->setFixedHeight(32);
    commandDataEdit_->setValidator(hexGroups);
    layout->addWidget(commandDataEdit_);

    // All four labels share one style name, the hidden ones included.
    for (QLabel* label : {protocolLabel_, commandIdLabel_, commandDataLabel_, dataTypeLabel_})
        label->setObjectName(QStringLiteral("Label_FF_85_14"));

    // Every button made here gets the same style name and a 100 by 32 size; the caller places it
    // in its row.
    auto makeButton = [this] {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("IconTextHBtn"));
        button->setFixedSize(100, 32);
        return button;
    };
    sendBtn_ = makeButton();
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(sendBtn_);
    sendRow->addStretch(1);
    layout->addLayout(sendRow);

    videoPlayBtn_ = makeButton();
    clearListBtn_ = makeButton();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(videoPlayBtn_);
    buttonRow->addWidget(clearListBtn_);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);

    // The table starts with no rows, and its column count comes from the Column enum, so kHeaders
    // and addRow's texts line up with it.
    commandDataTableWidget_ = new QTableWidget(0, ColumnCount, this);
    commandDataTableWidget_->setObjectName(QStringLiteral("TableWidget"));
    commandDataTableWidget_->setFocusPolicy(Qt::NoFocus);
    QHeaderView* header = commandDataTableWidget_->horizontalHeader();
    // The data bytes get what the short columns leave.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This must follow the blanket ResizeToContents above, which would otherwise override the data
    // column's stretch.
    header->setSectionResizeMode(DataColumn, QHeaderView::Stretch);
    commandDataTableWidget_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    commandDataTableWidget_->verticalHeader()->hide();
    layout->addWidget(commandDataTableWidget_, 1);

    // Both are parented to the page, so they are deleted with it.
    waitDlg_ = new QLoadingMsgDlg(this);
    showVideo_ = new QShowVideo(this);
}

void QDebugWidget::initConnect()
{
    connect(sendBtn_, &QPushButton::clicked, this, &QDebugWidget::setSendCommandSlots);
    connect(clearListBtn_, &QPushButton::clicked, this, &QDebugWidget::setClearCommandShowListSlots);
    // qOverload picks the int overload of currentIndexChanged, which the pointer-to-member connect
    // cannot choose on its own.
    connect(protocolComboBox_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDebugWidget::setProtocolCurIndexChangedSlots);
    connect(videoPlayBtn_, &QPushButton::clicked, this, &QDebugWidget::setPlayerVideoSlots);
}

void QDebugWidget::setSendCommandSlots()
{
    // Without a camera, nothing is sent or listed; the question prompt shows the no-camera text.
    if (!DeviceSdkWrapper::getInstance().Connect()) {
        UiPrompts::instance().question(this, QString(), CameraRefusal::noCamera());
        return;
    }
    // An empty or garbled ID would reach the camera as command 0.
    uint8_t commandId = 0;
    if (!ProDebugExchange::parseCommandId(commandIdEdit_->text(), &commandId)) {
        UiPrompts::instance().notice(this, tr("Invalid command ID."));
        return;
    }
    // Trimmed, so spaces at either end form no group; the group count is the data length, and more
    // groups than kDataSize end the send before the wait dialog opens.
    const QString data = commandDataEdit_->text().trimmed();
    const QStringList groups = ProDebugExchange::dataGroups(data);
    if (groups.size() > ProDebugCmdInfo::kDataSize) return;

    // The wait dialog stays up until the reply slot closes it.
    UiPrompts::instance().waitStatus(waitDlg_, true);
    const ProDebugCmdInfo record = ProDebugExchange::buildCommand(commandId, ProDebugExchange::dataBytes(groups));
    // The Out row's duration is only the time the emit itself took; the camera's own time comes
    // back in the reply's nDuration.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    emit sendProDebugCommandSignal(record);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    // The ID is listed as typed, and the data is upper-cased, so "1a ff 03" becomes "1A FF 03"
    // with length 3.
    addRow(ProDebugExchange::durationText(after - before), QStringLiteral("Out"), commandIdEdit_->text(), groups.size(),
           data.toUpper());
}

void QDebugWidget::setSendProDebugCommandRetSlot(ProDebugCmdInfo stDebugInfo)
{
    // The dialog closes first, whatever the reply says.
    UiPrompts::instance().waitStatus(waitDlg_, false);
    // -1: the camera refused the command and gave no module status. There
    // is no reply to list: the command's row stands alone.
    if (stDebugInfo.nStatus == -1) {
        // The command's number is used up, so the next command gets a new one.
        ++rowCounter_;
        CameraRefusal::tell(this, tr("Failed to send the command"), "SetProDebug");
        return;
    }
    addRow(ProDebugExchange::durationText(stDebugInfo.nDuration), QStringLiteral("In"),
           ProDebugExchange::commandIdText(stDebugInfo.ucCommandId), ProDebugExchange::replyLength(stDebugInfo),
           ProDebugExchange::replyDataText(stDebugInfo));
    // Advanced after the In row, so the reply shares its command's number and the next command
    // gets the next one.
    ++rowCounter_;

    // A status with a text is a failure: it is told, and no restart or palette follows.
    if (const char* status = ProDebugExchange::statusSource(stDebugInfo.nStatus)) {
        UiPrompts::instance().notice(this, tr(status));
        return;
    }
    int palette = 0;
    // A restart is checked before a palette, so at most one of the two signals leaves; palette is
    // only read after paletteOf has filled it.
    if (ProDebugExchange::restartsCamera(stDebugInfo))
        emit sendProDebugRebootSignal();
    else if (ProDebugExchange::paletteOf(stDebugInfo, &palette))
        emit sendProDebugSetColorSignal(true, palette);
}

void QDebugWidget::addRow(const QString& duration, const QString& direction, const QString& commandId, int length,
                          const QString& data)
{
    // Rows are appended, so the list keeps the order of arrival.
    const int row = commandDataTableWidget_->rowCount();
    commandDataTableWidget_->insertRow(row);
    const QString texts[ColumnCount] = {QString::number(rowCounter_), duration, direction, commandId,
                                        QString::number(length),      data};
    for (int column = 0; column < ColumnCount; ++column)
        commandDataTableWidget_->setItem(row, column, new QTableWidgetItem(texts[column]));
}

void QDebugWidget::setClearCommandShowListSlots()
{
    // The row count is taken once, and row 0 is removed that many times, emptying the table; the
    // numbering then starts again at 1.
    for (int n = commandDataTableWidget_->rowCount(); n > 0; --n) commandDataTableWidget_->removeRow(0);
    rowCounter_ = 1;
}

void QDebugWidget::setProtocolCurIndexChangedSlots()
{
    // Only protocol data 0 shows the ID row; since the combo box is hidden and stays at index 0,
    // the row stays shown.
    commandIdWidget_->setVisible(protocolComboBox_->currentData().toInt() == 0);
}

void QDebugWidget::setPlayerVideoSlots()
{
    // The window is shown first, then told to start playing.
    showVideo_->show();
    showVideo_->startVideo();
}

void QDebugWidget::hideEvent(QHideEvent* event)
{
    // Hiding the page also closes the player window.
    showVideo_->close();
    QWidget::hideEvent(event);
}

void QDebugWidget::changeEvent(QEvent* event)
{
    // Retexts on a language change, then hands the event to the base class.
    if (event->type() == QEvent::LanguageChange) retranslateText();
    QWidget::changeEvent(event);
}

void QDebugWidget::retranslateText()
{
    protocolLabel_->setText(tr("Protocol"));
    protocolComboBox_->setItemText(0, tr("Own protocol"));
    protocolComboBox_->setItemText(1, tr("Proprietary protocol"));
    commandIdLabel_->setText(tr("Command ID"));
    commandDataLabel_->setText(tr("Command data"));
    dataTypeLabel_->setText(tr("Data type"));
    hexadecimalRadioBtn_->setText(tr("Hexadecimal"));
    decimalRadioBtn_->setText(tr("Decimal"));
    sendBtn_->setText(tr("Send"));
    clearListBtn_->setText(tr("Clear list"));
    videoPlayBtn_->setText(tr("Player video"));
    QStringList headers;
    // The headers were marked under the QDebugWidget context, so tr finds their translations on
    // each call.
    for (const char* header : kHeaders) headers << tr(header);
    commandDataTableWidget_->setHorizontalHeaderLabels(headers);
}
