/*
 * A radiometric parameter panel that loads, shows, checks and hands back one set of values held in
 * degrees C and metres. The subclass's readGlobalBlock and readRule supply the stored data, which
 * readValuesInUse copies into a Values record; showValues turns it into field texts in the shown
 * units, and the field readers turn typed text back into m_values. "Set" reads every field into a
 * copy, adopts it only when none is refused, then calls storeValues, where the subclass writes
 * m_values back through writeEnvironment and writeTarget. m_selectedKey picks the mode: 0 means
 * the global block, any other key one rule.
 */
#include "RuleParamPanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <cstring>

#include "core/AppHelpers.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QUnitLineEdit.h"
#include "core/widgets/SwitchButton.h"

namespace {

using P = RuleParamPanel;

// Shown for a selected rule only.
constexpr bool kRuleOnly[P::RowCount] = {false, false, true, false, false, true};

// The global block and a rule name these fields alike.
template <class Values, class Record>
void writeTargetFields(const Values& values, Record* record, bool withAlarm)
{
    record->emissivity = values.emissivity;
    record->distance = values.distance;
    record->reflectedTemp = values.reflexTemper;
    // Without the alarm the record keeps its own alarm mode and threshold, which is what
    // Alarm::Keep relies on.
    if (!withAlarm) return;
    record->alarmMode = values.alarmMode;
    record->alarmThreshold = values.alarmThreshold;
}

// One decimal, or as many as the value needs to be itself.
QString shownNumber(float value)
{
    return QCustomLineEdit::exactText(value, 1);
}

}  // namespace

const RuleParamPanel::TemperUnits RuleParamPanel::kPictureUnits = {CelsiusToShowTemper, ShowTemperToCelsius,
                                                                   GetTemperUnitSymbol};
const RuleParamPanel::TemperUnits RuleParamPanel::kConfigUnits = {CelsiusToShowTemperEx, ShowTemperToCelsiusEx,
                                                                  GetTemperUnitSymbolEx};

RuleParamPanel::RuleParamPanel(const Texts& texts, const TemperUnits& units, float distanceMax, QWidget* parent)
    : QWidget(parent), m_texts(texts), m_units(units), m_distanceMax(distanceMax)
{
    // The controls must exist before retranslate and updateValueRanges, which both dereference the
    // fields; the panel starts in global mode with the rule-only rows hidden.
    zeroValues();
    createControls();
    retranslate();
    updateValueRanges();
    setRuleRowsVisible(false);

    // Only the switch and the two buttons are connected here; the field reader slots are left for
    // the subclass to connect.
    connect(m_enableSwitch, &SwitchButton::checkedChanged, this, &P::setRuleEnableSwitchSlots);
    connect(m_defaultBtn, &QPushButton::clicked, this, &P::setDefaultSlot);
    connect(m_setBtn, &QPushButton::clicked, this, &P::setApplyValueSlot);
}

RuleParamPanel::~RuleParamPanel() = default;

void RuleParamPanel::createControls()
{
    m_groupLabel = new QLabel(this);
    m_titleLabel = new QLabel(this);
    for (int r = 0; r < RowCount; ++r) {
        m_rowLabels[r] = new QLabel(this);
        // EnableRow gets no line edit, so its slot in m_fields stays null and every loop over the
        // rows checks for that.
        if (r != EnableRow) m_fields[r] = new QUnitLineEdit(this);
    }
    m_enableSwitch = new SwitchButton(this);
    m_enableSwitch->setFixedSize(48, 24);
    m_defaultBtn = new QPushButton(this);
    m_setBtn = new QPushButton(this);

    // Humidity takes whole numbers up to kHumidityMax; emissivity takes two decimals between 0.01
    // and 1.00, which its tool tip names.
    m_fields[HumidityRow]->setUnitText(QStringLiteral("%"));
    m_fields[HumidityRow]->setIntRange(kHumidityMax);
    m_fields[EmissivityRow]->setFloatRange(kEmissivityMin, kEmissivityMax, 2);
    m_fields[EmissivityRow]->setToolTip(QString::number(double(kEmissivityMin), 'f', 2) + QLatin1Char('-') +
                                        QString::number(double(kEmissivityMax), 'f', 2));
}

QString RuleParamPanel::translate(const char* source) const
{
    // The context comes from the subclass's Texts, so each panel is translated with its own
    // strings.
    return QCoreApplication::translate(m_texts.context, source);
}

