/*
 * Maps camera check results to a Verdict, then gives each verdict its label text and style from
 * one table.
 */
#include "NucCheckVerdict.h"

#include <QtGlobal>

#include <cmath>

namespace {

struct Look {
    const char* text;
    const char* style;
};

// Entries follow the Verdict enum order, since text() and style() index by verdict.
const Look kLooks[] = {
    {QT_TRANSLATE_NOOP("QNUCDlg", "Unknown"), "color:#F5F5F5"},
    {QT_TRANSLATE_NOOP("QNUCDlg", "Qualified"), "color:green"},
    {QT_TRANSLATE_NOOP("QNUCDlg", "Unqualified"), "color:red"},
    // No verdict: the same in every language.
    {"\u2014", "color:#F5F5F5"},
};

}  // namespace

NucCheckVerdict::Verdict NucCheckVerdict::balance(bool ran, int state)
{
    if (!ran) return NotRead;
    return state != 0 ? Qualified : Unqualified;
}

NucCheckVerdict::Verdict NucCheckVerdict::uniformity(bool ran, float threshold, float measured)
{
    if (!ran) return NotRead;
    return threshold > measured ? Qualified : Unqualified;
}

bool NucCheckVerdict::tecCorrected(float threshold, float compensation)
{
    // Written as a negated greater-than, so equality counts as within the threshold, and so does a
    // NaN compensation.
    return !(std::fabs(compensation) > threshold);
}

const char* NucCheckVerdict::text(Verdict v)
{
    return kLooks[v].text;
}

const char* NucCheckVerdict::style(Verdict v)
{
    return kLooks[v].style;
}
