/*
 * Assembles the live side panel as a column of fold-out sections, each a header button over a
 * page, driven by the kSections table. The constructor builds every page, then wires each header
 * to its toggle slot, then links the pages' signals to the panel's. Most page requests leave under
 * the panel's own signals, and answers come back through panel slots that call the page, so
 * outside code talks only to the panel. The result table's minimum height is refitted on every
 * layout request and resize, so open pages can squeeze it between a floor and a ceiling. Opening
 * the isotherm or second calibration page also asks that page to refresh.
 */
#include "QPreviewModuleWidget.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "core/QDevCommExec.h"
#include "core/widgets/QIconTextRBtn.h"
#include "QGainModeSwitch.h"
#include "QGlobalThermalSetting.h"
#include "QIsothermParams.h"
#include "QRuleParamSet.h"
#include "QSecondCalibration.h"
#include "QVideoTemperResult.h"

namespace {

// This is the ceiling for the result table's minimum height: createPage starts the table at it,
// and fitResultTable never sets it higher.
constexpr int kResultTableMinHeight = 328;
// Header and three rows: what the table keeps beside an open page that
// needs the rest of the column.
constexpr int kResultTableLeastHeight = 124;

using P = QPreviewModuleWidget;

// One header with its page. Header and page sit at layoutIndex and
// layoutIndex + 1 of the inner layout; -1 keeps both out of it.
struct SectionInfo {
    // Translated with tr() at run time under the QPreviewModuleWidget context, the same context
    // QT_TRANSLATE_NOOP marks it under in the table.
    const char* headerText;  // translation source
    int layoutIndex;
    // False hides the header after construction; the page can still be opened through its toggle
    // slot.
    bool headerShown;
    // buildForm applies this to the page together with a Preferred horizontal policy.
    QSizePolicy::Policy pageVerticalPolicy;
    // The slot that connectHeaders connects the header's click to.
    void (P::*toggle)();
};

// Rows are indexed by Section and must stay in the enum's order. Layout indices step by two
// because each section takes a header slot and a page slot, and inserting in this order appends
// each pair after the one before.
const SectionInfo kSections[P::SectionCount] = {
    {QT_TRANSLATE_NOOP("QPreviewModuleWidget", "TemperResult"), 0, true, QSizePolicy::MinimumExpanding,
     &P::setTemperResultDlgShowSlots},
    {QT_TRANSLATE_NOOP("QPreviewModuleWidget", "GainModel"), 2, true, QSizePolicy::Preferred,
     &P::setGainSettingDlgShowSlots},
    {QT_TRANSLATE_NOOP("QPreviewModuleWidget", "Rule Property"), 4, true, QSizePolicy::Preferred,
     &P::setParamSetDlgShowSlots},
    {QT_TRANSLATE_NOOP("QPreviewModuleWidget", "GlobalThermalSet"), 6, true, QSizePolicy::Preferred,
     &P::setGlobalThermSettingDlgShowSlots},
    {QT_TRANSLATE_NOOP("QPreviewModuleWidget", "Second Calibration"), 8, false, QSizePolicy::Preferred,
     &P::setSecondCalibrationDlgShowSlot},
    {QT_TRANSLATE_NOOP("QPreviewModuleWidget", "Isotherm"), -1, false, QSizePolicy::Ignored,
     &P::setIsothermDlgShowSlots},
};

}  // namespace

// The order matters: connectHeaders and connectPages use the headers and page pointers that
// buildForm creates.
QPreviewModuleWidget::QPreviewModuleWidget(QWidget* parent) : QWidget(parent)
{
    buildForm();
    connectHeaders();
    connectPages();
}

// Creates the page for one section, stores the pointer in its member and returns it for buildForm
// to lay out. IsothermSection and SectionCount both fall out of the switch and end at the isotherm
// page.
QWidget* QPreviewModuleWidget::createPage(Section section)
{
    switch (section) {
        case TemperResultSection:
            result_ = new QVideoTemperResult(this);
            // Room for the whole picture and a full set of live rules
            // before the table scrolls.
            result_->setMinimumHeight(kResultTableMinHeight);
            return result_;
        case GainModelSection:
            return gainPage_ = new QGainModeSwitch(this);
        case RulePropertySection:
            return ruleParamPage_ = new QRuleParamSet(this);
        case GlobalThermalSection:
            return globalPage_ = new QGlobalThermalSetting(this);
        case SecondCalibrationSection:
            return secondCalibrationPage_ = new QSecondCalibration(this);
        case IsothermSection:
        case SectionCount:
            break;
    }
    return isothermPage_ = new QIsothermParams(this);
}

