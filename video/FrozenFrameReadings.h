// The temperatures of a frozen live frame. The camera measures only the
// frames it sends now, so while the picture stands still its readings belong
// to later frames; these are measured once from the frozen frame's own raw
// frame and camera block, the way a snapshot of that frame reads in the
// picture analysis: a reading per live rule and the whole frame with its hot
// and cold spot, in degrees Celsius, positions in rule space.
//
// Threads: the caller's; measure() asks the camera for the raw resolution
// and block layout, as a snapshot does.
#pragma once

#include <QVector>
#include <QtGlobal>

#include "camsdk.h"
#include "core/LiveFrame.h"
#include "core/PicRuleList.h"

class FrozenFrameReadings {
public:
    struct Reading {
        quint32 key = 0;  // the rule item
        bool ok = false;  // false: the rule covers nothing measurable
        float avg = 0.0f;
        float max = 0.0f;
        float min = 0.0f;
    };

    // Measures frame with the live global block and the live rules; false,
    // with nothing kept, when the frame holds no raw frame of the camera's
    // raw resolution (a camera without temperatures).
    bool measure(const LiveFrame& frame, const USBSDK_GlobalTemperParam& global, const PicRuleList& rules);
    // Nothing measured.
    void clear();

    bool isMeasured() const { return measured_; }
    // In the order of the rule list measured.
    const QVector<Reading>& rules() const { return rules_; }
    const Reading* find(quint32 key) const;
    // The whole frame; false when it could not be measured.
    bool hasSpot() const { return hasSpot_; }
    const USBSDK_HotColdPoint& spot() const { return spot_; }

private:
    bool measured_ = false;
    QVector<Reading> rules_;
    bool hasSpot_ = false;
    USBSDK_HotColdPoint spot_{};
};
