#include "QTemperCompareWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>
#include <optional>

#include "core/AppHelpers.h"
#include "core/CameraRefusal.h"
#include "core/DeviceCommandRecords.h"
#include "core/DeviceSdkWrapper.h"
#include "core/ThermalImageData.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "rulekit/TemperValueText.h"

namespace {

using W = QTemperCompareWidget;

// The factory page's catalogue serves these texts: this section was part of
// that page and its entries live there.
const char kContext[] = "QOtherSettings";

QString text(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

const char* const kHeaders[W::ColumnCount] = {
    nullptr,  // the hidden key column keeps its name untranslated
    QT_TRANSLATE_NOOP("QOtherSettings", "Name"),
    QT_TRANSLATE_NOOP("QOtherSettings", "Max"),
    QT_TRANSLATE_NOOP("QOtherSettings", "Min"),
    QT_TRANSLATE_NOOP("QOtherSettings", "Avg"),
};
const char kKeyHeader[] = "ItemPointer";

// The isotherm limits: label object name, line edit object name, source text.
struct IsothermText {
    const char* edit;
    const char* source;
};
const IsothermText kIsothermTexts[W::IsothermFieldCount] = {
    {"MinLimitTempLineEdit", QT_TRANSLATE_NOOP("QOtherSettings", "MinLimitTemp")},
    {"MediumTempLineEdit", QT_TRANSLATE_NOOP("QOtherSettings", "MediumTemp")},
    {"MaxLimitTempLineEdit", QT_TRANSLATE_NOOP("QOtherSettings", "MaxLimitTemp")},
    {"SaturationTempLineEdit", QT_TRANSLATE_NOOP("QOtherSettings", "SaturationTemp")},
};
// The isotherm record's limits, in the order of the line edits.
int32_t USBSDK_IsothermValue::*const kIsothermFields[W::IsothermFieldCount] = {
    &USBSDK_IsothermValue::lower, &USBSDK_IsothermValue::medium, &USBSDK_IsothermValue::upper,
    &USBSDK_IsothermValue::saturation};
const char kIsothermStart[] = "30";

// The value columns with the row record's value and show flag of each.
struct ValueColumn {
    W::Column column;
    float W::TemperRowInfo::*value;
    bool W::TemperRowInfo::*shown;
};
const ValueColumn kValueColumns[] = {
    {W::MaxColumn, &W::TemperRowInfo::max, &W::TemperRowInfo::showMax},
    {W::MinColumn, &W::TemperRowInfo::min, &W::TemperRowInfo::showMin},
    {W::AvgColumn, &W::TemperRowInfo::avg, &W::TemperRowInfo::showAvg},
};

const char kWholeFrameName[] = "G";
constexpr quint32 kWholeFrameKey = 0;
// The camera's rule id of the whole frame.
constexpr int kWholeFrameRuleId = 0;
// Rule type of a point rule: it has a temperature, no range.
constexpr int32_t kPointRuleType = 0;

// The style sheet's hooks.
const char kTableStyle[] = "TemperRuleTableWidget";
const char kButtonStyle[] = "IconTextHBtn";
const char kLabelStyle[] = "Label_FF_85_14";
const char kSeparatorStyle[] = "Line1Label";

constexpr int kToastSuccess = 0;
constexpr int kToastMs = 1000;

constexpr int kControlHeight = 32;
constexpr int kButtonWidth = 100;
constexpr int kEditWidth = 150;
constexpr int kCaptionWidth = 50;
constexpr int kSpacing = 12;
constexpr int kLineSpacing = 8;
// Tall enough for the header, "G" and the live view's twelve rules at the
// style's 30-pixel rows, so the page scrolls, not the tables.
constexpr int kTableMinHeight = 32 + 13 * 30 + 2;

QPushButton* makeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(kButtonStyle));
    button->setFixedSize(kButtonWidth, kControlHeight);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QTableWidget* makeTable(QWidget* parent)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(kTableStyle));
    table->setColumnCount(W::ColumnCount);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setColumnHidden(W::KeyColumn, true);
    table->setMinimumHeight(kTableMinHeight);
    return table;
}

// The caption above a table with the table.
QVBoxLayout* captioned(QLabel* caption, QTableWidget* table)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(kLineSpacing);
    column->addWidget(caption);
    column->addWidget(table, 1);
    return column;
}

// A rule's name: the 32-byte field up to its NUL, never past the field.
QString ruleName(const PicRuleConfig& rule)
{
    return QString::fromUtf8(rule.name, int(strnlen(rule.name, sizeof rule.name)));
}

