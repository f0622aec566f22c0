/*
 * Builds the radiometric parameter form on top of RuleParamPanel and ties it to the picture store.
 * The base class supplies the captions, fields, enable switch and buttons; buildForm names and
 * sizes them and sets them out as two titled sections over a row of two buttons. readGlobalBlock
 * and readRule copy from the store. storeValues writes the entered values back and asks the store
 * to apply them, then emits sendUpdateTemperSignals. Selection changes, deletions and unit changes
 * first set the selected key or the ranges, then reload the fields through refreshFromPicture.
 */
#include "QHotImageParamSet.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "core/ThermalImageData.h"
#include "core/widgets/QUnitLineEdit.h"
#include "core/widgets/SwitchButton.h"

namespace {

using P = QHotImageParamSet;

// Holds the translation context, the two section titles, the six row captions and the two button
// texts, marked for translation without being translated here.
const RuleParamPanel::Texts kTexts = {
    "QHotImageParamSet",
    QT_TRANSLATE_NOOP("QHotImageParamSet", "BasicTemperParam"),
    QT_TRANSLATE_NOOP("QHotImageParamSet", "Rule Property"),
    {
        QT_TRANSLATE_NOOP("QHotImageParamSet", "EnvironmentTemper"),
        QT_TRANSLATE_NOOP("QHotImageParamSet", "Humidity"),
        QT_TRANSLATE_NOOP("QHotImageParamSet", "Enable"),
        QT_TRANSLATE_NOOP("QHotImageParamSet", "Emissivity"),
        QT_TRANSLATE_NOOP("QHotImageParamSet", "Distance"),
        QT_TRANSLATE_NOOP("QHotImageParamSet", "ReflexTemper"),
    },
    QT_TRANSLATE_NOOP("QHotImageParamSet", "RestoreDefault"),
    QT_TRANSLATE_NOOP("QHotImageParamSet", "Set"),
};

// Object names of the row captions; the distance and enable captions keep
// the size the form gives them.
struct RowForm {
    const char* labelName;
    bool fixedLabel;  // 80 x 40
};
// Indexed by the Row value in buildForm, so the entries follow the Row order and there are
// RowCount of them.
const RowForm kRowForms[P::RowCount] = {
    {"environmentTemperLabel", true}, {"humidityLabel", true},  {"enableLabel", false},
    {"emissivityLabel", true},        {"distanceLabel", false}, {"reflexTemperLabel", true},
};
const QSize kLabelSize(80, 40);
const QSize kFieldSize(100, 32);
const QSize kButtonSize(100, 32);

// Both section forms share these spacings, so the basic and rule sections line up.
QFormLayout* formLayout(const char* objectName)
{
    auto* form = new QFormLayout;
    form->setObjectName(QLatin1String(objectName));
    form->setSpacing(6);
    form->setHorizontalSpacing(15);
    form->setVerticalSpacing(12);
    return form;
}

// Both section titles get the same object name, so one style-sheet rule styles them both.
QVBoxLayout* sectionLayout(const char* objectName, QLabel* title, QFormLayout* form)
{
    auto* box = new QVBoxLayout;
    box->setObjectName(QLatin1String(objectName));
    box->setSpacing(8);
    title->setObjectName(QStringLiteral("Label_FF_85_14"));
    box->addWidget(title);
    box->addLayout(form);
    return box;
}

}  // namespace

QHotImageParamSet::QHotImageParamSet(QWidget* parent) : RuleParamPanel(kTexts, kPictureUnits, kDistanceMax, parent)
{
    buildForm();
}

QHotImageParamSet::~QHotImageParamSet() = default;