// Links a panel to the device-command worker. Isotherm, gain mode, image-parameter save and
// low-temperature two-gear requests go to the worker's slots, and its results come back to panel
// slots or are re-emitted under the panel's signals.
void QPreviewModuleWidget::connectWorker(QPreviewModuleWidget* panel, QDevCommExec* worker)
{
    using M = QPreviewModuleWidget;
    using W = QDevCommExec;
    connect(panel, &M::sendGetIsothermStatusSignal, worker, &W::getIsothermStatusSlot);
    connect(panel, &M::sendSetIsothermFuncSignal, worker, &W::setIsothermFuncSlot);
    connect(worker, &W::sendSetIsothermStatusRetSignal, panel, &M::setIsothermStatusRetSlot);
    connect(panel, &M::sendGetGainModeSignal, worker, &W::getGainModeSlot);
    connect(panel, &M::sendSetGainModeSignal, worker, &W::setGainModeSlot);
    connect(panel, &M::sendSaveGainModeSignal, worker, &W::setSaveImageParamSlot);
    connect(worker, &W::sendGetGainModeRetSignal, panel, &M::getGainModeRetSlot);
    connect(worker, &W::sendSetGainModeRetSignal, panel, &M::setGainModeRetSlot);
    // This is a signal-to-signal link: the worker's result is re-emitted as the panel's signal,
    // which connectPages passes on to the gain page.
    connect(worker, &W::sendSaveImageParamRetSignal, panel, &M::sendSaveImageParamRetSignal);
    connect(panel, &M::sendGetLowTempTwoGearSignal, worker, &W::getLowTempTwoGearSlot);
    connect(panel, &M::sendSetLowTempTwoGearSignal, worker, &W::setLowTempTwoGearSlot);
    connect(worker, &W::sendGetLowTempTwoGearRetSignal, panel, &M::sendGetLowTempTwoGearRetSignal);
    connect(worker, &W::sendSetLowTempTwoGearRetSignal, panel, &M::sendSetLowTempTwoGearRetSignal);
}