void RuleParamPanel::retranslate()
{
    m_titleText = translate(m_texts.ruleTitle);
    // The kept suffix is added back, so a language change does not drop the shown rule name.
    m_titleLabel->setText(m_titleText + m_titleSuffix);
    m_groupLabel->setText(translate(m_texts.group));
    for (int r = 0; r < RowCount; ++r) {
        m_rowLabels[r]->setText(translate(m_texts.captions[r]));
        // Each field is named by its translated caption.
        if (m_fields[r]) m_fields[r]->setValueName(m_rowLabels[r]->text());
    }
    m_defaultBtn->setText(translate(m_texts.restoreDefault));
    m_setBtn->setText(translate(m_texts.set));
    // The distance unit is a translated word.
    m_fields[DistanceRow]->setUnitText(GetDistanceUnitText());
}

void RuleParamPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void RuleParamPanel::updateValueRanges()
{
    struct Range {
        Row row;
        float min;  // degrees C or metres
        float max;
        float (*toShown)(float);
    };
    const Range ranges[] = {
        {EnvironmentTemperRow, kEnvironmentTemperMin, kEnvironmentTemperMax, m_units.toShown},
        {ReflexTemperRow, kReflexTemperMin, kReflexTemperMax, m_units.toShown},
        {DistanceRow, kDistanceMin, m_distanceMax, MeterToShowDistance},
    };
    for (const Range& range : ranges) {
        // The limits are converted into the shown units before they are set, so the field checks
        // what is typed in those units; the distance top is the subclass's m_distanceMax.
        const float low = range.toShown(range.min);
        const float high = range.toShown(range.max);
        QUnitLineEdit* field = m_fields[range.row];
        field->setFloatRange(low, high, 1);
        field->setToolTip(QString::number(double(low), 'f', 1) + QLatin1Char('-') +
                          QString::number(double(high), 'f', 1));
    }
    // The units go with the ranges, so a changed unit is shown at once, even
    // when there is nothing to refresh from.
    const QString symbol = m_units.symbol();
    m_fields[EnvironmentTemperRow]->setUnitText(symbol);
    m_fields[ReflexTemperRow]->setUnitText(symbol);
    m_fields[DistanceRow]->setUnitText(GetDistanceUnitText());
}

void RuleParamPanel::zeroValues()
{
    std::memset(&m_values, 0, sizeof m_values);
}

RuleParamPanel::InUse RuleParamPanel::readValuesInUse(Values* out) const
{
    // Zeroed first, so whatever a partial read does not reach stays zero.
    std::memset(out, 0, sizeof *out);
    USBSDK_GlobalTemperParam global;
    if (!readGlobalBlock(&global)) return InUse::Nothing;
    out->environmentTemper = global.ambientTemp;
    out->humidity = global.humidity;
    // With no rule selected the global block also supplies the target parameters and the alarm
    // values.
    if (m_selectedKey == 0) {
        out->emissivity = global.emissivity;
        out->distance = global.distance;
        out->reflexTemper = global.reflectedTemp;
        out->alarmMode = global.alarmMode;
        out->alarmThreshold = global.alarmThreshold;
        return InUse::All;
    }
    PicRuleConfig rule;
    // A rule that is gone still leaves the environment values read from the global block.
    if (!readRule(m_selectedKey, &rule)) return InUse::Environment;
    static_assert(sizeof out->ruleName == sizeof rule.name, "rule name field");
    // All 32 bytes are copied as they are; the name need not end in a NUL, which is why showValues
    // bounds it with strnlen.
    std::memcpy(out->ruleName, rule.name, sizeof out->ruleName);
    out->emissivity = rule.emissivity;
    out->distance = rule.distance;
    out->reflexTemper = rule.reflectedTemp;
    out->alarmMode = rule.alarmMode;
    out->alarmThreshold = rule.alarmThreshold;
    out->ruleEnable = int8_t(rule.bLocalEnable);
    return InUse::All;
}

void RuleParamPanel::refreshValues()
{
    // Only a full read redraws the fields; without a global block or with the selected rule gone
    // the fields keep their texts.
    if (readValuesInUse(&m_values) != InUse::All) return;
    showValues(m_selectedKey != 0);
}

