// The picture analysis window: the rule tools, the rule temperatures in the
// table and the overlay, the panels beside the picture, and the grid cursor.

#include "QHotImageCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

#include "core/AppHelpers.h"
#include "HotImageCtrlShared.h"
#include "core/widgets/QCustomLineEdit.h"
#include "QHotImageParamSet.h"
#include "QSceneViewCtrl.h"
#include "QTemperRangeAdjust.h"
#include "QTemperResult.h"
#include "QTemperShow.h"
#include "core/widgets/QUnitLineEdit.h"
#include "rulekit/RuleRecordBuilder.h"
#include "core/dialogs/UiPrompts.h"
#include "core/ThermalImageData.h"
#include "camsdk.h"

using hotimage::showTemperNumber;

// ---- Panels and show flags --------------------------------------------------------------

RuleShowFlags QHotImageCtrl::showFlags() const
{
    // The check boxes are read at every call, so each caller gets the flags as they stand at that
    // moment: the table, the overlay, ruleResult and the whole-picture row.
    RuleShowFlags flags;
    flags.showMax = maxChkBox_->isChecked();
    flags.showMin = minChkBox_->isChecked();
    flags.showAvg = avgChkBox_->isChecked();
    return flags;
}

// All three check-box slots below land here, so the result table and the overlay always get the
// same flags together.
void QHotImageCtrl::applyShowFlags()
{
    const RuleShowFlags flags = showFlags();
    resultTable_->setShowFlags(flags);
    temperShow_->setShowFlags(flags);
}

// Shows the result table in place of the parameter panel and disables its own button, so the panel
// already shown cannot be chosen again. Nothing changes while either panel is missing.
void QHotImageCtrl::setTemperResultDlgShowSlots()
{
    if (!resultTable_ || !paramSet_) return;
    temperResultBtn_->setEnabled(false);
    paramSetBtn_->setEnabled(true);
    imageInfoBtn_->setEnabled(true);
    resultTable_->show();
    paramSet_->hide();
}

// This is the mirror of the slot above: the parameter panel is shown, the table hidden, and only
// the parameter button is disabled.
void QHotImageCtrl::setParamSetDlgShowSlots()
{
    if (!resultTable_ || !paramSet_) return;
    temperResultBtn_->setEnabled(true);
    paramSetBtn_->setEnabled(false);
    imageInfoBtn_->setEnabled(true);
    resultTable_->hide();
    paramSet_->show();
}

void QHotImageCtrl::setImageInfoDlgShowSlots() {}

void QHotImageCtrl::setTemperShowMethodIndexChangedSlots()
{
    // The mode comes from the combo item's data, not its index. Data 0 hides the overlay, and 1
    // shows it only while the image-type data is 0. Any other case leaves the overlay as it was.
    const int where = showComboBox_->currentData().toInt();
    if (where == 0)
        temperShow_->hide();
    else if (where == 1 && imageTypeComboBox_->currentData().toInt() == 0)
        temperShow_->show();
}

void QHotImageCtrl::setMaxTemperChkBoxSlots()
{
    applyShowFlags();
}

void QHotImageCtrl::setMinTemperChkBoxSlots()
{
    applyShowFlags();
}

void QHotImageCtrl::setAveTemperChkBoxSlots()
{
    applyShowFlags();
}

void QHotImageCtrl::setTemperShowTextChangedSlots(const QString& qStrText)
{
    Q_UNUSED(qStrText);
    // The popup's rows have no text of their own; choosing one would empty
    // the field.
    temperShowLineEdit_->setText(tr("TemperShow"));
}

// ---- Rule tools and rule temperatures ---------------------------------------------------