// The key kept in column 0 of a row; none (an empty row) never matches.
bool rowHasKey(const QTableWidget* table, int row, quint32 key)
{
    const QTableWidgetItem* item = table->item(row, W::KeyColumn);
    if (!item) return false;
    const QVariant kept = item->data(W::kDataRole);
    return kept.isValid() && kept.toUInt() == key;
}

QTableWidgetItem* centredItem(const QString& text = QString())
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Writes the three value cells of a row from info in the unit of
// Config.ini; a value not shown leaves its cell empty and without a value.
void writeValues(QTableWidget* table, int row, const W::TemperRowInfo& info)
{
    const int unit = GetTemperUnit();
    for (const ValueColumn& c : kValueColumns) {
        QTableWidgetItem* item = table->item(row, c.column);
        if (!item) {
            item = centredItem();
            table->setItem(row, c.column, item);
        }
        const bool shown = info.*c.shown;
        const float celsius = info.*c.value;
        item->setText(shown ? TemperValueText(celsius, unit) : QString());
        item->setData(W::kDataRole, shown ? QVariant(celsius) : QVariant());
    }
}

// The value cells of a row whose read failed: "N/A" where a value is shown,
// and no value kept.
void writeUnavailable(QTableWidget* table, int row, const W::TemperRowInfo& info)
{
    const QString unavailable = text(QT_TRANSLATE_NOOP("QOtherSettings", "N/A"));
    for (const ValueColumn& c : kValueColumns) {
        QTableWidgetItem* item = table->item(row, c.column);
        if (!item) {
            item = centredItem();
            table->setItem(row, c.column, item);
        }
        item->setText(info.*c.shown ? unavailable : QString());
        item->setData(W::kDataRole, QVariant());
    }
}

// What a failed read of a row's temperatures could not read: the row named
// name on the camera's own side or on this computer's.
QString unreadWhat(bool device, const QString& name)
{
    return device ? text(QT_TRANSLATE_NOOP("QOtherSettings", "The camera's own temperatures of %1")).arg(name)
                  : text(QT_TRANSLATE_NOOP("QOtherSettings", "The temperatures of %1")).arg(name);
}

}  // namespace

QTemperCompareWidget::QTemperCompareWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QTemperCompareWidget"));
    initUI();
    initConnect();
}

void QTemperCompareWidget::initUI()
{
    // The isotherm block, left of the vertical separator, on a panel of its
    // own that is hidden with it, so the row leaves no gap for it.
    isothermBlock_ = new QWidget(this);
    isothermSetLabel_ = makeLabel(isothermBlock_, kLabelStyle);
    isothermEnableLabel_ = makeLabel(isothermBlock_, kLabelStyle);
    isothermEnable_ = new QCheckBox(isothermBlock_);
    isothermEnable_->setObjectName(QStringLiteral("IsothermEnableCheckBox"));
    auto* isotherm = new QGridLayout(isothermBlock_);
    isotherm->setContentsMargins(0, 0, 0, 0);
    isotherm->setHorizontalSpacing(kSpacing);
    isotherm->setVerticalSpacing(kLineSpacing);
    isotherm->addWidget(isothermSetLabel_, 0, 0, 1, 2);
    isotherm->addWidget(isothermEnableLabel_, 1, 0);
    isotherm->addWidget(isothermEnable_, 1, 1);
    for (int f = 0; f < IsothermFieldCount; ++f) {
        QLabel* label = makeLabel(isothermBlock_, kLabelStyle);
        auto* edit = new QLineEdit(QString::fromLatin1(kIsothermStart), isothermBlock_);
        edit->setObjectName(QString::fromLatin1(kIsothermTexts[f].edit));
        edit->setFixedSize(kEditWidth, kControlHeight);
        isothermLabels_[size_t(f)] = label;
        isothermEdits_[size_t(f)] = edit;
        isotherm->addWidget(label, 2 + f, 0);
        isotherm->addWidget(edit, 2 + f, 1);
    }
    getIsothermBtn_ = makeButton(isothermBlock_);
    setIsothermBtn_ = makeButton(isothermBlock_);
    auto* isothermButtons = new QHBoxLayout;
    isothermButtons->setSpacing(kLineSpacing);
    isothermButtons->addWidget(getIsothermBtn_);
    isothermButtons->addWidget(setIsothermBtn_);
    isothermButtons->addStretch(1);
    isotherm->addLayout(isothermButtons, 2 + IsothermFieldCount, 0, 1, 2);
    isotherm->setRowStretch(3 + IsothermFieldCount, 1);

    separator_ = makeLabel(this, kSeparatorStyle);
    separator_->setFixedWidth(1);

    // The two tables side by side, the buttons below them.
    clientCaption_ = makeLabel(this, "uvcTemperLabel");
    deviceCaption_ = makeLabel(this, "deviceTemperLabel");
    for (QLabel* caption : {clientCaption_, deviceCaption_}) caption->setFixedSize(kCaptionWidth, kControlHeight);
    clientTable_ = makeTable(this);
    deviceTable_ = makeTable(this);
    auto* tables = new QHBoxLayout;
    tables->setSpacing(kSpacing);
    tables->addLayout(captioned(clientCaption_, clientTable_), 1);
    tables->addLayout(captioned(deviceCaption_, deviceTable_), 1);
    setParamsBtn_ = makeButton(this);
    setRulesBtn_ = makeButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kLineSpacing);
    buttons->addWidget(setParamsBtn_);
    buttons->addWidget(setRulesBtn_);
    buttons->addStretch(1);
    auto* temperatures = new QVBoxLayout;
    temperatures->setSpacing(kSpacing);
    temperatures->addLayout(tables, 1);
    temperatures->addLayout(buttons);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(kSpacing);
    outer->addWidget(isothermBlock_);
    outer->addWidget(separator_);
    outer->addLayout(temperatures, 1);

    // Nothing shows the isotherm block again: its slots stay reachable only
    // for a build that does.
    for (QWidget* w : isothermWidgets()) w->hide();
    isothermBlock_->hide();

    wait_ = new QLoadingMsgDlg(this);
    retranslateText();
}