QString RuleParamPanel::shownText(Row row, const Values& values) const
{
    switch (row) {
        case EnvironmentTemperRow:
            // Temperatures go through the policy's toShown and distances through
            // MeterToShowDistance; humidity is shown as a whole number and emissivity with two
            // decimals.
            return shownNumber(m_units.toShown(values.environmentTemper));
        case HumidityRow:
            return QString::number(values.humidity);
        case EmissivityRow:
            return QCustomLineEdit::exactText(values.emissivity, 2);
        case DistanceRow:
            return shownNumber(MeterToShowDistance(values.distance));
        case ReflexTemperRow:
            return shownNumber(m_units.toShown(values.reflexTemper));
        default:
            return {};
    }
}

void RuleParamPanel::showValues(bool ruleMode)
{
    const QString name =
        QString::fromUtf8(m_values.ruleName, int(strnlen(m_values.ruleName, sizeof m_values.ruleName)));
    // For a rule named Spot1 the title ends in "-Spot1"; in global mode it ends in "-G".
    m_titleSuffix = QLatin1Char('-') + (ruleMode ? name : QStringLiteral("G"));
    m_titleLabel->setText(m_titleText + m_titleSuffix);

    for (int r = 0; r < RowCount; ++r)
        if (m_fields[r]) m_fields[r]->setText(shownText(Row(r), m_values));
    const QString symbol = m_units.symbol();
    m_fields[EnvironmentTemperRow]->setUnitText(symbol);
    m_fields[DistanceRow]->setUnitText(GetDistanceUnitText());
    m_fields[ReflexTemperRow]->setUnitText(symbol);

    setRuleRowsVisible(ruleMode);
    // The switch is set only in rule mode, since it is hidden otherwise.
    if (ruleMode) m_enableSwitch->setChecked(m_values.ruleEnable != 0);
}

void RuleParamPanel::setRuleRowsVisible(bool visible)
{
    for (int r = 0; r < RowCount; ++r) {
        // Per kRuleOnly these are EnableRow and ReflexTemperRow.
        if (!kRuleOnly[r]) continue;
        m_rowLabels[r]->setVisible(visible);
        if (m_fields[r]) m_fields[r]->setVisible(visible);
    }
    // The switch is EnableRow's control and sits outside m_fields, so it is shown and hidden here.
    m_enableSwitch->setVisible(visible);
}

bool RuleParamPanel::readField(Row row, double* value)
{
    // An empty or unreadable field, or one outside its range, is refused
    // with the range: it is never used as some other number. The field then
    // shows the value in use again, selected for retyping, and the refusal
    // says so; a value it cannot show (the rule is gone) leaves the text.
    QUnitLineEdit* field = m_fields[row];
    // A text the field accepts is read by the field itself, which can still refuse it.
    if (field->checkText().state == QCustomLineEdit::ValueState::Ok) return field->readValueOrRefuse(value, this);
    QString why = field->refusalText();
    Values inUse;
    // The stored values are read again to show what stays in use; with only the environment read,
    // just the first two rows can be put back.
    const InUse read = readValuesInUse(&inUse);
    if (read == InUse::All || (read == InUse::Environment && (row == EnvironmentTemperRow || row == HumidityRow))) {
        const QString shown = shownText(row, inUse);
        // For a refused humidity with 40 stored this adds "Nothing was set; Humidity stays 40 %.";
        // unitOf supplies the leading space.
        why += QLatin1Char('\n') + tr("Nothing was set; %1 stays %2.").arg(rowLabel(row)->text(), shown + unitOf(row));
        field->setText(shown);
    }
    UiPrompts::instance().notice(this, why);
    field->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the user retype the value over it.
    field->selectAll();
    return false;
}

bool RuleParamPanel::readField(Row row, float* value)
{
    double read = 0;
    if (!readField(row, &read)) return false;
    *value = float(read);
    return true;
}

QString RuleParamPanel::unitOf(Row row) const
{
    switch (row) {
        case EnvironmentTemperRow:
        case ReflexTemperRow:
            return m_units.symbol();
        case HumidityRow:
            return QStringLiteral(" %");
        case DistanceRow:
            return QLatin1Char(' ') + GetDistanceUnitText();
        default:
            return {};
    }
}