bool QHotImageCtrl::ruleResult(const PicRuleConfig& rule, const QString& title, RuleTemperResult* out) const
{
    // Builds a region query from the stored rule and asks the picture store for its temperatures.
    // A nonzero answer returns false with out untouched, so every caller drops that row's update.
    RuleRegionParam query{};
    query.ruleID = rule.ruleId;
    // The count is clamped so that copy_n below stays inside the fixed points arrays; a negative
    // count becomes 0 and copies nothing.
    query.pointNum = std::clamp(rule.pointNum, 0, RuleRecordBuilder::kMaxPoints);
    query.meterType = rule.meterType;
    query.param = rule.param;
    query.bLocalEnable = rule.bLocalEnable;
    std::copy_n(rule.points, query.pointNum, query.points);
    query.radiance = rule.emissivity;
    query.thermoDistance = rule.distance;
    query.refectTemp = rule.reflectedTemp;
    HM_RuleTemper result{};
    if (ThermalImageData::getInstance().getRuleRegionTemper(&query, &result) != 0) return false;

    const RuleShowFlags flags = showFlags();
    // A point rule has one value, shown as its average.
    const bool area = rule.meterType != PicRuleRecord::kTypePoint;
    out->title = title;
    out->avg = result.average;
    out->max = result.maximum;
    out->min = result.minimum;
    out->showAvg = flags.showAvg;
    // For a point rule, maximum and minimum stay hidden whatever their boxes say; the average
    // follows its own box.
    out->showMax = area && flags.showMax;
    out->showMin = area && flags.showMin;
    return true;
}

// A new drawing is refused once the stored list holds kMaxRules records; a missing list does not
// block it. Otherwise the scene view is armed with the draw type and its button is highlighted.
// Grid mode is switched off here, because the draw type replaces the grid kind.
void QHotImageCtrl::setTempRuleDrawBtnClickedSlots(int iDrawType)
{
    const PicRuleList* rules = ThermalImageData::getInstance().getPicRuleList();
    if (rules && rules->size() >= kMaxRules) {
        UiPrompts::instance().notice(this, tr("Can not add more rules"));
        return;
    }
    sceneView_->setDrawType(iDrawType);
    setDrawBtnCheckedStyle(iDrawType);
    gridMode_ = false;
}

void QHotImageCtrl::setRuleDrawCompleteSlots(bool bOk)
{
    // Type 0 clears every tool highlight, whether the drawing succeeded or not.
    setDrawBtnCheckedStyle(0);
    if (!bOk) UiPrompts::instance().notice(this, tr("The drawing area is too small"));
}

void QHotImageCtrl::setRuleClearBtnSlots()
{
    // With no rule items there is nothing to ask about; the items are cleared only when the user
    // confirms.
    if (sceneView_->ruleItemList().isEmpty()) return;
    if (!UiPrompts::instance().question(this, tr("Tip"), tr("Are you sure you want to delete all rules?"))) return;
    sceneView_->clearAllItems();
}

void QHotImageCtrl::setAddItemSlots(quint32 key)
{
    // Key 0 is kept for the whole-picture row written in setUpdateTemperSlots, so it is never
    // added as a rule.
    if (key == 0) return;
    const PicRuleConfig* rule = ThermalImageData::getInstance().findPicRuleById(key);
    if (!rule) return;
    RuleTemperResult result;
    // The new row takes its title from the scene item, and the same result goes to both the table
    // and the overlay.
    if (!ruleResult(*rule, sceneView_->getItemTitle(key), &result)) return;
    result.key = key;
    resultTable_->addResult(result);
    temperShow_->addResult(result);
}

