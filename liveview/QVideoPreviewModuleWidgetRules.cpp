// The live page: the live rule set and its temperatures, the hot and cold
// spots, the common parameters and the calibration boxes.

#include "QVideoPreviewModuleWidget.h"

#include <QCheckBox>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "camsdk.h"
#include "core/AppHelpers.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/CSlider.h"
#include "LivePageShared.h"
#include "video/LiveRuleSet.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QRuleParamSet.h"
#include "core/widgets/QUnitLabel.h"
#include "video/QVideoPlay.h"
#include "video/QVideoSceneViewCtrl.h"
#include "video/QVideoTemperShow.h"
#include "rulekit/RuleRecordBuilder.h"
#include "rulekit/RuleTemperResult.h"
#include "rulekit/TemperValueText.h"
#include "core/ThermalImageData.h"
#include "video/VideoPointExItem.h"

using livepage::sdk;
using livepage::prompts;

namespace {

// Spots come in the rule space, 0..8191 over the whole frame.
constexpr int kRuleSpaceMax = RuleRecordBuilder::kRuleSpace - 1;

}  // namespace

// ---- Live rules and temperatures ------------------------------------------------------

void QVideoPreviewModuleWidget::setRuleClearBtnSlots()
{
    if (sdk().isFrozen()) {
        prompts().notice(this, tr("Video is freezing."));
        return;
    }
    sceneView_->clearRules();
    sceneView_->emitItemSelected(0);
}

void QVideoPreviewModuleWidget::setRuleDrawCompleteSlots(bool bOk)
{
    if (!bOk) prompts().notice(this, tr("The drawing area is too small"));
}

void QVideoPreviewModuleWidget::setAddItemSlots(quint32 key)
{
    // Rules put back after a refusal are the camera's already.
    if (key != 0 && !restoringRules_) setUpdateRuleInfoSlots();
}

void QVideoPreviewModuleWidget::setRuleDeletedSlot(quint32 key)
{
    Q_UNUSED(key);
    // The remaining rules are renumbered: the camera must hear the new set,
    // also when it is empty. A clear deletes many; one upload follows.
    if (ruleUploadPending_ || restoringRules_) return;
    ruleUploadPending_ = true;
    QTimer::singleShot(0, this, [this] {
        ruleUploadPending_ = false;
        setUpdateRuleInfoSlots();
    });
}

void QVideoPreviewModuleWidget::setItemChangeSlots(const ItemInfo& info)
{
    if (info.key == 0 || info.points.isEmpty()) return;
    const std::optional<PicRuleConfig> found = ThermalImageData::getInstance().findDevRuleById(info.key);
    if (!found) return;
    const QSize view = sceneView_->size();
    if (view.width() < 1 || view.height() < 1) return;
    PicRuleConfig rule = *found;
    // The record keeps its point count; the camera hears of the move when
    // the mouse is released. The overlay knows which part of the frame its
    // pixels show.
    const int n = std::min(info.points.size(), int(std::size(rule.points)));
    for (int i = 0; i < n; ++i) {
        const QPoint p = sceneView_->toRuleSpace(info.points[i]);
        rule.points[i] = {p.x(), p.y()};
    }
    ThermalImageData::getInstance().updateDevRule(info.key, rule);
}

void QVideoPreviewModuleWidget::setUpdateRuleInfoSlots()
{
    uploadRules(false);
}

void QVideoPreviewModuleWidget::setRuleParamsChangedSlot()
{
    uploadRules(true);
}

void QVideoPreviewModuleWidget::uploadRules(bool fromRuleParams)
{
    if (restoringRules_) return;
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    if (!list) {
        // Nothing goes to the camera; the page still hears its answer.
        if (fromRuleParams) sidePanel_->ruleParamPage()->takeCameraAnswer(false);
        return;
    }
    ruleUploads_.append({*list, fromRuleParams});
    // An empty set is sent too: it clears the rules the camera measures.
    emit sendSetThermalRulesSignal(LiveRuleSet::fromLiveSet(*list));
}