void RuleParamPanel::setEnvironmentTemperChangeSlots()
{
    float shown = 0;
    // The shown value is converted back to degrees C before it is kept; a refused field leaves
    // m_values as it was.
    if (readField(EnvironmentTemperRow, &shown)) m_values.environmentTemper = m_units.toCelsius(shown);
}

void RuleParamPanel::setHumidityChangeSlots()
{
    double humidity = 0;
    // The cast to int32_t drops any fraction.
    if (readField(HumidityRow, &humidity)) m_values.humidity = int32_t(humidity);
}

void RuleParamPanel::setDistanceChangeSlots()
{
    float shown = 0;
    if (readField(DistanceRow, &shown)) m_values.distance = ShowDistanceToMeter(shown);
}

void RuleParamPanel::setEmissivityChangedSlots()
{
    float emissivity = 0;
    if (readField(EmissivityRow, &emissivity)) m_values.emissivity = emissivity;
}

void RuleParamPanel::setReflexTemperChangeSlots()
{
    float shown = 0;
    if (readField(ReflexTemperRow, &shown)) m_values.reflexTemper = m_units.toCelsius(shown);
}

void RuleParamPanel::setRuleEnableSwitchSlots(bool bFlags)
{
    // Kept only in m_values; it reaches the rule at the next "Set" through writeTarget.
    m_values.ruleEnable = bFlags ? 1 : 0;
}

void RuleParamPanel::setApplyValueSlot()
{
    USBSDK_GlobalTemperParam global;
    // Checked before any field is read, so an empty panel gives one notice and no refusals.
    if (!readGlobalBlock(&global)) {
        // Nothing loaded: the empty fields are no values to store.
        UiPrompts::instance().notice(this, nothingToSetText());
        return;
    }
    // Every field is read before anything is stored; the first one refused
    // stops "Set" with the values as they were. Hidden fields are read too:
    // their values were loaded with the others.
    const Row order[] = {EnvironmentTemperRow, HumidityRow, EmissivityRow, DistanceRow, ReflexTemperRow};
    // The fields are read into a copy, so a refusal part way leaves m_values as it was.
    Values read = m_values;
    for (Row row : order) {
        float shown = 0;
        if (!readField(row, &shown)) return;
        switch (row) {
            case EnvironmentTemperRow:
                read.environmentTemper = m_units.toCelsius(shown);
                break;
            case HumidityRow:
                // Humidity is read through the float reader as well and truncated here.
                read.humidity = int32_t(shown);
                break;
            case EmissivityRow:
                read.emissivity = shown;
                break;
            case DistanceRow:
                read.distance = ShowDistanceToMeter(shown);
                break;
            case ReflexTemperRow:
                read.reflexTemper = m_units.toCelsius(shown);
                break;
            default:
                break;
        }
    }
    m_values = read;
    // The subclass stores the adopted values, writing them back through writeEnvironment and
    // writeTarget.
    storeValues();
}

QString RuleParamPanel::nothingToSetText() const
{
    return tr("There are no parameters to set.");
}

void RuleParamPanel::setDefaultSlot()
{
    // The default of 25 degrees C is written in the shown unit with up to six significant digits.
    const QString temper = QString::number(double(m_units.toShown(kDefaultTemper)), 'g', 6);
    m_fields[EnvironmentTemperRow]->setText(temper);
    // Only the texts change; m_values stays as it is until a reader or "Set" reads the fields.
    m_fields[HumidityRow]->setText(QStringLiteral("0"));
    // One of whatever distance unit is shown.
    m_fields[DistanceRow]->setText(QStringLiteral("1"));
    m_fields[EmissivityRow]->setText(QStringLiteral("0.97"));
    m_fields[ReflexTemperRow]->setText(temper);
}

void RuleParamPanel::writeEnvironment(USBSDK_GlobalTemperParam* block) const
{
    block->ambientTemp = m_values.environmentTemper;
    block->humidity = m_values.humidity;
}

void RuleParamPanel::writeTarget(USBSDK_GlobalTemperParam* block, Alarm alarm) const
{
    writeTargetFields(m_values, block, alarm == Alarm::Carry);
}

void RuleParamPanel::writeTarget(PicRuleConfig* rule, Alarm alarm) const
{
    writeTargetFields(m_values, rule, alarm == Alarm::Carry);
    // The enable flag is written as 0 or 1 whatever the Alarm choice.
    rule->bLocalEnable = m_values.ruleEnable ? 1 : 0;
}