// Must run after buildForm, because every page pointer used here is set by createPage.
void QPreviewModuleWidget::connectPages()
{
    connect(result_, &QVideoTemperResult::sendSelectedItemSignal, this, &P::sendSelectedItemSignal);

    // The pages' requests leave under the panel's signals.
    QGainModeSwitch* gain = gainPage_;
    connect(gain, &QGainModeSwitch::sendGetGainModeSignal, this, &P::sendGetGainModeSignal);
    // Goes through a panel slot that re-emits it as sendSetGainModeSignal, unlike the neighbouring
    // requests, which are forwarded signal to signal.
    connect(gain, &QGainModeSwitch::sendSetGainModeSignal, this, &P::setGainModeSlot);
    connect(gain, &QGainModeSwitch::sendSaveGainModeSignal, this, &P::sendSaveGainModeSignal);
    connect(gain, &QGainModeSwitch::sendGetLowTempTwoGearSignal, this, &P::sendGetLowTempTwoGearSignal);
    connect(gain, &QGainModeSwitch::sendSetLowTempTwoGearSignal, this, &P::sendSetLowTempTwoGearSignal);
    connect(this, &P::sendSaveImageParamRetSignal, gain, &QGainModeSwitch::setSaveImageParamRetSlot);
    connect(this, &P::sendGetLowTempTwoGearRetSignal, gain, &QGainModeSwitch::getLowTempTwoGearRetSlot);
    connect(this, &P::sendSetLowTempTwoGearRetSignal, gain, &QGainModeSwitch::setLowTempTwoGearRetSlot);

    connect(ruleParamPage_, &QRuleParamSet::sendUpdateRuleInfoSignals, this, &P::setUpdateRuleInfoSlots);
    connect(ruleParamPage_, &QRuleParamSet::sendUpdateGlobalInfoSignales, this, &P::setUpdateGlobalInfoSlots);

    connect(globalPage_, &QGlobalThermalSetting::sendSetThermRefreshTimeSignal, this, &P::setThermRefreshTimeSlot);
    connect(globalPage_, &QGlobalThermalSetting::sendFullScreenThermEnableSwitchSignal, this,
            &P::onFullScreenThermEnableSwitchSlot);

    // Each of the isotherm page's two requests and its colour change is re-emitted by a panel slot
    // of its own.
    connect(isothermPage_, &QIsothermParams::sendGetIsothermStatusSignal, this, &P::sendGetIsothermStatusSlot);
    connect(isothermPage_, &QIsothermParams::sendSetIsothermFuncSignal, this, &P::setIsothermFuncSlot);
    connect(isothermPage_, &QIsothermParams::sendColorizationChangeSignal, this, &P::setColorizationChangeSlot);

    // The second calibration page: its requests leave under the panel's
    // signals (nothing takes them onward here) and its results come in
    // through the panel's.
    QSecondCalibration* calibration = secondCalibrationPage_;
    using C = QSecondCalibration;
    connect(calibration, &C::sendGetBalancedStateSignal, this, &P::sendGetBalancedStateSignal);
    connect(calibration, &C::sendSetCalibrationRectSignal, this, &P::sendSetCalibrationRectSignal);
    connect(calibration, &C::sendCalibrateSignal, this, &P::sendCalibrateSignal);
    connect(calibration, &C::sendSaveCalibrationRectSignal, this, &P::sendSaveCalibrationRectSignal);
    connect(calibration, &C::sendGetCalibrationResultSignal, this, &P::sendGetCalibrationResultSignal);
    connect(calibration, &C::sendSetCalibrationTimeSignal, this, &P::sendSetCalibrationTimeSignal);
    connect(calibration, &C::sendSetCalibrationDefaultSignal, this, &P::sendSetCalibrationDefaultSignal);
    connect(calibration, &C::sendGetCalibraProgSignal, this, &P::sendGetCalibraProgSignal);
    connect(calibration, &C::sendSetRuleWidgetEnableSignal, this, &P::sendSetRuleWidgetEnableSignal);
    connect(calibration, &C::sendSecCalibraInitSignal, this, &P::sendSecCalibraInitSignal);
    connect(calibration, &C::sendSetCalibrationBlackbodyTempSignal, this, &P::sendSetCalibrationBlackbodyTempSignal);
    connect(calibration, &C::sendUpdateRulesParamsSignal, this, &P::sendUpdateRulesParamsSignal);
    connect(this, &P::sendGetBalancedStateRetSignal, calibration, &C::getBalancedStateRetSlot);
    connect(this, &P::sendSetCalibrationRectRetSignal, calibration, &C::setCalibrationRectRetSlot);
    connect(this, &P::sendCalibrateRetSignal, calibration, &C::setCalibrateRetSlot);
    connect(this, &P::sendSaveCalibrationRectRetSignal, calibration, &C::setSaveCalibrationRectRetSlot);
    connect(this, &P::sendGetCalibrationResultRetSignal, calibration, &C::setGetCalibrationResultRetSlot);
    connect(this, &P::sendSaveSecCalibraTimeRetSignal, calibration, &C::setSaveCalibrationTimeRetSlot);
    connect(this, &P::sendSetCalibrationDefaultRetSignal, calibration, &C::setCalibrationDefalutRetSlot);
    connect(this, &P::sendGetCalibraProgRetSignal, calibration, &C::getCalibraProgRetSlot);
    connect(this, &P::sendSecCalibrationBlackbodyTempRetSignal, calibration, &C::setCalibrationBlackbodyTempRetSlot);
}