void QVideoPreviewModuleWidget::setThermalRulesRetSlot(bool bRet)
{
    if (ruleUploads_.isEmpty()) return;
    const RuleUpload sent = ruleUploads_.takeFirst();
    if (bRet) takenRules_ = sent.list;
    if (sent.fromRuleParams) sidePanel_->ruleParamPage()->takeCameraAnswer(bRet);
    if (bRet) return;
    // The temperatures are read by rule number: the page's rules must be the
    // ones the camera measures. A newer set on its way decides what it will
    // hold; otherwise the rules go back to the last set it took, which drops
    // a rule just drawn, brings back one just deleted and moves a rule back
    // where it was, and the user is told so. What the user drew is not kept
    // as a set the camera never measures.
    if (!ruleUploads_.isEmpty() || !ThermalImageData::getInstance().getDevRuleList()) {
        CameraRefusal::tell(this, tr("Failed to set the measuring rules"), "SetThermalRules");
        return;
    }
    restoreTakenRules();
    CameraRefusal::tell(this, tr("Failed to set the measuring rules"), "SetThermalRules",
                        tr("The rules are back as the camera measures them."));
}

void QVideoPreviewModuleWidget::restoreTakenRules()
{
    restoringRules_ = true;
    sceneView_->restoreRules(takenRules_);
    restoringRules_ = false;
    shownRules_.reset();
    sidePanel_->refreshRuleParam();
}

void QVideoPreviewModuleWidget::setUpdateTemperSlots()
{
    // The camera answers with what its last frame held: a stream that stopped,
    // or whose frames are all dropped, has no values to show. A frozen
    // picture keeps those it was frozen with.
    if (!sdk().isFrozen() && streamState() != StreamWatch::kFlowing) {
        showTemperUnavailable();
        return;
    }
    // The frozen frame's own values; printed again, for a unit changed since.
    if (sdk().isFrozen() && showFrozenReadings()) return;
    updateHotColdSpot();
    if (!sdk().isFrozen()) showRuleResults(true);
    emit sendTemperReadSignal();
}

void QVideoPreviewModuleWidget::setFrozenFrameSlot(const FramePtr& frame)
{
    if (!sdk().isFrozen() || !frame) return;
    const std::optional<USBSDK_GlobalTemperParam> global = ThermalImageData::getInstance().getDevGlobalRuleConfig();
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    if (!global || !list || !frozenReadings_.measure(*frame, *global, *list)) return;
    showFrozenReadings();
}

bool QVideoPreviewModuleWidget::showFrozenReadings()
{
    if (!frozenReadings_.isMeasured()) return false;
    if (frozenReadings_.hasSpot()) {
        lastSpot_ = frozenReadings_.spot();
        hasLastSpot_ = true;
        showSpot(lastSpot_);
    } else {
        showSpotUnavailable();
    }
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    if (!list) return true;
    const FrozenFrameReadings::Reading none;  // a rule the frozen frame was not measured for
    for (int i = 0; i < list->size(); ++i) {
        const PicRuleRecord& record = list->records[i];
        const FrozenFrameReadings::Reading* found = frozenReadings_.find(record.key);
        const FrozenFrameReadings::Reading& r = found ? *found : none;
        showRuleReading(record, r.avg, r.max, r.min, r.ok);
    }
    return true;
}

void QVideoPreviewModuleWidget::showTemperUnavailable()
{
    showSpotUnavailable();
    showRuleResults(false);
}

void QVideoPreviewModuleWidget::showRuleResults(bool read)
{
    std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    if (list) {
        shownRules_ = list;
    } else if (shownRules_) {
        // The camera is gone (its set is not given without it): the rules
        // shown lose their values together with the whole picture.
        list = shownRules_;
        read = false;
    } else {
        return;
    }
    for (int i = 0; i < list->size(); ++i) {
        const PicRuleRecord& record = list->records[i];
        USBSDK_ThermalRuleResult result;
        std::memset(&result, 0, sizeof result);
        const bool ok = read && USBSDK_GetThermalRules(record.rule.ruleId, &result) != 0;
        // Read on this thread outside the facade: the camera's last error is
        // this call's.
        const QString why =
            read && !ok ? CameraRefusal::unreadInPlace(tr("The temperatures of %1").arg(sceneView_->getItemTitle(record.key)),
                                                       "GetThermalRules", CameraRefusal::lastCode())
                        : QString();
        showRuleReading(record, result.avgTemp, result.maxTemp, result.minTemp, ok, why);
    }
}

void QVideoPreviewModuleWidget::showRuleReading(const PicRuleRecord& record, float avg, float max, float min, bool ok,
                                                const QString& why)
{
    RuleTemperResult shown;
    shown.title = sceneView_->getItemTitle(record.key);
    shown.key = record.key;
    shown.avg = avg;
    shown.showAvg = true;
    if (record.rule.meterType != PicRuleRecord::kTypePoint) {
        shown.max = max;
        shown.min = min;
        shown.showMax = shown.showMin = true;
    }
    showRuleResult(shown, ok, why);
}

