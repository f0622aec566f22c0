/*
 * Lays out the Rule Property page and implements the RuleParamPanel hooks against the live set of
 * ThermalImageData. The base supplies the captions, fields, switch and buttons, and buildForm only
 * styles them and places them in one grid. Showing the page or selecting an item reloads the
 * fields. On Set, storeValues writes the global block and the selected rule back to the live set
 * and counts each signal it emits in awaitedAnswers_. takeCameraAnswer counts those answers down
 * and shows a success toast only when none of them was a refusal.
 */
#include "QRuleParamSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <optional>
#include <utility>

#include "core/CameraRefusal.h"
#include "core/ThermalImageData.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QUnitLineEdit.h"
#include "core/widgets/SwitchButton.h"

namespace {

using P = QRuleParamSet;

const RuleParamPanel::Texts kTexts = {
    "QRuleParamSet",
    QT_TRANSLATE_NOOP("QRuleParamSet", "BasicTemperParam"),
    QT_TRANSLATE_NOOP("QRuleParamSet", "Rule Property"),
    {
        QT_TRANSLATE_NOOP("QRuleParamSet", "EnvironmentTemper"),
        QT_TRANSLATE_NOOP("QRuleParamSet", "Humidity"),
        QT_TRANSLATE_NOOP("QRuleParamSet", "Enable"),
        QT_TRANSLATE_NOOP("QRuleParamSet", "Emissivity"),
        QT_TRANSLATE_NOOP("QRuleParamSet", "Distance"),
        QT_TRANSLATE_NOOP("QRuleParamSet", "ReflexTemper"),
    },
    QT_TRANSLATE_NOOP("QRuleParamSet", "RestoreDefault"),
    QT_TRANSLATE_NOOP("QRuleParamSet", "Set"),
};

// With these values the span is 254 − 2·16 = 222 px, and each caption gets 222 − 12 − 100 = 110
// px.
constexpr int kFieldWidth = 100;
constexpr int kRowHeight = 26;
constexpr int kButtonHeight = 32;
constexpr int kSideMargin = 16;
constexpr int kColumnSpacing = 12;
// The panel column is 254 px wide; the title and group rows span it.
constexpr int kSpanWidth = 254 - 2 * kSideMargin;
// Captions take what the fields leave of the span, so the longest ones
// ("Reflected Temp") are not cut.
constexpr int kLabelWidth = kSpanWidth - kColumnSpacing - kFieldWidth;

// Grid rows of the page.
constexpr int kGroupGridRow = 0;
constexpr int kTitleGridRow = 3;
constexpr int kButtonsGridRow = 8;
// Indexed by Row: the first two rows sit above the title at grid row 3, and the other four sit
// below it, above the buttons at row 8.
constexpr int kRowGridRows[P::RowCount] = {1, 2, 4, 5, 6, 7};

void styleCaption(QLabel* label)
{
    label->setObjectName(QStringLiteral("Label_FF_85_14"));
    // The fixed width keeps every caption the same size, so all fields start at the same x.
    label->setFixedSize(kLabelWidth, kRowHeight);
}

void styleButton(QPushButton* button, const char* objectName)
{
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(kFieldWidth, kButtonHeight);
}

}  // namespace

QRuleParamSet::QRuleParamSet(QWidget* parent) : RuleParamPanel(kTexts, kConfigUnits, kDistanceMax, parent)
{
    buildForm();
}

QRuleParamSet::~QRuleParamSet() = default;

