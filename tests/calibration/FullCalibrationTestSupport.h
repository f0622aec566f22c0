// What the full calibration tests share: the live rules as the live page
// keeps them, and the page wired to a device-command worker on a thread of
// its own the way the temperature calibration module relays it and the
// live page connects it (the two rectangle requests and the rule tools go
// to stand-ins of the live page's slots).
#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

#include <cstring>
#include <vector>

#include "CorrectionTestSupport.h"
#include "core/PicRuleList.h"
#include "core/PicRuleRecord.h"
#include "core/QDevCommExec.h"
#include "core/ThermalImageData.h"
#include "calibration/QFullCalibration.h"

namespace fullcaltest {

// A live rule's record type and area shape.
struct LiveRule {
    int32_t type;
    int32_t shape;
};
constexpr LiveRule kRect{PicRuleRecord::kTypeArea, PicRuleRecord::kShapeRectangle};
constexpr LiveRule kEllipse{PicRuleRecord::kTypeArea, PicRuleRecord::kShapeEllipse};
constexpr LiveRule kLine{PicRuleRecord::kTypeLine, 0};

inline ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

inline void clearLiveRules()
{
    const std::optional<PicRuleList> rules = store().getDevRuleList();
    if (!rules) return;
    std::vector<quint32> keys;
    for (int i = 0; i < rules->size(); ++i) keys.push_back(rules->records[i].key);
    for (quint32 key : keys) store().delDevRule(key);
}

// Replaces the live rules, side by side over the picture; false when the
// store refused one (it needs a connected camera).
inline bool setLiveRules(const std::vector<LiveRule>& rules)
{
    clearLiveRules();
    quint32 key = 100;
    for (const LiveRule& r : rules) {
        PicRuleRecord record{};
        record.key = ++key;
        record.rule.ruleId = int32_t(key);
        record.rule.meterType = r.type;
        record.rule.param = r.shape;
        record.rule.pointNum = r.type == PicRuleRecord::kTypeArea ? 4 : 2;
        const int x0 = 1024 + int(key - 101) * 4096;
        const ThermPoint corners[] = {{x0, 3072}, {x0 + 2048, 3072}, {x0, 5120}, {x0 + 2048, 5120}};
        std::memcpy(record.rule.points, corners, sizeof corners);
        if (store().addDevRule(&record) != 0) return false;
    }
    return true;
}

inline QVector<PicRuleConfig> liveRuleCopy()
{
    QVector<PicRuleConfig> rules;
    const std::optional<PicRuleList> list = store().getDevRuleList();
    if (list)
        for (int i = 0; i < list->size(); ++i) rules.append(list->records[i].rule);
    return rules;
}

// The page and a worker on its thread, connected request by request and
// answer by answer. What would reach the live page is noted in livePage;
// every answer of the worker in answers, after the page has taken it.
class FullCalibrationBench {
public:
    explicit FullCalibrationBench(QFullCalibration* page) : page_(page)
    {
        using Page = QFullCalibration;
        using E = QDevCommExec;
        QDevCommExec* w = workerThread_.worker();

        QObject::connect(page, &Page::sendSetCollectConfigSignal, w, &E::setFullCalibrationCollectConfigSlot);
        QObject::connect(page, &Page::sendSetPodEnableSignal, w, &E::setFullCalibrationPodEnableSlot);
        QObject::connect(page, &Page::sendGetPodEnableSignal, w, &E::getFullCalibrationPodEnableSlot);
        QObject::connect(page, &Page::sendSaveConfigSignal, w, &E::setFullCalibrationSaveConfigSlot);
        QObject::connect(page, &Page::sendCollectSignal, w, &E::setFullCalibrationCollectSlot);
        QObject::connect(page, &Page::sendCalibrateSignal, w, &E::setFullCalibrationCalibrateSlot);
        QObject::connect(page, &Page::sendSingleGearVerifySignal, w, &E::setFullCalibrationSingleGearVerifySlot);
        QObject::connect(page, &Page::sendComprehensiveVerifySignal, w,
                         &E::setFullCalibrationComprehensiveVerifySlot);
        QObject::connect(page, &Page::sendSetCalTimeSignal, w, &E::setFullCalibrationCalTimeSlot);
        QObject::connect(page, &Page::sendDefaultSignal, w, &E::setFullCalibrationDefaultSlot);
        QObject::connect(page, &Page::sendSetBlackbodyTempSignal, w, &E::setFullCalibrationBlackbodyTempSlot);

        // The live page: the generated rectangles replace every live rule;
        // the save sends the live rules as they stand.
        QObject::connect(page, &Page::sendSetCalibrateRectSignal, &livePageSide_, [this](int low, int high) {
            livePage << QString("generate(%1,%2)").arg(low).arg(high);
            setLiveRules({kRect, kRect});
        });
        QObject::connect(page, &Page::sendSaveCalibrateRectSignal, &livePageSide_, [w] {
            const QVector<PicRuleConfig> rules = liveRuleCopy();
            QMetaObject::invokeMethod(w, [w, rules] { w->setFullCalibrationCalibrateRectSlot(rules); });
        });
        QObject::connect(page, &Page::sendSetRuleWidgetEnableSignal, &livePageSide_,
                         [this](bool enable) { livePage << QString("ruleTools(%1)").arg(enable); });

        QObject::connect(w, &E::sendFullCalibrationCollectConfigRetSignal, page, &Page::setCollectConfigRetSlot);
        QObject::connect(w, &E::sendFullCalibrationPodEnableRetSignal, page, &Page::setPodEnableRetSlot);
        QObject::connect(w, &E::sendFullCalibrationPodEnableGetRetSignal, page, &Page::getPodEnableRetSlot);
        QObject::connect(w, &E::sendFullCalibrationSaveConfigRetSignal, page, &Page::saveConfigRetSlot);
        QObject::connect(w, &E::sendFullCalibrationCalibrateRectRetSignal, page, &Page::saveCalibrateRectRetSlot);
        QObject::connect(w, &E::sendFullCalibrationCollectRetSignal, page, &Page::collectRetSlot);
        QObject::connect(w, &E::sendFullCalibrationCalibrateRetSignal, page, &Page::calibrateRetSlot);
        QObject::connect(w, &E::sendFullCalibrationSingleGearVerifyRetSignal, page, &Page::singleGearVerifyRetSlot);
        QObject::connect(w, &E::sendFullCalibrationComprehensiveVerifyRetSignal, page,
                         &Page::comprehensiveVerifyRetSlot);
        QObject::connect(w, &E::sendFullCalibrationSetCalTimeRetSignal, page, &Page::setCalTimeRetSlot);
        QObject::connect(w, &E::sendFullCalibrationDefaultRetSignal, page, &Page::defaultRetSlot);
        QObject::connect(w, &E::sendFullCalibrationBlackbodyTempRetSignal, page, &Page::setBlackbodyTempRetSlot);

        auto note = [this](const char* name) {
            return [this, name](bool bRet) { answers << QString("%1(%2)").arg(name).arg(bRet); };
        };
        QObject::connect(w, &E::sendFullCalibrationCollectConfigRetSignal, &livePageSide_, note("collectConfig"));
        QObject::connect(w, &E::sendFullCalibrationPodEnableRetSignal, &livePageSide_, note("pod"));
        QObject::connect(w, &E::sendFullCalibrationPodEnableGetRetSignal, &livePageSide_,
                         [this](bool b, uint on) { answers << QString("getPod(%1,%2)").arg(b).arg(on); });
        QObject::connect(w, &E::sendFullCalibrationSaveConfigRetSignal, &livePageSide_, note("saveConfig"));
        QObject::connect(w, &E::sendFullCalibrationCalibrateRectRetSignal, &livePageSide_, note("rect"));
        QObject::connect(w, &E::sendFullCalibrationCollectRetSignal, &livePageSide_, note("collect"));
        QObject::connect(w, &E::sendFullCalibrationCalibrateRetSignal, &livePageSide_, note("calibrate"));
        QObject::connect(w, &E::sendFullCalibrationSingleGearVerifyRetSignal, &livePageSide_, note("singleVerify"));
        QObject::connect(w, &E::sendFullCalibrationComprehensiveVerifyRetSignal, &livePageSide_,
                         note("comprehensiveVerify"));
        QObject::connect(w, &E::sendFullCalibrationSetCalTimeRetSignal, &livePageSide_, note("calTime"));
        QObject::connect(w, &E::sendFullCalibrationDefaultRetSignal, &livePageSide_, note("default"));
        QObject::connect(w, &E::sendFullCalibrationBlackbodyTempRetSignal, &livePageSide_, note("blackbody"));
    }
    FullCalibrationBench(const FullCalibrationBench&) = delete;
    FullCalibrationBench& operator=(const FullCalibrationBench&) = delete;

    QDevCommExec* worker() const { return workerThread_.worker(); }

    // Lets the worker finish what was sent and delivers its answers until
    // there are n of them.
    bool waitForAnswers(int n)
    {
        return correctiontest::waitFor([&] { return answers.size() >= n; });
    }

    QStringList livePage;
    QStringList answers;

private:
    QFullCalibration* page_;            // not owned
    QObject livePageSide_;              // context of the live page's stand-ins, GUI thread
    correctiontest::WorkerThread workerThread_;
};

}  // namespace fullcaltest