void QVideoPreviewModuleWidget::showRuleResult(const RuleTemperResult& result, bool ok, const QString& why)
{
    if (ok) {
        sidePanel_->showRuleResult(result);
        temperShow_->showResult(result);
    } else {
        sidePanel_->showRuleResultUnavailable(result, why);
        temperShow_->showResultUnavailable(result, why);
    }
}

namespace {

// The whole picture's row of the result table and the overlay.
RuleTemperResult wholePictureResult()
{
    RuleTemperResult whole;
    whole.title = QStringLiteral("G");
    whole.showMin = whole.showAvg = whole.showMax = true;
    return whole;
}

}  // namespace

void QVideoPreviewModuleWidget::showSpotUnavailable(const QString& why)
{
    sceneView_->resetHotColdText();
    showRuleResult(wholePictureResult(), false, why);
    const QString na = tr("N/A");
    for (QUnitLabel* label : {maxLabel_, minLabel_}) {
        label->setValueAndUnit(na, QString());
        UiPrompts::instance().unreadInPlace(label, -1, why);
    }
}

void QVideoPreviewModuleWidget::updateHotColdSpot()
{
    USBSDK_HotColdPoint spot;
    std::memset(&spot, 0, sizeof spot);
    if (!USBSDK_GetThermalHotColdPoint(&spot)) {
        showSpotUnavailable(
            CameraRefusal::unreadInPlace(tr("The hottest and coldest spot"), CameraRefusal::lastCode()));
        return;
    }
    // The frozen picture keeps the spots it was frozen with.
    if (sdk().isFrozen() && hasLastSpot_) {
        spot = lastSpot_;
    } else {
        lastSpot_ = spot;
        hasLastSpot_ = true;
    }
    showSpot(spot);
}

void QVideoPreviewModuleWidget::showSpot(const USBSDK_HotColdPoint& spot)
{
    RuleTemperResult whole = wholePictureResult();
    // The mean of the frame the spots were found in, not the midpoint of the
    // hottest and coldest pixel.
    whole.avg = spot.avgTemp;
    whole.max = spot.hotTemp;
    whole.min = spot.coldTemp;
    showRuleResult(whole, true);
    const int unit = GetTemperUnit();
    maxLabel_->setValueAndUnit(TemperValueNumber(spot.hotTemp, unit), TemperUnitSymbol(unit));
    minLabel_->setValueAndUnit(TemperValueNumber(spot.coldTemp, unit), TemperUnitSymbol(unit));
    for (QUnitLabel* label : {maxLabel_, minLabel_}) UiPrompts::instance().unreadInPlace(label, -1, QString());
    if (hotpointCheckBox_->isChecked() || coldpointCheckBox_->isChecked()) drawHotColdSpot(spot);
}

QPoint QVideoPreviewModuleWidget::spotToView(int x, int y) const
{
    const QSize frame = videoPlay_->getFrameSize();
    // Rule space to the drawn picture, which is four times the frame.
    qint64 px = qint64(x) * 4 * frame.width() / kRuleSpaceMax;
    qint64 py = qint64(y) * 4 * frame.height() / kRuleSpaceMax;
    qint64 visibleW = qint64(4) * frame.width();
    qint64 visibleH = qint64(4) * frame.height();
    if (zoomSlider_->value() != 0) {
        px -= zoomOffset_.x();
        py -= zoomOffset_.y();
        visibleW -= 2 * zoomOffset_.x();
        visibleH -= 2 * zoomOffset_.y();
    }
    if (visibleW < 1 || visibleH < 1) return QPoint();
    return QPoint(int(px * sceneView_->width() / visibleW), int(py * sceneView_->height() / visibleH));
}

void QVideoPreviewModuleWidget::drawHotColdSpot(const USBSDK_HotColdPoint& spot)
{
    const int unit = GetTemperUnit();
    const auto text = [unit](float celsius) { return TemperValueText(celsius, unit); };
    VideoPointExItem::HotColdInfo info;
    const QPoint hot = spotToView(spot.hotX, spot.hotY);
    const QPoint cold = spotToView(spot.coldX, spot.coldY);
    info.hotX = hot.x();
    info.hotY = hot.y();
    info.hotText = text(spot.hotTemp);
    info.coldX = cold.x();
    info.coldY = cold.y();
    info.coldText = text(spot.coldTemp);
    sceneView_->setHotColdInfo(info);
}