void QTemperCompareWidget::initConnect()
{
    connect(setIsothermBtn_, &QPushButton::clicked, this, &W::setIsothermValueSlot);
    connect(getIsothermBtn_, &QPushButton::clicked, this, &W::getIsothermValueSlot);
    connect(setRulesBtn_, &QPushButton::clicked, this, &W::setCurRulesToDevSlot);
    connect(setParamsBtn_, &QPushButton::clicked, this, &W::setCurParamsToDevSlot);
}

QList<QWidget*> QTemperCompareWidget::isothermWidgets() const
{
    QList<QWidget*> widgets{isothermSetLabel_, isothermEnableLabel_, isothermEnable_};
    for (int f = 0; f < IsothermFieldCount; ++f)
        widgets << isothermLabels_[size_t(f)] << isothermEdits_[size_t(f)];
    widgets << setIsothermBtn_ << getIsothermBtn_ << separator_;
    return widgets;
}

void QTemperCompareWidget::retranslateText()
{
    QStringList headers{QString::fromLatin1(kKeyHeader)};
    for (int c = NameColumn; c < ColumnCount; ++c) headers << text(kHeaders[c]);
    for (QTableWidget* table : {clientTable_, deviceTable_}) table->setHorizontalHeaderLabels(headers);
    clientCaption_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "Client")));
    deviceCaption_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "Device")));
    if (!framesFlowing_) showClientUnavailable();
    setParamsBtn_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "Set Params")));
    setRulesBtn_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "Set Rules")));
    isothermSetLabel_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "Isotherm")));
    isothermEnableLabel_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "IsothermEnable")));
    isothermEnable_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "Enable")));
    for (int f = 0; f < IsothermFieldCount; ++f) isothermLabels_[size_t(f)]->setText(text(kIsothermTexts[f].source));
    getIsothermBtn_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "Get")));
    setIsothermBtn_->setText(text(QT_TRANSLATE_NOOP("QOtherSettings", "Set")));
}

void QTemperCompareWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateText();
    QWidget::changeEvent(event);
}

void QTemperCompareWidget::clearTables()
{
    for (QTableWidget* table : {clientTable_, deviceTable_}) table->setRowCount(0);
}

// ---- Refresh -------------------------------------------------------------------

void QTemperCompareWidget::setUpdateTemperSlot()
{
    // One copy of the live rules serves both sides, so they list the same set.
    const std::optional<PicRuleList> rules = ThermalImageData::getInstance().getDevRuleList();
    if (framesFlowing_) {
        updateClientGlobalTemper();
        if (rules) updateRuleTemper(clientTable_, &USBSDK_GetThermalRules, "GetThermalRules", *rules);
    }
    updateDeviceGlobalTemper();
    if (rules) updateRuleTemper(deviceTable_, &USBSDK_GetDeviceThermalRules, "GetDeviceThermalRules", *rules);
}