void QPreviewModuleWidget::buildForm()
{
    setObjectName(QStringLiteral("QPreviewModuleWidget"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(673, 485);
    outerLayout_ = new QVBoxLayout(this);
    outerLayout_->setObjectName(QStringLiteral("verticalLayout"));
    outerLayout_->setSpacing(1);
    outerLayout_->setContentsMargins(0, 0, 0, 0);
    innerLayout_ = new QVBoxLayout;
    innerLayout_->setObjectName(QStringLiteral("verticalLayout_1"));
    innerLayout_->setSpacing(1);
    // A nested layout's default margins are 0, the bottom one included.
    innerLayout_->setContentsMargins(0, 0, 0, 0);
    outerLayout_->addLayout(innerLayout_);

    // Builds every section in enum order, header first, then page. Only sections with a layout
    // index enter the inner layout; the others stay children of the panel without a place in it.
    for (int s = 0; s < SectionCount; ++s) {
        const SectionInfo& info = kSections[s];
        QIconTextRBtn* header = FoldSections::makeHeader(this);
        QWidget* page = createPage(Section(s));
        page->setSizePolicy(QSizePolicy::Preferred, info.pageVerticalPolicy);
        // Every page starts closed, the result table included.
        page->hide();
        // The result table opens and closes on its own.
        folds_.add(header, page, s == TemperResultSection);

        if (info.layoutIndex >= 0) {
            innerLayout_->insertWidget(info.layoutIndex, header, 0, Qt::AlignTop);
            innerLayout_->insertWidget(info.layoutIndex + 1, page, 0, Qt::AlignTop);
        }
        // Per the table, this hides the Second Calibration and Isotherm headers.
        if (!info.headerShown) header->hide();
    }
    // Headers and open pages pack at the top; the rest of the column stays
    // empty below them.
    innerLayout_->addStretch(1);
    retranslate();
}

void QPreviewModuleWidget::connectHeaders()
{
    // Each header's click calls its section's toggle through the pointer to member in kSections.
    for (int s = 0; s < SectionCount; ++s)
        connect(folds_.header(s), &QIconTextRBtn::clicked, this, kSections[s].toggle);
}

void QPreviewModuleWidget::retranslate()
{
    setWindowTitle(tr("Form"));
    // Headers are translated here rather than in the table, so a language change reaches them
    // through changeEvent.
    for (int s = 0; s < SectionCount; ++s) folds_.header(s)->setText(tr(kSections[s].headerText));
}

void QPreviewModuleWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

bool QPreviewModuleWidget::event(QEvent* event)
{
    // A page opened, closed, or changed its rows or texts.
    if (event->type() == QEvent::LayoutRequest) fitResultTable();
    return QWidget::event(event);
}

void QPreviewModuleWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first, then the table is refitted to the new height.
    fitResultTable();
}

void QPreviewModuleWidget::fitResultTable()
{
    // The table keeps its full height unless an open page needs the room;
    // then it gives way down to a few rows and scrolls.
    int room = height();
    for (int s = 0; s < SectionCount; ++s) {
        // Sections outside the inner layout take no room.
        if (kSections[s].layoutIndex < 0) continue;
        if (!folds_.header(s)->isHidden()) room -= folds_.header(s)->height() + innerLayout_->spacing();
        // The result table's own page is what the remaining room is for, so it is not subtracted;
        // any other open page counts by its size hint plus spacing.
        if (s != TemperResultSection && !folds_.page(s)->isHidden())
            room -= folds_.page(s)->sizeHint().height() + innerLayout_->spacing();
    }
    // Worked example with a 485 px panel and four visible 32 px headers at spacing 1: room is 485
    // - 132 = 353, clamped to 328. Opening a page with a 200 px hint gives 152. A page with a 300
    // px hint gives 52, which is raised to the 124 floor.
    result_->setMinimumHeight(std::clamp(room, kResultTableLeastHeight, kResultTableMinHeight));
}

void QPreviewModuleWidget::toggleAccordionPage(Section section)
{
    // folds_.toggle reports whether the page is open afterwards. Only an opening refreshes the
    // isotherm from the camera or the second calibration page's device support; closing does
    // nothing more.
    const bool open = folds_.toggle(section);
    if (!open) return;
    if (section == IsothermSection) isothermPage_->requestStatus();
    if (section == SecondCalibrationSection) secondCalibrationPage_->refreshDeviceSupport();
}

void QPreviewModuleWidget::setTemperResultDlgShowSlots()
{
    // Toggled directly, because opening the result table needs no refresh.
    folds_.toggle(TemperResultSection);
}

void QPreviewModuleWidget::setGainSettingDlgShowSlots()
{
    toggleAccordionPage(GainModelSection);
}

void QPreviewModuleWidget::setParamSetDlgShowSlots()
{
    toggleAccordionPage(RulePropertySection);
}

void QPreviewModuleWidget::setGlobalThermSettingDlgShowSlots()
{
    toggleAccordionPage(GlobalThermalSection);
}

void QPreviewModuleWidget::setSecondCalibrationDlgShowSlot()
{
    toggleAccordionPage(SecondCalibrationSection);
}

void QPreviewModuleWidget::setIsothermDlgShowSlots()
{
    toggleAccordionPage(IsothermSection);
}

// Shows or hides the result table itself and sets its header arrow to match; hiding also calls
// closeGroup on folds_.
void QPreviewModuleWidget::setAllDlgShowSlot(bool bShow)
{
    result_->setVisible(bShow);
    folds_.setArrow(TemperResultSection, bShow);
    if (!bShow) folds_.closeGroup();
}

void QPreviewModuleWidget::setItemDeleteSlots(quint32 key)
{
    result_->setItemDeleteSlots(key);
}

void QPreviewModuleWidget::setItemSelectSlots(quint32 key)
{
    // A selected rule is both highlighted in the table and handed to the rule page.
    result_->setItemSelectSlots(key);
    ruleParamPage_->setSelectedItem(key);
}

void QPreviewModuleWidget::showRuleResult(const RuleTemperResult& result)
{
    result_->showResult(result);
}

void QPreviewModuleWidget::showRuleResultUnavailable(const RuleTemperResult& result, const QString& why)
{
    result_->showResultUnavailable(result, why);
}

void QPreviewModuleWidget::setGlobalTemperParam(const USBSDK_GlobalTemperParam& param)
{
    ruleParamPage_->setGlobalTemperParam(param);
}

void QPreviewModuleWidget::refreshRuleParam()
{
    ruleParamPage_->refreshRuleParam();
}

void QPreviewModuleWidget::resetRefreshTime()
{
    globalPage_->resetRefreshTime();
}

void QPreviewModuleWidget::applyRefreshTime()
{
    globalPage_->applyRefreshTime();
}

void QPreviewModuleWidget::setUpdateRuleInfoSlots()
{
    emit sendUpdateRuleInfoSignals();
}

void QPreviewModuleWidget::setUpdateGlobalInfoSlots()
{
    emit sendUpdateGlobalInfoSignales();
}

void QPreviewModuleWidget::setColorizationChangeSlot(bool bOn, int nColor)
{
    // Re-emitted so that listeners of the panel get the isotherm page's on state and palette
    // without knowing the page.
    emit sendColorizationChangeSignal(bOn, nColor);
}

void QPreviewModuleWidget::sendGetIsothermStatusSlot()
{
    emit sendGetIsothermStatusSignal();
}

void QPreviewModuleWidget::setIsothermFuncSlot(int nColor, const USBSDK_IsothermParams& stIsotherm)
{
    emit sendSetIsothermFuncSignal(nColor, stIsotherm);
}

void QPreviewModuleWidget::setThermRefreshTimeSlot(int nTime)
{
    emit sendSetThermRefreshTimeSignal(nTime);
}

void QPreviewModuleWidget::onFullScreenThermEnableSwitchSlot(bool bEnable)
{
    emit sendFullScreenThermEnableSwitchSignal(bEnable);
}

void QPreviewModuleWidget::setGainModeSlot(int nMode)
{
    emit sendSetGainModeSignal(nMode);
}

void QPreviewModuleWidget::getIsothermStatusRetSlot(bool bRet, const USBSDK_IsothermParams& stIsotherm, int nColor)
{
    // Answers for the isotherm page reach it only through the panel, which owns the page pointer.
    isothermPage_->getIsothermStatusRetSlot(bRet, stIsotherm, nColor);
}

void QPreviewModuleWidget::setIsothermStatusRetSlot(bool bRet)
{
    isothermPage_->setIsothermStatusRetSlot(bRet);
}

void QPreviewModuleWidget::getGainModeRetSlot(bool bRet, int nMode)
{
    gainPage_->getGainModeRetSlot(bRet, nMode);
}

void QPreviewModuleWidget::setGainModeRetSlot(bool bRet, int nMode)
{
    gainPage_->setGainModeRetSlot(bRet, nMode);
}
