// The judgements of the correction dialog's direct camera checks: thermal
// balance and uniformity give "Unknown" when the check did not run,
// otherwise "Qualified" or "Unqualified"; the TEC correction succeeded when
// its compensation stays within the threshold. Each verdict has its
// untranslated text (context QNUCDlg) and the colour of its result label.
#pragma once

class NucCheckVerdict {
public:
    enum Verdict { Unknown, Qualified, Unqualified };

    // ran: the camera call returned non-zero; state: non-zero in equilibrium.
    static Verdict balance(bool ran, int state);
    // Qualified only when the measured non-uniformity is below the
    // threshold (equality fails).
    static Verdict uniformity(bool ran, float threshold, float measured);
    // The compensation's magnitude is within the threshold.
    static bool tecCorrected(float threshold, float compensation);

    static const char* text(Verdict v);
    static const char* style(Verdict v);
};
