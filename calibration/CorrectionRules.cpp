/*
 * Turns camera capabilities, gain mode, gear and environment into save-record numbers and dialog
 * rows, and a drift status byte into a state with its text, colour and button effects. saveGroup()
 * is the shared first step of both save-record functions, and the drift state indexes kDriftLooks
 * directly. Save times and counts are converted between the camera's 32-bit values and label text.
 */
#include "CorrectionRules.h"

#include <QDateTime>
#include <QtGlobal>

#include "camsdk.h"

CorrectionCaps CorrectionCaps::read()
{
    CorrectionCaps caps;
    caps.measuring = USBSDK_GetDeviceType() != 0;
    caps.extreme = USBSDK_GetDeviceSupportExtremeMode() != 0;
    caps.twoGears = USBSDK_GetDeviceSupportLowTempTwoGear() != 0;
    caps.twoEnvironments = USBSDK_GetDeviceSupportTwoSFFC() != 0;
    caps.deltaB = USBSDK_IsSupportDeltaB() != 0;
    return caps;
}

namespace correction {

namespace {

// The gain-mode groups a Save can write into; the shutterless groups split
// into a normal and a high-environment record.
enum class SaveGroup { HighTemper, Ultimate, SecondGear, LowTemper };

SaveGroup saveGroup(const CorrectionCaps& caps, int gainMode, int gear)
{
    // Order matters: a high-temperature or ultimate mode wins over the gear, so gear 1 in mode 1
    // on a measuring camera is still HighTemper; ultimate without the extreme capability falls
    // through to the gear test.
    if (gainMode == kHighTemper && caps.measuring) return SaveGroup::HighTemper;
    if (gainMode == kUltimate && caps.measuring && caps.extreme) return SaveGroup::Ultimate;
    if (caps.twoGears && gear != 0) return SaveGroup::SecondGear;
    return SaveGroup::LowTemper;
}

// A byte matches a rule when every set bit is present and no clear bit is. Worked: 0x12 fails the
// first rule (no 0x08) and the second (no 0x20), and the third matches, giving kDriftAbnormal;
// 0x32 matches the second, giving kDriftQualified.
struct DriftRule {
    unsigned char set;    // bits that must be set
    unsigned char clear;  // bits that must be clear
    int state;
};

// In the order the camera's status byte is tested; the first match wins.
const DriftRule kDriftRules[] = {
    {0x02 | 0x08, 0, kDriftChecking},
    {0x02 | 0x10 | 0x20, 0, kDriftQualified},
    {0x02 | 0x10, 0x20, kDriftAbnormal},
    {0x02, 0, kDriftCollected},
    {0x01, 0, kDriftCollecting},
    {0x04, 0, 4},
    {0x40, 0, 2},
    {0x80, 0, 6},
};

struct DriftLook {
    const char* text;
    const char* style;
};

const char kGrey[] = "color:#b2b2b2";
const char kRed[] = "color:red";

// Red is for what went wrong and green for data found good; every other
// state, a success on the way there included, is grey.
const DriftLook kDriftLooks[] = {
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Failed to obtain temperature drift compensation results"), kRed},
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Unknown"), kGrey},
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Not collected"), kGrey},
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Collecting"), kGrey},
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Collect failed"), kRed},
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Collect success: Unknown"), kGrey},
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Not checked"), kGrey},
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Collect success: Checking"), kGrey},
    {QT_TRANSLATE_NOOP("QDeltaBWidget", "Check success: Qualified"), "color:green"},
    {QT_TRANSLATE_NOOP("QDeltaBWidget",
                       "Check success: Data abnormality, please collect again after the device cools down"),
     kRed},
};

const DriftLook& driftLook(int state)
{
    const int count = int(sizeof kDriftLooks / sizeof kDriftLooks[0]);
    // The state is the index, so kDriftLooks must keep one entry per state 0..9 in order; a state
    // such as -1 or 10 shows as kDriftUnknown.
    return kDriftLooks[state >= 0 && state < count ? state : kDriftUnknown];
}

}  // namespace

int nucSaveRecord(const CorrectionCaps& caps, int gainMode, int gear)
{
    switch (saveGroup(caps, gainMode, gear)) {
    case SaveGroup::HighTemper:
        return 1;
    case SaveGroup::Ultimate:
        return 2;
    case SaveGroup::SecondGear:
        return 3;
    case SaveGroup::LowTemper:
        break;
    }
    return 0;
}

int sffcSaveRecord(const CorrectionCaps& caps, int gainMode, int gear, int environment)
{
    struct Split {
        int normal;
        int high;
    };
    // The low-temperature pair: record 0 in the normal environment, 3 in the high one.
    Split split{0, 3};
    switch (saveGroup(caps, gainMode, gear)) {
    case SaveGroup::HighTemper:
        return 1;
    case SaveGroup::Ultimate:
        split = {2, 4};
        break;
    case SaveGroup::SecondGear:
        split = {5, 6};
        break;
    case SaveGroup::LowTemper:
        break;
    }
    // Example: ultimate mode with two environments gives 4 for a non-zero environment, 2 for 0 and
    // kNoRecord for -1; with one environment it gives 2 whatever the environment.
    if (!caps.twoEnvironments) return split.normal;
    if (environment == kUnknownEnvironment) return kNoRecord;
    return environment != 0 ? split.high : split.normal;
}

bool hasNucRecord(const CorrectionCaps& caps, int record)
{
    switch (record) {
    case 0:
        return true;
    case 1:
        return caps.measuring;
    case 2:
        return caps.measuring && caps.extreme;
    case 3:
        return caps.twoGears;
    default:
        return false;
    }
}

bool hasSffcRecord(const CorrectionCaps& caps, int record)
{
    // Records 0 to 2 are the NUC ones' gain groups in the normal
    // environment; 3 and 4 the high environment of 0 and 2; 5 and 6 the
    // second gear in both.
    switch (record) {
    case 0:
    case 1:
    case 2:
        return hasNucRecord(caps, record);
    case 3:
    case 4:
        return caps.twoEnvironments && hasNucRecord(caps, record == 3 ? 0 : 2);
    case 5:
        return caps.twoGears;
    case 6:
        return caps.twoGears && caps.twoEnvironments;
    default:
        return false;
    }
}

int nucDialogRow(int record)
{
    return record >= 0 && record < 3 ? record : kNoRow;
}

int sffcDialogRow(const CorrectionCaps& caps, int record)
{
    // With one environment the rows are records 0 to 2 themselves; with two, record 3 takes row 1,
    // and records 1 and 4 get no row.
    if (!caps.twoEnvironments) return record >= 0 && record < 3 ? record : kNoRow;
    switch (record) {
    case 0:
        return 0;
    case 3:
        return 1;
    case 2:
        return 2;
    default:
        return kNoRow;
    }
}

bool isDeltaBOffered(bool supported, int deviceType, int gainMode)
{
    // Device type 0 offers it in any gain mode, type 1 only in ultimate, any other type never.
    return supported && (deviceType == 0 || (deviceType == 1 && gainMode == kUltimate));
}

int decodeDriftStatus(unsigned char status)
{
    for (const DriftRule& rule : kDriftRules)
        if ((status & rule.set) == rule.set && (status & rule.clear) == 0) return rule.state;
    // A byte matching no rule, 0 included, reads as kDriftUnknown.
    return kDriftUnknown;
}

const char* driftStateText(int state)
{
    return driftLook(state).text;
}

const char* driftStateStyle(int state)
{
    return driftLook(state).style;
}

DriftButtons driftButtons(int state)
{
    switch (state) {
    case kDriftReadFailed:
    case kDriftAbnormal:
        // Both re-enable collecting; only abnormal data also enables the check, while a failed
        // read leaves it as it was.
        return {1, state == kDriftAbnormal ? 1 : -1, false};
    case kDriftChecking:
        return {0, -1, false};
    case kDriftQualified:
        return {1, 1, true};
    case kDriftCollected:
        return {0, 1, false};
    case kDriftCollecting:
        return {0, 0, false};
    default:
        return {1, -1, false};
    }
}

QString formatSaveTime(uint seconds)
{
    // A record the camera never saved holds 0: it has no time to show.
    if (seconds == 0) return QString();
    // fromSecsSinceEpoch yields local time, so the same record reads differently in other time
    // zones.
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

uint nextSaveCount(const QString& shownCount)
{
    bool ok = false;
    const uint shown = shownCount.toUInt(&ok, 10);
    // Example: "7" gives 8; "NULL" or an empty text fails to parse and gives 1; a count at the
    // uint maximum wraps to 0.
    return (ok ? shown : 0u) + 1u;
}

uint saveTimeNow()
{
    return uint(QDateTime::currentSecsSinceEpoch());
}

}  // namespace correction