void QVideoPreviewModuleWidget::setUpdateRulesParamsSlot()
{
    updateCommonTemperParam();
}

void QVideoPreviewModuleWidget::updateCommonTemperParam()
{
    USBSDK_GlobalTemperParam block;
    std::memset(&block, 0, sizeof block);
    if (!sdk().GetCommonTemperParam(&block)) {
        // The panel keeps the values last read: a failed read is no answer.
        CameraRefusal::tellUnread(this, tr("The measuring parameters"), "GetCommonTemperParam");
        return;
    }
    takenGlobal_ = block;
    sidePanel_->setGlobalTemperParam(block);
}

void QVideoPreviewModuleWidget::setUpdateGlobalInfoSlots(bool bRet)
{
    const std::optional<USBSDK_GlobalTemperParam> sent =
        globalUploads_.isEmpty() ? std::nullopt : globalUploads_.takeFirst();
    sidePanel_->ruleParamPage()->takeCameraAnswer(bRet);
    if (bRet) {
        if (sent) takenGlobal_ = *sent;
        return;
    }
    if (!sent) {
        // No live block: nothing reached the camera.
        prompts().notice(this, tr("Set Temperature Param Fail"));
        return;
    }
    // The panel and the block that snapshots store go back to what the
    // camera holds; the refusal and a failed read are told together.
    QStringList told{
        CameraRefusal::describe(tr("Set Temperature Param Fail"), CameraRefusal::codeOf("SetCommonTemperParam"))};
    const QString unread = restoreCameraGlobal();
    if (!unread.isEmpty()) told << unread;
    CameraRefusal::report(this, told);
}

QString QVideoPreviewModuleWidget::restoreCameraGlobal()
{
    USBSDK_GlobalTemperParam block;
    std::memset(&block, 0, sizeof block);
    QString unread;
    if (sdk().GetCommonTemperParam(&block)) {
        takenGlobal_ = block;
    } else {
        unread = CameraRefusal::unread(tr("The measuring parameters"), CameraRefusal::codeOf("GetCommonTemperParam"));
    }
    if (takenGlobal_) sidePanel_->setGlobalTemperParam(*takenGlobal_);
    sidePanel_->refreshRuleParam();
    return unread;
}

void QVideoPreviewModuleWidget::setRuleWidgetEnableSlot(bool bEnable)
{
    if (streamFlag_) sceneView_->setRuleWidgetEnableSlot(bEnable);
}

void QVideoPreviewModuleWidget::setFullCalibrationGenerateRectSlot(int nLowTemp, int nHighTemp)
{
    // Frozen, the clear is refused; the boxes must not come on top of the
    // rules that stay.
    if (sdk().isFrozen()) {
        prompts().notice(this, tr("Video is freezing."));
        return;
    }
    setRuleClearBtnSlots();
    sceneView_->setCalibrationRectRetSlot(true, LiveRuleSet::calibrationBoxes(nLowTemp, nHighTemp));
}

void QVideoPreviewModuleWidget::setSecondCalibrationRectRetSlot(bool bRet, const USBSDK_Rules& stRules)
{
    // A refusal leaves the operator's rules as they were.
    if (!bRet) return;
    setRuleClearBtnSlots();
    sceneView_->setCalibrationRectRetSlot(bRet, stRules);
}

void QVideoPreviewModuleWidget::setUpdateGlobalInfoRequestSlot()
{
    const std::optional<USBSDK_GlobalTemperParam> block = ThermalImageData::getInstance().getDevGlobalRuleConfig();
    globalUploads_.append(block);
    emit sendUpdateGlobalInfoSignal(block.has_value(), block.value_or(USBSDK_GlobalTemperParam{}));
}

namespace {

QVector<PicRuleConfig> liveRuleCopy()
{
    QVector<PicRuleConfig> rules;
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    if (!list) return rules;
    for (int i = 0; i < list->size(); ++i) rules.append(list->records[i].rule);
    return rules;
}

}  // namespace

void QVideoPreviewModuleWidget::setSaveSecCalibrationRectRequestSlot()
{
    emit sendSaveSecCalibrationRectSignal(liveRuleCopy());
}

void QVideoPreviewModuleWidget::setFullCalibrationCalibrateRectRequestSlot()
{
    emit sendFullCalibrationCalibrateRectSignal(liveRuleCopy());
}