void QHotImageParamSet::buildForm()
{
    setObjectName(QStringLiteral("QHotImageParamSet"));
    resize(400, 586);

    for (int r = 0; r < RowCount; ++r) {
        const Row row = Row(r);
        rowLabel(row)->setObjectName(QLatin1String(kRowForms[r].labelName));
        if (kRowForms[r].fixedLabel) {
            rowLabel(row)->setFixedSize(kLabelSize);
            // A caption longer than the box ("Reflected Temp") takes its
            // second line rather than losing its end.
            rowLabel(row)->setWordWrap(true);
        }
        // The enable row has the switch instead of a field, so a row without a field is skipped.
        if (field(row)) field(row)->setFixedSize(kFieldSize);
    }

    field(HumidityRow)->setToolTip(QStringLiteral("0-100"));

    auto* basicForm = formLayout("basicFLayout");
    basicForm->addRow(rowLabel(EnvironmentTemperRow), field(EnvironmentTemperRow));
    basicForm->addRow(rowLabel(HumidityRow), field(HumidityRow));
    auto* ruleForm = formLayout("ruleFLayout");
    ruleForm->addRow(rowLabel(EnableRow), ruleEnableSwitch());
    ruleForm->addRow(rowLabel(EmissivityRow), field(EmissivityRow));
    ruleForm->addRow(rowLabel(DistanceRow), field(DistanceRow));
    ruleForm->addRow(rowLabel(ReflexTemperRow), field(ReflexTemperRow));

    restoreDefaultButton()->setObjectName(QStringLiteral("IconTextHBtn"));
    restoreDefaultButton()->setFixedSize(kButtonSize);
    setButton()->setObjectName(QStringLiteral("BtnStyle1"));
    setButton()->setFixedSize(kButtonSize);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addWidget(restoreDefaultButton());
    buttons->addWidget(setButton());

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    mainLayout->setSpacing(24);
    mainLayout->setContentsMargins(11, 11, 11, 11);
    mainLayout->addLayout(sectionLayout("verticalLayout", groupLabel(), basicForm));
    mainLayout->addLayout(sectionLayout("verticalLayout_2", titleLabel(), ruleForm));
    mainLayout->addLayout(buttons);
    // The expanding spacer takes the spare height, keeping the sections and buttons at the top of
    // the panel.
    mainLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    mainLayout->setAlignment(Qt::AlignTop);
}

void QHotImageParamSet::refreshFromPicture()
{
    refreshValues();
}

void QHotImageParamSet::clearParams()
{
    // The order of the fields does not matter here; each field is cleared with its signals
    // blocked.
    for (Row row : {EnvironmentTemperRow, HumidityRow, DistanceRow, ReflexTemperRow, EmissivityRow}) {
        // Unblocked, the humidity field would put "0" into its empty text.
        const QSignalBlocker blocker(field(row));
        field(row)->clear();
    }
    // Deselects first, then zeroes the values, so the panel returns to the global block with
    // nothing shown.
    setSelectedKey(0);
    zeroValues();
}

void QHotImageParamSet::onUnitChanged()
{
    // The new ranges come before the refresh, so the reloaded values are shown in the new unit and
    // range.
    updateValueRanges();
    refreshFromPicture();
}

void QHotImageParamSet::setItemSelectSlots(quint32 key)
{
    setSelectedKey(key);
    refreshFromPicture();
}

void QHotImageParamSet::setItemDeleteSlots()
{
    setSelectedKey(0);
    refreshFromPicture();
}

bool QHotImageParamSet::readGlobalBlock(USBSDK_GlobalTemperParam* out) const
{
    const USBSDK_GlobalTemperParam* global = ThermalImageData::getInstance().getPicGlobalRuleConfig();
    // The whole block is copied; on false, out is left untouched.
    if (global) *out = *global;
    return global != nullptr;
}

bool QHotImageParamSet::readRule(quint32 key, PicRuleConfig* out) const
{
    const PicRuleConfig* rule = ThermalImageData::getInstance().findPicRuleById(key);
    if (rule) *out = *rule;
    return rule != nullptr;
}

void QHotImageParamSet::storeValues()
{
    ThermalImageData& store = ThermalImageData::getInstance();
    if (USBSDK_GlobalTemperParam* global = store.getPicGlobalRuleConfig()) {
        writeEnvironment(global);
        // Environment values always go to the global block. The emissivity, distance and reflected
        // temperature go to the global block when no rule is selected, and to the selected rule
        // otherwise. If that rule is no longer found, they are not written anywhere.
        if (selectedItem() == 0) {
            writeTarget(global, Alarm::Carry);
        } else if (PicRuleConfig* rule = store.findPicRuleById(selectedItem())) {
            // The global emissivity, distance and reflected temperature stay.
            writeTarget(rule, Alarm::Carry);
        }
    }
    // Without a picture both refuse; the window recomputes all the same.
    store.setPicGlobalRuleConfig();
    // The rule table is applied after the global block, and the signal is emitted even when either
    // store call refuses.
    store.setPicRuleConfigInfo();
    emit sendUpdateTemperSignals();
}

QString QHotImageParamSet::nothingToSetText() const
{
    return tr("Open a picture first.");
}
