// The judgements of the correction dialog's direct camera checks: thermal
// balance and uniformity give "Unknown" when no check could be made (no
// camera), a dash when the camera refused the check (nothing was learnt,
// and the refusal is told apart), otherwise "Qualified" or "Unqualified"; the TEC correction succeeded when
// its compensation stays within the threshold. Each verdict has its
// untranslated text (context QNUCDlg) and the colour of its result label.
#pragma once

class NucCheckVerdict {
public:
    enum Verdict { Unknown, Qualified, Unqualified, NotRead };

    // ran: the camera call returned non-zero (NotRead otherwise); state:
    // non-zero in equilibrium.
    static Verdict balance(bool ran, int state);
    // Qualified only when the measured non-uniformity is below the
    // threshold (equality fails).
    static Verdict uniformity(bool ran, float threshold, float measured);
    // The compensation's magnitude is within the threshold.
    static bool tecCorrected(float threshold, float compensation);

    static const char* text(Verdict v);
    static const char* style(Verdict v);
};