void QRuleParamSet::buildForm()
{
    setObjectName(QStringLiteral("QRuleParamSet"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kSideMargin, 8, kSideMargin, 12);
    grid->setHorizontalSpacing(kColumnSpacing);
    grid->setVerticalSpacing(8);

    styleCaption(groupLabel());
    groupLabel()->setFixedWidth(kSpanWidth);
    // A dynamic property that a style sheet can select on, to set the group caption apart from the
    // row captions.
    groupLabel()->setProperty("heading", true);
    grid->addWidget(groupLabel(), kGroupGridRow, 0, 1, 2);
    titleLabel()->setObjectName(QStringLiteral("ruleTitleLabel"));
    titleLabel()->setFixedSize(kSpanWidth, kRowHeight);
    grid->addWidget(titleLabel(), kTitleGridRow, 0, 1, 2);

    for (int r = 0; r < RowCount; ++r) {
        const Row row = Row(r);
        styleCaption(rowLabel(row));
        grid->addWidget(rowLabel(row), kRowGridRows[r], 0);
        // The Enable row holds the switch instead of a line edit, so it skips the field sizing.
        if (row == EnableRow) {
            grid->addWidget(ruleEnableSwitch(), kRowGridRows[r], 1, Qt::AlignLeft | Qt::AlignVCenter);
            continue;
        }
        field(row)->setFixedSize(kFieldWidth, kRowHeight);
        grid->addWidget(field(row), kRowGridRows[r], 1, Qt::AlignLeft);
    }
    // Emissivity reads 0.00 until a refresh finds a block or rule to fill it from.
    field(EmissivityRow)->setText(QStringLiteral("0.00"));

    styleButton(restoreDefaultButton(), "IconTextHBtn");
    styleButton(setButton(), "BtnStyle1");
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(restoreDefaultButton());
    buttons->addWidget(setButton());
    buttons->addStretch(1);
    grid->addLayout(buttons, kButtonsGridRow, 0, 1, 2);
    // Only the field column stretches, so the captions keep their fixed width.
    grid->setColumnStretch(1, 1);
}

void QRuleParamSet::showEvent(QShowEvent* event)
{
    // Ranges are set before the values are loaded, each time the page is shown, so changes made to
    // the live set while the page was hidden show up.
    updateValueRanges();
    refreshRuleParam();
    QWidget::showEvent(event);
}

void QRuleParamSet::setSelectedItem(quint32 id)
{
    setSelectedKey(id);
    refreshRuleParam();
}

void QRuleParamSet::setGlobalTemperParam(const USBSDK_GlobalTemperParam& param)
{
    // Only the store changes; the fields keep their values until the next refresh.
    ThermalImageData::getInstance().setDevGlobalRuleConfig(&param);
}

void QRuleParamSet::refreshRuleParam()
{
    refreshValues();
}

bool QRuleParamSet::readGlobalBlock(USBSDK_GlobalTemperParam* out) const
{
    // When there is no block, *out is left untouched and false tells the base that there is
    // nothing to show.
    const std::optional<USBSDK_GlobalTemperParam> global = ThermalImageData::getInstance().getDevGlobalRuleConfig();
    if (global) *out = *global;
    return global.has_value();
}

bool QRuleParamSet::readRule(quint32 key, PicRuleConfig* out) const
{
    const std::optional<PicRuleConfig> rule = ThermalImageData::getInstance().findDevRuleById(key);
    if (rule) *out = *rule;
    return rule.has_value();
}

void QRuleParamSet::storeValues()
{
    ThermalImageData& store = ThermalImageData::getInstance();
    const std::optional<USBSDK_GlobalTemperParam> global = store.getDevGlobalRuleConfig();
    if (!global) return;

    // Environment temperature and humidity are global in both modes; the
    // camera must get them whenever they change, even with a rule selected.
    USBSDK_GlobalTemperParam block = *global;
    // This is compared before writeEnvironment, because afterwards the block would always equal
    // the fields. For example, an ambient of 25 in the block and 26 in the field gives true.
    const bool environmentChanged =
        block.ambientTemp != values().environmentTemper || block.humidity != values().humidity;
    writeEnvironment(&block);

    // Each request's answer comes back through takeCameraAnswer; counted
    // before it leaves.
    const auto requestGlobal = [this] {
        ++awaitedAnswers_;
        emit sendUpdateGlobalInfoSignales();
    };
    // Item 0 means the global block, and one request covers both the environment and the target
    // values.
    if (selectedItem() == 0) {
        writeTarget(&block, Alarm::Keep);
        store.setDevGlobalRuleConfig(&block);
        requestGlobal();
        return;
    }
    store.setDevGlobalRuleConfig(&block);
    std::optional<PicRuleConfig> rule = store.findDevRuleById(selectedItem());
    if (!rule) {
        // With the rule gone, the global block is sent only if its environment values changed.
        if (environmentChanged) requestGlobal();
        return;
    }
    writeTarget(&*rule, Alarm::Keep);
    store.updateDevRule(selectedItem(), *rule);
    ++awaitedAnswers_;
    emit sendUpdateRuleInfoSignals();
    // With a rule selected and a changed environment, two answers are awaited.
    if (environmentChanged) requestGlobal();
}

void QRuleParamSet::takeCameraAnswer(bool taken)
{
    // Answers that no Set asked for change nothing.
    if (awaitedAnswers_ == 0) return;
    if (!taken) refused_ = true;
    if (--awaitedAnswers_ > 0) return;
    // A refusal is told by the live page, with the camera's values back.
    if (!std::exchange(refused_, false)) UiPrompts::instance().toast(tr("Operate succeed"), 0, kToastMs);
}

void QRuleParamSet::setDefaultSlot()
{
    RuleParamPanel::setDefaultSlot();
    // The toast follows the base's restore without waiting for any camera answer.
    UiPrompts::instance().toast(tr("Operate succeed"), 0, kToastMs);
}

QString QRuleParamSet::nothingToSetText() const
{
    // The parameters come from the camera.
    return CameraRefusal::noCamera();
}