void QHotImageCtrl::setItemChangeSlots(ItemInfo info)
{
    if (info.key == 0) return;
    // The item's view points are converted with the current view size and written into the stored
    // rule, so the stored rule's later queries use the edited shape.
    PicRuleConfig* rule = ThermalImageData::getInstance().findPicRuleById(info.key);
    if (!rule) return;
    // The stored rule follows the edit, in the rule space.
    const QSize view = sceneView_->size();
    // A view with no area is skipped before any point is converted.
    if (view.width() < 1 || view.height() < 1) return;
    // At most kMaxPoints points are stored, and the rule's pointNum is left as it was.
    const int count = std::min(info.points.size(), RuleRecordBuilder::kMaxPoints);
    for (int i = 0; i < count; ++i) {
        const QPoint p = RuleRecordBuilder::toRuleSpace(info.points.at(i), view);
        rule->points[i] = {p.x(), p.y()};
    }
    RuleTemperResult result;
    if (!ruleResult(*rule, QString(), &result)) return;
    result.key = info.key;
    resultTable_->changeResult(result);
    temperShow_->changeResult(result);
}

// Both store calls must succeed, or nothing is refreshed and every row keeps its old values.
void QHotImageCtrl::setUpdateTemperSlots()
{
    ThermalImageData& store = ThermalImageData::getInstance();
    if (store.getPixelsTemperature() != 0 || store.updateHotColdTemper() != 0) return;
    if (PicRuleList* rules = store.getPicRuleList()) {
        for (int i = 0; i < rules->size(); ++i) {
            const PicRuleRecord& record = rules->records[i];
            RuleTemperResult result;
            // A rule whose query fails keeps its previous row; the loop goes on with the next
            // record.
            if (!ruleResult(record.rule, QString(), &result)) continue;
            result.key = record.key;
            resultTable_->changeResult(result);
            temperShow_->changeResult(result);
        }
    }
    HM_RuleTemper whole{};
    if (store.getHotColdTemper(&whole) == 0) {
        const RuleShowFlags flags = showFlags();
        RuleTemperResult result;
        result.avg = whole.average;
        result.max = whole.maximum;
        result.min = whole.minimum;
        // Key 0 is the whole-picture row. Unlike a point rule, it shows maximum and minimum
        // whenever their boxes are checked.
        result.key = 0;
        result.showMin = flags.showMin;
        result.showAvg = flags.showAvg;
        result.showMax = flags.showMax;
        resultTable_->changeResult(result);
        temperShow_->changeResult(result);
    }
    // The range control takes the new extremes first, then recomputes its values inside them.
    rangeAdjust_->setLimits(store.getMinTemper(), store.getMaxTemper());
    rangeAdjust_->recomputeValues();
    // The grid pixel is read again with the new parameters.
    if (gridPixel_) measureGridPixel(*gridPixel_);
}

// ---- Grid mode --------------------------------------------------------------------------

void QHotImageCtrl::setGridMode(bool on)
{
    // kGridKind puts the scene view into its grid mode, and 0 turns drawing and the tool highlight
    // off.
    sceneView_->setDrawType(on ? kGridKind : 0);
    setDrawBtnCheckedStyle(on ? kGridKind : 0);
    gridMode_ = on;
}

void QHotImageCtrl::setGridBtnSlot()
{
    setGridMode(!gridMode_);
    // The signal is sent after the toggle and carries the new state.
    emit sendMouseTransparentSignals(gridMode_);
}

void QHotImageCtrl::setGridXPosChangedSlot()
{
    applyGridPosition(gridXEdit_);
}

void QHotImageCtrl::setGridYPosChangedSlot()
{
    applyGridPosition(gridYEdit_);
}

PicturePixelMap QHotImageCtrl::pixelMap() const
{
    // Built at each call from the picture size, the current view size and flip_, so the map
    // follows view resizes and flips.
    return PicturePixelMap(QSize(picWidth_, picHeight_), sceneView_->size(), flip_);
}