void QTemperCompareWidget::setFramesFlowing(bool flowing)
{
    if (flowing == framesFlowing_) return;
    framesFlowing_ = flowing;
    if (!flowing) showClientUnavailable();
}

void QTemperCompareWidget::showClientUnavailable()
{
    // A cell that shows no value (a point's maximum) stays empty. The
    // camera refused nothing: a reason an earlier read left goes.
    const QString unavailable = text(QT_TRANSLATE_NOOP("QOtherSettings", "N/A"));
    for (int row = 0; row < clientTable_->rowCount(); ++row) {
        CameraRefusal::markRead(clientTable_, row);
        for (const ValueColumn& c : kValueColumns) {
            QTableWidgetItem* item = clientTable_->item(row, c.column);
            if (!item || item->text().isEmpty()) continue;
            item->setText(unavailable);
            item->setData(kDataRole, QVariant());
        }
    }
}

void QTemperCompareWidget::updateClientGlobalTemper()
{
    USBSDK_HotColdPoint point;
    std::memset(&point, 0, sizeof point);
    const bool read = USBSDK_GetThermalHotColdPoint(&point) != 0;
    // The mean of the frame the spots were found in, as the live view's "G"
    // shows it; the midpoint of the hottest and coldest pixel is no average.
    const TemperRowInfo whole{QString::fromLatin1(kWholeFrameName), point.avgTemp, point.hotTemp, point.coldTemp,
                              kWholeFrameKey, true, true, true};
    if (read)
        updateTemperRow(clientTable_, whole);
    else
        showUnreadRow(clientTable_, whole, text(QT_TRANSLATE_NOOP("QOtherSettings", "The hottest and coldest spot")),
                      "GetThermalHotColdPoint", CameraRefusal::lastCode());
}

void QTemperCompareWidget::updateDeviceGlobalTemper()
{
    USBSDK_ThermalRuleResult result;
    std::memset(&result, 0, sizeof result);
    const bool read = USBSDK_GetDeviceThermalRules(kWholeFrameRuleId, &result) != 0;
    const TemperRowInfo whole{QString::fromLatin1(kWholeFrameName), result.avgTemp, result.maxTemp, result.minTemp,
                              kWholeFrameKey, true, true, true};
    if (read)
        updateTemperRow(deviceTable_, whole);
    else
        showUnreadRow(deviceTable_, whole, unreadWhat(true, whole.name), "GetDeviceThermalRules",
                      CameraRefusal::lastCode());
}

void QTemperCompareWidget::updateRuleTemper(QTableWidget* table, RuleRead read, const char* call,
                                            const PicRuleList& rules)
{
    for (int i = 0; i < rules.size(); ++i) {
        const PicRuleRecord& record = rules.records[i];
        USBSDK_ThermalRuleResult result;
        std::memset(&result, 0, sizeof result);
        const bool answered = read(record.rule.ruleId, &result) != 0;
        const bool range = record.rule.meterType != kPointRuleType;
        const TemperRowInfo info{ruleName(record.rule), result.avgTemp, range ? result.maxTemp : 0.0f,
                                 range ? result.minTemp : 0.0f, record.key, range, true, range};
        if (answered)
            updateTemperRow(table, info);
        else
            showUnreadRow(table, info, unreadWhat(table == deviceTable_, info.name), call, CameraRefusal::lastCode());
    }
}

int QTemperCompareWidget::rowFor(QTableWidget* table, const TemperRowInfo& info)
{
    // The name stays as the row was added: it changes with the next show.
    for (int row = 0; row < table->rowCount(); ++row)
        if (rowHasKey(table, row, info.key)) return row;
    const int row = table->rowCount();
    table->insertRow(row);
    auto* keyItem = new QTableWidgetItem;
    keyItem->setData(kDataRole, QVariant::fromValue<uint>(info.key));
    table->setItem(row, KeyColumn, keyItem);
    table->setItem(row, NameColumn, centredItem(info.name));
    return row;
}

void QTemperCompareWidget::updateTemperRow(QTableWidget* table, const TemperRowInfo& info)
{
    const int row = rowFor(table, info);
    writeValues(table, row, info);
    CameraRefusal::markRead(table, row);
}

