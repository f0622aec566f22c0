// The decisions the image correction pages share with the correction dialog
// of the advanced tools: which camera capabilities are present, which save
// record a Save writes and which records the camera reads back, whether the
// temperature-drift page is offered, how the drift status byte reads, and
// how save times and counts are shown. Plain functions, no widgets; the
// capability read is a direct camera call on the GUI thread.
#pragma once

#include <QString>

struct CorrectionCaps {
    bool measuring = false;    // device type non-zero: high-temperature mode
    bool extreme = false;      // the ultimate gain mode
    bool twoGears = false;     // two gears in the low-temperature mode
    bool twoEnvironments = false;  // shutterless data per environment
    bool deltaB = false;       // temperature-drift compensation

    // The connected camera's capabilities, each true when its query is
    // non-zero.
    static CorrectionCaps read();
};

namespace correction {

// Gain modes and environments as the camera reports them.
constexpr int kLowTemper = 0;
constexpr int kHighTemper = 1;
constexpr int kUltimate = 2;
constexpr int kUnknownEnvironment = -1;
// A Save that must not be sent.
constexpr int kNoRecord = -1;
constexpr int kNucRecords = 4;
constexpr int kSffcRecords = 7;

// The NUC record (0..3) a Save writes for the stored gain mode and gear.
int nucSaveRecord(const CorrectionCaps& caps, int gainMode, int gear);
// The shutterless record (0..6) a Save writes for the stored gain mode,
// gear and environment; kNoRecord when the record depends on an
// environment that is unknown.
int sffcSaveRecord(const CorrectionCaps& caps, int gainMode, int gear, int environment);
// Whether the worker reads a record back on this camera, which is when a
// page shows its row.
bool hasNucRecord(const CorrectionCaps& caps, int record);
bool hasSffcRecord(const CorrectionCaps& caps, int record);

// The correction dialog of the advanced tools shows three save rows: low
// (the normal environment on a two-environment camera), high (the high
// environment there) and ultimate. The row that shows a record; kNoRow for
// a record the dialog has no row for (the second gear; with two
// environments the high-temperature and the ultimate high-environment
// records).
constexpr int kNoRow = -1;
int nucDialogRow(int record);
int sffcDialogRow(const CorrectionCaps& caps, int record);

// Whether the temperature-drift page is offered after a gain-mode answer.
bool isDeltaBOffered(bool supported, int deviceType, int gainMode);

// Drift states 0..9 of the drift page; decodeDriftStatus gives 1..9 from a
// status byte the camera answered with (0 is a failed read).
constexpr int kDriftReadFailed = 0;
constexpr int kDriftUnknown = 1;
constexpr int kDriftCollecting = 3;
constexpr int kDriftCollected = 5;
constexpr int kDriftChecking = 7;
constexpr int kDriftQualified = 8;
constexpr int kDriftAbnormal = 9;
int decodeDriftStatus(unsigned char status);
// The state's text, untranslated (context QDeltaBWidget); unknown states
// read as state 1.
const char* driftStateText(int state);
// The state's colour style sheet.
const char* driftStateStyle(int state);
// What a drift state does to the drift buttons: collect and check 1 on,
// 0 off, -1 as they are; save only from qualified data.
struct DriftButtons {
    int collect;
    int detection;
    bool save;
};
DriftButtons driftButtons(int state);

// A save time, seconds since 1970-01-01 UTC, in local time as
// "%Y-%m-%d %H:%M:%S"; an empty text for 0, a record never saved.
QString formatSaveTime(uint seconds);
// The count a Save sends: the shown count plus 1, where a text that is no
// decimal number ("NULL") counts as 0.
uint nextSaveCount(const QString& shownCount);
// The system clock in whole seconds since 1970, cut to 32 bits.
uint saveTimeNow();

}  // namespace correction