void QHotImageCtrl::applyGridPosition(QCustomLineEdit* committed)
{
    // Without a picture size there is nothing to place the cursor on.
    if (picWidth_ < 1 || picHeight_ < 1) return;
    // A position outside the picture is refused with its range, never moved
    // to the edge; the grid stays where it was.
    double value = 0;
    if (!committed->takeCommittedValue(&value)) {
        // The field that refused its value gets the current reading back, or is emptied when there
        // is none yet.
        showGridReading();
        return;
    }
    // Typing a position opens grid mode by itself.
    if (!gridMode_) setGridMode(true);
    // The other coordinate, still empty before the first position, starts at
    // 0 and is shown with the reading.
    auto coordinate = [&](QCustomLineEdit* field) {
        if (field == committed) return int(value);
        // The other field counts only when its text checks as Ok. For example, X committed as 40
        // with Y empty gives pixel (40, 0).
        return field->checkText().state == QCustomLineEdit::ValueState::Ok ? int(field->checkText().value) : 0;
    };
    const QPoint pixel(coordinate(gridXEdit_), coordinate(gridYEdit_));
    measureGridPixel(pixel);
    // The cursor is drawn over the pixel's centre, where the view shows it.
    const PicturePixelMap map = pixelMap();
    if (map.isValid()) emit sendGridPosChangedSignal(map.viewCentreOf(pixel));
}

void QHotImageCtrl::setCalGridTemperSlot(QPointF pos)
{
    const PicturePixelMap map = pixelMap();
    // A view position from the cursor is mapped back to a picture pixel; without a valid map the
    // position is ignored.
    if (map.isValid()) measureGridPixel(map.pixelAt(pos));
}

void QHotImageCtrl::measureGridPixel(const QPoint& pixel)
{
    ThermalImageData& store = ThermalImageData::getInstance();
    const USBSDK_GlobalTemperParam* global = store.getPicGlobalRuleConfig();
    if (!global) return;
    // The query always uses the global block's emissivity, distance and reflected temperature,
    // never a rule's.
    const QPoint inRules = PicturePixelMap::ruleSpacePointOf(pixel, QSize(picWidth_, picHeight_));
    RuleRegionParam query{};
    query.pointNum = 1;
    query.meterType = PicRuleRecord::kTypePoint;
    query.points[0] = {inRules.x(), inRules.y()};
    query.radiance = global->emissivity;
    query.thermoDistance = global->distance;
    query.refectTemp = global->reflectedTemp;
    HM_RuleTemper result{};
    // If the query fails, or there is no global block, gridPixel_, gridTemper_ and the fields keep
    // their previous values.
    if (store.getRuleRegionTemper(&query, &result) != 0) return;
    gridPixel_ = pixel;
    // The maximum of this single-point query is taken as the grid reading.
    gridTemper_ = result.maximum;
    showGridReading();
}

void QHotImageCtrl::showGridReading()
{
    // The unit symbol is set again on each call, so a unit change shows with the next reading.
    gridTemperEdit_->setUnitText(GetTemperUnitSymbol());
    if (!gridPixel_) {
        // Empty, not the "0" a position field puts in place of an emptied text.
        for (QLineEdit* field : {static_cast<QLineEdit*>(gridXEdit_), static_cast<QLineEdit*>(gridYEdit_),
                                 static_cast<QLineEdit*>(gridTemperEdit_)}) {
            const QSignalBlocker quiet(field);
            field->clear();
        }
        return;
    }
    gridTemperEdit_->setText(showTemperNumber(gridTemper_));
    gridXEdit_->setText(QString::number(gridPixel_->x()));
    gridYEdit_->setText(QString::number(gridPixel_->y()));
}

void QHotImageCtrl::setDrawGridPointSlot()
{
    // The press on this button refused the position typed beside it: the
    // point would land where the user did not ask (the refusal is told).
    if (QCustomLineEdit::takeRefusalOnTheWayTo(drawPointBtn_)) return;
    if (gridMode_)
        emit sendDrawGridPointSignal();
    else
        UiPrompts::instance().notice(this, tr("Please open grid first"));
}

void QHotImageCtrl::setQuitGridModeSlot()
{
    // Unlike the grid button, this leaves grid mode without sending sendMouseTransparentSignals.
    setGridMode(false);
}