void QTemperCompareWidget::showUnreadRow(QTableWidget* table, const TemperRowInfo& info, const QString& what,
                                         const char* call, int code)
{
    const int row = rowFor(table, info);
    writeUnavailable(table, row, info);
    CameraRefusal::markUnread(table, row, what, call, code);
}

// ---- Transfers to the camera ---------------------------------------------------

void QTemperCompareWidget::setCurRulesToDevSlot()
{
    const std::optional<PicRuleList> rules = ThermalImageData::getInstance().getDevRuleList();
    if (!rules || rules->size() < 1) return;
    emit sendSetDeviceRulesSignal(DeviceCommandRecords::deviceThermalRules(*rules));
    UiPrompts::instance().waitStatus(wait_, true);
}

void QTemperCompareWidget::setCurParamsToDevSlot()
{
    const std::optional<USBSDK_GlobalTemperParam> global = ThermalImageData::getInstance().getDevGlobalRuleConfig();
    if (!global) return;
    emit sendSetDeviceParamsSignal(global->distance);
    UiPrompts::instance().waitStatus(wait_, true);
}

void QTemperCompareWidget::endRequest(bool bRet, const char* failure, const char* call)
{
    UiPrompts::instance().waitStatus(wait_, false);
    if (bRet)
        UiPrompts::instance().toast(text(QT_TRANSLATE_NOOP("QOtherSettings", "Operate succeed")), kToastSuccess,
                                    kToastMs);
    else
        CameraRefusal::tell(this, text(failure), call);
}

void QTemperCompareWidget::setDeviceRulesRetSlot(bool bRet)
{
    endRequest(bRet, QT_TRANSLATE_NOOP("QOtherSettings", "Failed to set the rules in the camera"),
               "SetDeviceThermalRules");
}

void QTemperCompareWidget::setDeviceParamsRetSlot(bool bRet)
{
    endRequest(bRet, QT_TRANSLATE_NOOP("QOtherSettings", "Failed to set the distance in the camera"),
               "SetDeviceThermalDistance");
}

// ---- Isotherm ------------------------------------------------------------------

bool QTemperCompareWidget::readIsothermValue()
{
    USBSDK_IsothermValue value;
    std::memset(&value, 0, sizeof value);
    if (!DeviceSdkWrapper::getInstance().GetIsothermValue(&value)) return false;
    isothermEnable_->setChecked(value.enable == 1);
    for (int f = 0; f < IsothermFieldCount; ++f)
        isothermEdits_[size_t(f)]->setText(QString::number(value.*kIsothermFields[f]));
    return true;
}

void QTemperCompareWidget::getIsothermValueSlot()
{
    // A failed read leaves what the fields show: nothing is taken for an answer.
    if (!readIsothermValue())
        CameraRefusal::tellUnread(this, text(QT_TRANSLATE_NOOP("QOtherSettings", "The isotherm values")),
                                  "GetIsothermValue");
}

void QTemperCompareWidget::setIsothermValueSlot()
{
    USBSDK_IsothermValue value;
    std::memset(&value, 0, sizeof value);
    value.enable = isothermEnable_->isChecked() ? 1 : 0;
    // Any text is taken; one that is no decimal number counts 0.
    for (int f = 0; f < IsothermFieldCount; ++f)
        value.*kIsothermFields[f] = isothermEdits_[size_t(f)]->text().toInt(nullptr, 10);
    if (!DeviceSdkWrapper::getInstance().SetIsothermValue(value)) {
        // The fields show what the camera holds again; what was refused
        // stays in the message, to be typed again.
        QStringList sent;
        for (int f = 0; f < IsothermFieldCount; ++f) sent << QString::number(value.*kIsothermFields[f]);
        QStringList told{CameraRefusal::describe(
            text(QT_TRANSLATE_NOOP("QOtherSettings", "Failed to set the isotherm values %1")).arg(sent.join(" / ")),
            CameraRefusal::codeOf("SetIsothermValue"))};
        if (!readIsothermValue()) {
            // Nothing known: the fields are left empty rather than show
            // values the camera refused.
            for (QLineEdit* edit : isothermEdits_) edit->clear();
            told << CameraRefusal::unread(text(QT_TRANSLATE_NOOP("QOtherSettings", "The isotherm values")),
                                          CameraRefusal::codeOf("GetIsothermValue"));
        }
        CameraRefusal::report(this, told);
        return;
    }
    UiPrompts::instance().toast(text(QT_TRANSLATE_NOOP("QOtherSettings", "Operate succeed")), kToastSuccess,
                                kToastMs);
}
